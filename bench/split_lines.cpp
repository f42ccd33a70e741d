// Splitting a text into lines: 4 and 8 megabytes of 40-byte lines ended by
// CR only, LF only and CR LF. Every line end costs the same, and the time
// grows linearly with the text.
#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>

#include "core/text.h"
#include "core/text_lines.h"

namespace {

// Appends whole lines until the text reaches the requested size, so it ends on a complete line end
// and overshoots by less than one line. For 4 megabytes with CR LF, 99865 lines of 42 bytes make
// 4194330 bytes, 26 over.
std::string MakeText(std::int64_t megabytes, const char* lineEnd) {
  const std::string line = std::string(40, 'x') + lineEnd;
  const auto size = static_cast<std::size_t>(megabytes) << 20;
  std::string text;
  // The extra line's worth of room covers that overshoot, so the appends never reallocate.
  text.reserve(size + line.size());
  while (text.size() < size) text += line;
  return text;
}

void Walk(benchmark::State& state, const char* lineEnd) {
  const std::string text = MakeText(state.range(0), lineEnd);
  for (auto _ : state) {
    std::size_t lines = 0;
    tavrik::ForEachLine(text, [&](std::string_view line) { lines += !line.empty(); });
    // Without a use of the count the optimizer could drop the work being timed.
    benchmark::DoNotOptimize(lines);
  }
  // Complexity() fits time against this N, here the actual byte count rather than the megabyte
  // argument.
  state.SetComplexityN(static_cast<std::int64_t>(text.size()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}

void Split(benchmark::State& state, const char* lineEnd) {
  const std::string text = MakeText(state.range(0), lineEnd);
  // The temporary result dies at the end of each pass, so freeing the lines is timed along with
  // building them.
  for (auto _ : state) benchmark::DoNotOptimize(tavrik::SplitLines(text).size());
  state.SetComplexityN(static_cast<std::int64_t>(text.size()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}

void BM_ForEachLineCrLf(benchmark::State& state) { Walk(state, "\r\n"); }
void BM_ForEachLineLf(benchmark::State& state) { Walk(state, "\n"); }
void BM_ForEachLineCr(benchmark::State& state) { Walk(state, "\r"); }
void BM_SplitLinesCrLf(benchmark::State& state) { Split(state, "\r\n"); }
void BM_SplitLinesCr(benchmark::State& state) { Split(state, "\r"); }

// Each Arg is a size in megabytes, read back through state.range(0).
BENCHMARK(BM_ForEachLineCrLf)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ForEachLineLf)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ForEachLineCr)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_SplitLinesCrLf)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_SplitLinesCr)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
