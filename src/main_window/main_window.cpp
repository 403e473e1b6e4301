/*
 * Builds the main window out of nested Qt controls, gives it its look and answers its events. The
 * constructor lays out the controls first, then loads the pictures into them, and registers the
 * window with core::mainframe last, so the outside can reach it only when its controls exist. The
 * look comes in two steps that share state: the colour step stores the background colour, and the
 * picture step falls back on that colour when the main background is off. Resizing places the
 * status fields anew and redraws the main background when it must grow, while closing is handed
 * over to ExitCommand.
 */
#include "main_window/main_window.h"

#include "core/product.h"
#include "core/runtime.h"
#include "core/session.h"
#include "core/windows/backup_reminder.h"
#include "core/windows/main_frame.h"
#include "core/windows/message_window.h"
#include "main_window/command_dispatch.h"
#include "main_window/menu_bar.h"
#include "main_window/menu_keys.h"
#include "main_window/pictures.h"
#include "main_window/popup_menus.h"
#include "main_window/toolbar.h"
#include "main_window/window_registry.h"
#include "platform/os_services.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QMouseEvent>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace main_window {

namespace {

// The parent owns the control and deletes it, so the pointers kept in the window's fields are
// never deleted by hand. T needs a constructor that takes just the parent.
template <class T>
T* Named(QWidget* parent, const char* name) {
    auto* control = new T(parent);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// The line stays at x 0 until PlaceStatusFields moves it. Its height is the difference of two
// converted edges, not a converted 200 twips, so its bottom always falls on Px(230) whatever the
// rounding.
QFrame* SeparatorLine(QWidget* parent, const char* name, const QColor& colour) {
    auto* line = Named<QFrame>(parent, name);
    line->setFrameShape(QFrame::NoFrame);
    // Without a frame nothing of the line would be drawn; the fill with the palette's Window
    // colour is what makes it visible.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, colour);
    line->setPalette(palette);
    line->setGeometry(0, core::Px(30), 1, core::Px(230) - core::Px(30));
    return line;
}

}  // namespace

MDIForm1::MDIForm1(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(QString::fromUtf8(core::kProductName) + QStringLiteral(" ") +
                   QString::fromUtf8(core::kProgramVersion) +
                   QStringLiteral(" - Contabilità semplificata"));
    // Qt holds back the resize event of a window that is not yet visible, so PlaceStatusFields
    // does not run here, while the labels are still null.
    resize(1024, 720);
    BuildLayout();
    SetPictures();
    // The help key opens the program's help file, when one is installed beside it.
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    // The default context would answer only while this window is active; this one also covers the
    // program's other windows.
    help->setContext(Qt::ApplicationShortcut);
    connect(help, &QShortcut::activated, this,
            [] { platform::OpenHelpFile(core::runtime::ProgramDir()); });
    core::mainframe::Set(this);
    // The function holds a bare pointer to this window, which is why the destructor has to take it
    // back.
    core::mainframe::SetLookApplier([this] { ApplyLookFromParameters(); });
    // The backup that the reminder of the exit offers is the backup window of the menu.
    core::SetBackupWindowOpener(ShowBackupWindow);
}

// Only the registered window clears the registration, so destroying another instance leaves the
// current one in place. The look applier goes too, as it would otherwise call into a destroyed
// window.
MDIForm1::~MDIForm1() {
    if (core::mainframe::Get() == this) {
        core::mainframe::SetLookApplier({});
        core::mainframe::Set(nullptr);
    }
}

void MDIForm1::BuildLayout() {
    Menu1 = Named<QMenuBar>(this, "Menu1");
    setMenuBar(Menu1);
    BuildMenuBar(*Menu1, MenuItemChosen);
    InstallMenuBarKeys(*this, *Menu1);

    auto* centre = new QWidget(this);
    auto* column = new QVBoxLayout(centre);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    Picture5 = Named<QLabel>(centre, "Picture5");
    Picture5->setFixedHeight(37);
    // An explicit minimum replaces the label's own size hint, which follows its pixmap; without it
    // the strip's picture would limit how narrow the window can become.
    Picture5->setMinimumWidth(1);
    Picture5->setScaledContents(true);  // the strip stretches over any width
    column->addWidget(Picture5);
    BuildToolbar();

    MDIClient = Named<QMdiArea>(centre, "MDIClient");
    MDIClient->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    MDIClient->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The stretch of 1 gives this area all the spare height, as the strip above and the panel
    // below have fixed heights.
    column->addWidget(MDIClient, 1);
    MDIClient->viewport()->installEventFilter(this);  // the main background follows its size

    XPPanel3 = Named<QFrame>(centre, "XPPanel3");
    XPPanel3->setFixedHeight(core::Px(270));
    XPPanel3->setAutoFillBackground(true);
    QPalette panel = XPPanel3->palette();
    panel.setColor(QPalette::Window, QColor(204, 210, 220));
    XPPanel3->setPalette(panel);
    column->addWidget(XPPanel3);
    BuildStatusBar();

    setCentralWidget(centre);

    XPPop1 = Named<QWidget>(this, "XPPop1");
    XPPop1->hide();
    BuildPopupMenus(*XPPop1);
}

// Needs Picture5, the parent of the buttons, which are placed by twips and not by a layout. They
// all carry the object name "Button" and are told apart by the "index" property and by their key
// in the map.
void MDIForm1::BuildToolbar() {
    for (const ToolbarButtonSpec& spec : ToolbarButtons()) {
        auto* button = Named<QToolButton>(Picture5, "Button");
        button->setProperty("index", spec.index);
        button->setToolTip(QString::fromUtf8(spec.tooltip));
        button->setIconSize(QSize(24, 24));
        button->setAutoRaise(true);
        // A click leaves the keyboard focus in the function window where the user was working.
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(core::Px(spec.leftTwips), core::Px(30), core::Px(495), core::Px(495));
        const int index = spec.index;
        connect(button, &QToolButton::clicked, this, [index] { ToolbarClick(index); });
        Button.insert(spec.index, button);
    }
}

void MDIForm1::BuildStatusBar() {
    // The label is passed as a reference to the pointer, so the helper fills the window's own
    // field.
    auto makeLabel = [this](QLabel*& label, const char* name, int widthTwips) {
        label = Named<QLabel>(XPPanel3, name);
        label->setGeometry(0, core::Px(15), core::Px(widthTwips), core::Px(255));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setTextFormat(Qt::PlainText);  // a company name is never read as markup
    };
    makeLabel(Label1, "Label1", 4455);
    Label1->move(core::Px(240), core::Px(15));
    makeLabel(Label2, "Label2", 735);
    makeLabel(Label3, "Label3", 735);
    makeLabel(Label4, "Label4", 7000);
    Label2->setAlignment(Qt::AlignCenter);
    // A plain QLabel has no click signal; eventFilter catches the mouse events of these three
    // instead.
    for (QLabel* field : {Label2, Label3, Label4}) field->installEventFilter(this);

    const QColor dark(128, 128, 128);
    const QColor light(224, 224, 224);
    // The dark and light lines form the pairs 1-2, 5-3 and 6-4, as PlaceStatusFields moves them.
    Line1 = SeparatorLine(XPPanel3, "Line1", dark);
    Line2 = SeparatorLine(XPPanel3, "Line2", light);
    Line3 = SeparatorLine(XPPanel3, "Line3", light);
    Line4 = SeparatorLine(XPPanel3, "Line4", light);
    Line5 = SeparatorLine(XPPanel3, "Line5", dark);
    Line6 = SeparatorLine(XPPanel3, "Line6", dark);

    // Picture1 is drawn when shown (ShowMainBackground), the styles' by SetPictures.
    auto makePicture = [this](QLabel*& picture, const char* name) {
        picture = Named<QLabel>(XPPanel3, name);
        picture->hide();
    };
    makePicture(Picture1, "Picture1");
    makePicture(Picture2, "Picture2");
    makePicture(Picture3, "Picture3");
    makePicture(Picture4, "Picture4");
    makePicture(PictureX, "PictureX");
}

void MDIForm1::SetPictures() {
    setWindowIcon(QIcon(ProgramPicture()));
    if (QApplication::windowIcon().isNull()) QApplication::setWindowIcon(windowIcon());
    Picture5->setPixmap(ToolbarStripPicture());
    for (auto button = Button.cbegin(); button != Button.cend(); ++button)
        button.value()->setIcon(QIcon(ToolbarButtonPicture(button.key())));
    // Styles 1 to 3 sit one number higher in the fields: style 1 is in Picture2, style 3 in
    // Picture4. ApplyToolbarAndPictures relies on the same shift.
    Picture2->setPixmap(StyleBackgroundPicture(1));
    Picture3->setPixmap(StyleBackgroundPicture(2));
    Picture4->setPixmap(StyleBackgroundPicture(3));
}

void MDIForm1::PlaceStatusFields() {
    const double m = width() * 15.0 / 2.0;  // half the width, in twips
    // Each light line stands 9 twips right of its dark partner: at least the next pixel.
    auto pair = [](QFrame* dark, QFrame* light, double twips) {
        dark->move(core::Px(twips), dark->y());
        light->move(std::max(core::Px(twips + 9), dark->x() + 1), light->y());
    };
    // At a width of 1024, m is 7680, so Line1 goes to 6720 twips, pixel 448 at 15 twips each.
    // Line2 aims at 6729 twips, still within that pixel, and the maximum pushes it to 449.
    pair(Line1, Line2, m - 960);
    Label2->move(core::Px(m - 840), Label2->y());
    pair(Line5, Line3, m);
    Label3->move(core::Px(m + 120), Label3->y());
    pair(Line6, Line4, m + 960);
    Label4->move(core::Px(m + 1200), Label4->y());
}

// Only the value 1 shows the bar. The colour is also kept as a property because
// ApplyToolbarAndPictures needs it later; setting it here replaces a main background picture until
// that method runs.
void MDIForm1::ApplyStatusBarAndColour(int showStatusBar, qint64 backColor) {
    XPPanel3->setVisible(showStatusBar == 1);
    setProperty("backColour", ColorFromValue(backColor));
    MDIClient->setBackground(ColorFromValue(backColor));
}

void MDIForm1::ApplyToolbarAndPictures(int showToolbar, int backgroundStyle,
                                       int showBackgroundPicture) {
    Picture5->setVisible(showToolbar == 1);
    // A style outside 1 to 3 leaves PictureX with the picture it already had.
    if (backgroundStyle == 1) PictureX->setPixmap(Picture2->pixmap());
    if (backgroundStyle == 2) PictureX->setPixmap(Picture3->pixmap());
    if (backgroundStyle == 3) PictureX->setPixmap(Picture4->pixmap());
    mainBackgroundShown_ = showBackgroundPicture == 1;
    if (mainBackgroundShown_) {
        ShowMainBackground();
    } else {
        MDIClient->setBackground(property("backColour").value<QColor>());
    }
}

// The picture only ever grows. With 800x600 drawn and 1000x500 needed, it is drawn again at
// 1000x600, so neither side shrinks; a smaller area reuses what is there. The need is capped at
// the full background size, which stops redrawing beyond it.
void MDIForm1::ShowMainBackground() {
    const QSize drawn = Picture1->pixmap().size();
    const QSize needed = MDIClient->viewport()->size().boundedTo(MainBackgroundSize());
    if (Picture1->pixmap().isNull() || needed.width() > drawn.width() ||
        needed.height() > drawn.height()) {
        Picture1->setPixmap(MainBackgroundPicture(needed.expandedTo(drawn)));
    }
    MDIClient->setBackground(QBrush(Picture1->pixmap()));
}

// Ignoring the event keeps Qt from closing the window by itself; what happens next is up to
// ExitCommand.
void MDIForm1::closeEvent(QCloseEvent* event) {
    event->ignore();
    ExitCommand();
}

void MDIForm1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    PlaceStatusFields();
}

bool MDIForm1::eventFilter(QObject* watched, QEvent* event) {
    // The resize is passed on after the redraw, because the area has to handle it as well. Clicks
    // on the status fields, in contrast, end here with true.
    if (event->type() == QEvent::Resize && watched == MDIClient->viewport()) {
        if (mainBackgroundShown_) ShowMainBackground();
        return QMainWindow::eventFilter(watched, event);
    }
    const bool click = event->type() == QEvent::MouseButtonRelease &&
                       (watched == Label2 || watched == Label3);
    const bool doubleClick = event->type() == QEvent::MouseButtonDblClick && watched == Label4;
    if (click || doubleClick) {
        statusFieldClick();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MDIForm1::statusFieldClick() {
    core::ShowMessage(QStringLiteral("Codice azienda: ") + core::gCompanyCode, 64, QString());
}

}  // namespace main_window
