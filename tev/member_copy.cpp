/*
 * Passes a slot to the shared sector copy, with the read failure's wording fixed here.
 */
#include "tev/member_copy.h"

#include "tev/sector_copy.h"

namespace tev {

void copy_member_out(RunState& run, Stream& library, const Slot& slot, ByteSink& target,
                     std::string_view write_failure) {
  copy_member_data(run, library, slot, target, "Can't read", write_failure);
}

}  // namespace tev
