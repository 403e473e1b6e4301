/*
 * Tests the company password from its stored form up to the two windows that ask for it and change
 * it. The first tests call the hashing and matching functions directly. The window tests share a
 * fixture that creates a company archive in a temporary folder, stores company "AB" there and
 * keeps the same record in memory as the company in use. A handler then acts on each modal window
 * as the user would, while beeps, end requests and messages are recorded. Results are checked both
 * in the archive and in the record in memory, since a change must reach both or neither.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "core/company_password.h"
#include "core/company_password_change.h"
#include "core/records/company_record.h"
#include "core/runtime.h"
#include "core/session.h"
#include "core/store/archive_list.h"
#include "core/store/finds.h"
#include "core/store/session_archives.h"
#include "core/store/session_records.h"
#include "core/store/whole_archives.h"
#include "core/windows/message_window.h"
#include "core/windows/password_windows.h"
#include "core/windows/window_runtime.h"
#include "support/fixtures/message_recorder.h"
#include "support/fixtures/own_handle.h"
#include "support/fixtures/record_reads.h"
#include "support/fixtures/write_faults.h"

namespace {

TEST(CompanyPasswordTest, StoredFormIsASaltedHashThatVerifies) {
    const QString stored = core::HashCompanyPassword("segreto").value();
    EXPECT_TRUE(stored.startsWith("$argon2id$")) << stored.toStdString();
    EXPECT_FALSE(stored.contains("segreto"));
    // Two hashes of one password differ, so stored forms can't be compared with each other to
    // check a password; CompanyPasswordMatches has to do it.
    EXPECT_NE(stored, core::HashCompanyPassword("segreto").value());  // a fresh salt each time
    EXPECT_TRUE(core::CompanyHasPassword(stored));

    EXPECT_TRUE(core::CompanyPasswordMatches(stored, "segreto"));
    // Blanks around the typed password are ignored, but case counts and a shorter or empty text is
    // refused.
    EXPECT_TRUE(core::CompanyPasswordMatches(stored, "  segreto "));
    EXPECT_FALSE(core::CompanyPasswordMatches(stored, "Segreto"));
    EXPECT_FALSE(core::CompanyPasswordMatches(stored, "segret"));
    EXPECT_FALSE(core::CompanyPasswordMatches(stored, ""));
}

// An empty stored form stands for no password: blanks hash to it, and only a blank entry matches
// it, so "x" is refused.
TEST(CompanyPasswordTest, BlankMeansNoPassword) {
    EXPECT_EQ(core::HashCompanyPassword("").value(), "");
    EXPECT_EQ(core::HashCompanyPassword("    ").value(), "");
    EXPECT_FALSE(core::CompanyHasPassword(""));
    EXPECT_TRUE(core::CompanyPasswordMatches("", ""));
    EXPECT_TRUE(core::CompanyPasswordMatches("", "   "));
    EXPECT_FALSE(core::CompanyPasswordMatches("", "x"));
}

TEST(CompanyPasswordTest, OnlyTheFirstFifteenCharactersCount) {
    // Eighteen characters are typed and the cut falls after "o", the fifteenth. Any text with the
    // same first fifteen matches, while the fourteen up to "n" do not.
    const QString stored = core::HashCompanyPassword("abcdefghijklmnoXYZ").value();
    EXPECT_TRUE(core::CompanyPasswordMatches(stored, "abcdefghijklmno"));
    EXPECT_TRUE(core::CompanyPasswordMatches(stored, "abcdefghijklmnoQQ"));
    EXPECT_FALSE(core::CompanyPasswordMatches(stored, "abcdefghijklmn"));
    // Accented letters are kept as they are.
    EXPECT_TRUE(
        core::CompanyPasswordMatches(core::HashCompanyPassword("perché").value(), "perché"));
}

TEST(CompanyPasswordTest, AGarbledStoredFormMatchesNothing) {
    EXPECT_FALSE(core::CompanyPasswordMatches("$argon2id$broken", "broken"));
    // A stored text that is not a hash is never compared as plain text, even when it equals what
    // was typed.
    EXPECT_FALSE(core::CompanyPasswordMatches("plain", "plain"));
}

// ---------------------------------------------------------------- the password windows

class PasswordWindowsTest : public ::testing::Test {
protected:
    // The status-check positions of the test's own open and close of "dataz" (a failed open
    // fails the test anyway).
    static constexpr int kOpenPosition = 1;
    static constexpr int kClosePosition = 85;

    // The order matters: the folder must be set before the archive is created in it, and the
    // archive must exist before the session opens it. The folder ends with a slash because file
    // names are appended to it directly.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        core::gDataDir = dir.path() + "/";
        ASSERT_EQ(core::store::CreateByName<core::CompanyRecord>(core::gDataDir + "dataz"), 0);
        ASSERT_EQ(core::store::OpenForSession(core::store::Archive::Companies, kOpenPosition), 0);
        core::gCompanyCode = "AB";
        core::runtime::SetBeepHandler([this] { ++beeps; });
        core::runtime::SetEndHandler([this](int) { ++endRequests; });
    }
    // The handlers capture this fixture, so they are removed before it is destroyed. The archive
    // is closed here, before the temporary folder goes away with the fixture.
    void TearDown() override {
        core::runtime::SetBeepHandler({});
        core::runtime::SetEndHandler({});
        core::store::CloseForSession(core::store::Archive::Companies, kClosePosition);
    }

    // The company "AB" in "dataz" and in the company read record, with that stored password.
    void StoreCompany(const QString& typedPassword) {
        core::CompanyRecord company;
        company.companyName = "Azienda di prova";
        company.address = "Via Roma 1";
        company.slotUsed = 1;
        company.slotActive = 1;
        // A blank typed password is stored as an empty string, so StoreCompany("") gives a company
        // without a password.
        company.password = core::HashCompanyPassword(typedPassword).value();
        ASSERT_EQ(core::store::Store("AB", company), 0);
        // The record is read back from the archive before it is kept in memory, so both copies
        // start out the same.
        const auto stored = core::store::FindId<core::CompanyRecord>("AB");
        ASSERT_TRUE(stored);
        core::store::KeepCompanyInUse(*stored);
    }

    // Reads the archive itself, not the record in memory, so a test can tell whether a change was
    // really written.
    core::CompanyRecord StoredCompany() {
        core::CompanyRecord company;
        EXPECT_EQ(ReadById("AB", company), 0);
        return company;
    }

    // The handler must be set before the call, because AskCompanyPassword returns only when the
    // window is finished. The cast relies on PASS being the only other dialog opened meanwhile.
    bool Ask(const std::function<void(core::PASS&)>& act) {
        messages.otherDialogs = [&](QDialog& dialog) { act(static_cast<core::PASS&>(dialog)); };
        return core::AskCompanyPassword();
    }

    int ChangePassword(const std::function<void(core::PASSW&)>& act) {
        messages.otherDialogs = [&](QDialog& dialog) {
            auto& window = static_cast<core::PASSW&>(dialog);
            // The window is shown, activated and its events processed before text1 gets the focus,
            // because the checks made on leaving a field need real focus changes.
            window.show();
            window.activateWindow();
            QApplication::processEvents();
            window.text1->setFocus();
            act(window);
        };
        core::PASSW window;
        // Returns the dialog's result, which tells an accepted change from a cancelled one.
        return core::runtime::ShowModal(window);
    }

    // Goes into a field, types and leaves it with Tab, as the user does.
    static void TypeAndLeave(QLineEdit* field, const QString& text) {
        // The field needs the focus first, since the current password is checked when focus leaves
        // it. Setting the text alone would check nothing.
        field->setFocus(Qt::MouseFocusReason);
        field->setText(text);
        QTest::keyClick(field, Qt::Key_Tab);
    }

    QTemporaryDir dir;
    MessageRecorder messages;  // answers the messages; the tests act on the other windows
    int beeps = 0;
    int endRequests = 0;
};

TEST_F(PasswordWindowsTest, PassOpensWithTheRightPasswordBlanksAside) {
    StoreCompany("segreto");
    EXPECT_TRUE(Ask([](core::PASS& pass) {
        EXPECT_EQ(pass.windowTitle(), "Password");
        EXPECT_EQ(pass.text1->echoMode(), QLineEdit::Password);
        EXPECT_EQ(pass.text1->maxLength(), 15);
        pass.text1->setText("  segreto ");
        pass.command1->click();
    }));
    EXPECT_EQ(endRequests, 0);
    EXPECT_EQ(beeps, 0);
}

// Five wrong tries each beep and empty the field without ending the program; the sixth asks for
// the end.
TEST_F(PasswordWindowsTest, PassEndsTheProgramAtTheSixthWrongTry) {
    StoreCompany("segreto");
    EXPECT_FALSE(Ask([this](core::PASS& pass) {
        for (int i = 1; i <= 5; ++i) {
            pass.text1->setText("sbagliata");
            pass.command1->click();
            EXPECT_EQ(pass.text1->text(), "");
        }
        EXPECT_EQ(beeps, 5);
        EXPECT_EQ(endRequests, 0);
        QTest::keyClick(&pass, Qt::Key_Escape);  // Esc does not close it
        EXPECT_EQ(pass.result(), 0);
        // Wrong only by its capital letter, yet it counts as the sixth try. The single end request
        // also shows that Esc did not ask for one.
        pass.text1->setText("Segreto");
        pass.command1->click();
        EXPECT_EQ(endRequests, 1);
    }));
}

// Closing the window counts as a refusal: the caller gets false and the end is requested once,
// with no wrong try needed.
TEST_F(PasswordWindowsTest, ClosingPassEndsTheProgram) {
    StoreCompany("segreto");
    EXPECT_FALSE(Ask([](core::PASS& pass) { pass.close(); }));
    EXPECT_EQ(endRequests, 1);
}

TEST_F(PasswordWindowsTest, PasswSetsAPasswordOnACompanyWithout) {
    StoreCompany("");
    ChangePassword([&](core::PASSW& window) {
        EXPECT_EQ(window.windowTitle(), "Cambio password");
        EXPECT_FALSE(window.text2->isEnabled());
        EXPECT_FALSE(window.command1->isEnabled());
        // With no password stored, only an empty current password is right. Any text beeps, is
        // cleared and leaves the new password fields locked.
        TypeAndLeave(window.text1, "qualcosa");  // no password yet: refused
        EXPECT_EQ(beeps, 1);
        EXPECT_EQ(window.text1->text(), "");
        EXPECT_FALSE(window.text2->isEnabled());

        // Leaving the field empty matches the missing password, so the other fields unlock and the
        // focus goes on to text2.
        TypeAndLeave(window.text1, "");
        EXPECT_TRUE(window.text2->isEnabled());
        EXPECT_TRUE(window.text3->isEnabled());
        EXPECT_TRUE(window.command1->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), window.text2);

        window.text2->setText("nuova");
        // The two new entries are compared exactly as typed, although blanks at the ends are
        // ignored when a password is checked later. Nothing is stored on a mismatch, and the
        // window stays open for a correction.
        window.text3->setText("nuova ");  // one trailing blank more
        window.command1->click();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, "La nuova password e la conferma password non sono uguali");
        EXPECT_EQ(messages.shown[0].style, core::kStyleExclamation);
        EXPECT_EQ(messages.shown[0].title, "");
        EXPECT_EQ(StoredCompany().password, "");

        window.text3->setText("nuova");
        window.command1->click();
    });
    const core::CompanyRecord stored = StoredCompany();
    EXPECT_TRUE(stored.password.startsWith("$argon2id$"));
    EXPECT_TRUE(core::CompanyPasswordMatches(stored.password, "nuova"));
    EXPECT_EQ(stored.companyName, "Azienda di prova");
    EXPECT_EQ(stored.address, "Via Roma 1");
    EXPECT_EQ(stored.slotActive, 1);
    // The record in memory must hold the very same hash as the archive, not just another hash of
    // the same password.
    EXPECT_EQ(core::store::CompanyInUse().password, stored.password);
    for (const auto& shown : messages.shown) EXPECT_FALSE(shown.text.contains("argon2"));
}

TEST_F(PasswordWindowsTest, PasswFocusStopTakesTheTabFromThePasswordButIsNeverSeen) {
    StoreCompany("vecchia");
    ChangePassword([&](core::PASSW& window) {
        window.text1->setText("sbagliata");
        // text2 is still disabled here, so Tab needs another enabled place to go; without one the
        // focus would stay in text1 and the check on leaving would not run.
        QTest::keyClick(window.text1, Qt::Key_Tab);
        EXPECT_EQ(beeps, 1) << "the wrong password refused on leaving, with text2 still disabled";
        // It paints nothing over what lies under it.
        QPixmap under(window.Command3->size());
        under.fill(Qt::red);
        // Empty render flags leave out the window background and the children, so only what the
        // widget paints itself could change the red. Every pixel must still be red afterwards.
        window.Command3->render(&under, QPoint(), QRegion(), QWidget::RenderFlags());
        const QImage image = under.toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ASSERT_EQ(image.pixel(x, y), QColor(Qt::red).rgb()) << x << "," << y;
        window.reject();
    });
}

TEST_F(PasswordWindowsTest, PasswChecksTheCurrentPasswordAndRemovesItWithTwoBlanks) {
    StoreCompany("vecchia");
    ChangePassword([&](core::PASSW& window) {
        // On a company with a password, an empty entry is passed over without a beep but unlocks
        // nothing, unlike on a company without one.
        TypeAndLeave(window.text1, "");  // nothing typed: nothing happens
        EXPECT_FALSE(window.text2->isEnabled());
        EXPECT_EQ(beeps, 0);
        TypeAndLeave(window.text1, "sbagliata");
        EXPECT_EQ(beeps, 1);
        EXPECT_EQ(window.text1->text(), "");
        EXPECT_FALSE(window.text2->isEnabled());
        TypeAndLeave(window.text1, " vecchia ");
        ASSERT_TRUE(window.text2->isEnabled());
        // Two blanks in both fields count as a blank password, whose stored form is empty, so the
        // change removes the password.
        window.text2->setText("  ");
        window.text3->setText("  ");
        window.command1->click();
    });
    EXPECT_EQ(StoredCompany().password, "");
    EXPECT_EQ(core::store::CompanyInUse().password, "");
}

TEST_F(PasswordWindowsTest, PasswAnnullaStoresNothing) {
    StoreCompany("vecchia");
    // Hashing again would give a different text even for the same password, so an equal stored
    // form proves that nothing was rewritten.
    const QString before = StoredCompany().password;
    EXPECT_EQ(ChangePassword([](core::PASSW& window) {
                  TypeAndLeave(window.text1, "vecchia");
                  window.text2->setText("altra");
                  window.text3->setText("altra");
                  window.Command2->click();
              }),
              QDialog::Rejected);
    EXPECT_EQ(StoredCompany().password, before);
    EXPECT_TRUE(core::CompanyPasswordMatches(core::store::CompanyInUse().password, "vecchia"));
}

TEST_F(PasswordWindowsTest, PasswReportsAFailedRewriteAndKeepsThePasswordInForce) {
    StoreCompany("vecchia");
    const QString before = core::store::CompanyInUse().password;
    EXPECT_EQ(ChangePassword([&](core::PASSW& window) {
                  TypeAndLeave(window.text1, "vecchia");
                  window.text2->setText("altra");
                  window.text3->setText("altra");
                  // Closing the session's archive while the window is open makes the rewrite fail
                  // after the current password was already accepted.
                  core::store::CloseForSession(core::store::Archive::Companies,
                                               kClosePosition);  // the rewrite fails
                  window.command1->click();
                  // The window stays with what was typed, for another try or "&Annulla".
                  EXPECT_TRUE(window.isVisible());
                  EXPECT_EQ(window.text2->text(), "altra");
                  EXPECT_TRUE(window.command1->isEnabled());
                  window.Command2->click();
              }),
              QDialog::Rejected);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QString("Errore:  %1\rOperazione: registrazione dati\rArchivio: azienda\r"
                      "Posizione:  445")
                  .arg(core::LastArchiveStatus()));
    // The record in memory must not run ahead of the archive: after a failed rewrite the old
    // password still holds in both.
    EXPECT_EQ(core::store::CompanyInUse().password, before);
    EXPECT_TRUE(core::CompanyPasswordMatches(core::store::CompanyInUse().password, "vecchia"));
    // The archive is opened again so that the stored record can be read, and so that TearDown has
    // one to close.
    ASSERT_EQ(core::store::OpenForSession(core::store::Archive::Companies, kOpenPosition), 0);
    EXPECT_EQ(StoredCompany().password, before);
}

// A failure at either write must leave the old password stored and show one message; the change
// must go through once the writes succeed.
TEST_F(PasswordWindowsTest, PasswordChangeIsWholeOrAbsent) {
    StoreCompany("vecchia");
    const QString known = core::store::CompanyInUse().password;
    FailEachWrite(
        2,  // the rewrite and the commit
        [&] {
            return core::ChangeCompanyPassword("AB", known, "nuova").outcome ==
                   core::PasswordChangeOutcome::Changed;
        },
        [&] {
            EXPECT_EQ(StoredCompany().password, known);
            EXPECT_EQ(messages.shown.size(), 1u) << "the archive error, once";
            // Cleared after each failure, so that the count of one holds for the next failed write
            // as well.
            messages.shown.clear();
        });
    EXPECT_TRUE(core::CompanyPasswordMatches(StoredCompany().password, "nuova"));
    EXPECT_EQ(StoredCompany().address, "Via Roma 1");
}

TEST_F(PasswordWindowsTest, PasswAfterAChangeElsewhereAsksTheCurrentPasswordAgain) {
    StoreCompany("vecchia");
    // Another workstation, once the current password was checked here: another password and
    // another address.
    const auto changeElsewhere = [&] {
        // The separate handle plays the other workstation: it rewrites the record without touching
        // this session's copy, which still has the old hash.
        const OwnHandle other(core::gDataDir + "dataz");
        ASSERT_EQ(other.status(), 0);
        core::CompanyRecord company = StoredCompany();
        company.password = core::HashCompanyPassword("altra").value();
        company.address = "Via Milano 2";
        ASSERT_EQ(core::store::Rewrite("AB", company, other), 0);
    };
    EXPECT_EQ(ChangePassword([&](core::PASSW& window) {
                  TypeAndLeave(window.text1, "vecchia");
                  ASSERT_TRUE(window.text2->isEnabled());
                  changeElsewhere();
                  window.text2->setText("nuova");
                  window.text3->setText("nuova");
                  // The stored hash no longer equals the one checked here, so the change is
                  // refused with a beep, the fields lock again and the other workstation's
                  // password stays.
                  window.command1->click();
                  EXPECT_EQ(beeps, 1);
                  EXPECT_TRUE(window.isVisible());
                  EXPECT_EQ(window.text1->text(), "");
                  EXPECT_FALSE(window.text2->isEnabled());
                  EXPECT_FALSE(window.command1->isEnabled());
                  EXPECT_TRUE(core::CompanyPasswordMatches(StoredCompany().password, "altra"));

                  TypeAndLeave(window.text1, "vecchia");  // no longer the password
                  EXPECT_EQ(beeps, 2);
                  TypeAndLeave(window.text1, "altra");
                  ASSERT_TRUE(window.command1->isEnabled());
                  // The new password need not be typed again: text2 and text3 still hold "nuova"
                  // from before the refusal.
                  window.command1->click();
              }),
              QDialog::Accepted);
    EXPECT_TRUE(messages.shown.empty());
    const core::CompanyRecord stored = StoredCompany();
    EXPECT_TRUE(core::CompanyPasswordMatches(stored.password, "nuova"));
    // The address changed elsewhere survives, so the change must start from the record as it now
    // stands in the archive, not from the older copy in memory.
    EXPECT_EQ(stored.address, "Via Milano 2") << "only the password is written";
    EXPECT_EQ(core::store::CompanyInUse().password, stored.password);
}

}  // namespace
