// The help texts of the command line: the program's usage in datautil's own
// words, and every option and command as one entry of at most 80 columns a
// line, its name and then its meaning, wrapped under the meaning.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace CLI {
class FormatterBase;
}

namespace datautil {

// The formatter of the program's parser and its commands.
std::shared_ptr<CLI::FormatterBase> help_formatter();

// `name` then `meaning` from column `column` (a longer name: after two
// blanks), the meaning's words wrapped to `width` columns under its first
// word; one line end after each line.
std::string help_entry(std::string_view name, std::string_view meaning, std::size_t column = 24,
                       std::size_t width = 80);

}  // namespace datautil
