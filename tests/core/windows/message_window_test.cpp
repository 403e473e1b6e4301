// The message window: buttons, icons and focus by style, the answers, the width bands.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <cstdlib>

#include "core/windows/message_window.h"
#include "core/windows/window_runtime.h"

namespace {

// Shows a message and hands the loaded window to `inspect`, which may close it.
int ShowAndInspect(const QString& text, int style, const QString& title,
                   const std::function<void(core::MESSAGG&)>& inspect) {
    core::runtime::SetModalHandler(
        [&](QDialog& dialog) { inspect(static_cast<core::MESSAGG&>(dialog)); });
    const int answer = core::ShowMessage(text, style, title);
    core::runtime::SetModalHandler({});
    return answer;
}

TEST(MessageLayout, FourBandsByMeasuredWidth) {
    const struct {
        int width;
        int windowWidth;
        int label1Width;
        int label1Top;
        int command1Left;
    } cases[] = {{2800, 4785, 3375, 480, 1665},   {6749, 4785, 3375, 480, 1665},
                 {6750, 6795, 5295, 300, 2670},   {17999, 6795, 5295, 300, 2670},
                 {18000, 9015, 7575, 360, 3780},  {26999, 9015, 7575, 360, 3780},
                 {27000, 11235, 9855, 240, 4890}, {90000, 11235, 9855, 240, 4890}};
    for (const auto& c : cases) {
        const core::MessageLayout layout = core::ChooseMessageLayout(c.width);
        EXPECT_EQ(layout.windowWidth, c.windowWidth) << c.width;
        EXPECT_EQ(layout.label1Width, c.label1Width) << c.width;
        EXPECT_EQ(layout.label1Top, c.label1Top) << c.width;
        EXPECT_EQ(layout.command1Left, c.command1Left) << c.width;
        EXPECT_FALSE(layout.centred) << c.width;
    }
    const core::MessageLayout shortText = core::ChooseMessageLayout(2799);
    EXPECT_TRUE(shortText.centred);
    EXPECT_EQ(shortText.label1Left, 1);
    EXPECT_EQ(shortText.label1Width, 4780);
    EXPECT_EQ(shortText.windowWidth, 4785);
}

// A title wider than the text's band takes the narrowest band whose window holds it, or a
// window of its own width with the buttons in the middle; a short text stays centred across it.
TEST(MessageLayout, TheTitleBarWidensTheWindow) {
    const struct {
        int text;
        int titleBar;
        int windowWidth;
        int label1Width;
        int command1Left;
        bool centred;
    } cases[] = {{2000, 4785, 4785, 4780, 1665, true},     {2000, 4786, 6795, 6790, 2670, true},
                 {7000, 7000, 9015, 7575, 3780, false},    {20000, 6000, 9015, 7575, 3780, false},
                 {3000, 20000, 20000, 18620, 9272, false}, {2000, 20000, 20000, 19995, 9272, true}};
    for (const auto& c : cases) {
        const core::MessageLayout layout = core::ChooseMessageLayout(c.text, c.titleBar);
        EXPECT_EQ(layout.windowWidth, c.windowWidth) << c.text << " " << c.titleBar;
        EXPECT_EQ(layout.label1Width, c.label1Width) << c.text << " " << c.titleBar;
        EXPECT_EQ(layout.command1Left, c.command1Left) << c.text << " " << c.titleBar;
        EXPECT_EQ(layout.centred, c.centred) << c.text << " " << c.titleBar;
    }
}

// The window manager draws the title in the bar above the window, beside the window's icon and
// its buttons, and cuts what does not fit ("Errore durante…ne sugli archivi"): the window is as
// wide as its title in bold with room for an icon and three buttons of 24 pixels, whatever the
// text; the text and the buttons stay inside it, the buttons in the middle.
TEST(MessageWindow, TheTitleBarHoldsTheWholeTitle) {
    const QString archiveError = "Errore durante operazione sugli archivi";
    const struct {
        QString text;
        QString title;
    } cases[] = {{"Errore:  9\rOperazione: lettura dati\rArchivio: piano dei conti\r"
                  "Posizione:  1706",
                  archiveError},
                 {"Fatto", archiveError},
                 {"Testo", QString("Un titolo molto lungo di una finestra ").repeated(4)},
                 {QString(200, QChar('m')), QString("Un titolo molto lungo ").repeated(6)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        ShowAndInspect(c.text, 48, c.title, [&](core::MESSAGG& w) {
            QFont bold = w.font();
            bold.setBold(true);
            const int outerWidth = w.width() + 120 / 15;
            EXPECT_GE(outerWidth, QFontMetrics(bold).horizontalAdvance(c.title) + 4 * 24);
            EXPECT_TRUE(w.rect().contains(w.command1->geometry()));
            EXPECT_LE(std::abs(w.command1->geometry().center().x() - w.width() / 2), 8);
            if (w.textWidth() >= 2800) {
                EXPECT_LE(w.Label1->geometry().right(), w.width());
            }
            w.command1->click();
        });
    }
    // A short title keeps the text's band.
    ShowAndInspect("Testo", 48, "Errore", [](core::MESSAGG& w) {
        EXPECT_EQ(w.width(), (4785 - 120) / 15);
        w.command1->click();
    });
}

TEST(MessageWindow, TheWindowThatAskedIsActiveAgainAfterTheMessage) {
    QWidget caller;
    QWidget elsewhere;
    caller.show();
    elsewhere.show();
    caller.activateWindow();
    QApplication::processEvents();
    ShowAndInspect("Errore di prova", 48, "Errore", [&](core::MESSAGG& message) {
        elsewhere.activateWindow();  // the keyboard left with the message
        QApplication::processEvents();
        message.close();
    });
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &caller);
}

TEST(MessageWindow, ButtonsIconAndFocusByStyle) {
    const struct {
        int style;
        bool yesNo;
        const char* icon;
        const char* focus;
    } cases[] = {{16, false, "Image4", "command1"},  {48, false, "Image1", "command1"},
                 {64, false, "Image2", "command1"},  {4, true, "Image3", "Command2"},
                 {36, true, "Image3", "Command2"},   {292, true, "Image3", "Command3"},
                 {308, true, "Image1", "Command3"},  {0, false, "Image1", "command1"},
                 {17, false, "Image1", "command1"}};
    for (const auto& c : cases) {
        ShowAndInspect("Testo", c.style, "Titolo", [&](core::MESSAGG& window) {
            EXPECT_EQ(window.command1->isHidden(), c.yesNo) << c.style;
            EXPECT_EQ(window.Command2->isHidden(), !c.yesNo) << c.style;
            EXPECT_EQ(window.Command3->isHidden(), !c.yesNo) << c.style;
            for (QLabel* image : {window.Image1, window.Image2, window.Image3, window.Image4})
                EXPECT_EQ(!image->isHidden(), image->objectName() == c.icon)
                    << c.style << " " << image->objectName().toStdString();
            ASSERT_NE(window.focusWidget(), nullptr) << c.style;
            EXPECT_EQ(window.focusWidget()->objectName(), c.focus) << c.style;
        });
    }
}

TEST(MessageWindow, AnswersOfTheButtons) {
    int beeps = 0;
    core::runtime::SetBeepHandler([&] { ++beeps; });
    EXPECT_EQ(ShowAndInspect("Ok?", 48, "", [](core::MESSAGG& w) { w.command1->click(); }), 1);
    EXPECT_EQ(ShowAndInspect("Si?", 36, "", [](core::MESSAGG& w) { w.Command2->click(); }), 6);
    EXPECT_EQ(core::gMessageAnswer, 6);
    EXPECT_EQ(ShowAndInspect("No?", 292, "", [](core::MESSAGG& w) { w.Command3->click(); }), 7);
    // Closed from the title bar: 0 in every style (OK is the cancel button only for Esc),
    // and the previous answer does not survive.
    for (int style : {36, 48, 64, 16}) {
        const int answer = ShowAndInspect("Chiusa", style, "", [](core::MESSAGG& w) {
            w.show();
            w.close();
            EXPECT_FALSE(w.isVisible());
        });
        EXPECT_EQ(answer, 0) << style;
        EXPECT_EQ(core::gMessageAnswer, 0) << style;
    }
    EXPECT_EQ(beeps, 7);  // one beep as each window opens
    core::runtime::SetBeepHandler({});
}

TEST(MessageWindow, EnterAndEscAnswerOkInTheOkStyles) {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        const int answer = ShowAndInspect("Tasto", 48, "", [key](core::MESSAGG& w) {
            w.show();
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(&w, &press);
        });
        EXPECT_EQ(answer, 1) << key;
    }
    const int enterOnNo = ShowAndInspect("Tasto", 292, "", [](core::MESSAGG& w) {
        w.show();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&w, &press);
    });
    EXPECT_EQ(enterOnNo, 7);
}

