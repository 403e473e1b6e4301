/*
 * Opens shared libraries at run time with dlopen and remembers the outcome for each library. A
 * load picks the files set by a test or else the system's, opens them in order, and lets the
 * caller's resolve fill its function pointers through Find. One mutex guards the file lists and
 * the remembered outcomes.
 */
#include "platform/optional_library.h"

#include <dlfcn.h>

#include <array>
#include <mutex>

namespace platform {
namespace {

struct LoadState {
    QStringList files;  // the files of the last load ("" before any)
    bool loaded = false;
    bool ok = false;
};

std::mutex gMutex;
// Must equal the number of OptionalLibrary values, since Index uses the enum value directly as the
// array position.
constexpr std::size_t kLibraries = 2;
std::array<LoadState, kLibraries> gStates;
std::array<QStringList, kLibraries> gFiles;  // set by tests; empty: the system's

QStringList SystemFiles(OptionalLibrary library) {
    switch (library) {
        case OptionalLibrary::Scanner:
            return {"libsane.so.1"};
        case OptionalLibrary::DiscWriter:
            return {"libisofs.so.6", "libburn.so.4"};
    }
    return {};
}

std::size_t Index(OptionalLibrary library) { return static_cast<std::size_t>(library); }

}  // namespace

// The first handle that yields the name wins, so for the disc writer libisofs is asked before
// libburn.
void* LibrarySymbols::Find(const char* name) const {
    for (void* handle : handles_) {
        if (void* symbol = dlsym(handle, name)) return symbol;
    }
    return nullptr;
}

bool LoadOptionalLibrary(OptionalLibrary library,
                         const std::function<bool(const LibrarySymbols&)>& resolve) {
    // Held while resolve runs too, so resolve must not call LoadOptionalLibrary or
    // SetOptionalLibraryFiles: the mutex is not recursive.
    const std::lock_guard lock(gMutex);
    const QStringList files =
        gFiles[Index(library)].isEmpty() ? SystemFiles(library) : gFiles[Index(library)];
    LoadState& state = gStates[Index(library)];
    if (state.loaded && state.files == files) return state.ok;
    // Recorded as failed before anything is opened, so a file that does not open returns false
    // below and later calls with the same files answer false without trying again.
    state = {files, true, false};
    std::vector<void*> handles;
    for (const QString& file : files) {
        // Loaded for good: the library's own threads and handlers may outlive any user.
        void* handle = dlopen(file.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) return false;
        handles.push_back(handle);
    }
    state.ok = resolve(LibrarySymbols(std::move(handles)));
    return state.ok;
}

void SetOptionalLibraryFiles(OptionalLibrary library, const QStringList& files) {
    const std::lock_guard lock(gMutex);
    gFiles[Index(library)] = files;
}

QString MissingLibraryMessage(OptionalLibrary library) {
    switch (library) {
        case OptionalLibrary::Scanner:
            return QStringLiteral(
                "La libreria dello scanner (SANE, pacchetto libsane1) non è installata su questo "
                "computer: l'acquisizione delle immagini non è disponibile.");
        case OptionalLibrary::DiscWriter:
            return QStringLiteral(
                "Le librerie per la scrittura dei CD (libburn e libisofs, pacchetti libburn4 e "
                "libisofs6) non sono installate su questo computer: il backup su CD non è "
                "disponibile.");
    }
    return {};
}

}  // namespace platform
