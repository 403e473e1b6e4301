// The program as the tests of this folder meet it: a data directory with the session open,
// every window registered and the beeps counted; ShowMain shows the main window and makes it
// active. At the end the registry is emptied and the main window is gone.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <any>
#include <functional>
#include <memory>

#include "accounts/windows/chart_entry_deletion_window.h"
#include "app/registered_windows.h"
#include "deadlines/new_deadline_proposal.h"
#include "documents/registration_to_revise.h"
#include "receipts_payments/windows/outside_vat_window.h"
#include "core/windows/window_runtime.h"
#include "main_window/main_window.h"
#include "main_window/window_registry.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.OpenSession();
        core::runtime::SetBeepHandler([this] { ++beeps; });
        main_window::ClearWindowRegistry();
        app::RegisterAllWindows();
    }
    void TearDown() override {
        main_window::ClearWindowRegistry();
        main.reset();
        core::runtime::SetBeepHandler({});
    }

    void ShowMain() {
        main = std::make_unique<main_window::MDIForm1>();
        main->show();
        QApplication::setActiveWindow(main.get());
    }

    DataDirFixture data;
    MessageRecorder messages;
    std::unique_ptr<main_window::MDIForm1> main;
    int beeps = 0;
};

// Builds the registered window `name` as the registry does, with an empty value of the kind it
// takes, shows it and hands it to `visit` (the window, inside the dialog that holds it while
// it is shown); the dialog is closed after. Answers a fault ("NAME: not built", "NAME: not
// shown"), or nothing when the window was visited.
inline QString VisitRegisteredWindow(const QString& name, MessageRecorder& messages,
                                     const std::function<void(QWidget&)>& visit) {
    QString fault;
    bool seen = false;
    messages.otherDialogs = [&](QDialog& dialog) {
        QWidget* window = main_window::OpenWindow(name);
        if (!seen && window && (window == &dialog || dialog.isAncestorOf(window))) {
            seen = true;
            dialog.show();
            QApplication::setActiveWindow(&dialog);
            QApplication::processEvents();
            visit(*window);
        }
        dialog.reject();
    };
    const std::any values[] = {std::any(), std::any(documents::RegistrationToRevise{}),
                               std::any(deadlines::NewDeadlineProposal{}),
                               std::any(accounts::ChartEntryToDelete{}),
                               std::any(receipts_payments::OutsideVatToRevise{})};
    for (const std::any& value : values) {
        try {
            main_window::ShowModal(name, value);
            break;
        } catch (const main_window::WindowLoadError& e) {
            if (e.number != main_window::kTypeMismatch) {
                fault = name + QStringLiteral(": not built");
                break;
            }
        }
    }
    if (fault.isEmpty() && !seen) fault = name + QStringLiteral(": not shown");
    messages.otherDialogs = {};
    return fault;
}
