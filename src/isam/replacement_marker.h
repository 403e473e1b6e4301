// The marker of a replacement of archives in a folder (archive_replace.h): the one file that
// makes the many renames of a replacement one step, which a later open of the folder finishes.
//
// The marker, FOLDER/.archives-replacing~, is held (an open-file-description lock on it) by
// the one process that replaces files in the folder or finishes a replacement there, for as
// long as it does; another process finds it held and is answered kBusy. Its content is empty
// until every new file lies durable beside its target as NAME.replace~; then it lists the
// files to replace, each with whether it existed and whether a new one takes its place, and
// is synced (file and folder) before the first rename. From then on the replacement goes
// forward: each old file is renamed aside as NAME.old~ and each new one into its place; a
// process killed anywhere in that sequence leaves the marker, and the next holder finishes
// the renames from what is on disk, removes the old files and the marker. A replacement that
// fails before its last rename is made durable puts the old files back (Backward), judged
// by what is on disk too, and removes the marker only when that succeeded.
//
// Without a recorded list, NAME.replace~ files are what an interrupted replacement left
// before its first rename: they are removed, as NAME.old~ files left by an earlier program
// are (put back when their file is missing and they have no other name). NAME is only ever a
// file a replacement renames (an archive's file or a carried plain file: archive_names.h); a
// user's file that merely ends the same way is left as it stands, and is no reason to take the
// marker. Symbolic links are never followed, renamed or removed.
//
// Anyone who writes into the folder can write the marker, and its names are joined to the
// folder: a recorded list that is not one a replacement writes (marker_list.h) makes the
// marker invalid: kBadMarker, and nothing is renamed or removed. So does a marker that is not
// a regular file with one name, and a recorded file whose NAME.replace~ is not one. The marker
// is opened by the one open rule (open_rule.h), what stands in its place told as a BadMarker;
// the new files are reached relative to the folder's descriptor, never through a link, never
// waiting on a pipe; a new file is looked at again once renamed into place, so that one
// swapped in between the look and the rename is put back and refused too.
//
// Every open of an archive finishes first what the marker of the archive's folder records
// (CompleteBeforeRead: one stat when there is no marker), as SQLite rolls a hot journal back
// before it reads.
//
// Called with the library mutex held.
#pragma once

#include <string>
#include <vector>

#include "isam/marker_list.h"
#include "folder/data_folder.h"

namespace isam::detail {

class ReplacementMarker {
public:
    explicit ReplacementMarker(std::string folder);
    ~ReplacementMarker();  // releases the marker (and leaves it where it is)
    ReplacementMarker(const ReplacementMarker&) = delete;
    ReplacementMarker& operator=(const ReplacementMarker&) = delete;

    // True when the folder holds a marker or a file an interrupted replacement left.
    static bool Needed(const std::string& folder);
    // While `needed` says the folder needs it: takes the marker, finishes what it records and
    // what a replacement left, and removes it. kOk; kBusy (nothing changed) while another
    // process holds it or has one of its archives open past the wait (BusyWait(), within the
    // thread's WaitBudget); kBadMarker (LastBadMarker says why); or a disk status.
    static int Complete(const std::string& folder, bool (*needed)(const std::string& folder));
    // Before the archive NAME is read: kOk at once (one stat) when its folder holds no marker,
    // else what Complete answers.
    static int CompleteBeforeRead(const std::string& archiveName);
    // True when the folder of the archive NAME holds a marker: a replacement may have renamed
    // the archive's files aside since CompleteBeforeRead.
    static bool Stands(const std::string& archiveName);

    // Takes the marker, creating it: kOk, kBusy when another process holds it, or a status.
    int Take();
    // Finishes what the marker records (kBusy, changing nothing, when one of its archives is
    // open somewhere), removes what a replacement left, and empties the marker.
    int Finish();
    // Records the files of this replacement, durably (kFailed for more than a marker holds).
    int Record(const std::vector<ReplacedFile>& files);
    // The renames of the recorded files, forward, and their undoing.
    int Forward();
    int Backward();
    // The old files removed once the new ones are durable in place.
    void RemoveOld();
    // Removes the marker (still held); Gone when the folder holds none.
    int Remove();
    bool Gone() const;

private:
    std::string Path(const std::string& name) const { return folder_ + "/" + name; }
    // One try of Take: its answer, or kLookAgain when the marker held is no longer the one the
    // folder names.
    static constexpr int kLookAgain = -1;
    int TakeOnce();
    int ReadRecorded();
    int Sweep();

    // kOk when the new file `name` of the folder is a regular file with one name; else
    // kBadMarker (NewNotRegular or NewSecondName) naming it.
    int CheckNew(const std::string& name) const;

    std::string folder_;
    std::string path_;
    folder::FolderHandle dir_;
    int fd_ = -1;
    std::vector<ReplacedFile> files_;
};

}  // namespace isam::detail
