/*
 * Runs the start-up steps: the splash goes up before the main window loads, and the data folders
 * and PDF output are set from gDataDir.
 */
#include "core/windows/startup.h"

#include "core/data_file_refusal.h"
#include "core/session.h"
#include "core/windows/splash_screen.h"
#include "platform/os_services.h"
#include "platform/printers.h"

namespace core {

QString gOsName;

void Main(const std::function<void()>& loadMainWindow) {
    ShowSplash();
    if (loadMainWindow) loadMainWindow();
}

void CreateDataFolders() {
    // The folder name is appended directly, so gDataDir must end with a separator.
    for (const char* folder : {"Temp", "Immagini", "Spesometro"})
        RefuseUnwritable(platform::MakeDataFolder(gDataDir + folder));
}

void PrintIntoDataFolder() {
    // The function reads gDataDir when it is called, so a later change of data directory is
    // followed.
    platform::SetPdfPrinterFolder(
        [] { return gDataDir.isEmpty() ? QString() : gDataDir + QStringLiteral("Temp"); });
}

QString GetWindowsVersionName() { return platform::OperatingSystemName(); }

}  // namespace core
