// Open files of the POSIX disk: files read, and outputs written under a
// temporary name until they are put in place.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "datautil/files/host_disk.h"
#include "datautil/files/posix_folder.h"

namespace datautil::posix {

// The hook's call before a host operation: kOk when there is no hook.
inline ErrorCode step(const StepHook* hook, std::string_view what) {
  return hook != nullptr && *hook ? (*hook)(what) : kOk;
}

// fsync; a file system that cannot sync (EINVAL) holds nothing to make
// durable.
ErrorCode flush_fd(int fd);

// The file open as `fd`, read or written through it.
std::unique_ptr<HostFile> make_file(Fd fd, FileId id, const StepHook* hook);

// An output under its temporary name in its drive folder. The writer holds
// a lock (flock) on the temporary until it is placed or removed, so that no
// other run takes it for a leftover.
class PosixNewFile : public NewFile {
 public:
  PosixNewFile(Fd dir, std::string temporary, FileSpec spec, std::string target, Fd fd, FileId id,
               const StepHook* hook);
  ~PosixNewFile() override;

  ErrorCode read(char* buffer, std::size_t size, std::size_t& got) override;
  ErrorCode write(const char* buffer, std::size_t size) override;
  ErrorCode flush() override;
  ErrorCode rewind() override;
  ErrorCode close() override;
  FileId id() const override { return id_; }
  ErrorCode place() override;
  ErrorCode flush_folder() override;
  void discard() override;

  int dir() const { return dir_.get(); }
  const std::string& temporary() const { return temporary_; }
  const FileSpec& spec() const { return spec_; }
  // The file no longer lies under its temporary name (placed, or left for
  // the next run to complete): it is never removed from here on.
  void let_go();

 private:
  Fd dir_;
  std::string temporary_;  // empty once placed or discarded
  FileSpec spec_;
  std::string target_;
  std::unique_ptr<HostFile> file_;
  Fd held_;  // the writer's lock on the temporary
  FileId id_;
  const StepHook* hook_;
};

// Starts an output in the drive folder `dir` as Disk::create describes it.
ErrorCode create_output(Fd dir, const FileSpec& spec, std::span<const FileId> keep, const StepHook* hook,
                        std::unique_ptr<NewFile>& file);

// Starts an output in the folder `dir` that replaces the regular file
// `name` there or makes it: a temporary as create_output's, put in place
// under `name`. Anything but a regular file under `name` is kBadFileNumber.
ErrorCode create_named_output(Fd dir, std::string name, const StepHook* hook, std::unique_ptr<NewFile>& file);

// The name that an output of `spec` takes in `dir` now: the host name of the
// regular file that holds it (`exists`), or NAME.EXT in upper case when none
// does. A name that another run put in place since the last look is found as
// an existing file; a name held by a link, a folder or anything else that is
// no regular file is refused with kBadFileNumber.
ErrorCode target_name(int dir, const FileSpec& spec, std::string& name, bool& exists);

}  // namespace datautil::posix
