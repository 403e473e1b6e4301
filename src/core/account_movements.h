// The key one window hands to the next (a chart entry's id, a register's number, a year).
#pragma once

#include <QString>

namespace core {

extern QString gSharedKey;

}  // namespace core