TEST(MessageWindow, TextTitleAndGlobals) {
    QApplication::setApplicationName("Vemla");
    ShowAndInspect("Riga uno\rRiga due", 64, "", [](core::MESSAGG& w) {
        EXPECT_EQ(w.windowTitle(), "Vemla");
        EXPECT_EQ(w.Label1->text(), "Riga uno\nRiga due");
        EXPECT_EQ(core::gMessageText, "Riga uno\rRiga due");
        EXPECT_EQ(core::gMessageStyle, 64);
        EXPECT_EQ(core::gMessageTitle, "");
        w.command1->click();
    });
    ShowAndInspect("Testo", 16, "Errore", [](core::MESSAGG& w) {
        EXPECT_EQ(w.windowTitle(), "Errore");
        w.command1->click();
    });
}

TEST(MessageWindow, TextIsShownAsTypedNeverAsMarkup) {
    const QString text = "<b>Rossi</b> & Figli <s.n.c.>: archivio non trovato";
    ShowAndInspect(text, 48, "", [&](core::MESSAGG& w) {
        EXPECT_EQ(w.Label1->textFormat(), Qt::PlainText);
        EXPECT_EQ(w.Label2->textFormat(), Qt::PlainText);
        EXPECT_EQ(w.Label1->text(), text);
        // The band follows the text as shown, tags included.
        EXPECT_EQ(w.textWidth(), QFontMetrics(w.font()).horizontalAdvance(text) * 15);
        w.command1->click();
    });
}

