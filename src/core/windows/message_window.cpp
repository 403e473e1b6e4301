#include "core/windows/message_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <algorithm>
#include <climits>
#include <iterator>

#include "core/windows/window_controls.h"
#include "core/windows/window_runtime.h"

namespace core {

QString gMessageText;
std::int16_t gMessageStyle = 0;
QString gMessageTitle;
std::int16_t gMessageAnswer = 0;

namespace {

constexpr int kClientHeight = 2145;
constexpr int kFrameWidth = 120;  // outer width less client width, twips
constexpr int kButtonTop = 1560;
constexpr int kButtonHeight = 375;
constexpr int kTextGap = 120;  // between the text's last line and the buttons, twips

// A character that marks where a line may break without showing anything.
constexpr QChar kBreakHere(0x200B);

bool IsYesNo(int style) { return style == 4 || style == 36 || style == 292 || style == 308; }

// The text with every line break as "\n".
QString DisplayText(const QString& text) {
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace('\r', '\n');
    return shown;
}

// The text as the label shows it in `width` pixels: a word wider than that (a long folder)
// may break after any of its characters, so that no part of it runs out of the label; every
// other word breaks only where words do.
QString BreakableText(const QString& text, const QFontMetrics& metrics, int width) {
    QString shown;
    shown.reserve(text.size());
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && !text[end].isSpace()) ++end;
        const QString word = text.mid(start, end - start);
        if (metrics.horizontalAdvance(word) <= width) {
            shown += word;
        } else {
            for (qsizetype i = 0; i < word.size(); ++i) {
                shown += word[i];
                // A surrogate pair stays whole.
                if (i + 1 < word.size() && !word[i].isHighSurrogate()) shown += kBreakHere;
            }
        }
        while (end < text.size() && text[end].isSpace()) shown += text[end++];
        start = end;
    }
    return shown;
}

}  // namespace

MessageLayout ChooseMessageLayout(int textWidth, int titleBarWidth) {
    // The four widths of the window by the text's longest line (twips).
    static constexpr struct {
        int textBelow;
        MessageLayout layout;
    } kBands[] = {{6750, {4785, 960, 480, 3375, false, 1665, 1050, 2385}},
                  {18000, {6795, 960, 300, 5295, false, 2670, 2062, 3397}},
                  {27000, {9015, 960, 360, 7575, false, 3780, 3172, 4507}},
                  {INT_MAX, {11235, 960, 240, 9855, false, 4890, 4282, 5617}}};
    // The narrowest band that holds the text's longest line and whose title bar holds the
    // title: the window manager cuts a title wider than the window.
    const auto* band = std::find_if(std::begin(kBands), std::end(kBands), [&](const auto& b) {
        return textWidth < b.textBelow && b.layout.windowWidth >= titleBarWidth;
    });
    MessageLayout layout = band == std::end(kBands) ? std::rbegin(kBands)->layout : band->layout;
    if (layout.windowWidth < titleBarWidth) {
        // A title wider than the widest band: the window grows to it, the text's label with it,
        // the buttons stay in the middle.
        const int growth = titleBarWidth - layout.windowWidth;
        layout.windowWidth += growth;
        layout.label1Width += growth;
        layout.command1Left += growth / 2;
        layout.command2Left += growth / 2;
        layout.command3Left += growth / 2;
    }
    if (textWidth < 2800) {
        layout.label1Width = layout.windowWidth - 5;
        layout.label1Left = 1;
        layout.centred = true;
    }
    return layout;
}

int TitleBarWidth(const QString& title, const QFont& windowFont) {
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    QFont ownFont = windowFont;
    ownFont.setBold(true);
    const int text = std::max(QFontMetrics(titleFont).horizontalAdvance(title),
                              QFontMetrics(ownFont).horizontalAdvance(title));
    return text * kTwipsPerPixel + kTitleBarRoom;
}

int ShowMessage(const QString& text, int style, const QString& title) {
    gMessageAnswer = kAnswerNone;
    gMessageText = text;
    gMessageStyle = static_cast<std::int16_t>(style);
    gMessageTitle = title;
    // The window that asked is the message's parent, and takes the keyboard again when the
    // message closes (runtime::ShowModal).
    MESSAGG window(QApplication::activeWindow());
    runtime::ShowModal(window);
    return gMessageAnswer;
}

