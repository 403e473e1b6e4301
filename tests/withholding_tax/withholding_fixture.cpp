/*
 * Prepares a company data directory for withholding tax tests, offers helpers over its archive,
 * and simulates keyboard use of widgets. The clock is fixed while the fixture object is
 * constructed, so it already holds when SetUp opens the session and is released only after
 * TearDown. SetUp then adjusts the records, installs the message and beep hooks, and fills the
 * chart. The entry helpers open the archive just for their own scope, so tests need not hold it
 * open.
 */
#include "withholding_fixture.h"

#include <QApplication>
#include <QKeyEvent>

#include "core/dates.h"
#include "core/records/codec.h"
#include "core/records/company_record.h"
#include "core/records/parameters_record.h"
#include "core/records/withholding_budget_records.h"
#include "core/runtime.h"
#include "core/session.h"
#include "core/store/finds.h"
#include "core/store/open_archives.h"
#include "core/store/range_scan.h"
#include "core/store/session_records.h"
#include "core/windows/print_preview_window.h"
#include "core/windows/window_runtime.h"
#include "support/fixtures/archive_snapshot.h"
#include "support/fixtures/session_records.h"

namespace withholding_tax {

WithholdingTest::JuneClock::JuneClock() {
    core::runtime::SetClock([] { return QDateTime(QDate(2011, 6, 20), QTime(10, 0)); });
}

WithholdingTest::JuneClock::~JuneClock() { core::runtime::SetClock({}); }

void WithholdingTest::SetUp() {
    data = std::make_unique<DataDirFixture>();
    data->OpenSession(QStringLiteral("AB"));
    // A fatal failure here ends SetUp and skips the test body, but TearDown still runs.
    ASSERT_EQ(core::gYear, QStringLiteral("2011"));
    ChangeCompanyInUse(
        [&](core::CompanyRecord& c) { c.companyName = QStringLiteral("ROSSI SRL"); });
    ChangeSessionParameters([&](core::ParametersRecord& p) { p.autoComplete = 0; });
    core::SetPrintGlobals(core::store::SessionParameters());
    messages = std::make_unique<MessageRecorder>();
    // Dialogs other than the preview are ignored. Texts are copied page by page, so previews of
    // one and three pages leave two elements in `documents`, of sizes 1 and 3.
    messages->otherDialogs = [this](QDialog& dialog) {
        auto* preview = qobject_cast<core::ANTEP*>(&dialog);
        if (preview == nullptr) return;
        std::vector<QStringList> pages;
        for (const auto& page : preview->VSPrinter->Document().pages) pages.push_back(page.Texts());
        documents.push_back(pages);
    };
    core::runtime::SetBeepHandler([this] { ++beeps; });
    ASSERT_TRUE(core::store::OpenArchives({core::store::Archive::Withholding}).opened());  // created
    AddChartEntry("00042", "ROSSI & C.", "f", "00002");
    AddChartEntry("00043", "Bianchi spa", "c", "00001");
}

void WithholdingTest::TearDown() {
    core::UnloadAntep();
    // The handler captures this fixture, so it must be replaced before the object goes away.
    core::runtime::SetBeepHandler({});
    messages.reset();
    data.reset();
}

void WithholdingTest::AddEntry(const QString& id, const QString& dateKey,
                               const QString& supplierId, double taxable, double withheld,
                               double notSubject, double rate, const QString& reason) {
    core::WithholdingTaxRecord entry;
    entry.entryDate = dateKey;
    entry.supplierId = supplierId;
    entry.supplierDateKey = supplierId + dateKey;
    entry.taxableAmount = taxable;
    entry.notSubjectAmount = notSubject;
    entry.withholdingRate = rate;
    entry.withheldAmount = withheld;
    // Withheld is stored as passed, not derived from the rate: taxable 1000, not subject 100 and
    // withheld 200 give 900 paid.
    entry.paidAmount = taxable + notSubject - withheld;
    entry.reason = reason;
    const core::store::OpenArchives open({core::store::Archive::Withholding});
    // A failure returns from this helper only; the calling test carries on.
    ASSERT_EQ(core::store::Add(id, entry), 0);
}

core::WithholdingTaxRecord WithholdingTest::Entry(const QString& id) {
    const core::store::OpenArchives open({core::store::Archive::Withholding});
    const auto entry = core::store::FindId<core::WithholdingTaxRecord>(id);
    // ASSERT needs a void function, so a missing id is reported here and a default record
    // returned.
    EXPECT_TRUE(entry) << id.toStdString();
    return entry ? *entry : core::WithholdingTaxRecord{};
}

QStringList WithholdingTest::EntryIds() {
    QStringList ids;
    const core::store::OpenArchives open({core::store::Archive::Withholding});
    core::store::ForEachInOrder<core::WithholdingTaxRecord>(
        core::kIdIndex, [&](const core::WithholdingTaxRecord&, const QString& id) { ids << id; });
    return ids;
}

std::map<QString, QString> WithholdingTest::Snapshot() { return YearSnapshot({"ra"}, {"mra"}); }

// Both events are delivered synchronously, so the widget must survive its own press handler.
void Press(QWidget* widget, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &release);
}

// No Tab key is sent: `to` gets the focus whatever the tab order, and its handlers see the Tab
// reason.
void TabFrom(QWidget* from, QWidget* to) {
    QWidget* window = from->window();
    if (!window->isActiveWindow()) QApplication::setActiveWindow(window);
    if (!from->hasFocus()) from->setFocus(Qt::OtherFocusReason);
    to->setFocus(Qt::TabFocusReason);
}

}  // namespace withholding_tax
