// Qt's own dialogs speak Italian once the toolkit's translation is installed.
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include "platform/toolkit_translation.h"
#include "support/qt_printers.h"

namespace {

TEST(ToolkitTranslation, TheColourDialogAndTheStandardButtonsAreItalian) {
    ASSERT_TRUE(platform::InstallToolkitTranslation());
    // A second call has to report success as well, so a caller need not know whether the
    // translation is already in place.
    EXPECT_TRUE(platform::InstallToolkitTranslation()) << "installed once";
    QColorDialog colours;
    // The native dialog would not build Qt's own child labels, and the search for QLabel children
    // below depends on them.
    colours.setOption(QColorDialog::DontUseNativeDialog);
    EXPECT_EQ(colours.windowTitle(), "Seleziona colore");
    QStringList labels;
    for (const QLabel* label : colours.findChildren<QLabel*>()) labels << label->text();
    // The ampersand marks the shortcut letter and is part of the label's text.
    EXPECT_TRUE(labels.contains("Colori di &base")) << labels.join('|').toStdString();
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), "Annulla");
}

}  // namespace
