#include "main_window/pending_core.h"
#include "core/archives.h"
#include "core/session.h"
#include <QDir>
namespace pending {
bool RemindBackup() { return false; }
bool CloseSessionArchives() { return true; }
void PrintNotesPage(QTextEdit*) {}
QString gOsName;
QString GetWindowsVersionName() { return "Linux"; }
void CreateDataFolders() { for (auto f : {"Temp", "Immagini", "Spesometro"}) QDir().mkpath(gDataDir + f); }
void CloseSplash() {}
QString gPrintFontName;
void SetPrintGlobals(const ParametersRecord& p) { gPrintFontName = p.printFontName; }
void CopyParametersReadBuffer() { gParametersWriteBuffer = gParametersReadBuffer; }
}  // namespace pending
