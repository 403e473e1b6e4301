#include "party_prints/party_list.h"

#include "core/archive_status.h"
#include "party_prints/chart_scan.h"
#include "platform/print_control.h"

namespace partyprints {

namespace {

// Status-check position of the chart's reads.
constexpr int kChartScanPosition = 1701;

constexpr PartyListKind kCustomers{"sps", "Stampa parametrica clienti", "c", "STAMPA CLIENTI"};
constexpr PartyListKind kSuppliers{"spsforn", "Stampa parametrica fornitori", "f",
                                   "STAMPA FORNITORI"};

QString FieldText(const core::ChartEntryRecord& entry, int field) {
    switch (field) {
        case 1: return entry.description;
        case 2: return entry.description2;
        case 3: return entry.address;
        case 4: return entry.town;
        case 5: return entry.province;
        case 6: return entry.postCode;
        case 7: return entry.vatNumber;
        case 8: return entry.taxCode;
        case 14: return entry.paymentTerm;
        case 15: return entry.phone;
        case 16: return entry.fax;
        case 26: return entry.mobile;
        default: return {};
    }
}

class ListWriter {
public:
    ListWriter(platform::PrintControl& control, const PartyListKind& kind,
               const TickedColumns& ticked, const PartyListPage& page)
        : control_(control), kind_(kind), ticked_(ticked), page_(page) {
        const int width = LineWidth(ticked);
        pageWidth_ = width < 70 ? 70 : width;
        for (const PartyColumn& column : PartyColumns())
            if (ticked_[column.box])
                headings_ += ColumnText(QString::fromUtf8(column.heading), column.width);
    }

    void Heading() {
        control_.AddText(Rule());
        control_.AddText(QStringLiteral("Data: ") + page_.date + QString(20, ' ') +
                         QString::fromLatin1(kind_.title) + QString(pageWidth_ - 56, ' ') +
                         QStringLiteral("Pag.") + core::NumberText(pageNumber_));
        control_.AddText(page_.companyName);
        control_.AddText(Rule());
        control_.AddText(headings_);
        counter_ = 5;
    }

    void Party(const core::ChartEntryRecord& entry) {
        QString line;
        for (const PartyColumn& column : PartyColumns())
            if (ticked_[column.box]) line += ColumnText(FieldText(entry, column.field), column.width);
        control_.AddText(line);
        if (++counter_ > page_.linesPerPage) {
            control_.AddText(Rule());
            control_.NewPage();
            ++pageNumber_;
            Heading();
        }
    }

    void Close() {
        control_.AddText(Rule());
        control_.AddText(QString());
    }

private:
    QString Rule() const { return QString(pageWidth_, QChar(0x00AF)); }

    platform::PrintControl& control_;
    const PartyListKind& kind_;
    const TickedColumns& ticked_;
    const PartyListPage& page_;
    QString headings_;
    int pageWidth_ = 70;
    int pageNumber_ = 1;
    int counter_ = 0;
};

}  // namespace

const std::array<PartyColumn, 12>& PartyColumns() {
    static const std::array<PartyColumn, 12> columns{{
        {0, "Ragione sociale", "Ragione sociale", 31, 1},
        {1, "2° rigo ragione sociale", "", 31, 2},
        {2, "Indirizzo", "Indirizzo", 31, 3},
        {3, "CAP", "CAP", 6, 6},
        {4, "Città", "Città", 26, 4},
        {5, "Provincia", "", 3, 5},
        {6, "Partita iva", "P. iva", 12, 7},
        {7, "Codice fiscale", "Codice fiscale", 17, 8},
        {8, "Telefono", "Telefono", 25, 15},
        {9, "Fax", "Fax", 25, 16},
        {13, "Cellulare", "Cellulare", 25, 26},
        {10, "Condizioni pagamento", "Pagamento", 31, 14},
    }};
    return columns;
}

const PartyListKind& CustomerList() { return kCustomers; }
const PartyListKind& SupplierList() { return kSuppliers; }

int LineWidth(const TickedColumns& ticked) {
    int width = 0;
    for (const PartyColumn& column : PartyColumns())
        if (ticked[column.box]) width += column.width;
    return width;
}

QString ColumnText(const QString& text, int width) {
    return text.left(width - 1).leftJustified(width, QLatin1Char(' '));
}

bool WritePartyList(platform::PrintControl& control, const PartyListKind& kind,
                    const TickedColumns& ticked, const PartyListPage& page) {
    ListWriter writer(control, kind, ticked, page);
    writer.Heading();
    const bool complete = ScanPartiesByName(
        QString::fromLatin1(kind.entryType), kChartScanPosition,
        [&](const QString&, const core::ChartEntryRecord& entry) {
            writer.Party(entry);
            return true;
        });
    writer.Close();
    return complete;
}

}  // namespace partyprints
