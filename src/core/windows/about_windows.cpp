/*
 * Builds two fixed-size dialogs from hand-placed controls and from pictures painted at run time,
 * so no image files are loaded for them. Each constructor creates its controls, ties the clicks to
 * the handlers and calls formLoad last. In ABOUT the four icons lead to the help, the two mails
 * and the update check; in INFO5 the picture leads to the catalogue page and OK stores the choice
 * not to see the window again. Positions and sizes given to the control helpers are in twips, 15
 * to a pixel, while the painting code counts pixels.
 */
#include "core/windows/about_windows.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>

#include "core/data_file_refusal.h"
#include "core/product.h"
#include "core/runtime.h"
#include "core/session.h"
#include "core/windows/message_window.h"
#include "core/windows/support_mail.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_input.h"
#include "platform/os_services.h"
#include "platform/program_settings.h"
#include "platform/update_check.h"

namespace core {

namespace {

constexpr int kIconSize = 32;

// Each paragraph is one unbroken line of text, with breaks only between paragraphs, so that the
// text box wraps it to its own width. The accented letters are why the constructor reads it with
// fromUtf8.
const char kLegalNotice[] =
    "Vemla, contabilità semplificata per piccole imprese e professionisti.\n\n"
    "Questo programma è protetto dalle norme sul diritto d'autore. Ne è vietata la "
    "riproduzione o la distribuzione, totale o parziale, senza il consenso degli autori.\n\n"
    "Il programma è fornito così com'è, senza garanzie di alcun tipo. L'utente è tenuto a "
    "verificare i risultati delle elaborazioni e a conservare copie di sicurezza dei propri "
    "archivi.";

enum class Icon { Help, Assistance, Suggestion, Update };

// The icons of the about window, drawn at 32 × 32 pixels.
QPixmap DrawIcon(Icon icon) {
    QPixmap pixmap(kIconSize, kIconSize);
    // A new QPixmap holds undefined pixels; the fill clears them and leaves the surroundings of
    // the icon see-through.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(2, 2, 28, 28);
    // The base shared by the two mail icons: a pale sheet with an outline darker than the given
    // colour, and the flap drawn down to (16, 18). It leaves its own pen and brush set on the
    // painter, so each caller sets both again before drawing its badge over the top right corner.
    auto envelope = [&](const QColor& colour) {
        p.setPen(QPen(colour.darker(150), 1.5));
        p.setBrush(QColor(255, 253, 240));
        p.drawRect(QRectF(3, 8, 26, 17));
        p.drawPolyline(QPolygonF({QPointF(3, 8), QPointF(16, 18), QPointF(29, 8)}));
    };
    switch (icon) {
        case Icon::Help:
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(30, 90, 170));
            p.drawEllipse(box);
            p.setPen(Qt::white);
            p.setFont(QFont("Arial", 16, QFont::Bold));
            p.drawText(box, Qt::AlignCenter, "?");
            break;
        case Icon::Assistance:
            envelope(QColor(180, 40, 40));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(200, 40, 40));
            // The two bars cross at (22, 7): 20 + 4 / 2 and 1 + 12 / 2 for the upright one, 16 +
            // 12 / 2 and 5 + 4 / 2 for the level one. Moving one means moving the other by the
            // same amount.
            p.drawRect(QRectF(20, 1, 4, 12));
            p.drawRect(QRectF(16, 5, 12, 4));
            break;
        case Icon::Suggestion:
            envelope(QColor(200, 150, 20));
            p.setPen(QPen(QColor(150, 110, 0), 1));
            p.setBrush(QColor(255, 210, 40));
            p.drawEllipse(QRectF(18, 0, 11, 11));
            break;
        case Icon::Update: {
            p.setPen(QPen(QColor(30, 140, 60), 4, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            // Qt takes arc angles in sixteenths of a degree, counterclockwise from three o'clock:
            // the arc starts at 30 degrees and spans 270, leaving a quarter open at the lower
            // right. The arrowhead below sits on the start of the arc.
            p.drawArc(box.adjusted(3, 3, -3, -3), 30 * 16, 270 * 16);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(30, 140, 60));
            p.drawPolygon(QPolygonF({QPointF(21, 2), QPointF(31, 10), QPointF(19, 13)}));
            break;
        }
    }
    return pixmap;
}

QLabel* MakeCaption(QWidget* parent, const char* name, const QString& text, int left, int top,
                    int width, int height) {
    QLabel* label = MakeLabel(parent, name, text, left, top, width, height);
    label->setFont(QFont("Arial", 9, QFont::Bold));
    label->setWordWrap(true);
    return label;
}

QLabel* MakeIcon(QWidget* parent, const char* name, Icon icon, int left, int top) {
    // Twice the same measure in two units: 32 pixels × 15 = 480 twips, so the label is exactly as
    // large as the pixmap it shows.
    QLabel* image = Place(new QLabel(parent), name, left, top, kIconSize * 15, kIconSize * 15);
    image->setPixmap(DrawIcon(icon));
    return image;
}

// Nothing is kept between calls, so each click on the catalogue picture asks for the setting
// again.
QString CataloguePage() {
    return platform::ProgramSetting(runtime::ProgramDir(), "web/catalogo",
                                    "https://www.example.com/catalogo");
}

}  // namespace

