// A disk in memory for tests. Drives can be made not ready, write-protected,
// full after a number of bytes, unable to take a further file or failing
// every transfer. Any one operation can be made to fail (fail_at): the
// operations are counted in order, and the Nth one returns the code given.
// Every block write and every flush is noted, so tests can see how and when
// the bytes reached the disk. Outputs are written under temporary names that
// begin with "." until they are put in place; every placing is noted with
// the folder lock held then.
#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "datautil/console/break_note.h"
#include "datautil/files/error_codes.h"
#include "datautil/files/host_disk.h"
#include "datautil/files/host_paths.h"

namespace datautil {

class FakeDisk : public Disk, public HostPaths {
 public:
  struct Drive {
    bool ready = true;
    bool write_protected = false;
    bool io_error = false;
    std::size_t capacity = std::numeric_limits<std::size_t>::max();  // bytes of all files
    std::size_t max_files = std::numeric_limits<std::size_t>::max();
    std::map<std::string, std::string> files;  // by host name "NAME.EXT"
  };

  // The current drive (0) exists; other drives exist once named here.
  FakeDisk() { drives_[0]; }
  Drive& drive(char letter = 0) { return drives_[letter]; }

  // Puts a file; `spec` is an 8 + 3 name with an optional drive prefix.
  void put(std::string_view spec, std::string bytes) {
    FileSpec s = parse(spec);
    drive(s.drive).files[key(s)] = std::move(bytes);
  }
  bool exists(std::string_view spec) {
    FileSpec s = parse(spec);
    return drive(s.drive).files.count(key(s)) != 0;
  }
  // The bytes of a file (empty when there is none).
  std::string bytes(std::string_view spec) {
    FileSpec s = parse(spec);
    auto& files = drive(s.drive).files;
    auto it = files.find(key(s));
    return it == files.end() ? std::string() : it->second;
  }

  enum class Op { kOpen, kCreate, kRead, kWrite, kClose, kFlush, kDelete, kList, kLock, kRename, kFolderFlush };

  // The temporary files of a drive: those whose names begin with ".".
  std::vector<std::string> temporaries(char letter = 0) {
    std::vector<std::string> out;
    for (const auto& [name, bytes] : drive(letter).files)
      if (name.starts_with(".")) out.push_back(name);
    return out;
  }
  // Every output put in place, in order: its host name, with " LOCKED" when
  // a lock of its folder was held alone then.
  std::vector<std::string> placed;
  // Every file opened for reading, in order: its host name, with " SHARED"
  // when a shared lock of its folder was held then.
  std::vector<std::string> opened;

  std::vector<std::size_t> write_sizes;  // size of every write, in order
  // The host name of every file flushed, in order, with `on_flush` called
  // right after each (a test can note what the screen showed then).
  std::vector<std::string> flushed;
  std::function<void()> on_flush;

  // Operations of every kind done so far (failed ones included).
  std::size_t operations = 0;
  // The operation numbered `nth` (1 = the next one) returns `code`.
  void fail_at(std::size_t nth, ErrorCode code) {
    fail_nth_ = operations + nth;
    fail_code_ = code;
  }
  // The kind of the operation that failed through fail_at, once it has.
  std::optional<Op> failed_op;

