// The engine's hot paths, one line or one file at a time: cutting and
// converting a line, writing a record, and reading a file into lines.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/adif_writer.h"
#include "engine/conversion_run.h"
#include "engine/line_converter.h"
#include "engine/line_reader.h"

namespace quenlo {
namespace {

// Lines in the layout of the benchmark log, one of them bad (its year).
constexpr std::array<std::string_view, 4> kSampleLines = {
    "05 Mar 2x09 0252  K8ABC      CW    40M   7025      599 569 Ivan         Boston       932   000   qsl via buro",
    "02 03  09   1304  K3ABC      ph    80M   3525      599 599 Maria  Lopez Boston       847   001   qsl via buro",
    "08 11  2009 1837  K6ABC      CW    160M  1825      599 549 John         Riga         880   002   tnx",
    "17 Mar 2009 0012  K0ABC      psk   20M   14025     599 579 Ivan         New  York    051   003",
};

// The ranges match kSampleLines, with a zero-based start and an end that is not included: {18, 28}
// cuts "K8ABC" and the five spaces after it from the first line. The last sample line is 94
// characters long, so its comment column, from 97, lies past its end.
ConversionSettings EveryColumnSet() {
  ConversionSettings settings;
  settings.sourcePath = "bench.txt";
  settings.columns[Field::kDay] = {0, 2};
  settings.columns[Field::kMonth] = {3, 6};
  settings.columns[Field::kYear] = {7, 11};
  settings.columns[Field::kTime] = {12, 17};
  settings.columns[Field::kCall] = {18, 28};
  settings.columns[Field::kMode] = {29, 34};
  settings.columns[Field::kBand] = {35, 40};
  settings.columns[Field::kFrequency] = {41, 50};
  settings.columns[Field::kRstSent] = {51, 54};
  settings.columns[Field::kRstRcvd] = {55, 58};
  settings.columns[Field::kName] = {59, 71};
  settings.columns[Field::kQth] = {72, 84};
  settings.columns[Field::kSrx] = {85, 90};
  settings.columns[Field::kStx] = {91, 96};
  settings.columns[Field::kComment] = {97, 120};
  return settings;
}

// Cutting a line and applying every field rule.
void BM_ConvertLine(benchmark::State& state) {
  // The converter is built before the loop, so its setup is not timed.
  LineConverter converter(EveryColumnSet());
  std::size_t next = 0;
  for (auto _ : state) {
    const LineRecord& record = converter.Convert(kSampleLines[next]);
    benchmark::DoNotOptimize(&record);
    // The index runs 0, 1, 2, 3, 0, so the time per item is an average over good lines and the bad
    // one.
    next = (next + 1) % kSampleLines.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ConvertLine);

// Writing the ADIF text of a converted record.
void BM_WriteRecord(benchmark::State& state) {
  LineConverter converter(EveryColumnSet());
  // This sample line has text in all fifteen columns. It is converted once, before the loop, so
  // that just the writing is timed.
  const LineRecord& record = converter.Convert(kSampleLines[1]);
  std::string text;
  for (auto _ : state) {
    // Clearing keeps the string's capacity in practice, so later iterations measure the appending
    // and not the growth of the buffer.
    text.clear();
    AppendAdifRecord(record, text);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WriteRecord);

// A file of the sample lines, removed when the benchmark ends.
class SampleFile {
 public:
  // The path is the same for each instance, so one must be gone before the next is made. The
  // benchmarks keep theirs as a local variable, which removes the file on return.
  SampleFile(std::size_t line_count, std::string_view line_end)
      : path_(std::filesystem::temp_directory_path() / "quenlo-bench-lines.txt") {
    std::string text;
    // The sample lines take turns: with 100,000 lines each of the four appears 25,000 times. The
    // last line gets its line end too.
    for (std::size_t i = 0; i < line_count; ++i) {
      text += kSampleLines[i % kSampleLines.size()];
      text += line_end;
    }
    std::FILE* file = std::fopen(path_.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    size_ = text.size();
  }
  ~SampleFile() { std::filesystem::remove(path_); }
  std::string path() const { return path_.string(); }
  std::size_t size() const { return size_; }

 private:
  std::filesystem::path path_;
  // Bytes of the whole file, line ends included, for the throughput figures.
  std::size_t size_ = 0;
};

constexpr std::size_t kFileLines = 100'000;

void BM_LineReader(benchmark::State& state, std::string_view line_end) {
  const SampleFile file(kFileLines, line_end);
  for (auto _ : state) {
    // A new reader for every pass makes opening the file part of the measured time.
    LineReader reader;
    if (!reader.Open(file.path()).ok()) state.SkipWithError("cannot open the sample file");
    std::size_t lines = 0;
    while (reader.NextLine()) ++lines;
    benchmark::DoNotOptimize(lines);
  }
  state.SetItemsProcessed(state.iterations() * kFileLines);
  // Both rates cover the whole file in each iteration. The CRLF file is 100,000 bytes larger than
  // the other two, so lines per second compare the line ends more directly than bytes per second.
  state.SetBytesProcessed(state.iterations() * file.size());
}
// The string after the name is passed on as line_end; the name itself just labels the run in the
// report.
BENCHMARK_CAPTURE(BM_LineReader, crlf, "\r\n")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LineReader, lf, "\n")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LineReader, cr, "\r")->Unit(benchmark::kMillisecond);

void BM_LoadedLinesLoad(benchmark::State& state) {
  const SampleFile file(kFileLines, "\r\n");
  for (auto _ : state) {
    // The object lives for one iteration, so its destruction is timed along with the load.
    LoadedLines lines;
    if (!lines.Load(file.path()).ok()) state.SkipWithError("cannot load the sample file");
    benchmark::DoNotOptimize(lines.size());
  }
  state.SetItemsProcessed(state.iterations() * kFileLines);
  state.SetBytesProcessed(state.iterations() * file.size());
}
BENCHMARK(BM_LoadedLinesLoad)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quenlo
