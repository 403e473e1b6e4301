// Where the plan windows stand in the main window's area: at its left edge, at the top (the
// registration and change windows) or one eighth of the free height down (the manual plan
// window), instead of centred as the other function windows.
#pragma once

class QWidget;

namespace fixed_assets {

enum class LeftEdge { Top, UpperEighth };

// Moves the window's frame to the left edge of the area when it is first shown; outside the
// main window's area it goes to the left edge of the screen.
void PlaceAtLeftEdge(QWidget* window, LeftEdge height);

}  // namespace fixed_assets
