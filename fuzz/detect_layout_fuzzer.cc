// Layout detection on any bytes cut into lines, with a sample size the
// first byte chooses (so that long inputs are sampled). The detection must
// end, give the same layout twice, give every marked field a column that
// the source type takes and a finding with shares from 0 to 1, and its
// layout must convert every line.
#include <cstddef>
#include <cstdint>

#include "engine/detect/layout_detection.h"
#include "engine/line_converter.h"
#include "engine/test_lines.h"
#include "fuzz/fuzz_support.h"

namespace quenlo {
namespace {

bool ShareOk(double share) { return share >= 0 && share <= 1; }

}  // namespace
}  // namespace quenlo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quenlo;
  if (size == 0) return 0;
  const DetectionLimits limits{1 + data[0] % 64u, 1 + data[0] / 64u * 8};
  const std::vector<std::string> lines = ReferenceLines(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  VectorLines first(lines);
  const DetectedLayout detected = DetectLayout(first, Encoding::kWindows1252, limits);
  VectorLines second(lines);
  FUZZ_CHECK(DetectLayout(second, Encoding::kWindows1252, limits).settings == detected.settings, "the same log gave another layout");
  FUZZ_CHECK(detected.lines == lines.size(), "lines miscounted");
  FUZZ_CHECK(detected.contactLines <= detected.lines, "more contacts than lines");
  FUZZ_CHECK(!FindMixedColumn(detected.settings), "a column the source type does not take");
  for (const FieldRow& row : kFields) {
    const std::optional<DetectedField>& field = detected.fields[row.field];
    FUZZ_CHECK(field.has_value() == FieldIsSet(detected.settings, row.field), "a field without its finding");
    if (field) {
      FUZZ_CHECK(ShareOk(field->confidence) && ShareOk(field->cleanShare) && ShareOk(field->readShare),
                 "a share out of 0 to 1");
    }
  }
  for (const DetectedColumn& column : detected.columns) {
    FUZZ_CHECK(column.reference || RangeIsSet(column.range), "a column that stands nowhere");
  }
  LineConverter converter(detected.settings);
  for (const std::string& line : lines) converter.Convert(line);
  return 0;
}
