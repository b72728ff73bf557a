/*
 * Runs one parameterized test over a table of source paths, checking both derived paths of each
 * against the expected text. The table covers a missing extension, several dots, a trailing dot, a
 * dotted folder, no folder, and sources that already end in adi or bad.
 */
#include "engine/output_paths.h"

#include <gtest/gtest.h>

namespace quenlo {
namespace {

struct PathCase {
  std::string source;
  std::string adif;
  std::string bad;
};

// GoogleTest finds this by argument-dependent lookup and names a case by its source, instead of
// dumping the struct's bytes.
void PrintTo(const PathCase& c, std::ostream* os) {
  std::ostream& out = *os;
  out << c.source;
}

class DeriveOutputPathsTest : public testing::TestWithParam<PathCase> {};

TEST_P(DeriveOutputPathsTest, ReplacesTheExtensionOfTheFileName) {
  // The extension argument is left out, so the default "adi" applies.
  const OutputPaths paths = DeriveOutputPaths(GetParam().source);
  EXPECT_EQ(GetParam().adif, paths.adifPath);
  EXPECT_EQ(GetParam().bad, paths.badPath);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, DeriveOutputPathsTest,
    testing::Values(PathCase{"/logs/may.txt", "/logs/may.adi", "/logs/may.bad"},
                    PathCase{"/logs/may.old.txt", "/logs/may.old.adi", "/logs/may.old.bad"},
                    PathCase{"/logs/may", "/logs/may.adi", "/logs/may.bad"},
                    // A dot in a folder name must never send the outputs out of the source's folder.
                    PathCase{"/logs.old/may", "/logs.old/may.adi", "/logs.old/may.bad"},
                    PathCase{"/logs/may.txt.", "/logs/may.adi", "/logs/may.bad"},
                    PathCase{"/logs/may.", "/logs/may.adi", "/logs/may.bad"},
                    PathCase{"may.txt", "may.adi", "may.bad"},
                    // Never the source itself.
                    PathCase{"/logs/may.adi", "/logs/may.adi1", "/logs/may.bad"},
                    PathCase{"/logs/may.bad", "/logs/may.adi", "/logs/may.bad1"}));

}  // namespace
}  // namespace quenlo
