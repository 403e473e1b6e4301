/*
 * Gives the VAT windows a shared look: a background picture only when configured, and one amount
 * font.
 */
#include "vat_codes/vat_widgets.h"

#include <QFont>

#include "core/archives.h"
#include "core/window_look.h"

namespace vatcodes {

void TakeBackground(QWidget& window) {
    if (gParametersReadBuffer.backgroundStyle > 0) TakeMainWindowPicture(window);
}

QFont AmountFieldFont() { return QFont(QStringLiteral("Courier New"), 10); }

}  // namespace vatcodes
