#include "maintenance/room_text.h"

#include <QLocale>

namespace maintenance {

QString RoomText(std::uint64_t bytes) {
    const std::uint64_t tenths = bytes / 100000 + (bytes % 100000 != 0 ? 1 : 0);
    return QLocale(QLocale::Italian).toString(static_cast<qulonglong>(tenths / 10)) +
           QStringLiteral(",%1 MB").arg(tenths % 10);
}

}  // namespace maintenance
