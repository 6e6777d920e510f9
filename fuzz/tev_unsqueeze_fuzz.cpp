// Fuzz target: any bytes as a member's data, expanded as -x expands a
// squeezed member. Every header, tree and bit stream must end in an answer
// (not squeezed, cut short, done, bad) without a crash or a hang; the
// expansion gives the same bytes and the same end whether the stream comes
// in one piece or a byte at a time (of bad data, the same bytes as far as
// both handed them over); the sink gets every byte that was
// counted and no more; and data reported whole match their checksum.
//
// Built and run by `make fuzz` (clang), from the seeds in fuzz/corpus/.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "tev/unsqueeze.h"

namespace {

void check(bool condition) {
  if (!condition) __builtin_trap();
}

// Keeps what it is given up to a limit, so that a stream that expands
// without end (repeats of repeats) ends as a failed write.
class LimitedSink : public tev::ByteSink {
 public:
  static constexpr std::size_t kLimit = 4 << 20;
  tev::Transfer write(const std::uint8_t* data, std::size_t size) override {
    check(size > 0);
    const std::size_t put = std::min(size, kLimit - bytes.size());
    bytes.append(reinterpret_cast<const char*>(data), put);
    return {put, put < size ? ENOSPC : 0};
  }
  std::string bytes;
};

struct Outcome {
  tev::Expansion end;
  std::string bytes;
};

Outcome expand(const tev::SqueezeHeader& header, const std::uint8_t* stream, std::size_t size, std::size_t piece) {
  LimitedSink sink;
  tev::Unsqueezer unsqueezer;
  tev::Expansion end = unsqueezer.start(header, sink);
  for (std::size_t at = 0; at < size && end == tev::Expansion::more; at += piece)
    end = unsqueezer.feed({stream + at, std::min(piece, size - at)});
  if (end == tev::Expansion::more) end = unsqueezer.finish();
  check(end != tev::Expansion::more);
  check(unsqueezer.written() == sink.bytes.size());
  return {end, sink.bytes};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tev::SqueezeHeader header;
  const tev::SqueezeForm form = tev::read_squeeze_header({data, size}, header);
  if (form != tev::SqueezeForm::squeezed) return 0;
  check(header.size <= size && header.size <= tev::kMaxSqueezeHeader);
  check(header.original_name.size() <= tev::kMaxOriginalName);
  const Outcome whole = expand(header, data + header.size, size - header.size, SIZE_MAX);
  const Outcome bytewise = expand(header, data + header.size, size - header.size, 1);
  // The same bytes; where the data turn out bad, the two may have handed
  // over more or less of them before they found it.
  check(whole.end == bytewise.end);
  if (whole.end == tev::Expansion::done) {
    check(whole.bytes == bytewise.bytes);
  } else {
    const std::size_t common = std::min(whole.bytes.size(), bytewise.bytes.size());
    check(whole.bytes.compare(0, common, bytewise.bytes, 0, common) == 0);
  }
  if (whole.end == tev::Expansion::done) {
    unsigned sum = 0;
    for (char c : whole.bytes) sum += static_cast<unsigned char>(c);
    check((sum & 0xFFFF) == header.checksum);
  }
  return 0;
}
