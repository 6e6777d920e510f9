// Fuzz target: any bytes as a library, through every command, in memory.
// Every run must end by returning or by an orderly end of run; a command
// that returns must leave a library whose directory reads again and whose
// reorganized members lie inside the file.
//
// Built and run by `make fuzz` (clang), from the seeds in fuzz/corpus/.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tev/command_line.h"
#include "tev/directory_io.h"
#include "tev/test_doubles.h"

namespace {

using tev::testing::TestRun;

void check(bool condition) {
  if (!condition) __builtin_trap();
}

// Reads the library's directory afresh and checks every active slot's data
// lies inside the file.
void check_readable(TestRun& t, bool members_inside) {
  auto library = t.files.open_read("lib");
  check(library.ok());
  TestRun reader;
  const int status = tev::testing::end_status([&] { tev::read_directory(reader.run, **library); });
  check(status == -1);
  if (!members_inside) return;
  const std::uint64_t size = t.files.files["lib"]->bytes.size();
  for (std::size_t k = 1; k < reader.run.directory.slot_count; ++k) {
    const tev::Slot& slot = reader.run.directory.slots[k];
    if (slot.status() == tev::kActive)
      check((std::uint64_t{slot.index()} + slot.length()) * tev::kSectorSize <= size);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string library(reinterpret_cast<const char*>(data), size);
  const std::vector<std::vector<std::string>> commands = {
      {"t", "lib"}, {"e", "lib"}, {"p", "lib"}, {"-x", "e", "lib"}, {"-x", "p", "lib"},
      {"d", "lib", "a.txt"}, {"u", "lib", "add.txt"}, {"r", "lib"},
  };
  for (const auto& args : commands) {
    TestRun t("8\r");
    t.files.add("lib", library);
    t.files.add("add.txt", "added member");
    const int status = tev::testing::end_status([&] { (void)tev::run_command_line(t.run, args); });
    check(status == -1 || status == 1);
    const bool changes = args[0] == "u" || args[0] == "d" || args[0] == "r";
    if (status == -1 && changes && t.run.error_count == 0) check_readable(t, args[0] == "r");
    // No run leaves a file of tev's own hidden forms, whatever its end. A
    // member's file that e writes is no leftover, whatever its name (a
    // member stored as LIB.TMP rightly comes out as lib.tmp).
    check(t.files.temporaries_left().empty());
  }
  return 0;
}
