// What a report builder writes into: the document of the print control (print_control.h),
// seen without its window. A builder of a data library takes a ReportTarget and is handed the
// print control of a started document; the calls are the print control's own, described there.
//
// A document ends only through the watch of its report (core::ReportWatch::EndDocument,
// core/report_watch.h), which drops it when the report failed to read an archive or an amount
// left the money type: EndDoc is private to this class and its controls, so no print can end a
// document, and send it to the printer or the preview, past its watch.
#pragma once

#include <QString>
#include <QStringView>

namespace core {
class ReportWatch;
}

namespace platform {

class ReportTarget {
public:
    virtual ~ReportTarget() = default;

    virtual void SetMargins(double leftTwips, double topTwips, double rightTwips,
                            double bottomTwips) = 0;
    virtual void SetPageHeight(double twips) = 0;
    virtual void SetPreview(bool preview) = 0;

    virtual void StartDoc() = 0;
    virtual void NewPage() = 0;

    virtual void SetFontName(const QString& name) = 0;
    virtual void SetFontSize(float size) = 0;
    virtual void SetFontBold(bool bold) = 0;
    virtual void SetFontItalic(bool italic) = 0;
    virtual void SetFontStrikethrough(bool strikethrough) = 0;
    virtual void SetFontUnderline(bool underline) = 0;

    // A line's text, copied: from a buffer of the report's own, or a text or a literal.
    virtual void AddText(QStringView text) = 0;
    void AddText(const QString& text) { AddText(QStringView(text)); }
    virtual bool LineFits() const = 0;

    virtual void StartTable(int columns, int rows, double columnWidthTwips, double rowHeightTwips,
                            int alignment) = 0;
    virtual void SetCellText(int row, int column, const QString& text) = 0;
    virtual void SetTableBorders(bool all) = 0;
    virtual void EndTable() = 0;

private:
    friend class core::ReportWatch;
    virtual bool EndDoc() = 0;
};

}  // namespace platform
