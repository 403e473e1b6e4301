// The list of files that a replacement marker (replacement_marker.h) records: written, read
// back bounded, and checked, and what makes a marker invalid, spelled once here, where the
// marker is read.
//
// A marker is empty, or holds its heading, one line per file ("1 0 NAME": whether the file
// existed, whether a new file takes its place, its name in the folder) and its heading again.
// Anyone who writes into the folder can write the marker, so its list is taken only as a
// replacement writes it: at most kMarkerEntryLimit lines and kMarkerLimit bytes (counted while
// reading, which stops at either bound), each name a plain file name of the folder that names
// an archive's file (ARCHIVE.ISD, its journal ARCHIVE.ISD-journal, ARCHIVE.ISM, ARCHIVE.ISF, as
// archive_names.h takes ARCHIVE) or a plain file the replacements may carry (carried_files.h),
// each name once.
#pragma once

#include <string>
#include <vector>

namespace isam {

// What made a folder's marker invalid, as the last kBadMarker of this thread found it.
struct BadMarker {
    enum class Fault {
        None,
        NotRegular,     // the marker is a link, a folder, a pipe or a device
        SecondName,     // the marker has another name too (a hard link)
        TooLarge,       // more lines or bytes than any replacement writes
        BadEntry,       // `entry` is not a file of the folder's archives (or a carried file)
        Repeated,       // `entry` is named twice
        NewNotRegular,  // `entry`, the new file of a recorded one, is not a regular file
        NewSecondName,  // `entry`, the new file of a recorded one, has another name too
    };
    Fault fault = Fault::None;
    std::string marker;  // the marker's path
    std::string entry;   // a recorded name, or a NAME.replace~ file's name (in the folder)
};
BadMarker LastBadMarker();

// The most files a marker records. A restore names at most every archive of the program and
// the plain files beside them: 9 common archives, and for each of the 380 companies of the
// company list its own archive and, for each year kept, 15 archives and 2 plain files; each
// archive takes 3 lines (its database, journal and layout file). 380 companies over 50 years
// make 894,167 lines; the bound leaves room above that.
inline constexpr long long kMarkerEntryLimit = 1'000'000;
// The most bytes a marker holds: its lines at 64 bytes each (a line of the program's names
// takes about 20).
inline constexpr long long kMarkerLimit = kMarkerEntryLimit * 64;

}  // namespace isam

namespace isam::detail {

struct ReplacedFile {
    std::string name;  // the file's name in the folder
    bool hadOld = false;
    bool hasNew = false;  // false: a journal, which only goes aside with its database
};

// Keeps what is wrong with the marker `marker` for LastBadMarker; answers kBadMarker.
int MarkerFault(const std::string& marker, BadMarker::Fault fault, std::string entry = {});

// The marker's content that records `files`.
std::string MarkerText(const std::vector<ReplacedFile>& files);

// Reads the list the marker open on `fd` (at `marker`) records into `files`: kOk (none
// recorded: an empty marker, or one whose writing was cut short), kBadMarker, or the status of
// a failed read.
int ReadMarker(int fd, const std::string& marker, std::vector<ReplacedFile>& files);

}  // namespace isam::detail
