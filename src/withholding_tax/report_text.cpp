/*
 * Blanks a birth date that equals the empty mask; other text passes unchanged.
 */
#include "withholding_tax/report_text.h"

#include "core/dates.h"

namespace withholding_tax {

QString BirthDate(const QString& stored) {
    return stored == core::kNoDate ? QString() : stored;
}

}  // namespace withholding_tax
