// The dates of the withholding lists and prints: a stored date key as a list shows it, and a
// birth date as a print shows it. Their columns and amounts are core/report_columns.h.
#pragma once

#include <QString>

namespace withholding_tax {

// A birth date as printed: the empty mask kNoDate prints as nothing.
QString BirthDate(const QString& stored);

}  // namespace withholding_tax
