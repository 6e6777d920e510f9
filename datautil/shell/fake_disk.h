// A disk in memory for tests. Drives can be made not ready (71),
// write-protected (70), full after a number of bytes (61), unable to take a
// further file (67) or failing every transfer (57). Every block write is
// noted, so tests can see how the bytes reached the disk.
#pragma once

#include <cstddef>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "datautil/shell/error_codes.h"
#include "datautil/shell/host_disk.h"

namespace datautil {

class FakeDisk : public Disk {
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

  std::vector<std::size_t> write_sizes;  // size of every write, in order

  int open_read(const FileSpec& spec, std::unique_ptr<HostFile>& file) override {
    Drive* d = find_drive(spec.drive);
    if (d == nullptr) return kDiskNotReady;
    if (d->files.count(key(spec)) == 0) return kFileNotFound;
    file = std::make_unique<File>(*this, *d, key(spec), false);
    return 0;
  }
  int create(const FileSpec& spec, std::unique_ptr<HostFile>& file) override {
    Drive* d = find_drive(spec.drive);
    if (d == nullptr) return kDiskNotReady;
    if (d->write_protected) return kDiskWriteProtect;
    if (d->io_error) return kDeviceIoError;
    auto it = d->files.find(key(spec));
    if (it == d->files.end() && d->files.size() >= d->max_files) return kTooManyFiles;
    d->files[key(spec)].clear();
    file = std::make_unique<File>(*this, *d, key(spec), true);
    return 0;
  }
  int remove(const FileSpec& spec) override {
    Drive* d = find_drive(spec.drive);
    if (d == nullptr) return kDiskNotReady;
    if (d->files.count(key(spec)) == 0) return kFileNotFound;
    if (d->write_protected) return kDiskWriteProtect;
    d->files.erase(key(spec));
    return 0;
  }
  int list(char letter, std::vector<FileSpec>& names) override {
    names.clear();
    Drive* d = find_drive(letter);
    if (d == nullptr) return kDiskNotReady;
    for (auto& [name, bytes] : d->files) {
      names.push_back(parse(name));
      names.back().drive = letter;
    }
    return 0;
  }

 private:
  class File : public HostFile {
   public:
    File(FakeDisk& disk, Drive& drive, std::string name, bool writing)
        : disk_(disk), drive_(drive), name_(std::move(name)), writing_(writing) {}
    int read(char* buffer, std::size_t size, std::size_t& got) override {
      got = 0;
      if (!drive_.ready) return kDiskNotReady;
      if (drive_.io_error) return kDeviceIoError;
      const std::string& bytes = drive_.files[name_];
      if (offset_ < bytes.size()) got = bytes.copy(buffer, size, offset_);
      offset_ += got;
      return 0;
    }
    int write(const char* buffer, std::size_t size) override {
      disk_.write_sizes.push_back(size);
      if (!writing_) return kDiskMediaError;
      if (!drive_.ready) return kDiskNotReady;
      if (drive_.write_protected) return kDiskWriteProtect;
      if (drive_.io_error) return kDeviceIoError;
      std::size_t used = 0;
      for (auto& [name, bytes] : drive_.files) used += bytes.size();
      if (size > drive_.capacity || used > drive_.capacity - size) return kDiskFull;
      drive_.files[name_].append(buffer, size);
      return 0;
    }
    int close() override { return 0; }

   private:
    FakeDisk& disk_;
    Drive& drive_;
    std::string name_;
    bool writing_;
    std::size_t offset_ = 0;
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
  Drive* find_drive(char letter) {
    auto it = drives_.find(letter);
    return it == drives_.end() || !it->second.ready ? nullptr : &it->second;
  }

  std::map<char, Drive> drives_;
};

}  // namespace datautil
