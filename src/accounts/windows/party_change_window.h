// VARCLI "Variazione scheda cliente" and varforn "Variazione scheda fornitore": load a party
// by its description (lookup field text17), edit its card and rewrite it under its id.
#pragma once

#include "accounts/windows/party_form_window.h"

class QLabel;

namespace accounts {

class PartyChange : public PartyFormWindow {
    Q_OBJECT
public:
    QLabel* Label17;
    QLineEdit* text17;  // lookup: the party to change

    void LoadPartyForChange();
    void SavePartyChange();
    void command1Click();
    void Command2Click();

    // The party loaded; empty when none is (after opening, a refused lookup or a save).
    QString currentPartyId() const { return currentPartyId_; }

protected:
    // `party`: the description the lookup field starts with (none from the menu).
    PartyChange(PartyKind kind, const QString& party, QWidget* parent);
    void closeEvent(QCloseEvent* event) override;

private:
    void forgetParty();

    QString currentPartyId_;
};

class VARCLI : public PartyChange {
    Q_OBJECT
public:
    explicit VARCLI(const QString& party = {}, QWidget* parent = nullptr)
        : PartyChange(PartyKind::Customer, party, parent) {}
};

class varforn : public PartyChange {
    Q_OBJECT
public:
    explicit varforn(const QString& party = {}, QWidget* parent = nullptr)
        : PartyChange(PartyKind::Supplier, party, parent) {}
};

}  // namespace accounts
