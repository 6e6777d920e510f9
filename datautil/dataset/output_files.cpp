#include "datautil/dataset/output_files.h"

#include <cassert>
#include <utility>

#include "datautil/console/break_note.h"

namespace datautil {

// A data set written records first holds its data file beside an open
// input, a spec file being read or saved, and then its dictionary; one
// written names first and a single file take the file number that the
// inputs of their requests leave free.
int OutputFiles::data_number() const { return kind_ == Kind::kRecordsFirst ? kOutputDataFile : kDictionaryFile; }

OutputFiles::~OutputFiles() {
  if (open_) discard();
}

std::string OutputFiles::first_file() const {
  switch (kind_) {
    case Kind::kRecordsFirst:
      return name_.data_file();
    case Kind::kNamesFirst:
      return name_.dictionary();
    case Kind::kSingleFile:
    case Kind::kHostFile:
      break;
  }
  return name_.typed();
}

Opened OutputFiles::create(std::string name) {
  name_ = DataSetName(std::move(name));
  Opened created;
  switch (kind_) {
    case Kind::kRecordsFirst:
      created = shell_.files.create(kOutputDataFile, name_.data_file(), Output::kDataFile);
      break;
    case Kind::kNamesFirst:
      created = shell_.files.create(kDictionaryFile, name_.dictionary(), Output::kDictionary);
      break;
    case Kind::kSingleFile:
      created = shell_.files.create(kDictionaryFile, name_.typed());
      break;
    case Kind::kHostFile:
      assert(false && "a host file is made by create_host_file");
      break;
  }
  open_ = static_cast<bool>(created);
  return created;
}

void OutputFiles::write_record(std::string_view code, std::span<const std::string_view> pieces) {
  datautil::write_record(shell_, data_number(), code, pieces);
}

void OutputFiles::close_records() {
  assert(kind_ == Kind::kRecordsFirst && "only a data set written records first closes its records alone");
  // The last block goes to the disk before the count claims the records.
  ErrorTrap::Routine records(shell_.trap, "WRITE RECORD");
  shell_.files.close(kOutputDataFile);
}

Opened OutputFiles::write_names(const ItemNameTable& names) {
  ErrorTrap::Routine dictionary(shell_.trap, "WRITE DICTIONARY");
  const Opened created = shell_.files.create(kDictionaryFile, name_.dictionary(), Output::kDictionary);
  if (!created) {
    discard();  // the data file waiting for it goes too
    return created;
  }
  for (int k = 0; k < names.count; ++k)
    write_dictionary_line(shell_, kDictionaryFile, names.names[static_cast<std::size_t>(k)]);
  close();
  return created;
}

Opened OutputFiles::write_names_first(const ItemNameTable& names) {
  assert(kind_ == Kind::kNamesFirst && "only a combine writes its names first");
  for (int k = 0; k < names.count; ++k)
    write_dictionary_line(shell_, kDictionaryFile, names.names[static_cast<std::size_t>(k)]);
  shell_.files.close(kDictionaryFile);
  const Opened created = shell_.files.create(kDictionaryFile, name_.data_file(), Output::kDataFile);
  if (!created) discard();
  return created;
}

void OutputFiles::write(std::string_view text) { shell_.files.write(kDictionaryFile, text); }
void OutputFiles::end_line() { shell_.files.end_line(kDictionaryFile); }
void OutputFiles::quoted_list_line(std::initializer_list<std::string_view> texts) {
  shell_.files.quoted_list_line(kDictionaryFile, texts);
}

ErrorCode OutputFiles::create_host_file(const std::string& path, int& host_error) {
  assert(kind_ == Kind::kHostFile && shell_.paths != nullptr && "host files go through the shell's host paths");
  name_ = DataSetName(path);
  const ErrorCode code = shell_.paths->create_path(path, host_file_, host_error, host_path_);
  open_ = code == kOk;
  return code;
}

ErrorCode OutputFiles::commit() {
  ErrorCode code = host_file_->flush();
  if (code == kOk) code = host_file_->close();
  if (code == kOk) code = host_file_->place();
  if (code != kOk) return code;
  open_ = false;
  // A break that came once the rename began changes nothing: the file stands.
  take_break_note();
  return host_file_->flush_folder();
}

void OutputFiles::close() {
  if (kind_ == Kind::kRecordsFirst) shell_.files.close(kOutputDataFile);
  shell_.files.close(kDictionaryFile);
  open_ = false;
}

void OutputFiles::discard() {
  if (kind_ == Kind::kHostFile) {
    if (host_file_ != nullptr) host_file_->discard();
  } else {
    shell_.files.discard_outputs();
  }
  open_ = false;
}

}  // namespace datautil
