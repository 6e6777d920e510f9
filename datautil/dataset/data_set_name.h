// A data set's name as typed ("A:CNTY80", "CNTY80"): its drive, its base and
// the names of its two files, the data file (".TXT") and the dictionary
// (".DCT"). The only place where those names are built.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace datautil {

class DataSetName {
 public:
  DataSetName() = default;
  explicit DataSetName(std::string typed) : typed_(std::move(typed)) {}

  // The name as typed, as messages show it.
  const std::string& typed() const { return typed_; }
  // The drive letter before the colon, or 0 for the current drive.
  char drive() const { return has_drive() ? typed_[0] : '\0'; }
  // The name without its drive ("CNTY80").
  std::string_view base() const { return std::string_view(typed_).substr(has_drive() ? 2 : 0); }
  std::string data_file() const { return typed_ + ".TXT"; }
  std::string dictionary() const { return typed_ + ".DCT"; }
  // A plain text file that a data set's data file names, such as a
  // geographic reference file: the name + ".TXT".
  static std::string text_file(std::string_view name) { return std::string(name) + ".TXT"; }

 private:
  bool has_drive() const { return typed_.size() >= 2 && typed_[1] == ':'; }
  std::string typed_;
};

}  // namespace datautil
