// The menu keys of the "Iva" menu open the windows built here.
#include <QDialog>

#include "main_window/command_dispatch.h"
#include "main_window/window_registry.h"
#include "vat_archives.h"
#include "vat_codes/register_windows.h"

namespace vatcodes {
namespace {

using VatDispatchTest = VatArchives;

TEST_F(VatDispatchTest, MenuKeysShowTheirWindows) {
    mainwindow::ClearWindowRegistry();
    RegisterWindows();
    for (const char* key : {"e2", "e8", "e9", "e10"}) {
        mainwindow::RunMenuKey(QString::fromLatin1(key));
    }
    for (const char* name : {"vistiva", "VIVA", "RIEPCORR", "REGCRED"}) {
        QWidget* window = mainwindow::OpenWindow(QString::fromLatin1(name));
        ASSERT_NE(window, nullptr) << name;
        EXPECT_TRUE(window->inherits((QByteArray("vatcodes::") + name).constData())) << name;
        window->close();
    }

    // The two windows that rewrite shared records open modally.
    QStringList modal;
    messages.otherDialogs = [&modal](QDialog& dialog) {
        modal << QString::fromLatin1(dialog.metaObject()->className());
        dialog.reject();
    };
    mainwindow::RunMenuKey(QStringLiteral("e1"));
    mainwindow::RunMenuKey(QStringLiteral("e14"));
    EXPECT_EQ(modal, QStringList({"vatcodes::rtiva", "vatcodes::varsi"}));
    EXPECT_TRUE(messages.shown.empty());
    mainwindow::ClearWindowRegistry();
}

}  // namespace
}  // namespace vatcodes
