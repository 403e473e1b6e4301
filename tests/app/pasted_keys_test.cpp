// Every text field of every window the registry opens, as one table, those the window unlocks
// after a choice included: a character pasted (Ctrl+V, Shift+Insert, the edit menu's
// "Incolla") or dropped leaves in the field what the same character typed leaves, so that no
// paste slips past a field's key filter nor is refused where the key is taken; a text longer
// than the field takes is refused whole, never cut; and Delete takes out the character after
// the caret as Backspace the one before.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "main_window/popup_menus.h"
#include "main_window/window_registry.h"
#include "program_fixture.h"
#include "support/paste_ways.h"

namespace {

using testsupport::PasteWay;

// The field emptied, the caret at its start (a masked field shows its blanks).
void Empty(QLineEdit* field) {
    field->setText(QString());
    field->setCursorPosition(0);
}

// A line edit's length when it was given none.
constexpr int kNoLength = 32767;

// What the field shows after `text` is typed into it emptied.
QString Typed(QLineEdit* field, const QString& text) {
    Empty(field);
    QTest::keyClicks(field, text);
    return field->displayText();
}

// What goes wrong in one field, one line a case.
QStringList FieldFaults(const QString& where, QLineEdit* field) {
    QStringList faults;
    for (const char* probe : {"5", "a", "A", ".", ",", "-", "/", " ", "%"}) {
        const QString character = QString::fromLatin1(probe);
        const QString typed = Typed(field, character);
        for (const PasteWay way :
             {PasteWay::CtrlV, PasteWay::ShiftInsert, PasteWay::EditMenu, PasteWay::Drop}) {
            // A field that takes no drop (a spin box's) leaves nothing to drop into.
            if (way == PasteWay::Drop && !field->acceptDrops()) continue;
            Empty(field);
            testsupport::PasteBy(field, character, way, main_window::PasteText);
            if (field->displayText() != typed)
                faults << where + QStringLiteral(" \"%1\" by %2: \"%3\", typed \"%4\"")
                                      .arg(character, testsupport::PasteWayName(way),
                                           field->displayText(), typed);
        }
    }
    // Two different characters the field takes, for Delete and Backspace between them.
    for (const char* pair : {"12", "ab", "AB"}) {
        const QString both = Typed(field, QString::fromLatin1(pair));
        if (both == Typed(field, QString(QLatin1Char(pair[0])))) continue;
        Typed(field, QString::fromLatin1(pair));
        field->setCursorPosition(0);
        QTest::keyClick(field, Qt::Key_Delete);
        const QString deleted = field->displayText();
        Typed(field, QString::fromLatin1(pair));
        field->setCursorPosition(1);
        QTest::keyClick(field, Qt::Key_Backspace);
        if (deleted == both || deleted != field->displayText())
            faults << where + QStringLiteral(
                                  " \"%1\": Delete at the start leaves \"%2\", "
                                  "Backspace after the first \"%3\"")
                                  .arg(QString::fromLatin1(pair), deleted, field->displayText());
        break;
    }
    // A text one character longer than the field takes, of a character it takes typed: refused
    // whole, never cut.
    if (field->maxLength() < kNoLength) {
        Empty(field);
        const QString emptied = field->displayText();
        for (const char* probe : {"5", "a", "A"}) {
            const QString character = QString::fromLatin1(probe);
            if (Typed(field, character) != character) continue;
            const QString tooLong = character.repeated(field->maxLength() + 1);
            for (const PasteWay way : {PasteWay::CtrlV, PasteWay::EditMenu, PasteWay::Drop}) {
                if (way == PasteWay::Drop && !field->acceptDrops()) continue;
                Empty(field);
                testsupport::PasteBy(field, tooLong, way, main_window::PasteText);
                if (field->displayText() != emptied)
                    faults << where + QStringLiteral(" %1 characters by %2 (it takes %3): \"%4\"")
                                          .arg(tooLong.size())
                                          .arg(testsupport::PasteWayName(way))
                                          .arg(field->maxLength())
                                          .arg(field->displayText());
            }
            break;
        }
    }
    Empty(field);
    return faults;
}

// Unlocks a field the window keeps disabled or read-only until some choice is made, so that it
// is swept as the user meets it once unlocked.
void Unlock(QLineEdit* field) {
    field->setReadOnly(false);
    for (QWidget* widget = field; widget && !widget->isWindow(); widget = widget->parentWidget())
        if (!widget->isEnabled()) widget->setEnabled(true);
}

class PastedKeysTest : public ProgramTest {};

TEST_F(PastedKeysTest, APasteLeavesWhatTheSameKeyLeavesInEveryFieldOfEveryWindow) {
    const QStringList names = main_window::RegisteredWindowNames();
    ASSERT_GT(names.size(), 100);
    QStringList faults;
    int fields = 0;
    for (const QString& name : names) {
        // The company choice closes the company in use.
        if (name == QLatin1String("SCELTA")) continue;
        const QString fault = VisitRegisteredWindow(name, messages, [&](QWidget& window) {
            for (QLineEdit* field : window.findChildren<QLineEdit*>()) {
                // A combo box's field completes a typed item: no key filter.
                if (field->completer()) continue;
                Unlock(field);
                ++fields;
                faults << FieldFaults(name + QLatin1Char('.') + field->objectName(), field);
            }
        });
        if (!fault.isEmpty()) faults << fault;
    }
    EXPECT_GT(fields, 300);
    EXPECT_TRUE(faults.empty()) << faults.join('\n').toStdString();
}

}  // namespace
