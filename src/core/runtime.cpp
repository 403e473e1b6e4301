/*
 * Each seam here is a global that a setter replaces, with Qt's own answer as the fallback while it
 * is empty.
 */
#include "core/runtime.h"

#include <QCoreApplication>
#include <cstdlib>
#include <utility>

namespace core {

namespace runtime {
namespace {
std::function<QDateTime()> gClock;
QString gProgramDirOverride;
std::function<void(int)> gEndHandler;
}  // namespace

QDateTime Now() { return gClock ? gClock() : QDateTime::currentDateTime(); }

void SetClock(std::function<QDateTime()> clock) { gClock = std::move(clock); }

QString ProgramDir() {
    QString dir = gProgramDirOverride.isEmpty() ? QCoreApplication::applicationDirPath()
                                                : gProgramDirOverride;
    if (!dir.endsWith('/')) dir += '/';
    return dir;
}

void SetProgramDir(const QString& dir) { gProgramDirOverride = dir; }

void EndProgram(int code) {
    // A handler that returns lets EndProgram return too, so the caller's next lines then run.
    if (gEndHandler) {
        gEndHandler(code);
        return;
    }
    // Only asks a running event loop to stop, and returns; std::exit ends the process.
    QCoreApplication::exit(code);
    std::exit(code);
}

void SetEndHandler(std::function<void(int)> handler) { gEndHandler = std::move(handler); }

}  // namespace runtime

}  // namespace core
