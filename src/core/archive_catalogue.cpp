/*
 * Keeps a constant table of archive names, each with the id length and layout of its record type,
 * and answers lookups by scanning it. A full name is taken apart by position: four digits and two
 * capitals, or two capitals alone, then a suffix that must equal a table name exactly. The
 * pointers and the span handed out refer to the static table, so callers never free them.
 */
#include "core/archive_catalogue.h"

#include <cstring>

// The catalogue lists every archive the program keeps, so it compiles every record type.
#include "core/records/records.h"

namespace core {
namespace {

// Id length and layout come from R itself, so a changed record struct carries through to its rows
// with no second figure to update here.
template <class R>
constexpr ArchiveKind Kind(const char* name, ArchiveScope scope, bool workingCopy = false) {
    return {name, scope, R::kIdLength, R::kLayout, workingCopy};
}

constexpr ArchiveScope kCommon = ArchiveScope::Common;
constexpr ArchiveScope kYear = ArchiveScope::Year;

// The row order shows outside: ArchiveKinds() and CommonArchiveNames() hand it on. Rows may share
// a record type ("dataz" and "tmpdataz"), so scope and name tell kinds apart, not the layout.
constexpr ArchiveKind kKinds[] = {
    Kind<AgendaNoteRecord>("gg", kCommon),
    Kind<VatCodeRecord>("civa", kCommon),
    Kind<PaymentTermRecord>("cpag", kCommon),
    Kind<ParametersRecord>("param", kCommon),
    Kind<CompanyRecord>("dataz", kCommon),
    Kind<NotePageRecord>("nn", kCommon),
    Kind<NotesParametersRecord>("parnot", kCommon),
    Kind<CompanyRecord>("tmpdataz", kCommon, true),
    Kind<ChartEntryRecord>("temppc", kCommon, true),
    Kind<FixedAssetRecord>("ba", ArchiveScope::Company),
    Kind<CompanyYearRecord>("ct", kYear),
    Kind<ChartEntryRecord>("pc", kYear),
    Kind<SalesVatRowRecord>("iv", kYear),
    Kind<PurchaseVatRowRecord>("ia", kYear),
    Kind<ReceiptsVatRowRecord>("ic", kYear),
    Kind<DocumentLineRecord>("tt", kYear),
    Kind<VatBalancesRecord>("si", kYear),
    Kind<CustomerDeadlineRecord>("sd", kYear),
    Kind<SupplierDeadlineRecord>("sf", kYear),
    Kind<BankAccountRecord>("cc", kYear),
    Kind<BankCashMovementRecord>("cx", kYear),
    Kind<WithholdingTaxRecord>("ra", kYear),
    Kind<CounterRecord>("pr", kYear),
    Kind<ForecastBudgetRecord>("bp", kYear),
};

bool IsCompanyCode(QStringView text) {
    if (text.size() != 2) return false;
    for (QChar c : text) {
        if (c < QLatin1Char('A') || c > QLatin1Char('Z')) return false;
    }
    return true;
}

}  // namespace

std::span<const ArchiveKind> ArchiveKinds() { return kKinds; }

bool SplitYearAndCompany(const QString& name, QString* rest) {
    // Guards the indexing below. "2024AB" alone passes and leaves *rest empty; on false *rest is
    // not touched.
    if (name.size() < 6) return false;
    for (int i = 0; i < 4; ++i) {
        if (name[i] < QLatin1Char('0') || name[i] > QLatin1Char('9')) return false;
    }
    if (!IsCompanyCode(QStringView(name).mid(4, 2))) return false;
    *rest = name.mid(6);
    return true;
}

YearFile KindOfYearFile(const QString& fileName) {
    QString rest;
    if (!SplitYearAndCompany(fileName, &rest)) return YearFile::None;
    if (rest == QLatin1String("--.isx")) return YearFile::ActivityLog;
    if (rest == QLatin1String("BK.DAT")) return YearFile::LastBackupDate;
    return YearFile::None;
}

// Finds working copies too, unlike KindNamed. "2024ABpc" splits into the suffix "pc" and matches
// the Year row of that name.
const ArchiveKind* FindArchiveKind(const QString& archiveName) {
    QString yearSuffix;
    const bool yearName = SplitYearAndCompany(archiveName, &yearSuffix);
    const bool companyName = IsCompanyCode(QStringView(archiveName).left(2));
    for (const ArchiveKind& kind : kKinds) {
        const QLatin1StringView name(kind.name);
        switch (kind.scope) {
        case ArchiveScope::Common:
            if (archiveName == name) return &kind;
            break;
        case ArchiveScope::Company:
            // The length test makes the suffix follow the code directly: "ABba" has 2 + 2
            // characters, while "ABxba" ends in "ba" but has five and is refused.
            if (companyName && archiveName.size() == 2 + name.size() && archiveName.endsWith(name)) {
                return &kind;
            }
            break;
        case ArchiveScope::Year:
            if (yearName && yearSuffix == name) return &kind;
            break;
        }
    }
    return nullptr;
}

const ArchiveKind* KindNamed(ArchiveScope scope, const char* name) {
    for (const ArchiveKind& kind : kKinds) {
        if (!kind.workingCopy && kind.scope == scope && std::strcmp(kind.name, name) == 0)
            return &kind;
    }
    return nullptr;
}

QStringList CommonArchiveNames() {
    QStringList names;
    for (const ArchiveKind& kind : kKinds) {
        if (kind.scope == ArchiveScope::Common && !kind.workingCopy) names << QString::fromLatin1(kind.name);
    }
    return names;
}

}  // namespace core
