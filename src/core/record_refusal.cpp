#include "core/record_refusal.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>
#include <variant>

#include "core/value_domains.h"
#include "platform/control_characters.h"

namespace core {

// A text of a record as a refusal shows it: quoted, cut to a readable length, its control and
// direction characters blanked (bytes that are not UTF-8 shown as the replacement character).
QString QuotedValue(std::string_view bytes) {
    return QLatin1Char('"') +
           platform::ReadableName(
               QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()))) +
           QLatin1Char('"');
}

// A field as a refusal names it: by its name in the domains' table ("\"imponibile\""), else by
// its number; "" for the record's id (field 0).
QString FieldLabel(std::span<const FieldDomain> domains, int field) {
    if (field == 0) return QString();
    for (const FieldDomain& domain : domains) {
        if (domain.field == field)
            return QStringLiteral("\"%1\"").arg(QString::fromUtf8(domain.label));
    }
    return QString::number(field);
}

namespace {

// A number of a record as a refusal shows it: with the decimal comma and no more digits than
// the number needs, or in powers of ten beyond the money type's figures ("1e+300"); "nan",
// "inf" and "-inf" as such.
QString ShownNumber(double value) {
    if (!std::isfinite(value) || std::fabs(value) >= 1e15)
        return QString::number(value, 'g', QLocale::FloatingPointShortest);
    QLocale italian(QLocale::Italian);
    italian.setNumberOptions(QLocale::OmitGroupSeparator);
    return italian.toString(value, 'f', QLocale::FloatingPointShortest);
}

// What the library found not as it writes a value, as a refusal's cause.
QString StoredFault(isam::RecordVisitor::Fault fault, int field) {
    switch (fault) {
        case isam::RecordVisitor::Fault::NotUtf8:
            return DomainFault(Domain::Line);
        case isam::RecordVisitor::Fault::NotOfItsType:
            return QStringLiteral("un valore di un tipo diverso da quello del campo");
        case isam::RecordVisitor::Fault::WrongLength:
            return field == 0 ? QStringLiteral("un codice di record di lunghezza non valida")
                              : QStringLiteral("un testo più lungo del campo");
    }
    return QString();
}

// A value within its field's rule: a number without one within the amounts; a text without
// one, anything. `text` receives a checked text; `shown` the value beyond the rule (an array's
// element), as a refusal shows it.
bool ValueInDomain(const isam::Value& value, const FieldDomain* rule, QString& text,
                   QString& shown) {
    const Domain domain = rule != nullptr ? rule->domain : Domain::Amount;
    const auto textIn = [&](const std::string& element) {
        text = QString::fromStdString(element);
        if (InDomain(domain, text)) return true;
        shown = QuotedValue(element);
        return false;
    };
    const auto numberIn = [&](double number) {
        if (InDomain(domain, number)) return true;
        shown = ShownNumber(number);
        return false;
    };
    return std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return rule == nullptr || textIn(v);
            } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
                return rule == nullptr || std::all_of(v.begin(), v.end(), textIn);
            } else if constexpr (std::is_same_v<T, double>) {
                return numberIn(v);
            } else if constexpr (std::is_same_v<T, std::vector<double>>) {
                return std::all_of(v.begin(), v.end(), numberIn);
            } else if constexpr (std::is_arithmetic_v<T>) {
                return rule == nullptr || numberIn(static_cast<double>(v));
            } else {
                return rule == nullptr || std::all_of(v.begin(), v.end(), [&](auto n) {
                           return numberIn(static_cast<double>(n));
                       });
            }
        },
        value);
}

const FieldDomain* RuleOf(std::span<const FieldDomain> domains, int field) {
    for (const FieldDomain& domain : domains) {
        if (domain.field == field) return &domain;
    }
    return nullptr;
}

QString Where(std::span<const FieldDomain> domains, std::string_view id, int field) {
    return WhereInRecord(QString::fromUtf8(id.data(), static_cast<qsizetype>(id.size())),
                         FieldLabel(domains, field));
}

// The parsed layout of each kind, in the catalogue's order: made once, never changed.
const std::vector<isam::FieldSpec>& FieldsOf(const ArchiveKind& kind) {
    static const std::vector<std::vector<isam::FieldSpec>> kFields = [] {
        std::vector<std::vector<isam::FieldSpec>> fields;
        for (const ArchiveKind& each : ArchiveKinds()) {
            isam::ParseLayout(each.layout, fields.emplace_back());
        }
        return fields;
    }();
    return kFields[static_cast<std::size_t>(&kind - ArchiveKinds().data())];
}

}  // namespace

QString NotAsWrittenRefusal(std::span<const FieldDomain> domains, std::string_view id, int field,
                          isam::RecordVisitor::Fault fault, std::string_view value) {
    return StoredFault(fault, field) + QLatin1Char(' ') + Where(domains, id, field) +
           QStringLiteral(": ") + QuotedValue(value);
}

QString ValueRefusal(std::span<const FieldDomain> domains, std::string_view id,
                     const isam::Record& record) {
    for (std::size_t i = 0; i < record.size(); ++i) {
        const int field = static_cast<int>(i) + 1;
        const FieldDomain* rule = RuleOf(domains, field);
        QString text, shown;
        if (!ValueInDomain(record[i], rule, text, shown)) {
            const Domain domain = rule != nullptr ? rule->domain : Domain::Amount;
            return DomainFault(domain, text) + QLatin1Char(' ') + Where(domains, id, field) +
                   QStringLiteral(": ") + shown;
        }
    }
    return QString();
}

QString WriteRefusal(const ArchiveKind& kind, int status, std::string_view id,
                     const isam::Record& record) {
    using Fault = isam::RecordVisitor::Fault;
    const std::span<const FieldDomain> domains = KindFieldDomains(kind.name);
    if (status == isam::kBadId) return NotAsWrittenRefusal(domains, id, 0, Fault::WrongLength, id);
    if (status != isam::kTextTooLong) return QString();
    const int field = isam::FieldBeyondIndex(FieldsOf(kind), record);
    if (field == 0) return QString();
    return NotAsWrittenRefusal(domains, id, field, Fault::WrongLength,
                               std::get<std::string>(record[static_cast<std::size_t>(field) - 1]));
}

QString WhereInRecord(const QString& id, const QString& field) {
    QString shown = id;
    for (QChar& c : shown) {
        if (!InDomain(Domain::Line, QStringView(&c, 1))) c = QLatin1Char('?');
    }
    shown = platform::ReadableName(shown);
    return field.isEmpty() ? QStringLiteral("nel record %1").arg(shown)
                           : QStringLiteral("nel record %1, campo %2").arg(shown, field);
}

}  // namespace core
