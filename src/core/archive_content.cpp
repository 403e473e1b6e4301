#include "core/archive_content.h"

#include <QStringList>
#include <algorithm>
#include <cstring>
#include <span>
#include <type_traits>
#include <variant>

#include "core/archive_catalogue.h"
#include "core/archive_status.h"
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
// domain refuses the archive, its cause kept.
class DomainVisitor : public isam::RecordVisitor {
public:
    explicit DomainVisitor(std::span<const FieldDomain> domains) : domains_(domains) {}

    bool Visit(std::string_view id, const isam::Record& record) override {
        for (std::size_t i = 0; i < record.size(); ++i) {
            const int field = static_cast<int>(i) + 1;
            const FieldDomain* rule = RuleOf(field);
            QString text;
            if (!InDomain(record[i], rule, text)) {
                const Domain domain = rule != nullptr ? rule->domain : Domain::Amount;
                cause_ = DomainFault(domain, text) + QLatin1Char(' ') + Where(id, field);
                return false;
            }
        }
        return true;
    }

    void NotUtf8(std::string_view id, int field) override {
        cause_ = DomainFault(Domain::Line) + QLatin1Char(' ') + Where(id, field);
    }

    QString cause_;

private:
    const FieldDomain* RuleOf(int field) const {
        for (const FieldDomain& domain : domains_) {
            if (domain.field == field) return &domain;
        }
        return nullptr;
    }

    // A value within its field's rule: a number without one within the amounts; a text
    // without one, anything. `text` receives a checked text.
    static bool InDomain(const isam::Value& value, const FieldDomain* rule, QString& text) {
        const Domain domain = rule != nullptr ? rule->domain : Domain::Amount;
        return std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::string>) {
                    if (rule == nullptr) return true;
                    text = QString::fromStdString(v);
                    return core::InDomain(domain, text);
                } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
                    if (rule == nullptr) return true;
                    for (const std::string& element : v) {
                        text = QString::fromStdString(element);
                        if (!core::InDomain(domain, text)) return false;
                    }
                    return true;
                } else if constexpr (std::is_same_v<T, double>) {
                    return core::InDomain(domain, v);
                } else if constexpr (std::is_same_v<T, std::vector<double>>) {
                    return std::all_of(v.begin(), v.end(),
                                       [&](double d) { return core::InDomain(domain, d); });
                } else if constexpr (std::is_arithmetic_v<T>) {
                    return rule == nullptr || core::InDomain(domain, static_cast<double>(v));
                } else {
                    return rule == nullptr || std::all_of(v.begin(), v.end(), [&](auto n) {
                               return core::InDomain(domain, static_cast<double>(n));
                           });
                }
            },
            value);
    }

    QString Where(std::string_view id, int field) const {
        const FieldDomain* rule = RuleOf(field);
        const QString name = field == 0 ? QString()
                             : rule != nullptr
                                 ? QStringLiteral("\"%1\"").arg(QString::fromUtf8(rule->label))
                                 : QString::number(field);
        return WhereInRecord(QString::fromUtf8(id.data(), static_cast<qsizetype>(id.size())), name);
    }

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

int ReadVatTableCodes(const QString& path, QStringList& codes) {
    const store::ArchiveByName table(path, kArchiveVatCodes, {});
    if (!table.opened()) return table.status();
    static const store::ReadFields<VatCodeRecord> kCode(&VatCodeRecord::code);
    return store::ForEachInRange<VatCodeRecord>(
        kIdIndex, store::KeyRange{}, kCode, [&](const VatCodeRecord& row) { codes << row.code; },
        table.handle());
}

QString RepeatedVatCode(const QStringList& codes) {
    for (qsizetype i = 0; i < codes.size(); ++i) {
        for (qsizetype j = i + 1; j < codes.size(); ++j) {
            if (SameVatCode(codes[i], codes[j]))
                return QStringLiteral("il codice IVA %1 ripetuto").arg(codes[i]);
        }
    }
    return QString();
}

QString WhereInRecord(const QString& id, const QString& field) {
    QString shown = id;
    for (QChar& c : shown) {
        if (!InDomain(Domain::Line, QStringView(&c, 1))) c = QLatin1Char('?');
    }
    return field.isEmpty() ? QStringLiteral("nel record %1").arg(shown)
                           : QStringLiteral("nel record %1, campo %2").arg(shown, field);
}

}  // namespace core
