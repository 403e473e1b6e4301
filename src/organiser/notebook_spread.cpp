/*
 * Maps the tab and page at which the notebook stands to the stored pages behind its two boxes.
 * FillOrder asks PageOfBox which boxes have an id, so the spread rules are written once.
 */
#include "organiser/notebook_spread.h"

#include "organiser/notes_pages.h"

namespace organiser {

namespace {
constexpr int kLastPage = 10;
}

BoxPage PageOfBox(NotebookBox box, int tab, int page) {
    const bool left = box == NotebookBox::Left;
    if (page == 0) {
        // Page 0 shows the previous tab's last page on the left, for reading only.
        if (left && tab > 0) return {NotebookPageId(tab - 1, kLastPage), false};
        return {};
    }
    if (page == 1) return left ? BoxPage{} : BoxPage{NotebookPageId(tab, 1), true};
    if (page == kLastPage) return left ? BoxPage{NotebookPageId(tab, kLastPage), true} : BoxPage{};
    // Either page of a spread gives the same pair: for 6 and for 7, even is 6, so the left box
    // takes 6 and the right box 7.
    const int even = page % 2 == 0 ? page : page - 1;
    return {NotebookPageId(tab, left ? even : even + 1), true};
}

std::vector<NotebookBox> FillOrder(int tab, int page) {
    const bool leftFilled = !PageOfBox(NotebookBox::Left, tab, page).id.isEmpty();
    const bool rightFilled = !PageOfBox(NotebookBox::Right, tab, page).id.isEmpty();
    if (leftFilled && rightFilled) {
        if (page % 2 == 0) return {NotebookBox::Left, NotebookBox::Right};
        return {NotebookBox::Right, NotebookBox::Left};
    }
    if (leftFilled) return {NotebookBox::Left};
    if (rightFilled) return {NotebookBox::Right};
    return {};
}

}  // namespace organiser
