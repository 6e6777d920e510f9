// Every output of the requests on a write-protected disk: the create fails
// with error 70, the notice follows and asks for Enter, nothing is written,
// and the request ends there (the spec file save goes back to its menu).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "datautil/combine/area_names_merge.h"
#include "datautil/combine/vertical_combine.h"
#include "datautil/dataset/data_set.h"
#include "datautil/dataset/output_files.h"
#include "datautil/files/control.h"
#include "datautil/subset/subset_requests.h"
#include "datautil/subset/subset_state.h"
#include "testsupport/shell_fixture.h"

namespace datautil {
namespace {

const std::string kRefused =
    "ERROR  70 \nDISK TO RECEIVE OUTPUT FILE IS WRITE PROTECTED.\nHIT RETURN TO CONTINUE.\n";

// Two records of one item are the input, named without a drive letter. Only drive B refuses
// writes, so a request can read its input and fails just when it creates its output.
struct WriteProtectedOutputs : ShellFixture {
  DataSetState data;
  SubsetState subset;
  void SetUp() override {
    disk.put("POP.TXT", as_written("01001, 0 , 5 \n01002, 0 , 6 \n"));
    disk.put("POP.DCT", as_written("TOTAL\n"));
    disk.drive('B').write_protected = true;
  }
};

// One request with all the replies it reads, among them the empty one that answers the notice's
// wait for Enter.
struct Case {
  const char* what;
  std::function<void(WriteProtectedOutputs&)> run;
  std::vector<std::string> replies;
  std::string shown;  // the screen from the output's prompt on
  bool ends_there;    // the screen ends with `shown`
  std::vector<const char*> not_written;
};

TEST_F(WriteProtectedOutputs, TheNoticeAndNothingWritten) {
  const Case cases[] = {
      {"subset",
       [](auto& t) { produce_subset(t.shell, t.data, t.subset); },
       {"POP", "B:OUT", ""},
       "ENTER OUTPUT FILE NAME : B:OUT\n" + kRefused,
       true,
       {"B:OUT.TXT", "B:OUT.DCT"}},
      {"spec file save",
       [](auto& t) { list_data(t.shell, t.data, t.subset); },
       {"POP", "Y", "4", "B:SPECS", "", "6"},
       "ENTER NEW FILE NAME : B:SPECS\nERROR  53 \n" + kRefused + "\nRECORD SUBSET",
       false,
       {"B:SPECS"}},
      {"combine",
       [](auto& t) { vertical_combine(t.shell); },
       {"POP", "POP", "B:OUT", ""},
       "ENTER OUTPUT FILE NAME : B:OUT\n" + kRefused,
       true,
       {"B:OUT.TXT", "B:OUT.DCT"}},
      {"names merge",
       [](auto& t) { area_names_merge(t.shell); },
       {"POP", "B:NAMED", ""},
       "ENTER NAME OF OUTPUT FILE : B:NAMED\n" + kRefused,
       true,
       {"B:NAMED"}},
      {"output data file",
       [](auto& t) {
         // Called directly, since the check for temporary files has to run while output still
         // exists, before its destructor could tidy any away.
         OutputFiles output(t.shell, OutputFiles::Kind::kRecordsFirst);
         EXPECT_FALSE(create_output_data_set(t.shell, output, {"POP"}));
         EXPECT_TRUE(t.disk.temporaries('B').empty());
       },
       {"B:OUT", ""},
       "ENTER OUTPUT FILE NAME : B:OUT\n" + kRefused,
       true,
       {"B:OUT.TXT"}},
  };
  // The cases share one fixture, so the screen, the last error and both states are reset for each;
  // otherwise an earlier case's notice or error could satisfy a later one's checks.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    console.out.clear();
    trap.last_error = kOk;
    data = {};
    subset = {};
    replies(c.replies);
    // A request may end by returning or by throwing ReturnToMenu; both lead to the same checks.
    try {
      c.run(*this);
    } catch (const ReturnToMenu&) {
    }
    // Files that the refused request left open would otherwise still be open in the next case.
    files.close_all_quietly();
    const std::size_t at = console.out.find(c.shown);
    EXPECT_NE(at, std::string::npos) << console.out;
    // The spec file save shows its menu again after the notice, so its text is only looked for,
    // not required to be last.
    if (c.ends_there) {
      EXPECT_EQ(at + c.shown.size(), console.out.size()) << console.out;
    }
    // The error has to outlast the notice, and in the spec file case the return to the menu as
    // well.
    EXPECT_EQ(trap.last_error, kDiskWriteProtect);
    for (const char* name : c.not_written) EXPECT_FALSE(disk.exists(name)) << name;
  }
}

}  // namespace
}  // namespace datautil
