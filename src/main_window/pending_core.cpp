/*
 * Answers true for closing the session's archives; copies the parameters read buffer into the
 * write buffer.
 */
#include "main_window/pending_core.h"
#include "core/archives.h"
#include "core/session.h"
#include <QDir>
namespace pending {
bool CloseSessionArchives() { return true; }
void CopyParametersReadBuffer() { gParametersWriteBuffer = gParametersReadBuffer; }
}  // namespace pending
