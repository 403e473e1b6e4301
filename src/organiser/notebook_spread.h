// Which pages the notebook's two boxes show and store for the tab and page the book shows.
// The spreads of a tab are (-, 1), (2, 3), (4, 5), (6, 7), (8, 9) and (10, -); at page 0 the
// left box shows the previous tab's page 10 for reading only, and the cover (first tab,
// page 0) shows nothing.
#pragma once

#include <QString>
#include <vector>

namespace organiser {

enum class NotebookBox { Left, Right };

// The page a box shows at (tab, page): its id, or "" when the box shows no stored page.
// `stored` tells whether a change of the box is stored under that id (false: read-only).
struct BoxPage {
    QString id;
    bool stored = false;
};
BoxPage PageOfBox(NotebookBox box, int tab, int page);

// The boxes filled at (tab, page), in the order they are read: the left one first for an
// even page, the right one first for an odd page.
std::vector<NotebookBox> FillOrder(int tab, int page);

}  // namespace organiser
