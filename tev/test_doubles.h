// Stand-ins for the host in unit tests: files in memory that can be made to
// fail, at a size or from the Nth operation on, and that record the order of
// writes, flushes and renames, a console fed from a string, and a run state
// built on them.
#pragma once

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tev/command_line.h"
#include "tev/console.h"
#include "tev/host_files.h"
#include "tev/output.h"
#include "tev/run_end.h"
#include "tev/run_state.h"

namespace tev::testing {

// Collects everything written.
class StringSink : public ByteSink {
 public:
  Transfer write(const std::uint8_t* data, std::size_t size) override {
    const std::size_t put = std::min(size, limit - text.size());
    text.append(reinterpret_cast<const char*>(data), put);
    return {put, put < size ? EPIPE : 0};
  }
  bool is_terminal() const override { return terminal; }
  std::string text;
  std::size_t limit = SIZE_MAX;  // the size at which writes start to fail
  bool terminal = false;
};

// The file operations in the order they happened: "write NAME AT+SIZE" (one
// entry for writes that follow each other directly), "truncate NAME SIZE", "sync NAME",
// "create NAME", "rename FROM TO", "sync folder of NAME". It also counts
// the operations that can fail (writes, host copies, flushes, creations,
// renames): from the `fail_from`th on, every one fails, as on a disk that
// has become full or broken.
class Journal {
 public:
  // Counts one operation; true when it is to fail.
  bool fails() { return ++operations >= fail_from; }
  std::size_t operations = 0;
  std::size_t fail_from = SIZE_MAX;

  void write(const std::string& name, std::uint64_t at, std::uint64_t size) {
    if (size == 0) return;
    if (!entries.empty() && last_name_ == name && last_end_ == at) {
      last_end_ += size;
    } else {
      entries.push_back("");
      last_name_ = name;
      last_start_ = at;
      last_end_ = at + size;
    }
    entries.back() =
        "write " + name + " " + std::to_string(last_start_) + "+" + std::to_string(last_end_ - last_start_);
  }
  void note(const std::string& entry) {
    entries.push_back(entry);
    last_name_.clear();
  }
  std::vector<std::string> entries;

 private:
  std::string last_name_;
  std::uint64_t last_start_ = 0, last_end_ = 0;
};

// The content of one file in memory, with the failures a test asks for.
struct MemoryFile {
  std::string name;
  std::string bytes;
  std::size_t write_limit = SIZE_MAX;  // writes fail beyond this file size
  bool read_fails = false;
  bool sync_fails = false;
  bool regular = true;  // false: a pipe or device, of no known length
  // The length the host reports; the true length when not set.
  std::optional<std::uint64_t> reported_size;
  // Where the host's own copy from this file stops as if at its end.
  std::size_t host_copy_ends_at = SIZE_MAX;
  Ownership owner{1000, 1000, 0644};
};

class MemoryStream : public Stream {
 public:
  MemoryStream(std::shared_ptr<MemoryFile> file, Journal& journal) : file_(std::move(file)), journal_(journal) {}