MESSAGG::MESSAGG(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MESSAGG"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(9.75);
    setFont(font);
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(237, 237, 232));
    setPalette(background);

    const struct {
        QLabel** image;
        const char* name;
        QStyle::StandardPixmap icon;
    } images[] = {{&Image1, "Image1", QStyle::SP_MessageBoxWarning},
                  {&Image2, "Image2", QStyle::SP_MessageBoxInformation},
                  {&Image3, "Image3", QStyle::SP_MessageBoxQuestion},
                  {&Image4, "Image4", QStyle::SP_MessageBoxCritical}};
    for (const auto& image : images) {
        *image.image = new QLabel(this);
        (*image.image)->setObjectName(QString::fromLatin1(image.name));
        (*image.image)->setGeometry(PxDown(240), PxDown(360), PxDown(540), PxDown(540));
        (*image.image)
            ->setPixmap(style()->standardIcon(image.icon).pixmap(PxDown(540), PxDown(540)));
        (*image.image)->setVisible(*image.image == Image1);
    }

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // Messages carry names and descriptions typed by the user: never read as markup.
    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setGeometry(PxDown(960), PxDown(480), PxDown(3375), PxDown(1335));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setTextFormat(Qt::PlainText);
    Label2->move(PxDown(960), 0);
    Label2->hide();

    const struct {
        QPushButton** button;
        const char* name;
        const char* caption;
        int left;
        int width;
    } buttons[] = {{&command1, "command1", "OK", 1665, 1335},
                   {&Command2, "Command2", "SI", 1050, 1230},
                   {&Command3, "Command3", "NO", 2385, 1215}};
    for (const auto& b : buttons) {
        *b.button = new QPushButton(QString::fromLatin1(b.caption), this);
        (*b.button)->setObjectName(QString::fromLatin1(b.name));
        (*b.button)->setGeometry(PxDown(b.left), PxDown(kButtonTop), PxDown(b.width),
                                 PxDown(kButtonHeight));
    }
    command1->setDefault(true);
    Command2->hide();
    Command3->hide();
    setTabOrder(command1, Command2);
    setTabOrder(Command2, Command3);
    connect(command1, &QPushButton::clicked, this, &MESSAGG::command1Click);
    connect(Command2, &QPushButton::clicked, this, &MESSAGG::Command2Click);
    connect(Command3, &QPushButton::clicked, this, &MESSAGG::Command3Click);
    setFixedSize(PxDown(4665), PxDown(kClientHeight));

    formLoad();
}

void MESSAGG::formLoad() {
    runtime::Beep();
    CentreOnScreen(*this);
    TakeBackground(*this);
    gMessageAnswer = kAnswerNone;
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();

    const QString shown = DisplayText(gMessageText);
    Label1->setText(shown);
    Label2->setText(shown);
    setWindowTitle(gMessageTitle.isEmpty() ? QApplication::applicationName() : gMessageTitle);

    const int style = gMessageStyle;
    QPushButton* focus = command1;
    if (IsYesNo(style)) {
        command1->hide();
        command1->setDefault(false);
        Command2->show();
        Command3->show();
        focus = (style == 292 || style == 308) ? Command3 : Command2;
        if (focus == Command3) setTabOrder(Command3, Command2);
        focus->setDefault(true);
    }

    int longest = 0;
    const QFontMetrics metrics(font());
    for (const QString& line : shown.split('\n'))
        longest = std::max(longest, metrics.horizontalAdvance(line));
    textWidth_ = longest * kTwipsPerPixel;
    const MessageLayout layout =
        ChooseMessageLayout(textWidth_, TitleBarWidth(windowTitle(), font()));
    // The buttons stand below the text's last line, and the window grows with them: a long
    // message (a failure at start that ends with its data folder) shows every line.
    const int labelWidth = PxDown(layout.label1Width);
    const QString wrapped = BreakableText(shown, metrics, labelWidth);
    Label1->setText(wrapped);
    const int textHeight =
        metrics.boundingRect(QRect(0, 0, labelWidth, QWIDGETSIZE_MAX), Qt::TextWordWrap, wrapped)
            .height();
    const int labelTop = PxDown(layout.label1Top);
    const int buttonTop = std::max(PxDown(kButtonTop), labelTop + textHeight + PxDown(kTextGap));
    const int belowButtons = PxDown(kClientHeight - kButtonTop - kButtonHeight);
    setFixedSize(PxDown(layout.windowWidth - kFrameWidth),
                 buttonTop + PxDown(kButtonHeight) + belowButtons);
    Label1->setGeometry(PxDown(layout.label1Left), labelTop, labelWidth,
                        buttonTop - PxDown(kTextGap) - labelTop);
    if (layout.centred) Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    command1->move(PxDown(layout.command1Left), buttonTop);
    Command2->move(PxDown(layout.command2Left), buttonTop);
    Command3->move(PxDown(layout.command3Left), buttonTop);

    QLabel* icon = Image1;
    if (style == 64) icon = Image2;
    else if (style == 16) icon = Image4;
    else if (style == 4 || style == 36 || style == 292) icon = Image3;
    for (QLabel* image : {Image1, Image2, Image3, Image4}) image->setVisible(image == icon);

    CentreOnScreen(*this);
    focus->setFocus();
}

void MESSAGG::command1Click() {
    gMessageAnswer = kAnswerOk;
    done(kAnswerOk);
}

void MESSAGG::Command2Click() {
    gMessageAnswer = kAnswerYes;
    done(kAnswerYes);
}

void MESSAGG::Command3Click() {
    gMessageAnswer = kAnswerNo;
    done(kAnswerNo);
}

// Esc: in the OK styles the OK button is also the cancel button; a yes/no question closes
// without an answer.
void MESSAGG::reject() {
    if (!command1->isHidden()) {
        command1Click();
        return;
    }
    done(kAnswerNone);
}

// Closed from the title bar: no button was pressed, whatever the style.
void MESSAGG::closeEvent(QCloseEvent* event) {
    event->accept();
    done(kAnswerNone);
}

}  // namespace core
