/*
 * Builds the surroundings the account report tests run in: a fixed clock, an open company session,
 * recorders for messages and beeps, and a small chart with register rows. The clock is a member,
 * so it is set before SetUp creates the data directory and given up after TearDown. SetUp opens
 * the session first, since the parameters, chart entries and rows are written into it. The dialog
 * handler it installs turns each preview into lists of texts, which the tests compare with Heading
 * and their own lines. The free functions at the end send windows the key and focus events of a
 * user.
 */
#include "reports_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>

#include "core/dates.h"
#include "core/records/company_record.h"
#include "core/records/parameters_record.h"
#include "core/records/vat_row_records.h"
#include "core/runtime.h"
#include "core/session.h"
#include "core/store/session_records.h"
#include "core/windows/print_preview_window.h"
#include "core/windows/window_runtime.h"
#include "support/fixtures/chart_entries.h"
#include "support/fixtures/session_records.h"

namespace account_reports {

ReportsTest::AprilClock::AprilClock() {
    // Each reading gives the same moment, so dates printed or offered by the windows don't depend
    // on the day the tests run.
    core::runtime::SetClock([] { return QDateTime(QDate(2024, 4, 15), QTime(10, 0)); });
}

ReportsTest::AprilClock::~AprilClock() { core::runtime::SetClock({}); }

void ReportsTest::SetUp() {
    data = std::make_unique<DataDirFixture>();
    data->OpenSession(QStringLiteral("AB"));
    // The rows below are dated 2024; a session opened for another year would make the expected
    // amounts meaningless, so SetUp stops here.
    ASSERT_EQ(core::gYear, QStringLiteral("2024"));
    ChangeCompanyInUse(
        [&](core::CompanyRecord& c) { c.companyName = QStringLiteral("ROSSI SRL"); });
    // The installed parameters, as the main window's load sets them.
    ChangeSessionParameters([&](core::ParametersRecord& p) { p.autoComplete = 0; });
    // Comes after the parameters are changed, because the print globals are taken from them.
    core::SetPrintGlobals(core::store::SessionParameters());
    // The page break tests count lines against this number.
    ASSERT_EQ(core::gLinesPerPage, 65);
    messages = std::make_unique<MessageRecorder>();
    messages->otherDialogs = [this](QDialog& dialog) {
        auto* preview = qobject_cast<core::ANTEP*>(&dialog);
        // Dialogs other than the preview are left alone here; a test that expects one puts its own
        // handler in place of this one.
        if (preview == nullptr) return;
        ++previews;
        // Only the last document is kept, so a test that prints twice still finds one page, while
        // `previews` goes on counting.
        pages.clear();
        for (const auto& page : preview->VSPrinter->Document().pages) pages.push_back(page.Texts());
    };
    core::runtime::SetBeepHandler([this] { ++beeps; });

    // A master names itself as its own master, an account the master it counts for. Tests address
    // the masters by position (00060 first, 00061 second, 00062 third), so one added between them
    // would shift those results.
    AddChartEntry("00060", "Vendite & servizi", "m", "00060", "r");
    AddChartEntry("00061", "Acquisti", "m", "00061", "c");
    AddChartEntry("00062", "Varie", "m", "00062");
    AddChartEntry("00070", "Merci c/vendite", "cc", "00060", "r");
    AddChartEntry("00071", "Merci c/acquisti", "cc", "00061", "c");
    AddChartEntry("00080", "Rossi & C. srl", "f", "00002");
    AddChartEntry("00081", "Bianchi spa", "c", "00001");

    // For the whole year revenue is 1000 - 200 + 20 = 820 and cost is 1000 - 200 + 375,50 + 500 =
    // 1.675,50; up to 31/03 the 500 is missing and cost is 1.175,50.
    AddSale("00070", "1", "10/01/2024", 1000, "00081");
    AddSale("00070", "NC1", "15/02/2024", -200, "00081");
    AddReceipt("00070", "20240120", 0, 20);
    AddReceipt("00071", "20240310", 0, 375.50, "Rimborso spese");
    AddPurchase("00071", "00007", "FA/123", "05/03/2024", "10/03/2024", 1000, "00080");
    AddPurchase("00071", "00008", "NC/4", "08/03/2024", "10/03/2024", -200, "00080");
    // Its document is of March but its registration of April, so it tells which of the two dates a
    // report goes by.
    AddPurchase("00071", "00009", "FA/130", "28/03/2024", "01/04/2024", 500, "00080");
    AddPurchase("", "00010", "FA/131", "10/03/2024", "10/03/2024", 999, "00080");
}

void ReportsTest::TearDown() {
    core::UnloadAntep();
    // The handler holds a pointer to this fixture and must not outlive it.
    core::runtime::SetBeepHandler({});
    messages.reset();
    data.reset();
}

void ReportsTest::AddPurchase(const QString& accountId, const QString& protocol,
                              const QString& number, const QString& documentDate,
                              const QString& registrationDate, double taxable,
                              const QString& supplierId, double outside,
                              const QString& description) {
    core::PurchaseVatRowRecord row;
    // Characters 3 and 4 of a dd/mm/yyyy date: "10/03/2024" gives "03".
    row.registrationMonth = registrationDate.mid(3, 2);
    row.protocol = protocol;
    row.documentNumber = number;
    row.documentDate = documentDate;
    row.supplierId = supplierId;
    row.taxableAmount = taxable;
    row.vatAmount = taxable * 0.22;
    row.registrationDate = registrationDate;
    row.nonVatAmount = outside;
    row.accountId = accountId;
    row.description = description;
    // The protocol keeps rows of one day apart: protocols 00007 and 00008 are both registered on
    // 10/03.
    row.registerKey = core::DateToKey(registrationDate) + protocol;
    // A failed assertion leaves only this helper; the calling test is marked as failed but goes
    // on.
    ASSERT_EQ(rows.Add(row), 0);
}

// Builds the row without storing it. The one date given serves as both document and registration
// date.
core::SalesVatRowRecord ReportsTest::SaleRow(const QString& accountId, const QString& number,
                                             const QString& registrationDate, double taxable,
                                             const QString& customerId) {
    core::SalesVatRowRecord row;
    row.registrationMonth = registrationDate.mid(3, 2);
    row.documentNumber = number;
    row.documentDate = registrationDate;
    row.customerId = customerId;
    row.taxableAmount = taxable;
    row.vatAmount = taxable * 0.22;
    row.registrationDate = registrationDate;
    row.accountId = accountId;
    row.registerKey = core::DateToKey(registrationDate) + number;
    return row;
}

void ReportsTest::AddSale(const QString& accountId, const QString& number,
                          const QString& registrationDate, double taxable,
                          const QString& customerId) {
    ASSERT_EQ(rows.Add(SaleRow(accountId, number, registrationDate, taxable, customerId)), 0);
}

void ReportsTest::AddReceipt(const QString& accountId, const QString& dateKey, double taxable,
                             double outside, const QString& description) {
    core::ReceiptsVatRowRecord row;
    // Receipts carry a yyyymmdd key instead of a dd/mm/yyyy date, so the month is at position 4:
    // "20240310" gives "03".
    row.month = dateKey.mid(4, 2);
    row.dateKey = dateKey;
    row.description = description;
    row.taxableAmount = taxable;
    row.outsideVatAmount = outside;
    row.accountId = accountId;
    ASSERT_EQ(rows.Add(row), 0);
}

QStringList ReportsTest::Heading(const QString& title, const QString& columns) {
    // (as long as a column heading wider than the design's rule)
    const QString rule(std::max<qsizetype>(95, columns.size()), QChar(0x00AF));
    return {rule, "Data: 15/04/2024" + QString(26, ' ') + title, "ROSSI SRL", rule, columns};
}

void Press(QWidget* widget, int key, const QString& text) {
    // sendEvent delivers at once, so the widget has handled both press and release when this
    // returns.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &release);
}

void Type(QWidget* field, const QString& text) {
    for (const QChar c : text) {
        // The key code comes from the upper-case letter while the event's text keeps its case: "a"
        // is sent as Key_A with the text "a". Characters without a code here still carry their
        // text.
        const ushort u = c.toUpper().unicode();
        const int key = (u >= 'A' && u <= 'Z') ? Qt::Key_A + (u - 'A')
                        : c.isDigit()          ? Qt::Key_0 + (c.unicode() - '0')
                        : c == ','             ? Qt::Key_Comma
                        : c == ' '             ? Qt::Key_Space
                                               : Qt::Key_unknown;
        Press(field, key, QString(c));
    }
}

void TabFrom(QWidget* from, QWidget* to) {
    QWidget* window = from->window();
    // Qt gives the keyboard focus only within the active window; without this the fields would get
    // no focus events.
    if (!window->isActiveWindow()) QApplication::setActiveWindow(window);
    // The starting control must really hold the focus, or the move below would not make it lose it
    // and its leave handling would not run.
    if (!from->hasFocus()) from->setFocus(Qt::OtherFocusReason);
    to->setFocus(Qt::TabFocusReason);
}

}  // namespace account_reports
