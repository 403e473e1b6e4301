// A main window (not loaded) with fake function windows registered under the names the
// dispatch uses, the messages recorded, the beeps counted and the end of the program seen. The
// data folder is a folder of the test's own, where the exit leaves its files.
#pragma once

#include "core/runtime.h"
#include "core/session.h"
#include "core/windows/message_window.h"
#include "core/windows/window_runtime.h"
#include "main_window/main_window.h"
#include "main_window/window_registry.h"
#include "support/fixtures/message_recorder.h"
#include "support/qt_printers.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace main_window {

class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        previousDataDir_ = core::gDataDir;
        core::gDataDir = dataDir_.path() + QLatin1Char('/');
        core::runtime::SetBeepHandler([this] { ++beeps; });
        core::runtime::SetEndHandler([this](int code) { ended.push_back(code); });
        messages.otherDialogs = [this](QDialog& dialog) {
            modalShown << dialog.objectName();
            dialog.accept();
        };
        window = std::make_unique<MDIForm1>();
        window->show();
    }
    void TearDown() override {
        ClearWindowRegistry();
        window.reset();
        core::runtime::SetBeepHandler({});
        core::runtime::SetEndHandler({});
        core::gDataDir = previousDataDir_;
    }

    // Registers fake windows: plain widgets for the modeless ones, dialogs for the others.
    void RegisterFakes(const QStringList& modeless, const QStringList& modal = {}) {
        for (const QString& name : modeless)
            RegisterWindow(name, [name] {
                auto* w = new QWidget;
                w->setObjectName(name);
                w->resize(200, 100);
                return w;
            });
        for (const QString& name : modal)
            RegisterWindow(name, [name] {
                auto* d = new QDialog;
                d->setObjectName(name);
                return d;
            });
    }

    int ChildCount() const {
        int n = 0;
        for (QMdiSubWindow* child : window->MDIClient->subWindowList())
            if (!child->isHidden()) ++n;
        return n;
    }

    MessageRecorder messages;
    std::unique_ptr<MDIForm1> window;
    QStringList modalShown;
    int beeps = 0;
    std::vector<int> ended;

private:
    QTemporaryDir dataDir_;
    QString previousDataDir_;
};

}  // namespace main_window
