// REGSCA "Registrazione scadenzario": one customer or supplier deadline typed by hand (party,
// document number and date, amount, due date, kind "rd" or "rb"), saved by RegisterDeadline;
// after each save the window empties itself for the next one. REGSCA2 is the same window
// preset with the deadline that the payment registration proposes for the unpaid difference
// of a payment (new_deadline_proposal.h), shown modally in the registry's dialog frame; it
// closes after its save.
#pragma once

#include <QWidget>

#include "core/windows/entry_controls_fwd.h"

namespace deadlines {

struct NewDeadlineProposal;

// The controls and handlers that REGSCA and REGSCA2 share.
class DeadlineEntryForm : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Entry, Preset };
    DeadlineEntryForm(Mode mode, QWidget* parent);

    QLabel* Label1;        // "Cliente:" / "Fornitore:"
    QLineEdit* text1;      // the party (lookup field)
    QLabel* Label2;
    QLineEdit* Text2F;     // a supplier's document number (shown for suppliers)
    platform::NumberEdit* Text2;     // a customer's document number (shown for customers)
    QLabel* Label3;
    core::DateField* text3;          // document date
    QLabel* Label4;
    platform::NumberEdit* text4;     // amount
    QLabel* Label5;
    core::DateField* Text5;          // due date
    QPushButton* command1; // "&Registra"
    QPushButton* Command2; // "&Annulla"
    QRadioButton* Option1; // "Clienti"
    QRadioButton* Option2; // "Fornitori"
    QRadioButton* Option3; // "Rimesse dirette"
    QRadioButton* Option4; // "Ricevute bancarie"

    void Option1Click();
    void Option2Click();
    void text1LostFocus();
    void RegisterDeadline();
    // Fills the fields from the proposal (REGSCA2's load).
    void PresetFromProposal(const NewDeadlineProposal& proposal);

signals:
    // A deadline was saved (REGSCA2 closes then).
    void saved();
    // Command2: the window closes.
    void cancelled();

protected:
    // The due date's key filter: digits and Backspace only.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The party of text1 of the chosen kind, its id into *code; false (a beep, the focus back)
    // otherwise.
    bool checkParty(QString* code);
    void clearFields();

    Mode mode_;
    core::FieldFocus* focus_;
};

class REGSCA : public DeadlineEntryForm {
    Q_OBJECT
public:
    explicit REGSCA(QWidget* parent = nullptr);
};

class REGSCA2 : public DeadlineEntryForm {
    Q_OBJECT
public:
    explicit REGSCA2(const NewDeadlineProposal& proposal, QWidget* parent = nullptr);
};

}  // namespace deadlines
