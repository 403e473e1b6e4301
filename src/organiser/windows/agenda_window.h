// AGENDA, "Agenda": one note per day, kept in "gg". The calendar (with the scroll bar under it
// that steps 30 days) chooses the day; the editor always shows that day's note and stores it
// at every change, when it loses the focus, after each formatting button and at closing. A
// note that could not be read is told and shown as none, in an editor that takes nothing.
// The search walks the notes forward or backward from the day shown; "Stampa" prints the day
// straight to the printer.
#pragma once

#include <QWidget>

#include <memory>

#include "core/store/open_archives.h"
#include "organiser/agenda_notes.h"

class QCalendarWidget;
class QLineEdit;
class QScrollBar;
class QToolButton;

namespace accounts {
class NotesBox;
}

namespace organiser {

class AGENDA : public QWidget {
    Q_OBJECT
public:
    explicit AGENDA(QWidget* parent = nullptr);
    ~AGENDA() override;

    QCalendarWidget* CSCalendar1;
    QScrollBar* HPScroll;
    accounts::NotesBox* RichTextBox1;
    QToolButton* XPButton203;  // "Font e colore"
    QToolButton* XPButton201;  // "Allinea a sinistra"
    QToolButton* XPButton202;  // "Centra"
    QToolButton* XPButton204;  // "Allinea a destra"
    QToolButton* XPButton206;  // "Stampa"
    QToolButton* XPButton207;  // "Data odierna"
    QLineEdit* text1;          // "Testo da ricercare"
    QToolButton* XPButton2013; // "Ricerca indietro"
    QToolButton* XPButton2012; // "Ricerca avanti"

    int currentDay() const { return currentDay_; }

    void CSCalendar1DateChange();
    void HPScrollChange(int value);
    void XPButton207Click();  // today
    void registragg();
    void XPButton2012Click() { Search(SearchDirection::Forward); }
    void XPButton2013Click() { Search(SearchDirection::Backward); }
    void XPButton206Click();  // print

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void formLoad();
    void LoadDay();
    void Search(SearchDirection direction);
    void ShowDay(int day);
    void SetScroll(int day);

    int currentDay_ = 0;
    bool closed_ = false;
    std::unique_ptr<core::store::OpenArchives> agenda_;  // "gg", while the window is open
    bool loadingEmpty_ = false;
    // The day's note could not be read (told): the editor is read-only and stores nothing, so
    // that nothing typed takes the place of a note that was not read.
    bool unread_ = false;
    SaveFailureReport saveFailures_;
};

}  // namespace organiser
