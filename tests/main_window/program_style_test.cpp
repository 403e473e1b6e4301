// The program's style: a tab whose caption stands on two lines is as high as its lines and the
// room the style leaves around one, so that neither line is cut.
#include "main_window/program_style.h"

#include <gtest/gtest.h>

#include <QStyleOptionTab>
#include <QTabBar>

namespace {

TEST(ProgramStyle, ATabOnTwoLinesIsAsHighAsItsLines) {
    main_window::ProgramStyle style;
    QTabBar tabs;
    tabs.setStyle(&style);
    tabs.addTab(QStringLiteral("Dati"));
    tabs.addTab(QStringLiteral("Residenti con\nP.IVA (acquisti)"));
    const int room = style.pixelMetric(QStyle::PM_TabBarTabVSpace, nullptr, &tabs);
    const int lines =
        tabs.fontMetrics().size(Qt::TextShowMnemonic, tabs.tabText(1)).height();
    tabs.resize(tabs.sizeHint());
    EXPECT_GE(tabs.tabRect(1).height(), lines + room);
    EXPECT_EQ(tabs.tabRect(0).height(), tabs.tabRect(1).height()) << "the row of tabs as high";
}

}  // namespace
