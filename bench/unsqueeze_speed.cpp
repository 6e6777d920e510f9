// The expansion of squeezed data, in the process: MB of output a second for
// text with runs and for random bytes, each the best of several rounds.
// With a folder argument it writes there what tev_bench.sh times as whole
// processes: squeezed.lbr (one squeezed member, TEXT.DQT, of the text) and
// text.dat (the same text expanded).
//
// Usage: unsqueeze_speed [folder]
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "tev/host_files.h"
#include "tev/unsqueeze.h"
#include "testsupport/library_builder.h"
#include "testsupport/squeezer.h"

namespace {

// Takes the bytes and forgets them.
class NullSink : public tev::ByteSink {
 public:
  tev::Transfer write(const std::uint8_t* /*data*/, std::size_t size) override { return {size, 0}; }
};

// About `size` bytes of report-like text: words, numbers, and runs of blanks
// and rules as listings have them.
std::string text(std::size_t size) {
  static const char* const kWords[] = {"county", "total", "population", "the", "of", "and", "median",
                                       "income", "housing", "units", "vacant", "area", "state", "family"};
  std::mt19937 random(11);
  std::string out;
  out.reserve(size + 1000);
  while (out.size() < size) {
    for (int k = 0; k < 8; ++k) out += std::string(kWords[random() % std::size(kWords)]) + ' ';
    out += std::to_string(random() % 100000);
    out.append(random() % 40, ' ');
    if (random() % 10 == 0) out.append(70, '-');
    out += "\r\n";
  }
  out.resize(size);
  return out;
}

std::string random_bytes(std::size_t size) {
  std::mt19937 random(5);
  std::string out(size, '\0');
  for (char& c : out) c = static_cast<char>(random() & 0xFF);
  return out;
}

// The best of the rounds, in MB a second of output.
double expansion_speed(const std::string& data) {
  const std::string member = tevtest::squeeze(data, "DATA");
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(member.data());
  tev::SqueezeHeader header;
  if (tev::read_squeeze_header({bytes, member.size()}, header) != tev::SqueezeForm::squeezed) return 0;
  NullSink sink;
  tev::Unsqueezer unsqueezer;
  double best = 1e9;
  for (int round = 0; round < 9; ++round) {
    const auto start = std::chrono::steady_clock::now();
    (void)unsqueezer.start(header, sink);
    // In pieces as e reads them from the library.
    constexpr std::size_t kPiece = 64 * 1024;
    tev::Expansion end = tev::Expansion::more;
    for (std::size_t at = header.size; at < member.size() && end == tev::Expansion::more; at += kPiece)
      end = unsqueezer.feed({bytes + at, std::min(kPiece, member.size() - at)});
    if (end == tev::Expansion::more) end = unsqueezer.finish();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (end != tev::Expansion::done || unsqueezer.written() != data.size()) return 0;
    best = std::min(best, seconds);
  }
  return static_cast<double>(data.size()) / best / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string report = text(12'000'000);
  if (argc > 1) {
    const std::string folder = argv[1];
    tevtest::LibraryBuilder library(1);
    library.member(1, 0x00, "TEXT    DQT", tevtest::squeeze(report, "TEXT.DAT"));
    std::ofstream(folder + "/squeezed.lbr", std::ios::binary) << library.build();
    std::ofstream(folder + "/text.dat", std::ios::binary) << report;
    return 0;
  }
  std::printf("%-34s %8.0f MB/s of output\n", "expansion in the process, text", expansion_speed(report));
  std::printf("%-34s %8.0f MB/s of output\n", "expansion in the process, random", expansion_speed(random_bytes(6'000'000)));
  return 0;
}
