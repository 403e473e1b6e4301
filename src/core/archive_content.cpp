#include "core/archive_content.h"

#include <QStringList>
#include <algorithm>
#include <span>
#include <string>
#include <utility>

#include "core/archive_catalogue.h"
#include "core/archive_status.h"
#include "core/not_as_made_text.h"
#include "core/record_refusal.h"
#include "core/records/codec.h"
#include "core/records/vat_code_record.h"
#include "core/store/whole_archives.h"
#include "core/value_domains.h"
#include "isam/archive_in_bytes.h"
#include "isam/isam.h"

namespace core {
namespace {

// The values of each record against their fields' domains; the first value beyond its
// domain, or not as the library writes one, refuses the archive, its cause kept: what is
// wrong, where, and the value. Of the VAT code table, each row's code is kept too.
class DomainVisitor : public isam::RecordVisitor {
public:
    DomainVisitor(std::span<const FieldDomain> domains, bool vatCodes)
        : domains_(domains), vatCodes_(vatCodes) {}

    bool Visit(std::string_view id, const isam::Record& record) override {
        cause_ = ValueRefusal(domains_, id, record);
        if (!cause_.isEmpty()) return false;
        VatCodeRecord row;
        if (vatCodes_ && records::Decode(record, row)) codes_.emplace_back(id, row.code);
        return true;
    }

    void NotAsWritten(std::string_view id, int field, Fault fault,
                      std::string_view value) override {
        cause_ = NotAsWrittenRefusal(domains_, id, field, fault, value);
    }

    // The rows' codes in the order of their ids (the table's id order: their bytes').
    std::vector<VatTableCode> VatCodes() {
        std::sort(codes_.begin(), codes_.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<VatTableCode> codes;
        for (const auto& [id, code] : codes_) codes.push_back({QString::fromStdString(id), code});
        return codes;
    }

    QString cause_;

private:
    std::span<const FieldDomain> domains_;
    bool vatCodes_;
    std::vector<std::pair<std::string, QString>> codes_;
};

// The check of an archive of kind `name` that `check(idLength, layout, visitor)` makes of its
// layout, records and whole file.
template <class Check>
ArchiveContentCheck CheckContent(const QString& name, Check&& check) {
    const ArchiveKind* kind = FindArchiveKind(name);
    if (kind == nullptr) return {isam::kBadArchive, QString()};
    DomainVisitor visitor(FieldDomains(name), name == QLatin1String("civa"));
    ArchiveContentCheck result;
    result.status = check(kind->idLength, kind->layout, &visitor);
    if (result.status != isam::kOk) {
        if (result.status == isam::kBadArchive) result.cause = visitor.cause_;
        // Named as the open names it; the status told as any archive not of its layout.
        if (result.status == isam::kNotAsMade) {
            result.cause = SchemaObjectText(isam::LastNotAsMade());
            result.status = isam::kBadArchive;
        }
        return result;
    }
    if (const QString repeated = RepeatedVatCode(visitor.VatCodes()); !repeated.isEmpty())
        return {isam::kBadArchive, repeated};
    return result;
}

}  // namespace

ArchiveContentCheck CheckArchiveContent(const QString& path, const QString& name) {
    return CheckContent(name, [&](int idLength, const char* layout, isam::RecordVisitor* visitor) {
        return store::CheckArchiveLayout(path, idLength, layout, visitor);
    });
}

ArchiveContentCheck CheckArchiveContent(const isam::ArchiveInBytes& archive, const QString& name) {
    return CheckContent(name, [&](int idLength, const char* layout, isam::RecordVisitor* visitor) {
        return isam::CheckArchiveBytes(archive, idLength, layout, visitor);
    });
}

QString RepeatedVatCode(const std::vector<VatTableCode>& codes) {
    for (std::size_t i = 0; i < codes.size(); ++i) {
        for (std::size_t j = i + 1; j < codes.size(); ++j) {
            if (SameVatCode(codes[i].code, codes[j].code)) {
                const QString code = QuotedValue(codes[j].code.toStdString());
                constexpr int kCodeField = 1;  // VatCodeRecord::code
                return QStringLiteral("un codice IVA ripetuto ") +
                       WhereInRecord(codes[j].id,
                                     FieldLabel(FieldDomains(QStringLiteral("civa")), kCodeField)) +
                       QStringLiteral(": %1 (come %2: %3)")
                           .arg(code, WhereInRecord(codes[i].id, QString()),
                                QuotedValue(codes[i].code.toStdString()));
            }
        }
    }
    return QString();
}

}  // namespace core