// ---------------------------------------------------------------- ABOUT

ABOUT::ABOUT(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString(kProductName) + " 95 - Contabilità semplificata");
    setFixedSize(Px(6270), Px(7410));

    Label2 =
        MakeLabel(this, "Label2", QString("  Versione: ") + kProgramVersion, 180, 180, 5910, 300);
    Label2->setFont(QFont("Arial", 10, QFont::Bold));
    Label1 =
        MakeLabel(this, "Label1",
                  "  Filename: " + QFileInfo(QCoreApplication::applicationFilePath()).fileName(),
                  180, 510, 5910, 300);
    Text1 = Place(new QPlainTextEdit(QString::fromUtf8(kLegalNotice), this), "Text1", 180, 930,
                  5910, 2760);
    Text1->setReadOnly(true);
    // The text wraps at the width of the box, so there is nothing to scroll sideways to.
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    Image1 = MakeIcon(this, "Image1", Icon::Help, 360, 3960);
    // Two captions of 255 stacked (3930 + 255 = 4185) fill the same 510 that the one-piece
    // captions take.
    Label6 = MakeCaption(this, "Label6", "Avvia la", 960, 3930, 1950, 255);
    Label7 = MakeCaption(this, "Label7", "GUIDA IN LINEA", 960, 4185, 1950, 255);
    Image2 = MakeIcon(this, "Image2", Icon::Assistance, 3300, 3960);
    Label3 = MakeCaption(this, "Label3", "Richiedi Assistenza!", 3900, 3930, 2190, 510);
    Image4 = MakeIcon(this, "Image4", Icon::Suggestion, 360, 4950);
    Label4 = MakeCaption(this, "Label4", "Invia Suggerimento!", 960, 4920, 1950, 510);
    Image3 = MakeIcon(this, "Image3", Icon::Update, 3300, 4950);
    // Taller than the other captions, it starts above its icon so that the two stay level: its
    // middle is at 4770 + 405 = 5175, the icon's at 4950 + 240 = 5190.
    Label5 = MakeCaption(this, "Label5", "   Aggiorna      via Internet  il programma!", 3900, 4770,
                         1380, 810);

    Label8 =
        MakeLabel(this, "Label8", "Realizzato dagli sviluppatori di Vemla", 180, 6060, 5910, 300);
    Label8->setAlignment(Qt::AlignCenter);

    // Placed from the lower right corner with a margin of 180: left 6270 - 180 - 1350 = 4740, top
    // 7410 - 180 - 420 = 6810. The window size is repeated here, so a change in setFixedSize must
    // be made here too.
    command1 = MakeButton(this, "command1", "OK", 6270 - 180 - 1350, 7410 - 180 - 420, 1350, 420);
    command1->setDefault(true);

    // A QLabel has no clicked signal, hence OnClick. The numbers do not follow the places on the
    // window: Image3 is the update check and Image4 the suggestion mail. The captions beside the
    // icons are not tied to any handler.
    OnClick(Image1, [this] { image1Click(); });
    OnClick(Image2, [this] { image2Click(); });
    OnClick(Image3, [this] { image3Click(); });
    OnClick(Image4, [this] { image4Click(); });
    connect(command1, &QPushButton::clicked, this, &ABOUT::command1Click);
    PressOnEscape(this, command1);
    formLoad();
}

void ABOUT::formLoad() {
    TakeBackground(*this);
    CentreOnScreen(*this);
}

void ABOUT::image1Click() { platform::OpenHelpFile(runtime::ProgramDir()); }

