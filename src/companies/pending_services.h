/*
 * Declares a yes-or-no password question that takes no arguments.
 */
#pragma once
#include <QString>
class QTextEdit;
class QWidget;
struct ParametersRecord;
namespace pending {
bool AskCompanyPassword();
}  // namespace pending
