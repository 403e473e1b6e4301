// The message window MESSAGG and ShowMessage, through which every message of the program
// is shown (errors, warnings, information and yes/no questions).
//
//   if (ShowMessage("Confermi la cancellazione?", kStyleQuestionNoDefault, "Attenzione")
//       == kAnswerYes) { ... }
//
// The window is modal and shown through runtime::ShowModal: a test's modal handler receives
// the MESSAGG dialog, reads Label1->text(), windowTitle() and gMessageStyle and clicks command1
// ("OK"), Command2 ("SI") or Command3 ("NO"). The window is as wide as the band of its longest
// line, and wide enough for the window manager to show its title whole, and as tall as its text
// wrapped in it, the buttons below the last line.
#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>

#include "core/message_style.h"
#include "core/reporter.h"

class QFont;
class QLabel;
class QPushButton;

namespace core {

extern QString gMessageText;        // the message; line breaks allowed ("\r" or "\n")
extern std::int16_t gMessageStyle;  // one of the styles above (any other: OK, exclamation)
extern QString gMessageTitle;       // the title; "" means the application's title
extern std::int16_t gMessageAnswer; // 0, 1 (OK), 6 (Yes) or 7 (No)

// Shows the message modally and returns the answer (also left in gMessageAnswer).
int ShowMessage(const QString& text, int style, const QString& title);

// Refuse, the one refusal of windows and operations alike, is the data library's
// (core/reporter.h, included here): through the message window's reporter it shows here.

// The window's sizes for a message whose longest line measures textWidth twips and whose title
// needs a title bar of titleBarWidth twips (TitleBarWidth): the narrowest of four widths that
// holds both, or a window as wide as the title bar needs.
struct MessageLayout {
    int windowWidth;     // the window's outer width, twips
    int label1Left;
    int label1Top;
    int label1Width;
    bool centred;        // a short message stands centred across the whole window
    int command1Left;
    int command2Left;
    int command3Left;
};
MessageLayout ChooseMessageLayout(int textWidth, int titleBarWidth = 0);

// The room the window manager's title bar takes beside the title: the window's icon and its
// buttons (minimise, maximise, close) with their gaps, twips.
inline constexpr int kTitleBarRoom = 1800;
// The width, twips, of a title bar that shows `title` whole: the title in bold in the wider of
// the desktop's title font and the window's own font, beside kTitleBarRoom.
int TitleBarWidth(const QString& title, const QFont& windowFont);

class MESSAGG : public QDialog {
    Q_OBJECT
public:
    explicit MESSAGG(QWidget* parent = nullptr);

    QLabel* Image1;   // exclamation
    QLabel* Image2;   // information
    QLabel* Image3;   // question
    QLabel* Image4;   // critical
    QLabel* Label1;   // the text shown; a word wider than the label (a long folder) carries
                      // zero-width break marks (U+200B) that let it wrap anywhere
    QLabel* Label2;   // hidden: measures the text on one line
    QPushButton* command1;  // "OK"
    QPushButton* Command2;  // "SI"
    QPushButton* Command3;  // "NO"

    // The measured width of the text's longest line, twips.
    int textWidth() const { return textWidth_; }

    void command1Click();
    void Command2Click();
    void Command3Click();

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void formLoad();
    int textWidth_ = 0;
};

}  // namespace core