  Transfer read(std::uint8_t* data, std::size_t size) override {
    if (file_->read_fails) return {0, EIO};
    const std::size_t got = position_ >= file_->bytes.size() ? 0 : std::min(size, file_->bytes.size() - position_);
    std::memcpy(data, file_->bytes.data() + position_, got);
    position_ += got;
    return {got, 0};
  }
  Transfer write(const std::uint8_t* data, std::size_t size) override {
    if (size > 0 && journal_.fails()) return {0, EIO};
    const std::size_t put = put_bytes(data, size);
    return {put, put < size ? ENOSPC : 0};
  }
  // The host's copy between two memory files, as far as the source lets it.
  std::uint64_t copy_from(Stream& source, std::uint64_t size) override {
    auto* from = dynamic_cast<MemoryStream*>(&source);
    if (from == nullptr) return 0;
    const MemoryFile& in = *from->file_;
    const std::size_t end = std::min(in.bytes.size(), in.host_copy_ends_at);
    const std::size_t available = from->position_ >= end ? 0 : end - from->position_;
    const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(size, available));
    if (count > 0 && journal_.fails()) return 0;
    const std::string bytes = in.bytes.substr(from->position_, count);  // the source may be this file
    const std::size_t put = put_bytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), count);
    from->position_ += put;
    return put;
  }
  HostStatus seek(std::uint64_t offset) override {
    position_ = static_cast<std::size_t>(offset);
    return {};
  }
  HostResult<std::uint64_t> seek_end() override {
    position_ = file_->bytes.size();
    return std::uint64_t{position_};
  }
  std::optional<std::uint64_t> regular_size() override {
    if (!file_->regular) return std::nullopt;
    return file_->reported_size.value_or(file_->bytes.size());
  }
  bool same_file_as(Stream& other) override {
    auto* that = dynamic_cast<MemoryStream*>(&other);
    return that != nullptr && that->file_ == file_;
  }
  // A clean-up after a failure: never made to fail itself.
  HostStatus truncate(std::uint64_t size) override {
    journal_.note("truncate " + file_->name + " " + std::to_string(size));
    if (size < file_->bytes.size()) file_->bytes.resize(static_cast<std::size_t>(size));
    return {};
  }
  HostStatus sync() override {
    journal_.note("sync " + file_->name);
    if (journal_.fails() || file_->sync_fails) return HostStatus::failure(EIO);
    return {};
  }
  HostResult<Ownership> ownership() override { return file_->owner; }
  HostStatus set_ownership(const Ownership& owner) override {
    file_->owner = owner;
    return {};
  }

 private:
  // Writes as far as the file's size limit lets it.
  std::size_t put_bytes(const std::uint8_t* data, std::size_t size) {
    const std::size_t room = position_ >= file_->write_limit ? 0 : file_->write_limit - position_;
    const std::size_t put = std::min(size, room);
    if (file_->bytes.size() < position_ + put) file_->bytes.resize(position_ + put, '\0');
    std::memcpy(file_->bytes.data() + position_, data, put);
    journal_.write(file_->name, position_, put);
    position_ += put;
    return put;
  }

  std::shared_ptr<MemoryFile> file_;
  Journal& journal_;
  std::size_t position_ = 0;
};

class MemoryFileSystem : public FileSystem {
  using StreamResult = HostResult<std::unique_ptr<Stream>>;

 public:
  std::shared_ptr<MemoryFile> add(const std::string& name, std::string bytes) {
    auto file = std::make_shared<MemoryFile>();
    file->name = name;
    file->bytes = std::move(bytes);
    files[name] = file;
    return file;
  }
  StreamResult open_read(const std::string& name) override {
    auto it = files.find(name);
    if (it == files.end()) return HostStatus::failure(ENOENT);
    return stream(it->second);
  }
  StreamResult open_library(const std::string& name, LibraryAccess /*access*/) override {
    auto it = files.find(name);
    if (it == files.end()) return HostStatus::failure(ENOENT);
    if (!it->second->regular) return HostStatus::failure(EINVAL);
    return stream(it->second);
  }
  StreamResult create_library(const std::string& name) override { return create_exclusive(name); }
  StreamResult create_exclusive(const std::string& name) override {
    if (exists(name)) return HostStatus::failure(EEXIST);
    journal.note("create " + name);
    if (journal.fails()) return HostStatus::failure(ENOSPC);
    provisional = name;
    return make(name);
  }
  HostResult<TemporaryFile> create_temporary(const std::string& name) override {
    std::string hidden = "." + name + ".tmp";
    for (int k = 1; exists(hidden); ++k) hidden = "." + name + ".tmp" + std::to_string(k);
    StreamResult file = create_exclusive(hidden);
    if (!file) return HostStatus::failure(file.error());
    temporaries.push_back(hidden);
    return TemporaryFile{file.take(), hidden};
  }
  // Leftovers of killed runs are for the host's own tests: here only the
  // calls are counted.
  void remove_leftovers(const std::string& name) override { leftovers_cleared.push_back(name); }
  void keep_created() override { provisional.clear(); }
  bool exists(const std::string& name) override { return files.count(name) != 0; }
  bool same_file(const std::string& a, const std::string& b) override {
    return exists(a) && exists(b) && files[a] == files[b];
  }
  std::string final_name(const std::string& name) override { return name; }
  HostStatus remove(const std::string& name) override {
    if (name == provisional) provisional.clear();
    return files.erase(name) != 0 ? HostStatus{} : HostStatus::failure(ENOENT);
  }
  HostStatus rename(const std::string& from, const std::string& to) override {
    journal.note("rename " + from + " " + to);
    if (journal.fails() || rename_fails || !exists(from)) return HostStatus::failure(EIO);
    if (from == provisional) provisional.clear();
    files[to] = files[from];
    files[to]->name = to;
    files.erase(from);
    return {};
  }
  HostStatus sync_folder(const std::string& name) override {
    journal.note("sync folder of " + name);
    if (journal.fails() || folder_sync_fails) return HostStatus::failure(EIO);
    return {};
  }

