// NOTES, the notebook: a frameless window holding the book-style tab control vaTabPro1 (five
// tabs of pages 0 to 10, opening on the cover) with the left-hand page RichTextBox1 and the
// right-hand page RichTextBox2. Every change of a page is stored at once in "nn"; the pages
// a spread does not store are read-only. Captions and colours of the tabs and the cover come
// from "parnot" (ApplyNotebookParameters). A drag on the tab control moves the window.
#pragma once

#include <QWidget>

#include <memory>

#include "core/store/open_archives.h"
#include "organiser/agenda_notes.h"
#include "organiser/notebook_spread.h"
#include "organiser/windows/notes_frame.h"

namespace accounts {
class NotesBox;
}

namespace organiser {

class TabBook;

class NOTES : public QWidget {
    Q_OBJECT
public:
    explicit NOTES(QWidget* parent = nullptr);
    ~NOTES() override;

    TabBook* vaTabPro1;
    accounts::NotesBox* RichTextBox1;  // left-hand page
    accounts::NotesBox* RichTextBox2;  // right-hand page

    void ApplyNotebookParameters();
    void ShowNotebookSpread(int tab, int page);
    void StoreNotebookPage(NotebookBox box);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void formLoad();
    accounts::NotesBox* Box(NotebookBox box) const;
    void Close();

    WindowDrag drag_;
    SaveFailureReport storeFailures_;
    bool storing_ = true;
    bool closed_ = false;
    std::unique_ptr<core::store::OpenArchives> pages_;  // "nn", while the window is open
};

// The notes boxes' font: the caption colour codes of the parameters (1 white, 2 black).
QColor CaptionColourOfCode(int code, const QColor& unchanged);

}  // namespace organiser
