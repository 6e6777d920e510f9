// The two files of a data set changed together on the POSIX disk, and the
// order put back into a drive folder that a killed run left.
//
// A step puts both new files in place under the folder's exclusive lock.
// Before its first rename it writes and flushes a commit record (a hidden
// file of the folder that names each target, its temporary, and the new
// file's inode and size); each new file then takes its name by exchanging
// names with the old file (renameat2 RENAME_EXCHANGE), so the old one stays
// reachable under the temporary name until both are in place. A failed
// rename exchanges back: the old pair is whole again and the record goes.
// A run that dies between the renames leaves the record; the next run that
// locks the folder completes the step when both new files are whole, or
// undoes it otherwise, then removes the record.
#pragma once

#include <string_view>

#include "datautil/files/host_disk.h"
#include "datautil/files/posix_files.h"

namespace datautil::posix {

// The name of a folder's commit record.
inline constexpr char kPairRecord[] = ".DATAUTIL.PAIR";

bool has_pair_record(int dir);

// Under the folder's exclusive lock: puts `data` and `dictionary` (closed,
// flushed, both of the folder `dir`) in place together. On a failure the
// old files are back and both outputs are still under their temporary names
// (or, when even that failed, left to the next run with the record).
ErrorCode place_pair(int dir, PosixNewFile& data, PosixNewFile& dictionary, const StepHook* hook);

// Under the folder's exclusive lock: completes or undoes the step of a
// commit record left in `dir`, then removes every temporary file of this
// program's form that no process holds and whose process no longer runs.
// Nothing else is ever removed.
void tidy_folder(int dir);

// Removes the leftovers alone (tidy_folder's second half); with `only`, just
// those of outputs named so (in a folder that is no drive, whose other
// hidden files are none of this program's business).
void remove_leftovers(int dir, std::string_view only = {});

}  // namespace datautil::posix
