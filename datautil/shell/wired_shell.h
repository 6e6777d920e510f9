// A Shell built with its parts wired together: the screen on a console, the
// error trap reporting on that screen, the files on a disk with that trap.
// The program, the benchmarks, the fuzz targets and the test fixtures all
// build their shell here. The console and the disk belong to the caller and
// must outlive the shell.
#pragma once

#include "datautil/console/console.h"
#include "datautil/console/screen.h"
#include "datautil/files/error_trap.h"
#include "datautil/files/host_disk.h"
#include "datautil/files/text_files.h"
#include "datautil/shell/shell.h"

namespace datautil {

struct WiredShell {
  WiredShell(Console& console, Disk& disk) : screen(console), trap(screen), files(disk, trap) {}
  // The shell refers to the parts beside it: it stays where it was built.
  WiredShell(const WiredShell&) = delete;
  WiredShell& operator=(const WiredShell&) = delete;

  Screen screen;
  ErrorTrap trap;
  TextFiles files;
  Shell shell{screen, trap, files};
};

}  // namespace datautil