void ABOUT::image2Click() { OpenAssistanceMail(); }

void ABOUT::image4Click() { OpenSuggestionMail(); }

void ABOUT::image3Click() {
    // There is no update service: the check answers that none is available.
    if (!platform::UpdateAvailable())
        ShowMessage(platform::NoUpdateMessage(), kStyleInformation, QString());
}

void ABOUT::command1Click() { accept(); }

// ---------------------------------------------------------------- INFO5

QString InformationSwitchPath() { return gDataDir + "sugg6.dat"; }

INFO5::INFO5(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString());
    setFixedSize(Px(10515), Px(6945));
    QPalette white = palette();
    // Only the Window role changes; the other colours stay those of the inherited palette.
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    // 10515 / 15 = 701 and 6000 / 15 = 400: the label has the size of CataloguePicture, and the
    // two must change together.
    Image1 = MakeLabel(this, "Image1", QString(), 0, 0, 10515, 6000);
    Image1->setPixmap(CataloguePicture());
    Check1 = MakeCheck(this, "Check1", "Non mostrare più in futuro", 240, 6300, 4500, 360);
    command1 = MakeButton(this, "command1", "OK", 10515 - 240 - 1350, 6270, 1350, 420);
    command1->setDefault(true);

    OnClick(Image1, [this] { image1Click(); });
    connect(command1, &QPushButton::clicked, this, &INFO5::command1Click);
    // Esc goes through command1Click, so a ticked box is stored then too. Closing by the title bar
    // ends in QDialog::reject instead and stores nothing.
    PressOnEscape(this, command1);
    formLoad();
}

void INFO5::formLoad() { CentreOnScreen(*this); }

QPixmap INFO5::CataloguePicture() {
    QPixmap picture(701, 400);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The colour changes only from left to right, over the full 701 pixels of the picture.
    QLinearGradient band(0, 0, 701, 0);
    band.setColorAt(0, QColor(18, 64, 120));
    band.setColorAt(1, QColor(40, 110, 170));
    // The white must come first: it covers the undefined pixels of the new pixmap, and the band
    // and the texts are painted over it.
    p.fillRect(picture.rect(), Qt::white);
    p.fillRect(QRect(0, 0, 701, 110), band);
    p.setPen(Qt::white);
    p.setFont(QFont("Arial", 24, QFont::Bold));
    p.drawText(QRect(30, 20, 640, 44), Qt::AlignLeft | Qt::AlignVCenter,
               "Il catalogo dei programmi Vemla");
    p.setFont(QFont("Arial", 12));
    p.drawText(QRect(30, 64, 640, 30), Qt::AlignLeft | Qt::AlignVCenter,
               "Programmi per la contabilità delle piccole imprese e dei professionisti");

    const char* items[] = {"Contabilità semplificata e ordinaria", "Fatturazione e magazzino",
                           "Registri IVA e liquidazioni", "Cespiti e ritenute d'acconto"};
    p.setFont(QFont("Arial", 13));
    // Rows of 24 pixels start at 140, 180, 220 and 260, so the last ends at 284, clear of the
    // closing line at 340. A fifth item would end at 324.
    int y = 140;
    for (const char* item : items) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 140, 60));
        // 7 pixels down and 10 high, the dot has its middle at y + 12, that of the 24-pixel row.
        p.drawEllipse(QRectF(44, y + 7, 10, 10));
        // Text is drawn with the pen, which the dot has just switched off, so it is set again in
        // each pass.
        p.setPen(QColor(30, 30, 30));
        p.drawText(QRect(66, y, 600, 24), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromUtf8(item));
        y += 40;
    }
    p.setPen(QColor(18, 64, 120));
    p.setFont(QFont("Arial", 12, QFont::Bold));
    p.drawText(QRect(30, 340, 640, 30), Qt::AlignLeft | Qt::AlignVCenter,
               "Fare clic qui per aprire la pagina del catalogo");
    return picture;
}

void INFO5::image1Click() { platform::OpenWithDesktop(QUrl(CataloguePage())); }

void INFO5::command1Click() {
    // An unticked box writes nothing and leaves a file that is already there as it was. The first
    // line written must stay "nn", the text that switches the window off.
    if (Check1->isChecked()) {
        RefuseUnwritable(platform::ReplaceDataFile(InformationSwitchPath(), "nn\n"));
    }
    accept();
}

}  // namespace core
