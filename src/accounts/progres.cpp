/*
 * Shows the number held in counter "prot1" and two month names taken from counters "regia1" and
 * "regiv1", and lets the user correct the number. The field starts grey and read-only; command1
 * unlocks it and disables itself. command2 closes the window and stores the number first only when
 * command1 is disabled, so that button's state is what records that a change was asked for.
 */
#include "accounts/progres.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <cfenv>
#include <cmath>

#include "core/archive_access.h"
#include "core/archives.h"
#include "core/dates.h"
#include "core/edit_popup.h"
#include "core/window_controls.h"

namespace {
const QString kProtocolCounter = QStringLiteral("prot1");
}

// With a comma present, dots are thousands marks and the comma is the decimal sign: "1.234,5" is
// read as 1234.5 and gives 1234. Without one, a dot is the decimal sign. Text that does not parse,
// empty text included, gives 0.
int WholeNumberOfField(const QString& text) {
    QString number = text.trimmed();
    if (number.contains(QLatin1Char(','))) {
        number.remove(QLatin1Char('.'));
        number.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok) return 0;
    // nearbyint follows the current rounding mode, so the mode is set first. Ties go to the even
    // neighbour: 2.5 gives 2, 3.5 gives 4.
    std::fesetround(FE_TONEAREST);
    return static_cast<int>(std::nearbyint(value));
}

PROGRES::PROGRES(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PROGRES"));
    setWindowTitle(QStringLiteral("Progressivi contabili"));
    setFixedSize(Px(8700), Px(2200));
    Label1 = MakeLabel(this, "Label1",
                       "  N.protoc.         Iva acquisti                Iva vendite       ", 120,
                       240, 8400);
    Label1->setFont(FieldFont());
    nprot = MakeTextField(this, ElementName("nprot", 1), 11, 240, 600, 1300);
    nprot->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("-?[0-9.,]*")), nprot));
    ria = MakeLabel(this, ElementName("ria", 1), QString(), 2400, 630, 2400);
    riv = MakeLabel(this, ElementName("riv", 1), QString(), 5760, 630, 2400);
    command1 = MakeButton(this, "command1", "&Variazione", 2400, 1300);
    command2 = MakeButton(this, "command2", "OK", 4800, 1300);
    setTabOrder(command2, command1);
    InstallEditPopup(nprot);
    connect(command1, &QPushButton::clicked, this, &PROGRES::command1Click);
    connect(command2, &QPushButton::clicked, this, &PROGRES::command2Click);
    formLoad();
}

QString PROGRES::readMonthName(const char* counter, int position) {
    ReadRecord(gCounterFile, 0, kReadFind, QString::fromLatin1(counter), gCounterReadBuffer);
    CheckIsamStatus(kOpRead, kArchiveCounters, position);
    const int month = gCounterReadBuffer.counterText.trimmed().toInt();
    // Text that is not a number counts as 0, and an index outside gMonthNames gives an empty
    // label.
    return month >= 0 && month < static_cast<int>(gMonthNames.size()) ? gMonthNames[month] : QString();
}

void PROGRES::formLoad() {
    TakeBackground(*this);
    nprot->setReadOnly(true);
    QPalette grey = nprot->palette();
    grey.setColor(QPalette::Base, QColor(224, 224, 224));
    nprot->setPalette(grey);

    ReadRecord(gCounterFile, 0, kReadFind, kProtocolCounter, gCounterReadBuffer);
    CheckIsamStatus(kOpRead, kArchiveCounters, 1377);
    // Taken before the month names are read, because readMonthName refills the same buffer.
    nprot->setText(QString::number(gCounterReadBuffer.counterValue));
    ria->setText(readMonthName("regia1", 1386));
    riv->setText(readMonthName("regiv1", 1395));
    command2->setFocus();
}

void PROGRES::command1Click() {
    nprot->setReadOnly(false);
    nprot->setPalette(QPalette());
    command1->setEnabled(false);
    command2->setFocus();
}

void PROGRES::command2Click() {
    if (!command1->isEnabled()) {
        // Read again because formLoad left the "regiv1" record in the buffer; the counterText
        // written back below must be that of "prot1".
        ReadRecord(gCounterFile, 0, kReadFind, kProtocolCounter, gCounterReadBuffer);
        CheckIsamStatus(kOpRead, kArchiveCounters, 1335);
        gCounterWriteBuffer.counterValue = WholeNumberOfField(nprot->text());
        gCounterWriteBuffer.counterText = gCounterReadBuffer.counterText;
        WriteRecord(gCounterFile, kProtocolCounter, gCounterWriteBuffer, kWriteStore);
        CheckIsamStatus(kOpWrite, kArchiveCounters, 1336);
    }
    close();
}
