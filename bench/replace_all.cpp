// ReplaceAll on large texts: one and two megabytes with 100,000 occurrences
// per megabyte, to show that the time grows linearly with the text.
#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>

#include "core/text.h"

namespace {

constexpr int kChunksPerMegabyte = 100'000;

// Ten-byte chunks, each holding one occurrence.
std::string MakeText(std::int64_t megabytes, const std::string& chunk) {
  std::string text;
  const auto chunks = static_cast<std::size_t>(megabytes) * kChunksPerMegabyte;
  text.reserve(chunks * chunk.size());
  for (std::size_t i = 0; i < chunks; ++i) text += chunk;
  return text;
}

void Run(benchmark::State& state, const std::string& chunk, const char* search,
         const char* replacement, bool matchCase) {
  const std::string text = MakeText(state.range(0), chunk);
  for (auto _ : state) {
    std::string work = text;
    tavrik::ReplaceAll(work, search, replacement, matchCase);
    benchmark::DoNotOptimize(work.data());
  }
  state.SetComplexityN(static_cast<std::int64_t>(text.size()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}

// The double-space collapse: every match shrinks the text.
void BM_CollapseSpacesNoCase(benchmark::State& state) {
  Run(state, "Question  ", "  ", " ", false);
}
void BM_CollapseSpacesMatchCase(benchmark::State& state) {
  Run(state, "Question  ", "  ", " ", true);
}
// A placeholder replaced by a value of the same length; without match case
// the text writes it in lower case.
void BM_SameLengthNoCase(benchmark::State& state) {
  Run(state, "abc:title:", ":TITLE:", "Tavrik!", false);
}
void BM_SameLengthMatchCase(benchmark::State& state) {
  Run(state, "abc:TITLE:", ":TITLE:", "Tavrik!", true);
}

BENCHMARK(BM_CollapseSpacesNoCase)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_CollapseSpacesMatchCase)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_SameLengthNoCase)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_SameLengthMatchCase)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
