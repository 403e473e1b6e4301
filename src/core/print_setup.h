// The page set-up that every report shares: margins, print font and lines per page, as the
// parameters give them. The main window's load and the parameters window set them
// (SetPrintGlobals); a report builder reads them without a window (the lines per page of its
// page counter, platform/page_counter.h), and the report printer hands them to the print
// control (core/windows/report_printer.h).
#pragma once

#include <QString>
#include <cstdint>

namespace core {

struct ParametersRecord;

extern QString gPrintMarginTop;      // top margin, "20mm"
extern QString gPrintMarginLeft;     // left margin, "20mm"
extern QString gPrintFontName;       // print font
extern std::int16_t gPrintFontSize;  // print font size, points
extern std::int16_t gLinesPerPage;   // printed lines per page

// Copies the print set-up of the parameters into the globals above (the margins as whole
// millimetres followed by "mm"). The font name is taken as stored; the start-up's font
// check replaces it where the printer lacks it.
void SetPrintGlobals(const ParametersRecord& parameters);

}  // namespace core
