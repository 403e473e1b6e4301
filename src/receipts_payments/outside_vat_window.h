// mcyy "Registrazione importi non soggetti a registrazione iva": one amount outside VAT
// registration into the purchase, sales or receipts register, saved by
// RegisterOutsideVatAmount; the fields empty after each save. mcyy2 "Revisione importi non
// soggetti a registrazione iva" is its revision twin, shown modally by the registration
// browser for the registration in gSearchKey and the register in gSharedKey: "&Registra"
// registers it again (in the register chosen then), "&Elimina" cancels it, and any other close
// leaves it as it was.
#pragma once

#include <QDialog>
#include <QString>
#include <QWidget>
#include <optional>

#include "receipts_payments/outside_vat_operations.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace platform {
class NumberEdit;
}  // namespace platform

namespace core {
class DateField;
class FieldFocus;
}  // namespace core

namespace receipts {

class OutsideVatForm : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Registration, Revision };
    OutsideVatForm(Mode mode, QWidget* parent);

    QRadioButton* Option1;  // "Acquisti"
    QRadioButton* Option2;  // "Vendite"
    QRadioButton* Option3;  // "Corrispettivi"
    QLabel* Label1;         // "Data reg.:"
    core::DateField* text1;
    QLabel* Label2;         // "Causale:"
    QLineEdit* text20;
    QLabel* Label5;         // "Importo:"
    platform::NumberEdit* Text6;
    QLabel* Label6;         // "Conto:"
    QLineEdit* Text5;
    QPushButton* command1;  // "&Registra"
    QPushButton* command2;  // "&Annulla" / "&Elimina"

    void Text5LostFocus();
    void command1Click();

    // mcyy2: fills the fields from the registration `number` of `vatRegister`.
    void LoadRegistration(VatRegister vatRegister, const QString& number);
    const std::optional<ReplacedRegistration>& loaded() const { return loaded_; }

signals:
    // mcyy2: saved again, or found gone; the window closes.
    void finished();

private:
    VatRegister chosenRegister() const;

    Mode mode_;
    core::FieldFocus* focus_;
    std::optional<ReplacedRegistration> loaded_;
};

class mcyy : public OutsideVatForm {
    Q_OBJECT
public:
    explicit mcyy(QWidget* parent = nullptr);
};

class mcyy2 : public QDialog {
    Q_OBJECT
public:
    explicit mcyy2(QWidget* parent = nullptr);
    OutsideVatForm* form;

    void command2Click();
};

// The register named by gSharedKey ("1", "2", "3"; purchases for any other value).
VatRegister RegisterOfSharedKey(const QString& key);

}  // namespace receipts
