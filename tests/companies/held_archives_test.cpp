// The company list, its pickers, the chart copy and the company data's save while another
// workstation stands stopped inside a save over the company list "dataz" or over a year's
// company-year archive "ct": each is told in use, naming the archive held, and lists, copies or
// writes nothing - never "Archivi non presenti" for a year that could not be probed; once the
// other workstation goes on, each does its work.
#include <QComboBox>
#include <chrono>

#include "companies/chart_copy.h"
#include "companies/company_data_change.h"
#include "companies/company_list.h"
#include "companies/other_companies.h"
#include "companies/windows/chart_copy_window.h"
#include "support/held_read.h"
#include "years_helpers.h"

using namespace companies;
using namespace years_test;

namespace {

class CompaniesHeldArchives : public YearsTest {
protected:
    const HeldReadBound bound_;
};

TEST_F(CompaniesHeldArchives, EachListCopyAndSaveIsToldInUseNamingTheArchive) {
    constexpr core::store::Archive companies = core::store::Archive::Companies;
    COPIAPC copy;  // the company and its year chosen before the other workstation's save
    copy.Combo1->setCurrentIndex(copy.Combo1->findText("Azienda AAAAAAAAA"));
    copy.Combo1Click();
    ASSERT_EQ(copy.Combo2->currentText(), data().year());
    const HeldRead cases[] = {
        Held("the company list", companies, [] { return ListCompanyNames().size() == 2; }),
        Held("the other companies", companies,
             [] { return OtherCompanyNames() == QStringList{"Azienda AAAAAAAAA"}; }),
        {"the chart copy's year", years_test::Archive(data().year(), "AC", "ct"),
         [] {
             return CopyChartTo("AC", core::gYear, {false, false, false}) ==
                    ChartCopyResult::NotAsked;
         }},
        // Its company looked up again at "OK": once let go, it copies the chart.
        Held("the chart copy's company", companies,
             [&] {
                 copy.command1Click();
                 return copy.result() == QDialog::Accepted &&
                        Counter(data().year(), "AC", "conto") ==
                            Counter(core::gYear, "AB", "conto");
             }),
        Held("the company data's save", companies,
             [] {
                 return ChangeCompanyData("AB", {"Azienda nuova", {}, {}, {}}).outcome ==
                        CompanyDataOutcome::Saved;
             }),
    };
    for (const HeldRead& c : cases) ExpectToldInUseWhileHeld(c, messages);
    EXPECT_EQ(Company("AB").companyName, "Azienda nuova");
}

}  // namespace
