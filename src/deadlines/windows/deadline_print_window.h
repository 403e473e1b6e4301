// STSCAD "Stampa scadenzario": the choice of a deadline print and its due-date range. With
// "Generale" the deadline list of customers or suppliers (all, open or paid deadlines); with
// "Singolo cliente" / "Singolo fornitore" the statement of the party named in text10
// (deadline_reports.h). The window stays as it is after a print.
#pragma once

#include <QWidget>

#include "core/windows/entry_controls_fwd.h"
#include "deadlines/deadline_reports.h"

namespace core {
class PrintChoice;
}  // namespace core

namespace deadlines {

// The reports started and ended as every print is (core/windows/report_printer.h): the
// preview or the printer, as the range asks. No party, no statement: nothing is printed.
void PrintDeadlineList(DeadlineSide side, PaymentFilter filter, const ReportRange& range);
void PrintPartyDeadlineStatement(DeadlineSide side, const QString& party, const ReportRange& range);

class STSCAD : public QWidget {
    Q_OBJECT
public:
    explicit STSCAD(QWidget* parent = nullptr);

    QLabel* Label2;
    core::DateField* text2;          // to due date
    QLabel* Label1;
    core::DateField* text1;          // from due date
    QRadioButton* Option1;  // "Clienti"
    QRadioButton* Option3;  // "Fornitori"
    QRadioButton* Option6;  // "Generale"
    QRadioButton* Option7;  // "Singolo cliente" / "Singolo fornitore"
    QRadioButton* Option2;  // "Tutte"
    QRadioButton* Option4;  // "Non pagate"
    QRadioButton* Option5;  // "Pagate"
    QLineEdit* text10;      // the party of a statement
    QCheckBox* Check1;      // "Anteprima di stampa"
    QPushButton* command1;  // "OK"
    QPushButton* Command2;  // "&Annulla"

    void command1Click();
    void Option1Click();
    void Option3Click();
    void Option6Click();
    void Option7Click();

    // The six lists and the two statements, as the options choose them; each reads the
    // window's dates, preview box and party.
    void PrintDeadlineList();
    void PrintPartyDeadlineStatement();

private:
    ReportRange range() const;
    DeadlineSide side() const;
    void PrintChosen();

    core::FieldFocus* focus_;
    core::PrintChoice* choice_;
};

}  // namespace deadlines
