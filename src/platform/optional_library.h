// The system libraries the program loads only when a function first needs them, so that a
// machine without a scanner or a disc writer, and without their libraries, still starts: the
// scanner's (SANE) and the disc writer's (libburn and libisofs). Each is opened on first use
// and its functions are looked up by name; a missing file or function leaves the function that
// needs it unavailable, and the window that offers it says which library is missing.
//
//   // in the seam's source, after the library's own header:
//   #define SANE_FUNCTIONS(F) F(sane_init) F(sane_exit)
//   namespace { SANE_FUNCTIONS(VEMLA_LIBRARY_FUNCTION) }   // pointers named as the functions
//   bool SaneLoaded() {
//       return LoadOptionalLibrary(OptionalLibrary::Scanner, [](const LibrarySymbols& found) {
//           return SANE_FUNCTIONS(VEMLA_RESOLVE_FUNCTION) true;
//       });
//   }
//
// Calls in the seam's namespace then read as calls of the library (`sane_init(...)`).
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace platform {

enum class OptionalLibrary { Scanner, DiscWriter };

// The functions of a loaded library, looked up in each of its files in turn.
class LibrarySymbols {
public:
    explicit LibrarySymbols(std::vector<void*> handles) : handles_(std::move(handles)) {}
    void* Find(const char* name) const;
    template <class Function>
    bool Resolve(const char* name, Function& function) const {
        function = reinterpret_cast<Function>(Find(name));
        return function != nullptr;
    }

private:
    std::vector<void*> handles_;
};

// Opens the library's files the first time and hands them to `resolve`, which looks up the
// functions it needs; answers whether every file opened and `resolve` found all. Later calls
// answer the same without opening anything, until SetOptionalLibraryFiles names other files.
bool LoadOptionalLibrary(OptionalLibrary library,
                         const std::function<bool(const LibrarySymbols&)>& resolve);

// The files of a library: the system's (its sonames) when empty. A test names a file that
// does not exist to stand for a machine without the library.
void SetOptionalLibraryFiles(OptionalLibrary library, const QStringList& files);

// What a window says when the library of its function is missing.
QString MissingLibraryMessage(OptionalLibrary library);

}  // namespace platform

// A pointer named as the library's function, of the function's own type.
#define VEMLA_LIBRARY_FUNCTION(name) decltype(&::name) name = nullptr;
// Looks the function up into that pointer (inside a resolve callback whose symbols are `found`).
#define VEMLA_RESOLVE_FUNCTION(name) found.Resolve(#name, name)&&
