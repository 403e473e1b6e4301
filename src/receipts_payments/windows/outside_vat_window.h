// mcyy "Registrazione importi non soggetti a registrazione iva": one amount outside VAT
// registration into the purchase, sales or receipts register, saved by
// RegisterOutsideVatAmount; the fields empty after each save. mcyy2 "Revisione importi non
// soggetti a registrazione iva" is the same window built with the registration and register
// the registration browser hands it (OutsideVatToRevise), shown modally in the registry's
// dialog frame: "&Registra" registers it again (in the register chosen then), "&Elimina"
// cancels it, and any other close leaves it as it was.
#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "core/windows/entry_controls_fwd.h"
#include "receipts_payments/outside_vat_operations.h"

namespace receipts_payments {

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

    // mcyy2: fills the fields from the registration `number` of `vatRegister`. A registration
    // that could not be read is told, fills nothing, and closes the window as it is shown.
    void LoadRegistration(VatRegister vatRegister, const QString& number);
    const std::optional<ReplacedRegistration>& loaded() const { return loaded_; }

signals:
    // mcyy2: saved again, or found gone; the window closes.
    void finished();

protected:
    void showEvent(QShowEvent* event) override;

private:
    VatRegister chosenRegister() const;

    Mode mode_;
    core::FieldFocus* focus_;
    std::optional<ReplacedRegistration> loaded_;
    bool unreadAtLoad_ = false;  // the registration revised could not be read (told)
};

class mcyy : public OutsideVatForm {
    Q_OBJECT
public:
    explicit mcyy(QWidget* parent = nullptr);
};

// What the registration browser hands to mcyy2: the registration and the register it stands in.
struct OutsideVatToRevise {
    VatRegister vatRegister = VatRegister::Purchases;
    QString number;
};

class mcyy2 : public OutsideVatForm {
    Q_OBJECT
public:
    explicit mcyy2(const OutsideVatToRevise& revised, QWidget* parent = nullptr);

    void command2Click();
};

}  // namespace receipts_payments
