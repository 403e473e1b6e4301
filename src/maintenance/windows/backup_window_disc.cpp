// The CD part of BACK1: the writer devices and speeds, the switch between drive and CD mode,
// and the disc write that follows a successful zip.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "core/disc_writer_messages.h"
#include "core/runtime.h"
#include "core/windows/message_window.h"
#include "maintenance/cd_speeds.h"
#include "maintenance/windows/backup_window.h"
#include "platform/disc_writer.h"
#include "platform/optional_library.h"

namespace maintenance {
namespace {

const QColor kDisabledBackground(0xE0, 0xE0, 0xE0);

// The light grey of a disabled field or list, or the window colour of an enabled one.
void ShowEnabled(QWidget* control, bool enabled) {
    // Base is set in both cases because a palette given to a widget stays with it: enabling alone
    // would leave the field grey after its first disabling.
    control->setEnabled(enabled);
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, enabled ? QApplication::palette().color(QPalette::Base)
                                             : kDisabledBackground);
    control->setPalette(palette);
}

}  // namespace

// A new writer knows nothing of an earlier choice, so selectedDevice goes back to -1 before the
// list is filled again. With no device found it stays -1, the value fillSpeeds tests for.
void BACK1::fillDevices() {
    writer_ = platform::MakeDiscWriter(core::runtime::ProgramDir());
    cboDevices->clear();
    selectedDevice = -1;
    for (const platform::DiscDevice& device : writer_->Devices()) {
        // Items keep the order of Devices(), because cboDevicesClick passes the list index
        // straight to ChooseDevice.
        cboDevices->addItem(device.address + QStringLiteral(": ") + device.vendor +
                            QLatin1Char(' ') + device.product);
    }
    if (cboDevices->count() > 0) {
        cboDevices->setCurrentIndex(0);
        cboDevicesClick(0);
    }
}

void BACK1::cboDevicesClick(int index) {
    // The choice comes before fillSpeeds, which depends on it: a refused device leaves -1 and so
    // an empty speed list, while an accepted one has its maximum speed asked for.
    selectedDevice = writer_->ChooseDevice(index) ? index : -1;
    fillSpeeds();
}

void BACK1::fillSpeeds() {
    cboWriteSpeed->clear();
    if (selectedDevice == -1) return;
    cboWriteSpeed->addItems(WriteSpeedEntries(writer_->MaxWriteSpeed()));
    cboWriteSpeed->setCurrentIndex(0);
}

void BACK1::Check4Click() {
    if (Check4->isChecked() && !platform::DiscWriterAvailable()) {
        Check4->setChecked(false);
        core::ShowMessage(platform::MissingLibraryMessage(platform::OptionalLibrary::DiscWriter),
                          core::kStyleExclamation, QStringLiteral("Attenzione"));
    }
    // Read only now, since the box may just have been unticked: without the library the fields
    // below are set for drive mode and agree with the box.
    const bool toDisc = Check4->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{cboDevices, cboWriteSpeed, Label6,
                                                            Label7, Label8}) {
        control->setEnabled(toDisc);
    }
    ShowEnabled(text90, toDisc);
    Label4->setEnabled(!toDisc);
    Label5->setEnabled(!toDisc);
    ShowEnabled(Drive1, !toDisc);
    ShowEnabled(Dir1, !toDisc);
    // Disabling alone would keep the tick, so a CD backup would still show as multivolume. Going
    // back to drive mode enables the box but does not bring the tick back.
    if (toDisc) Check1->setChecked(false);
    Check1->setEnabled(!toDisc);
}

void BACK1::startDiscWrite() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    overrideCursor_ = true;
    setBusy(true);
    Label50->setText(QStringLiteral("Scrittura su disco"));
    // The zip is read under its path in "Temp" but named on the disc after text1: "dati" typed
    // there gives "dati.zip".
    const platform::DiscContent content{tempZipPath + QStringLiteral(".zip"),
                                        text1->text() + QStringLiteral(".zip"), text90->text()};
    if (!writer_->StartWrite(content)) {
        // No timer tick will follow a write that did not start, so the busy state is undone here,
        // before the message shows.
        endDiscWrite();
        core::ShowMessage(QStringLiteral("Disc Write could not be started."), core::kStyleCritical, QString());
        return;
    }
    writeTimer_->start();
    // The first look does not wait for the timer's interval, so a write that has already ended is
    // dealt with at once.
    pollDiscWrite();
}

void BACK1::pollDiscWrite() {
    if (!writer_) return;
    const platform::DiscWriteStatus status = writer_->Poll();
    switch (status.state) {
    case platform::DiscWriteState::Idle:
        writeTimer_->stop();
        return;
    case platform::DiscWriteState::Writing:
        // While writing, the bar gets half the reported progress in whole numbers (81 gives 40);
        // only Done takes it to the maximum.
        ProgressBar1->setValue(status.progress / 2);
        return;
    case platform::DiscWriteState::Done:
        ProgressBar1->setValue(ProgressBar1->maximum());
        // The timer has to stop before a message is shown: a tick arriving while the message is
        // open would poll again and could handle the same ending twice.
        endDiscWrite();
        // The backup is recorded only at this point, so a failed write leaves no record. An empty
        // answer means it was recorded; otherwise the text completes the sentence begun in the
        // message.
        if (const QString notRecorded = RecordBackup(pending_, pendingCode_); notRecorded.isEmpty())
            core::ShowMessage(QStringLiteral("Operazione di scrittura su CD completata"),
                              core::kStyleInformation, QString());
        else
            core::ShowMessage(QStringLiteral("Operazione di scrittura su CD completata, ma ") +
                                  notRecorded,
                              core::kStyleExclamation, QString());
        return;
    case platform::DiscWriteState::Failed:
        endDiscWrite();
        core::ShowMessage(core::DescribeDiscWriterFailure(writer_->ExtendedError(), status.failureKind,
                                              status.errorCode),
                    core::kStyleExclamation,
                    QStringLiteral("Operazione di scrittura non effettuata causa errore"));
        return;
    }
}

void BACK1::endDiscWrite() {
    writeTimer_->stop();
    // Qt keeps override cursors on a stack, so the flag makes one restore answer the one set in
    // startDiscWrite. A second call would find it false and leave other cursors alone.
    if (overrideCursor_) QApplication::restoreOverrideCursor();
    overrideCursor_ = false;
    setBusy(false);
    Label50->clear();
    ProgressBar1->setValue(0);
}

}  // namespace maintenance
