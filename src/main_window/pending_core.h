// Temporary: the core procedures the main window calls, until they land.
#pragma once
#include <QString>
class QTextEdit;
class QWidget;
struct ParametersRecord;
namespace pending {
bool CloseSessionArchives();
void CopyParametersReadBuffer();
}  // namespace pending
