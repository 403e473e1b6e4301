// The program parameters: the single record "1" of the common archive "param".
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <tuple>

#include "core/store/archive.h"

namespace core {

// One value of each setting, in the places the archive stores them: the numbers beside the fields
// count the items of kLayout and Tie, where an array takes a single place. A plain
// ParametersRecord holds zeros and empty texts; DefaultParametersRecord puts the starting values
// over them.
struct ParametersRecord {
    static constexpr store::Archive kArchive = store::Archive::Parameters;  // its archive
    std::array<QString, 51> reservedListA{};     // 1
    std::array<QString, 51> reservedListB{};     // 2
    std::array<QString, 51> reservedListC{};     // 3
    // Pure red is 0x0000FF and pure blue 0xFF0000, the reverse of Qt's QRgb, so these two bytes
    // change places on the way to or from a QRgb.
    std::int32_t backColor = 0;                  // 4: red in the low byte
    QString printFontName;                       // 5
    std::array<QString, 4> reservedTexts1{};     // 6
    std::array<double, 12> reservedAmounts{};    // 7
    double minimumVatDebit = 0;                  // 8
    std::int16_t reservedFlags1 = 0;             // 9
    std::int16_t showToolbar = 0;                // 10
    std::int16_t showStatusBar = 0;              // 11
    std::array<std::int16_t, 7> reservedFlags2{};  // 12
    std::array<std::int16_t, 4> reservedFlags3{};  // 13
    std::int16_t creditNoteDeadlines = 0;        // 14
    std::int16_t printFontSize = 0;              // 15
    std::int16_t linesPerPage = 0;               // 16
    std::int16_t showAgendaAtStart = 0;          // 17
    std::array<std::int16_t, 2> reservedFlags4{};  // 18
    std::int16_t reminderLetterSkipLines = 0;    // 19
    std::int16_t parametersSaved = 0;            // 20
    std::int16_t backupReminderDays = 0;         // 21
    std::int16_t reservedFlags5 = 0;             // 22
    std::int16_t showBackgroundPicture = 0;      // 23
    std::int16_t autoComplete = 0;               // 24
    std::int16_t printMarginTop = 0;             // 25: millimetres
    std::int16_t printMarginLeft = 0;            // 26: millimetres
    std::int16_t printOrientation = 0;           // 27: 0 portrait, 1 landscape
    std::int16_t autoNonDeductibleVatEntry = 0;  // 28
    std::int16_t backgroundStyle = 0;            // 29: 0 none, 1 to 3
    std::int16_t initialised = 0;                // 30: 1 once the first run set the look
    double reservedNumber = 0;                   // 31
    // A whole-number code held in a double, as the "#" in its place requires; numbers this small
    // are exact in a double.
    double imageCaptureMode = 0;                 // 32: 0, 1, 2, 3, 11, 12, 13
    double imageFormat = 0;                      // 33: 1 JPEG, 2 BMP, 3 TIFF
    double alternativeSettlementWindow = 0;      // 34
    std::array<double, 6> reservedBlock{};       // 35: never carried by the copy
    QString previewZoom;                         // 36: "40" to "150"
    // All 21 elements are stored, 0 and 13 to 20 included, so the array's size has to agree with
    // "A21$" in kLayout.
    std::array<QString, 21> reminderLetterLines{};  // 37: entries 1 to 12
    QString reservedTexts2;                      // 38
    QString notesMode;                           // 39: "1" notebook, "2" notecards
    QString imageFolder;                         // 40
    std::array<QString, 10> reservedTexts3{};    // 41: never carried by the copy

    // One item for each member in Tie, in the same order: & is a 32-bit integer, % a 16-bit one, #
    // a double, $ a text, and A with a number an array, so "A12#" is reservedAmounts. The comma
    // ending the first literal is needed, since the two literals join into one string.
    static constexpr const char* kLayout =
        "A51$,A51$,A51$,&,$,A4$,A12#,#,%,%,%,A7%,A4%,%,%,%,%,A2%,%,%,%,%,%,%,%,%,%,%,%,%,#,#,#,#,"
        "A6#,$,A21$,$,$,$,A10$";
    static constexpr int kIdLength = 1;
    // Self is deduced as const or non-const, so one list serves both to read and to write the
    // members. The tuple holds references and must not outlive r.
    template <class Self>
    static auto Tie(Self& r) {
        // Swapping two neighbours of one type here, such as printMarginTop and printMarginLeft,
        // would still compile and fit kLayout but exchange their stored values.
        return std::tie(r.reservedListA, r.reservedListB, r.reservedListC, r.backColor,
                        r.printFontName, r.reservedTexts1, r.reservedAmounts, r.minimumVatDebit,
                        r.reservedFlags1, r.showToolbar, r.showStatusBar, r.reservedFlags2,
                        r.reservedFlags3, r.creditNoteDeadlines, r.printFontSize, r.linesPerPage,
                        r.showAgendaAtStart, r.reservedFlags4, r.reminderLetterSkipLines,
                        r.parametersSaved, r.backupReminderDays, r.reservedFlags5,
                        r.showBackgroundPicture, r.autoComplete, r.printMarginTop,
                        r.printMarginLeft, r.printOrientation, r.autoNonDeductibleVatEntry,
                        r.backgroundStyle, r.initialised, r.reservedNumber, r.imageCaptureMode,
                        r.imageFormat, r.alternativeSettlementWindow, r.reservedBlock,
                        r.previewZoom, r.reminderLetterLines, r.reservedTexts2, r.notesMode,
                        r.imageFolder, r.reservedTexts3);
    }
};

// The record "1" as installed: the parameters window's own defaults, not yet initialised.
ParametersRecord DefaultParametersRecord();

}  // namespace core
