#include "core/archive_content.h"

#include <QStringList>
#include <span>

#include "core/archive_catalogue.h"
#include "core/archive_status.h"
#include "core/record_refusal.h"
#include "core/records/vat_code_record.h"
#include "core/store/archive_by_name.h"
#include "core/store/range_scan.h"
#include "core/store/read_fields.h"
#include "core/store/whole_archives.h"
#include "core/value_domains.h"
#include "isam/isam.h"

namespace core {
namespace {

// The values of each record against their fields' domains; the first value beyond its
// domain, or not as the library writes one, refuses the archive, its cause kept: what is
// wrong, where, and the value.
class DomainVisitor : public isam::RecordVisitor {
public:
    explicit DomainVisitor(std::span<const FieldDomain> domains) : domains_(domains) {}

    bool Visit(std::string_view id, const isam::Record& record) override {
        cause_ = ValueRefusal(domains_, id, record);
        return cause_.isEmpty();
    }

    void NotAsWritten(std::string_view id, int field, Fault fault,
                      std::string_view value) override {
        cause_ = NotAsWrittenRefusal(domains_, id, field, fault, value);
    }

    QString cause_;

private:
    std::span<const FieldDomain> domains_;
};

}  // namespace

ArchiveContentCheck CheckArchiveContent(const QString& path, const QString& name) {
    const ArchiveKind* kind = FindArchiveKind(name);
    if (kind == nullptr) return {isam::kBadArchive, QString()};
    DomainVisitor visitor(FieldDomains(name));
    ArchiveContentCheck check;
    check.status = store::CheckArchiveLayout(path, kind->idLength, kind->layout, &visitor);
    if (check.status != isam::kOk) {
        check.cause = check.status == isam::kBadArchive ? visitor.cause_ : QString();
        return check;
    }
    return check;
}

int ReadVatTableCodes(const QString& path, std::vector<VatTableCode>& codes) {
    const store::ArchiveByName table(path, kArchiveVatCodes, {});
    if (!table.opened()) return table.status();
    static const store::ReadFields<VatCodeRecord> kCode(&VatCodeRecord::code);
    return store::ForEachInRange<VatCodeRecord>(
        kIdIndex, store::KeyRange{}, kCode,
        [&](const VatCodeRecord& row, const QString& id) {
            codes.push_back({id, row.code});
        },
        table.handle());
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
