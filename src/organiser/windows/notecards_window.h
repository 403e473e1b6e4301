// NOTES2, the notecards: a frameless window holding the tab control vaTabPro1 with eight
// cards and the box RichTextBox1 of the card in front. Every change of the box is stored at
// once in "nn". The card in front at the last closing (gLastNotecard, kept while the program
// runs) comes to the front at the next opening. Captions and colours come from "parnot"
// (ApplyNotecardParameters). A drag on the tab control moves the window.
#pragma once

#include <QWidget>
#include <cstdint>

#include <memory>

#include "core/store/open_archives.h"
#include "organiser/agenda_notes.h"
#include "organiser/windows/notes_frame.h"

namespace accounts {
class NotesBox;
}

namespace organiser {

class TabBook;

// The card in front when the notecards were last closed (0 when the program starts).
extern std::int16_t gLastNotecard;

class NOTES2 : public QWidget {
    Q_OBJECT
public:
    explicit NOTES2(QWidget* parent = nullptr);
    ~NOTES2() override;

    TabBook* vaTabPro1;
    accounts::NotesBox* RichTextBox1;

    void ApplyNotecardParameters();
    void ShowNotecard(int card);
    void StoreNotecard();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void formLoad();
    void Close();

    WindowDrag drag_;
    SaveFailureReport storeFailures_;
    bool storing_ = true;
    bool closed_ = false;
    std::unique_ptr<core::store::OpenArchives> pages_;  // "nn", while the window is open
    bool placed_ = false;
};

}  // namespace organiser
