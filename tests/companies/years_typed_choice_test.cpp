// The other company and its year chosen by typing in the chart copy and the year deletion:
// typing chooses as a click does, so the year list follows the company typed.
#include <QApplication>
#include <QComboBox>
#include <functional>
#include <memory>

#include "companies/windows/chart_copy_window.h"
#include "companies/windows/deletion_window.h"
#include "core/company_year_archives.h"
#include "support/qt_printers.h"
#include "support/timed_keys.h"
#include "years_helpers.h"

using namespace companies;
using namespace years_test;

namespace {

// Types keys into Combo1 and then Combo2 of each dialog and checks that the year list follows the
// company matched. Both dialogs go through the same steps, told apart by the year each is expected
// to propose.
class TypedChoiceTest : public YearsTest {};

TEST_F(TypedChoiceTest, TheCompanyTypedListsItsYearsAndAYearIsTypedToo) {
    ASSERT_TRUE(core::CreateCompanyYearArchives("2023", "AC"));
    // A quarter of Qt's input interval, 100 ms when that is 400, keeps successive keys in one
    // search text; a longer pause than the interval would begin a new search.
    const quint64 gap = static_cast<quint64>(QApplication::keyboardInputInterval()) / 4;
    const struct Case {
        const char* window;
        std::function<std::unique_ptr<OtherCompanyYearDialog>()> make;
        const char* yearProposed;
    } cases[] = {
        {"COPIAPC", [] { return std::make_unique<COPIAPC>(); }, "2024"},
        {"cancella", [] { return std::make_unique<cancella>(); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        const std::unique_ptr<OtherCompanyYearDialog> window = c.make();
        quint64 at = testsupport::TypeTimed(window->Combo1, "Azienda AAAAAAAAA", 100000, gap);
        EXPECT_EQ(window->Combo1->currentText(), "Azienda AAAAAAAAA");
        ASSERT_EQ(window->Combo2->count(), 2);
        EXPECT_EQ(window->Combo2->itemText(0), "2023");
        // COPIAPC already stands on 2024, while cancella stays blank though its list holds two
        // years, so there a year is set only by choosing it.
        EXPECT_EQ(window->Combo2->currentText(), c.yearProposed);

        testsupport::TypeTimed(window->Combo2, "2023", at + 10000, gap);
        EXPECT_EQ(window->Combo2->currentText(), "2023");
    }
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
