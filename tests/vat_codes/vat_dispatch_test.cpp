// The menu keys of the "Iva" menu open the windows built here.
#include <QDialog>

#include "main_window/command_dispatch.h"
#include "main_window/window_registry.h"
#include "support/fixtures/menu_keys.h"
#include "vat_archives.h"
#include "vat_codes/windows/registered_windows.h"

namespace vat_codes {
namespace {

using VatDispatchTest = VatArchives;

TEST_F(VatDispatchTest, MenuKeysShowTheirWindows) {
    // The registry is shared by the whole program, so it is emptied before registering and again
    // at the end, leaving no entries behind for other tests.
    main_window::ClearWindowRegistry();
    RegisterWindows();
    testsupport::ExpectMenuKeysShowWindows("vat_codes", {{"e2", "vistiva", nullptr},
                                                         {"e8", "VIVA", nullptr},
                                                         {"e9", "RIEPCORR", nullptr},
                                                         {"e10", "REGCRED", nullptr}});

    // The two windows that rewrite shared records open modally.
    QStringList modal;
    // Notes each modal dialog's class and rejects it at once, since a modal dialog holds up its
    // caller until it is closed.
    messages.otherDialogs = [&modal](QDialog& dialog) {
        modal << QString::fromLatin1(dialog.metaObject()->className());
        dialog.reject();
    };
    main_window::RunMenuKey(QStringLiteral("e1"));
    main_window::RunMenuKey(QStringLiteral("e14"));
    // The list also fixes the order: "e1" opens rtiva, then "e14" opens varsi.
    EXPECT_EQ(modal, QStringList({"vat_codes::rtiva", "vat_codes::varsi"}));
    EXPECT_TRUE(messages.shown.empty());
    main_window::ClearWindowRegistry();
}

}  // namespace
}  // namespace vat_codes
