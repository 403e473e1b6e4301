#include "withholding_tax/report_text.h"

#include "core/date_field.h"
#include "core/dates.h"

namespace withholding {


QString BirthDate(const QString& stored) {
    return stored == core::kNoDate ? QString() : stored;
}

}  // namespace withholding
