// Cuts any bytes into lines with the streaming reader, whose chunk size the
// first byte chooses (so that chunk boundaries fall everywhere), and with the
// window's LoadedLines; both must agree with the rules read byte by byte.
#include <cstddef>
#include <cstdint>

#include "engine/line_reader.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quenlo;
  if (size == 0) return 0;
  const std::size_t chunk_size = data[0] < 192 ? 1 + data[0] % 64 : LineReader::kChunkSize;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const ScratchFolder folder;
  const std::filesystem::path path = folder.path() / "log.txt";
  WriteFile(path, bytes);
  const std::vector<std::string> expected = ReferenceLines(bytes);

  LineReader reader(chunk_size);
  FUZZ_CHECK(reader.Open(path.string()).ok(), "cannot open the log");
  FUZZ_CHECK(reader.ProgressTotal() == bytes.size(), "progress total is not the file size");
  std::size_t count = 0;
  while (const auto line = reader.NextLine()) {
    FUZZ_CHECK(count < expected.size(), "more lines than the file holds");
    FUZZ_CHECK(*line == expected[count], "a line differs");
    FUZZ_CHECK(reader.ProgressDone() <= reader.ProgressTotal(), "progress beyond the end");
    ++count;
  }
  FUZZ_CHECK(reader.status().ok(), "reading failed");
  FUZZ_CHECK(count == expected.size(), "lines missing");
  FUZZ_CHECK(!reader.NextLine(), "a line after the end");

  LoadedLines loaded;
  FUZZ_CHECK(loaded.Load(path.string()).ok(), "loading failed");
  FUZZ_CHECK(loaded.size() == expected.size(), "loaded line count differs");
  for (std::size_t i = 0; i < expected.size(); ++i) FUZZ_CHECK(loaded[i] == expected[i], "a loaded line differs");
  return 0;
}
