#include "core/account_movements.h"

namespace core {

QString gSharedKey;

}  // namespace core
