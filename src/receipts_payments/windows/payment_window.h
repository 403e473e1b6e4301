// REGPF "Registrazione pagamenti": the collection of customer deadlines or the payment of
// supplier deadlines. The user names a party, ticks open deadlines in its list, fills in the
// date, the amount paid, a description and cash or a bank account; "&Registra" saves them with
// RegisterPayment and, for an unpaid difference, offers a new deadline through REGSCA2.
#pragma once

#include <QString>
#include <QWidget>

#include "core/windows/entry_controls_fwd.h"
#include "deadlines/deadline_access.h"
#include "platform/currency.h"

namespace receipts_payments {

// The list line of an open deadline (document number, date, amount, due date, id). The amount
// column is the deadline lists' (deadlines::ListAmountWidth): it holds the widest figure of a
// deadline's domain after a blank, so that the columns stay aligned.
QString PaymentDeadlineLine(deadlines::DeadlineSide side, const deadlines::Deadline& deadline);
// The heading over those lines, each caption over its column.
QString PaymentListHeading();
// What a payment says of an unpaid difference that no deadline can hold (beyond a deadline's
// domain, core/value_domains.h): the payment stands, the difference is not offered.
QString ResidualBeyondDeadlineText(platform::Currency residual);
// The refusal of ticked deadlines whose sum (`ticked`) a payment cannot hold (beyond a total's
// domain): "Importo non valido." and the limit on the sum's side.
QString TickedBeyondPaymentText(platform::Currency ticked);

class REGPF : public QWidget {
    Q_OBJECT
public:
    explicit REGPF(QWidget* parent = nullptr);

    QRadioButton* Option1;  // "Clienti"
    QRadioButton* Option3;  // "Fornitori"
    QLabel* Label9;         // "Cliente" / "Fornitore"
    QLineEdit* text1;
    QLabel* Label2;         // the list heading
    QListWidget* List1;
    QLabel* Label4;         // "Totale"
    QLabel* Label5;         // the total of the list
    QLabel* Label6;         // "Totale importi selezionati:"
    platform::NumberEdit* text70;  // computed: the ticked total, read-only
    QLabel* Label8;         // "Importo pagato:"
    platform::NumberEdit* text4;   // a total's domain, as the payment's movement
    QLabel* Label3;         // "Data pagamento:"
    core::DateField* text2;
    QLabel* Label11;        // "Descrizione"
    QLineEdit* text5;
    QRadioButton* Option5;  // "Contanti"
    QRadioButton* Option6;  // "Conto corrente"
    QLabel* Label12;        // "Conto corrente"
    QComboBox* combo4;
    QPushButton* command1;  // "&Registra"
    QPushButton* Command2;  // "&Annulla"

    void ClearPaymentSelection();
    void ListPaymentDeadlines();
    void text1LostFocus();
    void List1ItemChanged(QListWidgetItem* item);
    void List1Click();
    void command1Click();
    void ProposeResidualDeadline(platform::Currency residual);

private:
    deadlines::DeadlineSide side() const;
    QStringList tickedIds() const;

    core::FieldFocus* focus_;
    platform::Currency ticked_;  // the total of the ticked deadlines, shown in text70
    QStringList totalledTicks_;  // the ticked deadlines' ids when the totals were last put
};

}  // namespace receipts_payments
