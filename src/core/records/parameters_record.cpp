#include "core/records/parameters_record.h"

namespace core {

ParametersRecord DefaultParametersRecord() {
    // The toolbar, the background picture and its style are left at 0: the first run of the
    // program sets them together with `initialised`.
    ParametersRecord r;
    r.backColor = 0xFFFFFF;
    r.printFontName = QStringLiteral("Courier New");
    r.minimumVatDebit = 25.82;
    r.showStatusBar = 1;
    r.printFontSize = 10;
    r.linesPerPage = 65;
    r.backupReminderDays = 1;
    r.autoComplete = 1;
    r.printMarginTop = 10;
    // 5 mm: the widest report lines (95 characters of Courier New 10) fit an A4 portrait page.
    r.printMarginLeft = 5;
    r.printOrientation = 0;
    r.initialised = 0;
    r.imageCaptureMode = 0;
    r.imageFormat = 1;
    r.alternativeSettlementWindow = 0;
    r.previewZoom = QStringLiteral("100");
    r.notesMode = QStringLiteral("1");
    return r;
}

}  // namespace core
