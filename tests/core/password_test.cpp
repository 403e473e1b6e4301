/*
 * Checks how a company password becomes its stored form and how typed text is matched against it.
 * Both sides drop outer blanks and cut the text to fifteen characters before the Argon2id hash is
 * made or verified. An empty stored form means no password, and only blank input matches it.
 */
#include "core/company_password.h"

#include <gtest/gtest.h>

namespace {

TEST(CompanyPasswordTest, StoredFormIsASaltedHashThatVerifies) {
    const QString stored = HashCompanyPassword("segreto").value();
    EXPECT_TRUE(stored.startsWith("$argon2id$")) << stored.toStdString();
    EXPECT_FALSE(stored.contains("segreto"));
    EXPECT_NE(stored, HashCompanyPassword("segreto").value());  // a fresh salt each time
    EXPECT_TRUE(CompanyHasPassword(stored));

    EXPECT_TRUE(CompanyPasswordMatches(stored, "segreto"));
    EXPECT_TRUE(CompanyPasswordMatches(stored, "  segreto "));
    // Letter case counts, although outer blanks do not.
    EXPECT_FALSE(CompanyPasswordMatches(stored, "Segreto"));
    EXPECT_FALSE(CompanyPasswordMatches(stored, "segret"));
    EXPECT_FALSE(CompanyPasswordMatches(stored, ""));
}

TEST(CompanyPasswordTest, BlankMeansNoPassword) {
    EXPECT_EQ(HashCompanyPassword("").value(), "");
    EXPECT_EQ(HashCompanyPassword("    ").value(), "");
    EXPECT_FALSE(CompanyHasPassword(""));
    EXPECT_TRUE(CompanyPasswordMatches("", ""));
    EXPECT_TRUE(CompanyPasswordMatches("", "   "));
    EXPECT_FALSE(CompanyPasswordMatches("", "x"));
}

TEST(CompanyPasswordTest, OnlyTheFirstFifteenCharactersCount) {
    // The XYZ is dropped when hashing and the QQ below when matching, so both leave the same
    // fifteen letters; fourteen are a different password.
    const QString stored = HashCompanyPassword("abcdefghijklmnoXYZ").value();
    EXPECT_TRUE(CompanyPasswordMatches(stored, "abcdefghijklmno"));
    EXPECT_TRUE(CompanyPasswordMatches(stored, "abcdefghijklmnoQQ"));
    EXPECT_FALSE(CompanyPasswordMatches(stored, "abcdefghijklmn"));
    // Accented letters are kept as they are.
    EXPECT_TRUE(CompanyPasswordMatches(HashCompanyPassword("perché").value(), "perché"));
}

TEST(CompanyPasswordTest, AGarbledStoredFormMatchesNothing) {
    EXPECT_FALSE(CompanyPasswordMatches("$argon2id$broken", "broken"));
    // Stored text that is not a hash is never compared as plain text, so even equal strings fail.
    EXPECT_FALSE(CompanyPasswordMatches("plain", "plain"));
}

}  // namespace
