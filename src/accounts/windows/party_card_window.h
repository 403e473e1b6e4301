// VISCLI "Scheda cliente" and visforn "Scheda fornitore": the card of one party, named in the
// lookup field text1, with its registry data, its notes and its deadlines (all, unpaid with
// their total, or paid) from "sd" or "sf". They only read.
#pragma once

#include <QWidget>

#include "accounts/party_kind.h"
#include "core/records/company_year_records.h"
#include "core/store/finds.h"
#include "platform/currency.h"
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QTabWidget;

namespace accounts {

class NotesBox;

enum class DeadlineFilter { All, Unpaid, Paid };

class PartyCard : public QWidget {
    Q_OBJECT
public:
    PartyKind kind() const { return kind_; }

    QLabel* Label10;   // "Cliente" / "Fornitore"
    QLineEdit* text1;  // lookup
    QTabWidget* TabPro1;
    QLabel* Label1;    // description
    QLabel* Label2;    // description2
    QLabel* Label5;    // address
    QLabel* Label8;    // town
    QLabel* Label9;    // province
    QLabel* Label7;    // postCode
    QLabel* Label13;   // vatNumber
    QLabel* Label17;   // taxCode
    QLabel* Label25;   // phone
    QLabel* Label27;   // fax
    QLabel* Label50;   // mobile
    QLabel* Label29;   // paymentTerm
    QRadioButton* Option1;  // "Tutte"
    QRadioButton* Option2;  // "Non pagate"
    QRadioButton* Option3;  // "Pagate"
    QLabel* label14;   // list heading
    QListWidget* List2;
    QLabel* Label18;   // "Totale:"
    QLabel* Label83;   // the total
    QLabel* Label201 = nullptr;  // birthDate (suppliers)
    QLabel* Label202 = nullptr;  // birthTown
    QLabel* Label203 = nullptr;  // birthProvince
    NotesBox* RichTextBox1;

    void LoadPartyCard();
    void ListPartyDeadlines(DeadlineFilter filter);
    void text1LostFocus();

protected:
    PartyCard(PartyKind kind, QWidget* parent);
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildRegistryTab();
    QWidget* buildDeadlinesTab();
    QWidget* buildBirthTab();
    // The party named by text1; not found (with a beep and the focus back) when there is no
    // party of the card's kind under that description; failed() when the chart could not be
    // read (told, the focus where it goes).
    core::store::Found<core::ChartEntryRecord> readParty();

    PartyKind kind_;
};

class VISCLI : public PartyCard {
    Q_OBJECT
public:
    explicit VISCLI(QWidget* parent = nullptr) : PartyCard(PartyKind::Customer, parent) {}
};

class visforn : public PartyCard {
    Q_OBJECT
public:
    explicit visforn(QWidget* parent = nullptr) : PartyCard(PartyKind::Supplier, parent) {}
};

// One line of the deadline list: document number (the customer card shows the number with
// which it begins, 6 characters; the supplier card the number as stored, 16), document date,
// amount (right-aligned after a blank, in a column that holds the widest a deadline stores),
// due date, payment date (blank while unpaid) and kind: DeadlineLineLength(kind) characters.
int DeadlineLineLength(PartyKind kind);
QString DeadlineLine(PartyKind kind, const QString& documentNumber, const QString& documentDate,
                     platform::Currency amount, const QString& dueDate, const QString& paymentDate,
                     const QString& deadlineKind);

}  // namespace accounts
