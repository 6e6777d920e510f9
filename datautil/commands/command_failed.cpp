/*
 * Builds the failure messages of one-line commands and throws them as CommandFailed. Error codes
 * become lower-case words that can follow a name and a colon.
 */
#include "datautil/commands/command_failed.h"

#include <cctype>
#include <cstring>

#include "datautil/shell/refusals.h"

namespace datautil {

void fail(std::string_view name, std::string_view what) {
  std::string message(name);
  message += ": ";
  message += what;
  throw CommandFailed{std::move(message)};
}

std::string plain_error(ErrorCode code) {
  switch (code) {
    case kBadFileNumber:
      return "not a valid file name";
    case kFileNotFound:
      return "file not found";
    case kDiskWriteProtect:
      return std::string(plain_words(Refusal::kWriteProtected));
    default: {
      std::string text = error_message(code);
      // The cast to unsigned char is needed because tolower is undefined for negative values other
      // than EOF.
      for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return text;
    }
  }
}

std::string with_reason(std::string_view what, ErrorCode code, int host_error) {
  std::string text(what);
  text += ": ";
  // A host error wins over `code`, which is then not looked at.
  text += host_error != 0 ? std::string(std::strerror(host_error)) : plain_error(code);
  return text;
}

}  // namespace datautil
