// The common archives of the organiser: the agenda "gg", the notes pages "nn" and the notes
// parameters "parnot" (single record "1").
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <tuple>

#include "core/store/archive.h"

namespace core {

// One agenda day of one user; id: the day number in eight digits and the user name.
struct AgendaNoteRecord {
    static constexpr store::Archive kArchive = store::Archive::Agenda;  // its archive
    QString plainText;
    QString richText;

    static constexpr const char* kLayout = "$,$";
    static constexpr int kIdLength = 30;
    template <class Self>
    static auto Tie(Self& r) {
        return std::tie(r.plainText, r.richText);
    }
};

// A notebook page ("1" tab page, e.g. "1207") or a notecard ("2" card "00", e.g. "2500").
struct NotePageRecord {
    static constexpr store::Archive kArchive = store::Archive::NotePages;  // its archive
    QString pageText;  // rich text
    QString reserved2;
    QString reserved3;
    QString reserved4;
    QString reserved5;
    std::int32_t reserved6 = 0;

    static constexpr const char* kLayout = "$,$,$,$,$,&";
    static constexpr int kIdLength = 4;
    template <class Self>
    static auto Tie(Self& r) {
        return std::tie(r.pageText, r.reserved2, r.reserved3, r.reserved4, r.reserved5,
                        r.reserved6);
    }
};

// Captions and colours of the notebook's five tabs and cover and of the eight notecards.
// Colours are red + 256 * green + 65536 * blue; caption colour codes 1 white, 2 black.
struct NotesParametersRecord {
    static constexpr store::Archive kArchive = store::Archive::NotesParameters;  // its archive
    std::array<std::int32_t, 11> notebookTabColour{};   // entries 1 to 5
    std::array<QString, 11> notebookTabLabel{};         // entries 1 to 5
    std::array<std::int16_t, 11> notebookLabelColour{}; // entries 1 to 5
    std::array<std::int32_t, 11> notecardTabColour{};   // entries 1 to 8
    std::array<QString, 11> notecardTabLabel{};         // entries 1 to 8
    std::array<std::int16_t, 11> notecardLabelColour{}; // entries 1 to 8
    std::int32_t notebookCoverColour = 0;
    std::array<std::int32_t, 3> reserved8{};
    std::array<QString, 6> reserved9{};

    static constexpr const char* kLayout = "A11&,A11$,A11%,A11&,A11$,A11%,&,A3&,A6$";
    static constexpr int kIdLength = 1;
    template <class Self>
    static auto Tie(Self& r) {
        return std::tie(r.notebookTabColour, r.notebookTabLabel, r.notebookLabelColour,
                        r.notecardTabColour, r.notecardTabLabel, r.notecardLabelColour,
                        r.notebookCoverColour, r.reserved8, r.reserved9);
    }
};

}  // namespace core
