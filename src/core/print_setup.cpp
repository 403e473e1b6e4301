/*
 * Keeps the shared page set-up in globals, whose starting values stand until SetPrintGlobals
 * replaces all five.
 */
#include "core/print_setup.h"

#include "core/records/parameters_record.h"

namespace core {

QString gPrintMarginTop = "20mm";
QString gPrintMarginLeft = "20mm";
QString gPrintFontName = "Courier New";
std::int16_t gPrintFontSize = 10;
std::int16_t gLinesPerPage = 65;

namespace {

QString MarginText(int millimetres) { return QString::number(millimetres) + "mm"; }

}  // namespace

// The values are copies: a later change to the parameters has no effect here until this is called
// again.
void SetPrintGlobals(const ParametersRecord& parameters) {
    gPrintFontName = parameters.printFontName;
    gPrintFontSize = parameters.printFontSize;
    gLinesPerPage = parameters.linesPerPage;
    gPrintMarginTop = MarginText(parameters.printMarginTop);
    gPrintMarginLeft = MarginText(parameters.printMarginLeft);
}

}  // namespace core
