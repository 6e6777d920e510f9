#include "datautil/subset/area_code_entry.h"

#include <algorithm>

namespace datautil {

void remove_blanks(std::string& reply) { reply.erase(std::remove(reply.begin(), reply.end(), ' '), reply.end()); }

AreaCodeEntry classify_entry(std::string_view reply) {
  std::size_t length = reply.size();
  if (length == 5 || length == 6) {
    EntryForm form = reply.find('?') == std::string_view::npos ? EntryForm::kSingleArea : EntryForm::kPattern;
    return {form, reply, reply};
  }
  // The code length of a range follows from the position of its first "-".
  std::size_t dash = reply.find('-');
  if ((length == 11 && dash == 5) || (length == 13 && dash == 6)) {
    return {EntryForm::kRange, reply.substr(0, dash), reply.substr(dash + 1)};
  }
  if (reply == "END") return {EntryForm::kEnd, {}, {}};
  return {};
}

}  // namespace datautil