  // The temporary files made by create_temporary that are still there.
  std::vector<std::string> temporaries_left() const {
    std::vector<std::string> names;
    for (const std::string& name : temporaries)
      if (files.count(name) != 0) names.push_back(name);
    return names;
  }

  std::map<std::string, std::shared_ptr<MemoryFile>> files;
  // The failures of files created later, by name (bytes and name unused).
  std::map<std::string, MemoryFile> when_created;
  std::string provisional;  // the file a signal would remove now
  std::vector<std::string> temporaries;  // every name create_temporary gave
  std::vector<std::string> leftovers_cleared;  // the names remove_leftovers was called for
  bool rename_fails = false;
  bool folder_sync_fails = false;
  Journal journal;

 private:
  std::unique_ptr<Stream> stream(std::shared_ptr<MemoryFile> file) {
    return std::make_unique<MemoryStream>(std::move(file), journal);
  }
  std::unique_ptr<Stream> make(const std::string& name) {
    std::shared_ptr<MemoryFile> file = add(name, "");
    if (auto it = when_created.find(name); it != when_created.end()) {
      file->write_limit = it->second.write_limit;
      file->sync_fails = it->second.sync_fails;
    }
    return stream(file);
  }
};

// Keys from a string; the screen is a StringSink.
class ScriptedConsole : public Console {
 public:
  explicit ScriptedConsole(std::string keys) : keys_(std::move(keys)), screen_(sink) {}
  Output& screen() override { return screen_; }
  std::unique_ptr<KeySource> open_keys() override { return std::make_unique<Keys>(*this); }

  std::string shown() {
    (void)screen_.flush();
    return sink.text;
  }
  StringSink sink;
  bool terminal_keys = false;  // the keys come as from a terminal

 private:
  class Keys : public KeySource {
   public:
    explicit Keys(ScriptedConsole& console) : console_(console) {}
    int next_key() override {
      if (console_.next_ == console_.keys_.size()) return kEndOfInput;
      return static_cast<unsigned char>(console_.keys_[console_.next_++]);
    }
    bool from_terminal() const override { return console_.terminal_keys; }

   private:
    ScriptedConsole& console_;
  };
  std::string keys_;
  std::size_t next_ = 0;
  Output screen_;
};

// A run state on memory files, a scripted console and captured messages.
struct TestRun {
  explicit TestRun(std::string keys = "")
      : console(std::move(keys)), out(out_sink), run(out, console, files, &err_sink) {}

  std::string messages() {
    (void)out.flush();
    return out_sink.text;
  }

  MemoryFileSystem files;
  ScriptedConsole console;
  StringSink out_sink;
  StringSink err_sink;  // the messages of e with -O
  Output out;
  RunState run;
};

// The status a call ended the run with, or -1 when it returned.
template <class Call>
int end_status(Call call) {
  try {
    call();
  } catch (const RunEnd& end) {
    return end.status;
  }
  return -1;
}

// Runs a command line on the test run; gives the exit status, whether the
// command ran to its end or the run ended early.
inline int run_tev(TestRun& t, std::vector<std::string> args) {
  int status = 0;
  const int ended = end_status([&] { status = run_command_line(t.run, args); });
  return ended == -1 ? status : ended;
}

}  // namespace tev::testing
