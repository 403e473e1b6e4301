#include "accounts/chart_report.h"

#include "platform/amounts.h"
#include "accounts/chart_access.h"
#include "core/account_movements.h"
#include "platform/print_control.h"

namespace accounts {

namespace {

class ReportWriter {
public:
    ReportWriter(platform::PrintControl& control, const ChartReportPage& page)
        : control_(control), page_(page) {}

    void heading() {
        control_.AddText(rule());
        control_.AddText(QStringLiteral("Data: ") + page_.date + QString(26, ' ') +
                         QStringLiteral("PIANO DEI CONTI") + QString(31, ' ') +
                         QStringLiteral("Pag. ") + QStringLiteral(" %1").arg(pageNumber_));
        control_.AddText(page_.companyName);
        control_.AddText(rule());
        control_.AddText(QStringLiteral("Descrizione") + QString(25, ' ') +
                         QStringLiteral("Totale importi registrati"));
        counter_ = 5;
    }

    // An entry line: counted, followed by the page-break test.
    void entry(const QString& line) {
        control_.AddText(line);
        ++counter_;
        if (counter_ > page_.linesPerPage) {
            control_.AddText(rule());
            control_.NewPage();
            ++pageNumber_;
            heading();
        }
    }

    // A gap line before a master group: counted, without the test.
    void countedGap() {
        control_.AddText(QStringLiteral(" "));
        ++counter_;
    }
    void uncountedGap() { control_.AddText(QStringLiteral(" ")); }
    void closingRule() { control_.AddText(rule()); }

    static QString rule() { return QString(95, QChar(0x00AF)); }

private:
    platform::PrintControl& control_;
    const ChartReportPage& page_;
    int pageNumber_ = 1;
    int counter_ = 0;
};

double AccountTotal(const QString& id) {
    core::gSharedKey = id;
    core::gAccountTotal = 0;
    core::SumAccountMovements();
    return core::gAccountTotal;
}

void WriteAlphabetical(ReportWriter& writer) {
    core::ChartEntryRecord entry;
    core::ForEachRecord(core::gChartFile, chart::kDescription, entry, [&](const QString& id) {
        if (entry.entryType == chart::kMaster) {
            writer.entry(QStringLiteral("*") + entry.description);
        } else if (entry.entryType == chart::kAccount) {
            writer.entry(ChartReportAccountLine(ChartReportOrder::Alphabetical, entry.description,
                                                AccountTotal(id)));
        }
    });
}

void WriteByMasterPass(ReportWriter& writer, const QString& nature) {
    QString previousMaster = QStringLiteral("0");
    core::ChartEntryRecord entry;
    core::ForEachRecord(core::gChartFile, chart::kFullCode, entry, [&](const QString& id) {
        if (entry.nature != nature) return;
        if (entry.masterNumber != previousMaster) {
            writer.countedGap();
            previousMaster = entry.masterNumber;
        }
        if (entry.entryType == chart::kMaster) {
            writer.entry(entry.description);
        } else if (entry.entryType == chart::kAccount) {
            writer.entry(ChartReportAccountLine(ChartReportOrder::ByMaster, entry.description,
                                                AccountTotal(id)));
        }
    });
}

}  // namespace

QString ChartReportAccountLine(ChartReportOrder order, const QString& description, double total) {
    const QString padding(std::max<int>(0, 30 - description.size()), ' ');
    const QString amount = platform::FormatAmount(total).rightJustified(20);
    if (order == ChartReportOrder::Alphabetical)
        return QStringLiteral(" ") + description + padding + amount;
    return QStringLiteral(" ") + description + QStringLiteral(" ") + padding + amount;
}

void WriteChartReport(platform::PrintControl& control, ChartReportOrder order,
                      const ChartReportPage& page) {
    ReportWriter writer(control, page);
    writer.heading();
    if (order == ChartReportOrder::Alphabetical) {
        WriteAlphabetical(writer);
    } else {
        WriteByMasterPass(writer, QStringLiteral("r"));
        writer.uncountedGap();
        WriteByMasterPass(writer, QStringLiteral("c"));
    }
    writer.closingRule();
}

}  // namespace accounts
