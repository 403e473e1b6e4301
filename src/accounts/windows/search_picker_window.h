// The search pickers: modal windows that list descriptions of the chart (or of the fixed
// assets) from the text of a lookup field on, for the user to choose one.
//
//   ricerca1  every chart entry          ricerca5  accounts
//   ricerca2  customers                  ricerca9  masters and accounts
//   ricerca3  suppliers                  ricercab  fixed assets ("ba")
//
// A picker is built with the key to list from (the text of the field when F5 was pressed) and
// answers the description chosen (empty after Esc or any other close). A list that could not be
// read whole (another workstation's save holding the archive past the bound, a disk error) is
// told as the status check tells it, and no picker is shown: no shorter list to choose from.
//
//   field->setText(ShowPicker(PickerKind::ricerca2, typed, field));
#pragma once

#include <QDialog>
#include <QString>
#include <optional>

#include "accounts/picker_kind.h"

class QListWidget;

namespace accounts {

// The window name of a picker ("ricerca2").
QString PickerName(PickerKind kind);

class SearchPicker : public QDialog {
    Q_OBJECT
public:
    // Lists the entries of its kind from `key` on.
    SearchPicker(PickerKind kind, const QString& key, QWidget* parent = nullptr);

    QListWidget* List1;

    PickerKind kind() const { return kind_; }
    const QString& key() const { return key_; }
    // The description chosen; empty until Enter or a double click chooses one.
    const QString& choice() const { return choice_; }
    // The status of the list's read that failed (kOk when it was read whole), with the archive
    // and position it is told at.
    int readStatus() const { return readStatus_; }
    int readArchive() const;
    int readPosition() const;

    // Enter and double-click: the selected description is the choice, then close.
    void List1DblClick();
    // Esc: no choice, then close.
    void List1Escape();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void formLoad();
    void fillChart();
    void fillAssets();
    void addItem(const QString& description);

    PickerKind kind_;
    QString key_;
    QString choice_;
    int readStatus_ = 0;
};

// Builds the picker listing from `key`, shows it through the modal seam and answers the
// choice. The picker belongs to the caller's window, so closing it hands the focus back there.
// A list that could not be read is told and shows no picker: nullopt.
std::optional<QString> PickFrom(PickerKind kind, const QString& key, QWidget* caller = nullptr);
// The same answering `key` itself when the list could not be read.
QString ShowPicker(PickerKind kind, const QString& key, QWidget* caller = nullptr);

}  // namespace accounts
