#include "withholding_tax/report_text.h"

#include "core/dates.h"
#include "core/windows/date_field.h"

namespace withholding_tax {

QString BirthDate(const QString& stored) {
    return stored == core::kNoDate ? QString() : stored;
}

}  // namespace withholding_tax
