// Keeps each manual page in step with its program's --help: every option the
// program lists has an entry of its own in the page's option list, and every
// entry there is an option the program still has. An option added to the
// command line without its manual entry fails here.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/test_files.h"

namespace {

struct ManualPage {
  std::string program;   // the built program, run with --help
  std::string page;      // the manual page's source in docs/
};

std::string HelpText(const std::string& program) {
  std::string text;
  std::FILE* help = popen((program + " --help 2>/dev/null").c_str(), "r");
  if (help == nullptr) return text;
  char chunk[4096];
  for (std::size_t read; (read = std::fread(chunk, 1, sizeof chunk, help)) > 0;) text.append(chunk, read);
  pclose(help);
  return text;
}

// The option names ("-h", "--help", "--day") in text such as "-h, --help" or
// ".BI \-\-day " START" : END": words that start with a dash after a space,
// a comma, a quote or the start.
std::set<std::string> OptionNames(const std::string& text) {
  static const std::regex kOption(R"((?:^|[\s,"])(--?[A-Za-z][A-Za-z0-9-]*))");
  std::set<std::string> names;
  for (std::sregex_iterator it(text.begin(), text.end(), kOption), end; it != end; ++it) names.insert((*it)[1]);
  return names;
}

// The options of --help's "Options:" list: the names that start its lines,
// before the column of meanings.
std::set<std::string> HelpOptions(const std::string& help) {
  std::set<std::string> options;
  std::istringstream lines(help);
  bool in_list = false;
  for (std::string line; std::getline(lines, line);) {
    if (line == "Options:") {
      in_list = true;
      continue;
    }
    if (!in_list) continue;
    if (line.empty()) break;
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos || line[start] != '-') continue;  // a meaning on a line of its own
    options.merge(OptionNames(line.substr(start, line.find("  ", start) - start)));
  }
  return options;
}

// The options a manual page documents: those named on the heading line of an
// entry (the line after .TP).
std::set<std::string> ManualOptions(const std::string& page) {
  std::set<std::string> options;
  std::istringstream lines(page);
  bool heading_next = false;
  for (std::string line; std::getline(lines, line);) {
    if (heading_next) options.merge(OptionNames(std::regex_replace(line, std::regex(R"(\\-)"), "-")));
    heading_next = line == ".TP";
  }
  return options;
}

void PrintTo(const ManualPage& page, std::ostream* out) { *out << std::filesystem::path(page.page).filename(); }

class ManualPageTest : public testing::TestWithParam<ManualPage> {};

TEST_P(ManualPageTest, DocumentsExactlyTheOptionsOfHelp) {
  const std::set<std::string> help = HelpOptions(HelpText(GetParam().program));
  const std::set<std::string> manual = ManualOptions(quenlo::ReadFile(GetParam().page));
  ASSERT_TRUE(help.contains("--help")) << GetParam().program << " --help lists no options";
  for (const std::string& option : help) {
    EXPECT_TRUE(manual.contains(option)) << option << " of " << GetParam().program << " --help has no entry in "
                                         << GetParam().page;
  }
  for (const std::string& option : manual) {
    EXPECT_TRUE(help.contains(option)) << GetParam().page << " documents " << option << ", which "
                                       << GetParam().program << " --help does not list";
  }
}

std::vector<ManualPage> ManualPages() {
  std::vector<ManualPage> pages = {{QUENLO_CONVERT, QUENLO_DOCS "/quenlo-convert.1.in"}};
#ifdef QUENLO_WINDOW
  pages.push_back({QUENLO_WINDOW, QUENLO_DOCS "/quenlo.1.in"});
#endif
  return pages;
}

INSTANTIATE_TEST_SUITE_P(Programs, ManualPageTest, testing::ValuesIn(ManualPages()),
                         [](const testing::TestParamInfo<ManualPage>& info) {
                           const std::string name = std::filesystem::path(info.param.page).stem().stem().string();
                           return std::regex_replace(name, std::regex("-"), "_");
                         });

}  // namespace
