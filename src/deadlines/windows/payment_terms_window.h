// REGPAG "Registrazione condizioni pagamento": the payment terms of "cpag", listed by
// description; a click shows one, "&Inserisci" adds the term the window describes under the
// lowest free id, "&Elimina" deletes the selected one (never "Rimessa diretta a vista").
// A term is never changed: it is deleted and inserted again.
#pragma once

#include <QWidget>

#include "core/records/deadline_records.h"
#include "core/windows/entry_controls_fwd.h"

namespace deadlines {

class REGPAG : public QWidget {
    Q_OBJECT
public:
    explicit REGPAG(QWidget* parent = nullptr);

    QListWidget* List1;
    QLabel* Label1;
    QLineEdit* text1;   // description
    QRadioButton* tipord;
    QRadioButton* tiporb;
    QRadioButton* rate0;  // "a vista"
    QRadioButton* rate1;
    QRadioButton* rate2;
    QRadioButton* rate3;
    QRadioButton* rate4;
    QRadioButton* salto30;
    QRadioButton* salto60;
    QRadioButton* salto90;
    QRadioButton* salto120;
    QRadioButton* salto150;
    QRadioButton* giornodf;
    QRadioButton* giorno10;
    QRadioButton* giorno15;
    QRadioButton* giorno20;
    QRadioButton* giornofm;
    QCheckBox* Check3;  // description only
    QLabel* Label2;
    QCheckBox* Check1;  // "Agosto a fine mese"
    QCheckBox* Check2;  // "Salta mese Agosto"
    QCheckBox* Check4;  // "Agosto e Dicembre al 15 successivo"
    QPushButton* command1;  // "&Inserisci"
    QPushButton* Command2;  // "&Elimina"
    QPushButton* Command3;  // "&Annulla"

    void FillTermList();
    void List1Click();
    void command1Click();
    void Command2Click();
    void Check1Click();
    void Check2Click();
    void Check4Click();
    void Check3Click();
    void rate0Click();
    void rateNClick();

    // The term as the window describes it (what "&Inserisci" stores).
    core::PaymentTermRecord DescribedTerm() const;

private:
    void formLoad();
    void showTerm(const core::PaymentTermRecord& term);
    void setRulesEnabled(bool enabled);
    void applyInstalmentRule();
    void keepOneAugustBox(QCheckBox* ticked);

    QRadioButton* rate_[5];
    QRadioButton* interval_[5];
    QRadioButton* day_[5];
};

}  // namespace deadlines
