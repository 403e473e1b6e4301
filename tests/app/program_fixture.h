// The program as the tests of this folder meet it: a data directory with the session open,
// every window registered and the beeps counted; ShowMain shows the main window and makes it
// active. At the end the registry is emptied and the main window is gone.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "app/registered_windows.h"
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
