// mcco "Registrazione corrispettivo": one day's receipts in up to nine rows of account, taxable
// amount, VAT code and VAT, saved by RegisterReceipts; the rows empty after each save for the
// next day. mcco2 "Revisione corrispettivo" is the same window built with the registration the
// registration browser hands it, shown modally in the registry's dialog frame: "&Registra"
// registers it again under a new number, "&Elimina" cancels it, and any other close leaves it
// as it was.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <optional>

#include "core/windows/entry_controls_fwd.h"
#include "documents/registration_to_revise.h"
#include "receipts_payments/receipts_operations.h"

namespace receipts_payments {

// The controls and handlers that mcco and mcco2 share.
class ReceiptsForm : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Registration, Revision };
    ReceiptsForm(Mode mode, QWidget* parent);

    QLabel* Label1;  // "Data reg.:"
    core::DateField* text1;
    QLabel* Label4;  // "Descrizione :"
    QLineEdit* text4;
    QLabel* Label7;   // "Conto"
    QLabel* Label8;   // "Imponibile"
    QLabel* Label9;   // "Codice iva"
    QLabel* Label10;  // "Importo iva"
    std::array<QLineEdit*, kReceiptsRows> controp{};
    std::array<platform::NumberEdit*, kReceiptsRows> imponibile{};
    std::array<QLineEdit*, kReceiptsRows> codiva{};
    std::array<platform::NumberEdit*, kReceiptsRows> importoiva{};
    QCheckBox* Check1;      // "Scorporo Iva "
    QPushButton* command1;  // "&Registra"
    QPushButton* command2;  // "&Annulla" / "&Elimina"

    void text1LostFocus();  // after the date field's own leave step
    void controLostFocus(int row);
    void imponibileLostFocus(int row);
    void codivaLostFocus(int row);
    void importoivaDoubleClick(int row);
    void command1Click();

    // mcco2: fills the fields from the registration `number`, which the saves then replace. A
    // registration that could not be read is told, fills nothing, and closes the window as it
    // is shown.
    void LoadRegistration(const QString& number);
    const QString& number() const { return number_; }

signals:
    // mcco2: the registration was saved again, cancelled, or found gone; the window closes.
    void finished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool checkRows();
    bool checkFieldsAgain(ReceiptsData& data);
    void clearRows();

    Mode mode_;
    QString number_;  // the registration revised
    bool unreadAtLoad_ = false;  // the registration revised could not be read (told)
    core::FieldFocus* focus_;
    // The gross amount last typed into each taxable field, split when the code is left with
    // Check1 ticked; none for a row loaded from a registration (its amounts are net).
    std::array<std::optional<double>, kReceiptsRows> gross_{};
    std::array<bool, kReceiptsRows> typed_{};  // the taxable field was typed into since left
};

class mcco : public ReceiptsForm {
    Q_OBJECT
public:
    explicit mcco(QWidget* parent = nullptr);
};

class mcco2 : public ReceiptsForm {
    Q_OBJECT
public:
    explicit mcco2(const documents::RegistrationToRevise& revised, QWidget* parent = nullptr);

    void command2Click();
};

}  // namespace receipts_payments
