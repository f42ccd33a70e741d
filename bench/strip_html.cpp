// StripHTML on long answers made of every kind of work it does (tags
// stripped, stretches cut, a tag whose letters fold beyond ASCII, links
// written out), to show that the time grows linearly with the text up to an
// answer of 64 megabytes.
#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>

#include "generator/clipboard_copies.h"

namespace {

// 40 bytes.
constexpr const char* kChunk = "<b>a</b><!--c-->\xC3\x89<a href=\"u\">t</a>";

tavrik::HtmlTagTable Tags() {
  tavrik::HtmlTagTable tags;
  tags.Rows[0] = {"Bold", "<b>", "", "</b>", "1", "0"};
  tags.Rows[1] = {"Comment", "<!--", "", "-->", "1", "1"};
  tags.Rows[2] = {"Letter", "\xC3\xA9", "", "", "1", "1"};
  tags.Rows[3] = {"Image", "<img src=\"", "", "\">", "1", "1"};
  tags.Count = 4;
  return tags;
}

void BM_StripHTML(benchmark::State& state) {
  const auto chunks = static_cast<std::size_t>(state.range(0)) * (1 << 20) / 40;
  std::string text;
  text.reserve(chunks * 40);
  for (std::size_t i = 0; i < chunks; ++i) text += kChunk;
  const tavrik::HtmlTagTable tags = Tags();
  for (auto _ : state) {
    auto plain = tavrik::StripHTML(tags, text);
    benchmark::DoNotOptimize(plain);
  }
  state.SetComplexityN(static_cast<std::int64_t>(text.size()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}

BENCHMARK(BM_StripHTML)
    ->RangeMultiplier(4)
    ->Range(1, 64)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
