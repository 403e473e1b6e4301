#include "core/archive_content.h"

#include <QStringList>
#include <cstring>

#include "core/archive_catalogue.h"
#include "core/records/codec.h"
#include "core/records/vat_code_record.h"
#include "isam/isam.h"

namespace core {
namespace {

using isam::TextForm;

// The text fields of an archive kind that hold more than free text: the names the lists and
// headings show (one line, as their fields keep them) and the stored dates.
struct KindTexts {
    const char* name;  // the common name or the suffix
    std::initializer_list<std::pair<int, TextForm>> texts;
};

constexpr TextForm kLine = TextForm::Line;
constexpr TextForm kShown = TextForm::DisplayDate;
constexpr TextForm kKey = TextForm::DateKey;

const KindTexts kKindTexts[] = {
    {"dataz", {{1, kLine}, {2, kLine}, {3, kLine}, {4, kLine}}},
    {"civa", {{5, kLine}}},
    {"cpag", {{1, kLine}}},
    {"pc", {{1, kLine}, {2, kLine}, {3, kLine}, {4, kLine}, {5, kLine}, {6, kLine}, {7, kLine}, {8, kLine}}},
    {"cc", {{1, kLine}}},
    {"ba", {{1, kLine}, {6, kShown}, {15, kShown}}},
    {"iv", {{3, kShown}, {9, kShown}}},
    {"ia", {{4, kShown}, {10, kShown}}},
    {"ic", {{2, kKey}}},
    {"cx", {{2, kKey}}},
    {"sd", {{5, kKey}}},
    {"sf", {{5, kKey}}},
    {"ra", {{1, kKey}}},
};

isam::ContentRules RulesOf(const ArchiveKind& kind) {
    isam::ContentRules rules;
    rules.lowest = kLowestAmount;
    rules.highest = kHighestAmount;
    for (const KindTexts& texts : kKindTexts) {
        if (std::strcmp(texts.name, kind.name) == 0) rules.texts.assign(texts.texts.begin(), texts.texts.end());
    }
    return rules;
}

QString CauseOf(isam::ContentFault fault) {
    switch (fault) {
        case isam::ContentFault::None:
            return QString();
        case isam::ContentFault::Text:
            return QStringLiteral("un testo non valido");
        case isam::ContentFault::Number:
            return QStringLiteral("un importo non valido");
        case isam::ContentFault::Direction:
            return QStringLiteral("un carattere che inverte la direzione del testo");
        case isam::ContentFault::Date:
            return QStringLiteral("una data impossibile");
    }
    return QString();
}

// The first code of the VAT code table held in two rows; "" when none is.
int RepeatedVatCode(const QString& path, QString& repeated) {
    std::int32_t handle = 0;
    int status = VmxOpen(path.toStdString(), 0, 3, handle, "");
    if (status != isam::kOk) return status;
    QStringList codes;
    std::string key, second, id;
    isam::Record record;
    while ((status = VmxGet(handle, kIdIndex, 2, key, second, id, record)) == isam::kOk) {
        const auto* code = std::get_if<std::string>(&record.at(0));
        codes << (code == nullptr ? QString() : QString::fromStdString(*code));
    }
    VmxClose(handle);
    if (status != isam::kNotFound) return status;
    for (qsizetype i = 0; i < codes.size() && repeated.isEmpty(); ++i) {
        for (qsizetype j = i + 1; j < codes.size(); ++j) {
            if (SameVatCode(codes[i], codes[j])) {
                repeated = codes[i];
                break;
            }
        }
    }
    return isam::kOk;
}

}  // namespace

ArchiveContentCheck CheckArchiveContent(const QString& path, const QString& name) {
    const ArchiveKind* kind = FindArchiveKind(name);
    if (kind == nullptr) return {isam::kBadArchive, QString()};
    const isam::ContentRules rules = RulesOf(*kind);
    isam::ContentFault fault = isam::ContentFault::None;
    ArchiveContentCheck check;
    check.status = isam::CheckArchiveLayout(path.toStdString(), kind->idLength, kind->layout, &rules, &fault);
    check.cause = CauseOf(fault);
    if (check.status == isam::kOk && std::strcmp(kind->name, "civa") == 0) {
        QString repeated;
        check.status = RepeatedVatCode(path, repeated);
        if (check.status == isam::kOk && !repeated.isEmpty()) {
            check = {isam::kBadArchive, QStringLiteral("il codice IVA %1 ripetuto").arg(repeated)};
        }
    }
    return check;
}

}  // namespace core