  ErrorCode open_read(const FileSpec& spec, std::unique_ptr<HostFile>& file) override {
    if (ErrorCode code = count(Op::kOpen)) return code;
    Drive* d = find_drive(spec.drive);
    if (d == nullptr) return kDiskNotReady;
    if (d->files.count(key(spec)) == 0) return kFileNotFound;
    opened.push_back(key(spec) + (shared_[spec.drive] > 0 ? " SHARED" : ""));
    file = std::make_unique<File>(*this, *d, key(spec), id_of(spec));
    return kOk;
  }
  ErrorCode create(const FileSpec& spec, std::span<const FileId> keep, std::unique_ptr<NewFile>& file) override {
    if (ErrorCode code = count(Op::kCreate)) return code;
    Drive* d = find_drive(spec.drive);
    if (d == nullptr) return kDiskNotReady;
    if (d->write_protected) return kDiskWriteProtect;
    if (d->io_error) return kDeviceIoError;
    // The temporary file is a further file, also when the output replaces one.
    if (d->files.size() >= d->max_files) return kTooManyFiles;
    for (const FileId& open : keep)
      if (open == id_of(spec)) return kBadFileNumber;
    std::string temporary = "." + key(spec) + "." + std::to_string(++made_);
    d->files[temporary].clear();
    file = std::make_unique<File>(*this, *d, std::move(temporary), id_of(spec), key(spec), spec.drive);
    return kOk;
  }
  ErrorCode lock(char letter, LockKind kind, std::unique_ptr<FolderLock>& lock) override {
    if (ErrorCode code = count(Op::kLock)) return code;
    if (find_drive(letter) == nullptr) return kDiskNotReady;
    lock = std::make_unique<Lock>(*this, letter, kind);
    return kOk;
  }
  // A scratch file is a temporary of the drive while it is open.
  ErrorCode scratch(char letter, std::unique_ptr<HostFile>& file) override {
    if (ErrorCode code = count(Op::kCreate)) return code;
    Drive* d = find_drive(letter);
    if (d == nullptr) return kDiskNotReady;
    if (d->write_protected) return kDiskWriteProtect;
    std::string name = ".SCRATCH." + std::to_string(++made_);
    d->files[name].clear();
    file = std::make_unique<File>(*this, *d, name, FileId{}, name, letter);
    return kOk;
  }
  ErrorCode remove(const FileSpec& spec) override {
    if (ErrorCode code = count(Op::kDelete)) return code;
    Drive* d = find_drive(spec.drive);
    if (d == nullptr) return kDiskNotReady;
    if (d->files.count(key(spec)) == 0) return kFileNotFound;
    if (d->write_protected) return kDiskWriteProtect;
    d->files.erase(key(spec));
    return kOk;
  }
  ErrorCode list(char letter, std::vector<FileSpec>& names) override {
    names.clear();
    if (ErrorCode code = count(Op::kList)) return code;
    Drive* d = find_drive(letter);
    if (d == nullptr) return kDiskNotReady;
    for (auto& [name, bytes] : d->files) {
      if (name.starts_with(".")) continue;  // no listing shows a temporary file
      names.push_back(parse(name));
      names.back().drive = letter;
    }
    return kOk;
  }
  // As the host disk does it: under the folder's lock, the data file first;
  // a failure after the first rename puts the old files back.
  ErrorCode place_pair(NewFile& data, NewFile& dictionary) override {
    auto& new_data = static_cast<File&>(data);
    auto& new_dictionary = static_cast<File&>(dictionary);
    std::unique_ptr<FolderLock> held;
    if (ErrorCode code = lock(new_data.letter(), LockKind::kExclusive, held)) return code;
    act_on_break_note();
    const std::optional<std::string> old_data = new_data.old_bytes();
    const std::optional<std::string> old_dictionary = new_dictionary.old_bytes();
    if (ErrorCode code = new_data.place()) return code;
    ErrorCode code = new_dictionary.place();
    if (code == kOk) {
      code = new_dictionary.flush_folder();
      if (code != kOk) new_dictionary.unplace(old_dictionary);
    }
    if (code != kOk) new_data.unplace(old_data);
    return code;
  }
  // Files named by host paths (HostPaths) lie in a folder of their own,
  // drive(kPaths), under their paths; their operations count with the rest.
  static constexpr char kPaths = '/';
  ErrorCode open_path(const std::string& path, std::unique_ptr<HostFile>& file, int& host_error) override {
    host_error = 0;
    if (ErrorCode code = count(Op::kOpen)) return code;
    Drive& d = drive(kPaths);
    if (d.files.count(path) == 0) return kFileNotFound;
    file = std::make_unique<File>(*this, d, path, path_id(path));
    return kOk;
  }
  ErrorCode create_path(const std::string& path, std::unique_ptr<NewFile>& file, int& host_error,
                        std::string& written) override {
    host_error = 0;
    if (ErrorCode code = count(Op::kCreate)) return code;
    Drive& d = drive(kPaths);
    std::string temporary = "." + path + "." + std::to_string(++made_);
    d.files[temporary].clear();
    written = temporary;
    file = std::make_unique<File>(*this, d, std::move(temporary), path_id(path), path, kPaths);
    return kOk;
  }
  ErrorCode identify_path(const std::string& path, FileId& id) override {
    if (drive(kPaths).files.count(path) == 0) return kFileNotFound;
    id = path_id(path);
    return kOk;
  }
  bool holds_file(const std::string& path) override { return drive(kPaths).files.count(path) != 0;
  }
  ErrorCode identify(const FileSpec& spec, FileId& id) override {
    Drive* d = find_drive(spec.drive);
    if (d == nullptr) return kDiskNotReady;
    if (d->files.count(key(spec)) == 0) return kFileNotFound;
    id = id_of(spec);
    return kOk;
  }

