#include "core/records/parameters_record.h"

ParametersRecord DefaultParametersRecord() {
    ParametersRecord r;
    r.backColor = 0xFFFFFF;
    r.printFontName = QStringLiteral("Courier New");
    r.minimumVatDebit = 25.82;
    r.showToolbar = 1;
    r.showStatusBar = 1;
    r.printFontSize = 10;
    r.linesPerPage = 65;
    r.backupReminderDays = 1;
    r.showBackgroundPicture = 1;
    r.autoComplete = 1;
    r.printMarginTop = 10;
    r.printMarginLeft = 10;
    r.printOrientation = 0;
    r.backgroundStyle = 1;
    r.initialised = 0;
    r.imageCaptureMode = 0;
    r.imageFormat = 1;
    r.alternativeSettlementWindow = 0;
    r.previewZoom = QStringLiteral("100");
    r.notesMode = QStringLiteral("1");
    return r;
}
