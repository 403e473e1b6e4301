// The small drawn pictures of the organiser's tool buttons (375 by 375 twips, no caption).
#pragma once

#include <QIcon>

class QToolButton;
class QWidget;

namespace organiser {

enum class ToolPicture { Font, AlignLeft, Centre, AlignRight, Print, Today, Back, Forward };

QIcon ToolIcon(ToolPicture picture);
// A picture button with its tooltip, named and placed in twips.
QToolButton* MakeToolButton(QWidget* parent, const char* name, ToolPicture picture,
                            const QString& tooltip, int left, int top);

}  // namespace organiser
