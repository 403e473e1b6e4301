// The text fields the windows build: a name pasted with a tab and a line feed stands, and is
// read back, on one line; one longer than the field takes is refused whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include "core/windows/window_controls.h"
#include "support/qt_printers.h"

namespace {

TEST(WindowControlsTest, ATextFieldTakesAPastedNameOnOneLine) {
    QWidget window;
    QLineEdit* text1 = core::MakeTextField(&window, "text1", 12, 0, 0, 3000);
    window.show();
    text1->setFocus();
    QTest::keyClicks(text1, "Sig. ");
    QApplication::clipboard()->setText("Mario\tRossi\nS.p.A.");
    QTest::keySequence(text1, QKeySequence::Paste);
    EXPECT_EQ(text1->text(), "Sig. ");  // beyond the field's length: refused whole, never cut
    QApplication::clipboard()->setText("Mario\tR");
    QTest::keySequence(text1, QKeySequence::Paste);
    EXPECT_EQ(text1->text(), "Sig. Mario R");
}

}  // namespace
