/*
 * Looks words up in the command table and, for a word that is no command, words the refusal with a
 * suggestion. The lookup is exact; the suggestion ignores case and goes by edit distance, with an
 * unfinished beginning counted as one edit. Both walk the table in its own order, which decides
 * between equally near names.
 */
#include "datautil/commands/command_names.h"

#include <algorithm>
#include <cctype>
#include <vector>


namespace datautil {

namespace {

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// The edits (a letter put in, left out, changed, or two side by side
// exchanged) that make `a` into `b`, case aside.
std::size_t edits(std::string_view a, std::string_view b) {
  // Cell d[i][j] holds the edits that turn the first i letters of `a` into the first j of `b`; row
  // and column 0 are pure deletions and insertions.
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i)
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t change = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
      // Two exchanged neighbours cost one edit instead of two changes, so 'exprot' is one from
      // 'export'.
      if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) && lower(a[i - 2]) == lower(b[j - 1]))
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  return d[a.size()][b.size()];
}

bool begins(std::string_view command, std::string_view word) {
  // The length test also keeps std::equal inside `command`. A whole name in the wrong case is not
  // a beginning; edits() gives it 0.
  return word.size() >= 2 && word.size() < command.size() &&
         std::equal(word.begin(), word.end(), command.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

const CommandEntry* find_command(std::string_view word) {
  for (const CommandEntry& entry : command_table())
    if (word == entry.name) return &entry;
  return nullptr;
}

std::string not_a_command(std::string_view word) {
  const CommandEntry* nearest = nullptr;
  // Only distances 1 and 2, or 0 for case, pass the strict test. It also settles ties: 'dist' is
  // one edit from 'dict' and from 'list', and the earlier row, 'dict', stays.
  std::size_t best = 3;
  for (const CommandEntry& entry : command_table()) {
    const std::string_view name = entry.name;
    const std::size_t distance = begins(name, word) ? 1 : edits(word, name);
    if (distance < best && distance < name.size()) {
      best = distance;
      nearest = &entry;
    }
  }
  std::string message = "'" + std::string(word) + "' is not a command";
  if (nearest != nullptr) message += std::string("; did you mean '") + nearest->name + "'?";
  return message;
}

}  // namespace datautil
