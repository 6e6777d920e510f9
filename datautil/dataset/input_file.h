// The files a request reads, named by their part in it: the files layer
// holds three files at once by number, and which number each part takes is
// this header's affair, so that no request names one.
#pragma once

#include <string>
#include <string_view>

#include "datautil/files/text_files.h"

namespace datautil {

class InputFile {
 public:
  // The data file of the input data set of a listing, a subset or an
  // export, and of a combine's first input.
  static constexpr InputFile data_set() { return InputFile(1); }
  // The data file of a combine's second input.
  static constexpr InputFile second_data_set() { return InputFile(2); }
  // The data file of an area names merge, and its geographic reference file.
  static constexpr InputFile names_data() { return InputFile(2); }
  static constexpr InputFile reference() { return InputFile(1); }
  // A spec file (the number a dictionary is loaded through, which is closed
  // again before any spec file is read).
  static constexpr InputFile spec() { return InputFile(3); }

  Opened open(TextFiles& files, std::string_view spec) const { return files.open_read(number_, spec); }
  void close(TextFiles& files) const { files.close(number_); }
  void rewind(TextFiles& files) const { files.rewind(number_); }
  bool at_end(TextFiles& files) const { return files.at_end(number_); }
  bool at_end_of_data(TextFiles& files) const { return files.at_end_of_data(number_); }
  void read_text_field(TextFiles& files, std::string& out) const { files.read_text_field(number_, out); }
  void read_whole_line(TextFiles& files, std::string& out) const { files.read_whole_line(number_, out); }
  // The files layer's number, for the record reading of data_set.h.
  constexpr int number() const { return number_; }

 private:
  constexpr explicit InputFile(int number) : number_(number) {}
  int number_;
};

}  // namespace datautil
