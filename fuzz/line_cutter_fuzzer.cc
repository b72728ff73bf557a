// Cuts any line of any log with every way the converter knows: fixed columns,
// words and CSV, each in UTF-8 and in one byte per character, with columns
// and field references the input chooses. The input is:
//
//   byte 0      bits 0-1 the source type (of three), bit 2 UTF-8, bits 3-7
//               the separator (of 32 ASCII characters from ',')
//   byte 1-30   fifteen columns, two bytes each: for fixed columns the start
//               and the width; for words and CSV the first field (0: none),
//               and the last as an offset (0-3) or, from 4 up, characters of
//               the field
//   the rest    the line
//
// Every text must lie in the line or be built from it, never longer than
// what it was cut from, and every field must be cut again the same way.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/field_texts.h"
#include "engine/separated_cutter.h"
#include "fuzz/fuzz_support.h"

namespace quenlo {
namespace {

// The source type, encoding and separator, then two bytes a field.
constexpr std::size_t kSettingsSize = 1 + 2 * kFieldCount;

std::unique_ptr<LineCutter> MakeCutter(const std::uint8_t* b) {
  const SourceType type = kSourceTypes[(b[0] & 3) % 3].value;
  const Encoding encoding = b[0] & 4 ? Encoding::kUtf8 : Encoding::kWindows1252;
  if (type == SourceType::kFixed) {
    FieldArray<ColumnRange> columns;
    for (std::size_t i = 0; i < kFieldCount; ++i) {
      columns.items[i] = {b[1 + 2 * i], std::size_t{b[1 + 2 * i]} + b[2 + 2 * i]};
    }
    return std::make_unique<FixedColumnCutter>(columns, encoding);
  }
  FieldArray<std::optional<FieldReference>> references;
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    const std::size_t first = b[1 + 2 * i] % 20;
    const std::uint8_t shape = b[2 + 2 * i];
    if (first == 0) continue;
    FieldReference& reference = references.items[i].emplace();
    reference.first = reference.last = first;
    if (shape < 4) {
      reference.last = first + shape;
    } else {
      reference.characters = ColumnRange{shape % 8, shape % 8 + 1 + shape / 8 % 16};
    }
  }
  const char separator = static_cast<char>(',' + (b[0] >> 3));
  return std::make_unique<SeparatedCutter>(SourceFormat{type, separator, "", encoding}, references);
}

}  // namespace
}  // namespace quenlo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quenlo;
  if (size < kSettingsSize) return 0;
  const std::string line(reinterpret_cast<const char*>(data) + kSettingsSize, size - kSettingsSize);
  const std::unique_ptr<LineCutter> cutter = MakeCutter(data);
  if (!cutter->Cut(line)) {
    FUZZ_CHECK(!cutter->failureReason().empty(), "a line that cannot be cut says nothing");
    FUZZ_CHECK(cutter->failureSpan().begin <= line.size(), "a failure beyond the line");
    return 0;
  }
  std::vector<std::string> first_cut;
  for (const FieldText& field : cutter->texts().items) {
    if (!field.set) continue;
    FUZZ_CHECK(field.text.size() <= line.size(), "a text longer than its line");
    FUZZ_CHECK(field.span.begin <= field.span.end && field.span.begin <= line.size() + 255,
               "a span out of order or far beyond the line");
    first_cut.emplace_back(field.text);
  }
  FUZZ_CHECK(cutter->Cut(line), "a line cut once cannot be cut again");
  std::size_t i = 0;
  for (const FieldText& field : cutter->texts().items) {
    if (field.set) FUZZ_CHECK(first_cut[i++] == field.text, "the same line cut twice gives other texts");
  }
  return 0;
}
