#include "datautil/files/file_spec.h"

#include <algorithm>
#include <cstring>

namespace datautil {

namespace {

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Characters no diskette name holds, or that could lead out of the drive's
// folder.
bool refused_char(unsigned char c, bool wildcards) {
  if (c < 0x20 || c > 126) return true;
  if (c == '/' || c == '\\' || c == ':') return true;
  if ((c == '*' || c == '?') && !wildcards) return true;
  return false;
}

// Length of `part` without its trailing blanks.
int trimmed_length(const char* part, int size) {
  while (size > 0 && part[size - 1] == ' ') --size;
  return size;
}

// Position 0 to 7 of the name, 8 to 10 of the extension.
char& slot(FileSpec& spec, int position) {
  return position < 8 ? spec.name[position] : spec.ext[position - 8];
}

}  // namespace

bool FileSpec::operator==(const FileSpec& other) const {
  return drive == other.drive && std::memcmp(name, other.name, sizeof name) == 0 &&
         std::memcmp(ext, other.ext, sizeof ext) == 0;
}

int FileSpec::host_name(char out[12]) const {
  int n = trimmed_length(name, 8);
  std::memcpy(out, name, n);
  int e = trimmed_length(ext, 3);
  if (e > 0) {
    out[n++] = '.';
    std::memcpy(out + n, ext, e);
    n += e;
  }
  return n;
}

char drive_prefix_letter(std::string_view text) {
  if (text.size() < 2 || text[1] != ':') return 0;
  const char d = upper(text[0]);
  return d >= 'A' && d <= 'Z' ? d : 0;
}

// Every character of the text is checked, including those beyond the 11th
// position, which are then dropped: a refused character or a misplaced "."
// refuses the name wherever it stands.
bool parse_file_spec(std::string_view text, FileSpec& spec, bool wildcards) {
  spec.drive = 0;
  std::fill(std::begin(spec.name), std::end(spec.name), ' ');
  std::fill(std::begin(spec.ext), std::end(spec.ext), ' ');

  if (text.find(':') != std::string_view::npos) {
    const char d = drive_prefix_letter(text);
    if (d == 0 || d > 'Y') return false;
    spec.drive = d;
    text.remove_prefix(2);
  }
  if (text.empty() || text[0] == '.') return false;

  int name_chars = 0;      // characters of the name part seen (placed or not)
  int position = 0;        // next of the 11 positions to fill
  bool in_ext = false;     // after the "."
  bool star = false;       // a "*" has filled the rest of the current part
  for (char c : text) {
    if (c == '.') {
      if (in_ext || name_chars > 8) return false;
      in_ext = true;
      star = false;
      position = 8;
      continue;
    }
    if (refused_char(static_cast<unsigned char>(c), wildcards)) return false;
    if (!in_ext) ++name_chars;
    if (star) continue;
    // Without a ".", the 9th to 11th characters fill the extension.
    if (position >= 11) continue;
    if (c == '*') {
      int end = position < 8 ? 8 : 11;  // the rest of the current part
      for (; position < end; ++position) slot(spec, position) = '?';
      star = true;
      continue;
    }
    slot(spec, position++) = upper(c);
  }
  // A name of blanks only is as empty as no name.
  return trimmed_length(spec.name, 8) > 0;
}

bool spec_matches(const FileSpec& pattern, const FileSpec& name) {
  for (int i = 0; i < 8; ++i)
    if (pattern.name[i] != '?' && pattern.name[i] != name.name[i]) return false;
  for (int i = 0; i < 3; ++i)
    if (pattern.ext[i] != '?' && pattern.ext[i] != name.ext[i]) return false;
  return true;
}

}  // namespace datautil
