#include "engine/line_record.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace quenlo {
namespace {

// A reason quotes a value as the log has it, but a control character, which
// could garble a terminal or a message box, stands as \xNN wherever it is.
TEST(AppendQuotedTest, ControlCharactersStandAsHexAnywhereInTheValue) {
  const struct {
    std::string_view value;
    std::string_view quoted;
  } kCases[] = {
      {"", R"("")"},
      {"K1ABC", R"("K1ABC")"},
      {"J\xC3\xBCrgen", "\"J\xC3\xBCrgen\""},  // bytes beyond ASCII stay as they are
      {"\x1B[2J", R"("\x1B[2J")"},
      {"a\tb", R"("a\x09b")"},
      {"end\x7F", R"("end\x7F")"},
      {std::string_view("\0\x01", 2), R"("\x00\x01")"},
  };
  for (const auto& [value, quoted] : kCases) {
    std::string reason = "before ";
    AppendQuoted(reason, value);
    EXPECT_EQ("before " + std::string(quoted), reason);
  }
}

}  // namespace
}  // namespace quenlo