 private:
  // A file read, or an output written under its temporary name and put in
  // place as `target`.
  class File : public NewFile {
   public:
    File(FakeDisk& disk, Drive& drive, std::string name, FileId id, std::string target = {}, char letter = 0)
        : disk_(disk), drive_(drive), name_(std::move(name)), temporary_(name_), id_(id), target_(std::move(target)),
          letter_(letter) {}
    ~File() override { discard(); }
    ErrorCode read(char* buffer, std::size_t size, std::size_t& got) override {
      got = 0;
      if (ErrorCode code = disk_.count(Op::kRead)) return code;
      if (!drive_.ready) return kDiskNotReady;
      if (drive_.io_error) return kDeviceIoError;
      const std::string& bytes = drive_.files[name_];
      if (offset_ < bytes.size()) got = bytes.copy(buffer, size, offset_);
      offset_ += got;
      return kOk;
    }
    ErrorCode write(const char* buffer, std::size_t size) override {
      disk_.write_sizes.push_back(size);
      if (ErrorCode code = disk_.count(Op::kWrite)) return code;
      if (target_.empty()) return kDiskMediaError;
      if (!drive_.ready) return kDiskNotReady;
      if (drive_.write_protected) return kDiskWriteProtect;
      if (drive_.io_error) return kDeviceIoError;
      std::size_t used = 0;
      for (auto& [name, bytes] : drive_.files) used += bytes.size();
      if (size > drive_.capacity || used > drive_.capacity - size) return kDiskFull;
      drive_.files[name_].append(buffer, size);
      return kOk;
    }
    ErrorCode flush() override {
      if (ErrorCode code = disk_.count(Op::kFlush)) return code;
      if (!drive_.ready) return kDiskNotReady;
      disk_.flushed.push_back(target_.empty() ? name_ : target_);
      if (disk_.on_flush) disk_.on_flush();
      return kOk;
    }
    ErrorCode close() override { return disk_.count(Op::kClose); }
    ErrorCode rewind() override {
      if (ErrorCode code = disk_.count(Op::kOpen)) return code;
      offset_ = 0;
      return drive_.ready ? kOk : kDiskNotReady;
    }
    FileId id() const override { return id_; }
    ErrorCode place() override {
      if (ErrorCode code = disk_.count(Op::kRename)) return code;
      if (!drive_.ready) return kDiskNotReady;
      if (drive_.write_protected) return kDiskWriteProtect;
      auto node = drive_.files.extract(name_);
      node.key() = target_;
      drive_.files.erase(target_);
      drive_.files.insert(std::move(node));
      disk_.placed.push_back(target_ + (disk_.exclusive_[letter_] > 0 ? " LOCKED" : ""));
      name_ = target_;
      placed_ = true;
      return kOk;
    }
    ErrorCode flush_folder() override {
      if (ErrorCode code = disk_.count(Op::kFolderFlush)) return code;
      return drive_.ready ? kOk : kDiskNotReady;
    }
    void discard() override {
      if (!target_.empty() && !placed_) drive_.files.erase(name_);
      placed_ = true;
    }
    char letter() const { return letter_; }
    // What the output's name holds now, if anything.
    std::optional<std::string> old_bytes() const {
      auto it = drive_.files.find(target_);
      return it == drive_.files.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    // Takes a placed file back under its temporary name and puts `old` (if
    // any) under the output's name again.
    void unplace(const std::optional<std::string>& old) {
      auto node = drive_.files.extract(target_);
      node.key() = temporary_;
      drive_.files.insert(std::move(node));
      if (old) drive_.files[target_] = *old;
      name_ = temporary_;
      placed_ = false;
    }

   private:
    FakeDisk& disk_;
    Drive& drive_;
    std::string name_;
    std::string temporary_;
    FileId id_;
    std::string target_;  // empty for a file read
    char letter_;
    bool placed_ = false;
    std::size_t offset_ = 0;
  };

  class Lock : public FolderLock {
   public:
    Lock(FakeDisk& disk, char letter, LockKind kind) : disk_(disk), letter_(letter), kind_(kind) {
      ++(kind_ == LockKind::kExclusive ? disk_.exclusive_ : disk_.shared_)[letter_];
    }
    ~Lock() override {
      --(kind_ == LockKind::kExclusive ? disk_.exclusive_ : disk_.shared_)[letter_];
    }

   private:
    FakeDisk& disk_;
    char letter_;
    LockKind kind_;
  };

  static FileSpec parse(std::string_view spec) {
    FileSpec s;
    parse_file_spec(spec, s);
    return s;
  }
  static std::string key(const FileSpec& spec) {
    char name[12];
    return std::string(name, static_cast<std::size_t>(spec.host_name(name)));
  }
  static FileId path_id(const std::string& path) { return {kPaths, std::hash<std::string>{}(path)}; }
  static FileId id_of(const FileSpec& spec) {
    return {static_cast<unsigned char>(spec.drive), std::hash<std::string>{}(key(spec))};
  }
  ErrorCode count(Op op) {
    if (++operations != fail_nth_) return kOk;
    failed_op = op;
    return fail_code_;
  }
  Drive* find_drive(char letter) {
    auto it = drives_.find(letter);
    return it == drives_.end() || !it->second.ready ? nullptr : &it->second;
  }

  std::map<char, Drive> drives_;
  std::map<char, int> exclusive_;  // exclusive locks held, by drive
  std::map<char, int> shared_;     // shared locks held, by drive
  std::size_t made_ = 0;           // temporary files made
  std::size_t fail_nth_ = 0;
  ErrorCode fail_code_ = kOk;
};

}  // namespace datautil