TEST(MessageWindow, ShortMessagesStandCentredAcrossTheWindow) {
    ShowAndInspect("Fatto", 64, "", [](core::MESSAGG& w) {
        ASSERT_LT(w.textWidth(), 2800);
        EXPECT_EQ(w.Label1->x(), 0);
        EXPECT_EQ(w.Label1->width(), 4780 / 15);
        EXPECT_TRUE(w.Label1->alignment() & Qt::AlignHCenter);
        w.command1->click();
    });
    const QString longText(200, QChar('m'));
    ShowAndInspect(longText, 64, "", [](core::MESSAGG& w) {
        ASSERT_GE(w.textWidth(), 27000);
        EXPECT_EQ(w.Label1->x(), 960 / 15);
        EXPECT_EQ(w.Label1->width(), 9855 / 15);
        EXPECT_EQ(w.command1->x(), 4890 / 15);
        EXPECT_EQ(w.width(), (11235 - 120) / 15);
        w.command1->click();
    });
}

// The start-up's failures end with the line that names the data folder: however long the
// folder and however many lines, every line shows whole inside the label, above the buttons,
// inside the window; only invisible break marks are added to the text.
TEST(MessageWindow, ALongMessageShowsEveryLineAboveTheButtonsInsideTheWindow) {
    const QString longFolder = "/home/utente/" + QString("archivi-della-contabilita/").repeated(12);
    const QString status = "Errore:  13\rOperazione: apertura file\rArchivio: azienda\r"
                           "Posizione:  113\rCartella dei dati: ";
    const struct {
        QString text;
        int style;
    } cases[] = {{status + "/srv/dati/", 48},
                 {status + longFolder, 48},
                 {"Non è possibile proseguire con il programma.\r\rCartella dei dati: " + longFolder,
                  16},
                 {"Proseguire?\r" + longFolder, 36},
                 {QString("riga\r").repeated(20), 64}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        ShowAndInspect(c.text, c.style, "Errore durante operazione sugli archivi",
                       [&](core::MESSAGG& w) {
                           QString plain = w.Label1->text();
                           plain.remove(QChar(0x200B));
                           QString expected = c.text;
                           expected.replace('\r', '\n');
                           EXPECT_EQ(plain, expected);
                           const QRect label = w.Label1->geometry();
                           const QRect needed = QFontMetrics(w.Label1->font())
                                                    .boundingRect(QRect(0, 0, label.width(), 100000),
                                                                  Qt::TextWordWrap, w.Label1->text());
                           EXPECT_LE(needed.width(), label.width());
                           EXPECT_LE(needed.height(), label.height());
                           EXPECT_LE(w.Label1->heightForWidth(label.width()), label.height());
                           // (a short message's label is a little wider than the window,
                           // its text centred)
                           EXPECT_LE(needed.width(), w.width());
                           EXPECT_GE(label.top(), 0);
                           EXPECT_LT(label.bottom(), w.height());
                           for (QPushButton* button : {w.command1, w.Command2, w.Command3}) {
                               if (button->isHidden()) continue;
                               EXPECT_FALSE(button->geometry().intersects(label));
                               EXPECT_GT(button->y(), label.bottom());
                               EXPECT_TRUE(w.rect().contains(button->geometry()));
                           }
                           w.done(0);
                       });
    }
    // A message of a few short lines keeps the window's first size.
    ShowAndInspect("Riga uno\rRiga due", 64, "", [](core::MESSAGG& w) {
        EXPECT_EQ(w.height(), 2145 / 15);
        EXPECT_EQ(w.command1->y(), 1560 / 15);
        EXPECT_EQ(w.Label1->text(), "Riga uno\nRiga due");
        w.command1->click();
    });
}

}  // namespace
