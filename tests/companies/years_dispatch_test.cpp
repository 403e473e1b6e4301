// The menu keys of the company and year functions open their windows through the dispatch.
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "companies/windows/company_data_window.h"
#include "companies/windows/parameters_window.h"
#include "companies/windows/registered_windows.h"
#include "isam/fault_hook.h"
#include "isam/isam.h"
#include "main_window/command_dispatch.h"
#include "main_window/main_window.h"
#include "main_window/window_registry.h"
#include "years_helpers.h"

using namespace years_test;

namespace {

// Company and year functions are run by menu key against a live main window, and the tests check
// what opens and what the main window then shows. RunMenuKey either runs a modal dialog, caught by
// the recorder's otherDialogs hook, or leaves a window open that OpenWindow finds by its object
// name. A test then sets that window's controls, clicks command1 and reads the effect from window_
// or the company in use. The fixture registers the windows before any key runs.
class YearsDispatchTest : public YearsTest {
protected:
    YearsDispatchTest() {
        core::runtime::SetEndHandler([](int) {});
        companies::RegisterWindows();
        window_ = std::make_unique<main_window::MDIForm1>();
        window_->show();
    }
    // The registry is emptied while the main window still exists, and both go before the base
    // fixture's data directory, since a derived destructor's body runs ahead of the destruction of
    // the base class.
    ~YearsDispatchTest() override {
        main_window::ClearWindowRegistry();
        window_.reset();
        core::runtime::SetEndHandler({});
    }
    std::unique_ptr<main_window::MDIForm1> window_;
};

TEST_F(YearsDispatchTest, EachKeyShowsItsWindow) {
    QStringList modal;
    // A modal dialog would hold RunMenuKey until closed, so the hook notes its name and rejects it
    // at once; the names thus come in key order, "a2" giving APRIAZ and "v15" DUPLICA.
    messages.otherDialogs = [&](QDialog& dialog) {
        modal << dialog.objectName();
        dialog.reject();
    };
    for (const char* key : {"a2", "sv1", "v13", "v14", "v15"}) main_window::RunMenuKey(key);
    EXPECT_EQ(modal, (QStringList{"APRIAZ", "APANNO", "COPIAPC", "cancella", "DUPLICA"}));

    for (const char* key : {"a3", "v5"}) main_window::RunMenuKey(key);
    EXPECT_NE(main_window::OpenWindow("REGDATI"), nullptr);
    EXPECT_NE(main_window::OpenWindow("Parges"), nullptr);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(YearsDispatchTest, ANewCompanyNameShowsAtOnceInTheMainWindow) {
    main_window::RunMenuKey("a3");
    auto* window = qobject_cast<companies::REGDATI*>(main_window::OpenWindow("REGDATI"));
    ASSERT_NE(window, nullptr);
    window->text1->setText("Prova Nuova Srl");
    window->command1->click();
    EXPECT_EQ(window_->Label4->text(), "Prova Nuova Srl");
    EXPECT_EQ(core::store::CompanyInUse().companyName, "Prova Nuova Srl");
}

TEST_F(YearsDispatchTest, AFailedChangeNeverShowsTheNameInTheMainWindow) {
    main_window::RunMenuKey("a3");
    auto* window = qobject_cast<companies::REGDATI*>(main_window::OpenWindow("REGDATI"));
    ASSERT_NE(window, nullptr);
    const QString before = window_->Label4->text();
    window->text1->setText("Prova Nuova Srl");
    {
        // The braces end the fault object's life after the click, so the checks below run without
        // it.
        isam::testing::WriteFault fault(1, isam::kFailed);
        window->command1->click();
    }
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(window_->Label4->text(), before);
    EXPECT_EQ(core::store::CompanyInUse().companyName, "Azienda di prova");
    ASSERT_EQ(main_window::OpenWindow("REGDATI"), window) << "open with what was typed";
    EXPECT_EQ(window->text1->text(), "Prova Nuova Srl");
}

TEST_F(YearsDispatchTest, TheParametersWindowAppliesTheLookAtOnce) {
    main_window::RunMenuKey("v5");
    auto* window = qobject_cast<companies::Parges*>(main_window::OpenWindow("Parges"));
    ASSERT_NE(window, nullptr);
    window->Check55->setChecked(false);
    window->Check11->setChecked(false);
    window->command1->click();
    EXPECT_FALSE(window_->Picture5->isVisible());
    EXPECT_FALSE(window_->XPPanel3->isVisible());

    // The window is looked up afresh, so nothing relies on the pointer taken before the first
    // click.
    main_window::RunMenuKey("v5");
    window = qobject_cast<companies::Parges*>(main_window::OpenWindow("Parges"));
    ASSERT_NE(window, nullptr);
    window->Check55->setChecked(true);
    window->command1->click();
    EXPECT_TRUE(window_->Picture5->isVisible());
}

}  // namespace
