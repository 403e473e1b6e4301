// The VAT register print windows: STRIV "Stampa registro iva vendite", STRIA "Stampa registro
// iva acquisti" and STRIC "Stampa registro iva corrispettivi". One window with a table of
// differences (RegisterWindowKind): the register it prints, its progressive (none for the
// receipts), the box "Stampa numero fattura/anno" (sales only) and whether the year/number
// box follows the sheet numbering from the start (sales) or only from its first click.
//
// "OK" reads the options, refuses sheet numbering from 0, builds the print model with the
// hourglass, then prints it (register_print.h); the window stays open with its fields, but
// for the progressive, which it reads again once a definitive print has stored it. A
// progressive that could not be read is read again by a definitive print's "OK", which then
// only shows it, so that no numbering goes on from a number that was not read.
#pragma once

#include <QWidget>
#include <array>

#include "vat_registers/windows/register_print.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
namespace core {
class PrintChoice;
}  // namespace core
namespace platform {
class NumberEdit;
}

namespace vat_registers {

struct RegisterWindowKind {
    const char* name;                      // "STRIV"
    const char* caption;                   // "Stampa registro iva vendite"
    const ProgressiveRecord* progressive;  // nullptr: no progressive, no definitive print
    bool invoiceNumberWithYear;            // the box Check9
    RegisterPrintModel (*build)(const RegisterPrintOptions& options);
};

class RegisterPrintWindow : public QWidget {
    Q_OBJECT
public:
    RegisterPrintWindow(const RegisterWindowKind& kind, QWidget* parent);

    std::array<QRadioButton*, 13> mese{};  // 1 to 12
    QCheckBox* Check1 = nullptr;  // STRIV, STRIA "Stampa definitiva"; STRIC the heading box
    QCheckBox* Check2 = nullptr;  // "Anteprima di stampa"
    QCheckBox* Check3 = nullptr;  // "Intestazione azienda " (STRIV, STRIA)
    QCheckBox* Check4 = nullptr;  // "Numerazione fogli dal n.:"
    platform::NumberEdit* text10 = nullptr;  // first sheet number
    QCheckBox* Check5 = nullptr;             // "Stampa: " year "/numero"
    QCheckBox* Check9 = nullptr;             // "Stampa numero fattura/anno" (STRIV)
    QLabel* Label40 = nullptr;               // "Salto righe iniziali:"
    platform::NumberEdit* text40 = nullptr;  // empty lines at the top of each page
    QLabel* Label3 = nullptr;                // "Numero progressivo:" (STRIV, STRIA)
    platform::NumberEdit* text2 = nullptr;   // first document number
    QLabel* Label1 = nullptr;                // "Ultimo mese stampato:" (STRIV, STRIA)
    QLabel* Label2 = nullptr;                // the month of the last definitive print
    QPushButton* command1 = nullptr;         // "OK"
    QPushButton* Command2 = nullptr;         // "&Annulla"

    // The company heading box: Check3, or Check1 in STRIC.
    QCheckBox* headingBox() const;
    // The options as the fields stand.
    RegisterPrintOptions Options() const;

    // The heading box's click: ticked it enables Check4; unticked it unticks and disables it.
    void headingBoxClick();
    // Ticked: text10 and Check5 enabled; unticked: text10 greyed and Check5 unticked and
    // disabled.
    void Check4Click();
    void command1Click();
    void Command2Click();

    // What the last "OK" did with the definitive store.
    DefinitiveStore lastStore() const { return lastStore_; }

private:
    void formLoad();
    // The stored progressive: the last month printed and the next document number. One that
    // could not be read is told and shows nothing.
    void ShowProgressive();
    void PrintChosen();

    const RegisterWindowKind& kind_;
    core::PrintChoice* choice_;
    DefinitiveStore lastStore_ = DefinitiveStore::NotAsked;
    // Whether the progressive shown was read: a definitive print goes on from it only then.
    bool progressiveRead_ = false;
};

class STRIV : public RegisterPrintWindow {
    Q_OBJECT
public:
    explicit STRIV(QWidget* parent = nullptr);
};

class STRIA : public RegisterPrintWindow {
    Q_OBJECT
public:
    explicit STRIA(QWidget* parent = nullptr);
};

class STRIC : public RegisterPrintWindow {
    Q_OBJECT
public:
    explicit STRIC(QWidget* parent = nullptr);
};

}  // namespace vat_registers
