// RCLIENTE "Registrazione cliente" and regforn "Registrazione fornitore": register a new
// party under a new id from the counter "conto", and copy it into the next year's chart
// when that year exists.
#pragma once

#include "accounts/party_operations.h"
#include "accounts/windows/party_form_window.h"
#include "core/store/finds.h"

namespace accounts {

class PartyRegistration : public PartyFormWindow {
    Q_OBJECT
public:
    void text1LostFocus();
    void command1Click();  // RegisterParty
    void Command2Click();

    // The duplicate test of the description (trimmed): `value` true when it is free;
    // "Già registrato" when it is taken; a chart that could not be read told, failed().
    core::store::Answer<bool> CheckPartyDescriptionUnique();
    void RegisterParty();

protected:
    PartyRegistration(PartyKind kind, QWidget* parent);

private:
    // A party registered in this year only, though the next year exists, is told so.
    void TellNextYearCopy(const PartyRegistrationResult& result);
};

class RCLIENTE : public PartyRegistration {
    Q_OBJECT
public:
    explicit RCLIENTE(QWidget* parent = nullptr) : PartyRegistration(PartyKind::Customer, parent) {}
};

class regforn : public PartyRegistration {
    Q_OBJECT
public:
    explicit regforn(QWidget* parent = nullptr) : PartyRegistration(PartyKind::Supplier, parent) {}
};

}  // namespace accounts
