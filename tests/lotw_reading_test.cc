// What Logbook of The World would make of our records: every log of both
// corpora and of the unseen kinds, detected and converted as a new user would, is read back by the
// ADIF reader of TQSL's library (tqsllib, from Debian's trustedqsl), and each
// record must hold what LoTW signs: a call, a date and time, a band TQSL
// knows and a mode (or submode) that TQSL's ADIF mode table maps, unless the
// summary named the mode as none of ADIF's.
//
// tqsllib ships no headers; the few functions used are declared below as
// its public ADIF and configuration interface defines them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/command_line.h"

extern "C" {
using TqslAdif = void*;
enum TqslRangeType { kTqslRangeNone };
struct TqslFieldDefinition {
  char name[65];
  char type[2];
  TqslRangeType rangeType;
  unsigned int maxLength;
  long minValue;
  long maxValue;
  const char** enumStrings;
  void* userPointer;
};
struct TqslFieldResult {
  char name[65];
  char size[11];
  char type[2];
  unsigned char* data;
  unsigned int adifNameIndex;
  void* userPointer;
  int lineNumber;
};
int tqsl_init();
const char* tqsl_getErrorString();
int tqsl_beginADIF(TqslAdif* adif, const char* filename);
int tqsl_getADIFField(TqslAdif adif, TqslFieldResult* field, int* status, const TqslFieldDefinition* fields,
                      const char* const* types, unsigned char* (*allocate)(std::size_t));
const char* tqsl_adifGetError(int status);
int tqsl_endADIF(TqslAdif* adif);
int tqsl_getADIFMode(const char* adif_mode, char* mode, int size);
int tqsl_getNumBand(int* count);
int tqsl_getBand(int index, const char** name, const char** spectrum, int* low, int* high);
}

namespace quenlo {
namespace {

// The reader's statuses this test tells apart.
constexpr int kFieldRead = 0;
constexpr int kFieldNotAsked = 1;  // a field outside the list below: skipped
constexpr int kEndOfFile = 11;

constexpr const char* kAskedFields[] = {"CALL", "QSO_DATE", "TIME_ON", "BAND", "MODE", "SUBMODE", "EOR"};

unsigned char* Allocate(std::size_t size) { return static_cast<unsigned char*>(std::malloc(size)); }

using Record = std::map<std::string, std::string>;

// The records of an ADIF file as TQSL reads them; a field it cannot read
// fails the test.
std::vector<Record> ReadWithTqsl(const std::filesystem::path& path) {
  std::vector<TqslFieldDefinition> fields;
  for (const char* name : kAskedFields) {
    TqslFieldDefinition field{};
    std::strcpy(field.name, name);
    field.maxLength = 1000;
    fields.push_back(field);
  }
  fields.push_back({});
  const char* const types[] = {"D", "T", "M", "N", "C", "S", "B", "E", "L", ""};

  TqslAdif adif = nullptr;
  EXPECT_EQ(tqsl_beginADIF(&adif, path.c_str()), 0) << tqsl_getErrorString();
  std::vector<Record> records;
  Record record;
  // Room after the result in case a newer tqsllib writes more members.
  struct {
    TqslFieldResult result;
    char spare[256];
  } read{};
  while (true) {
    int status = 0;
    if (tqsl_getADIFField(adif, &read.result, &status, fields.data(), types, Allocate) != 0) {
      ADD_FAILURE() << path << ": " << tqsl_getErrorString();
      break;
    }
    const std::string name = read.result.name;
    const std::string data = read.result.data ? reinterpret_cast<const char*>(read.result.data) : "";
    std::free(read.result.data);
    read.result.data = nullptr;
    if (status == kEndOfFile) break;
    if (status == kFieldNotAsked) continue;
    EXPECT_EQ(status, kFieldRead) << path << " line " << read.result.lineNumber << ", " << name << ": "
                                  << tqsl_adifGetError(status);
    if (name == "EOR") {
      records.push_back(std::exchange(record, {}));
    } else {
      record[name] = data;
    }
  }
  tqsl_endADIF(&adif);
  return records;
}

std::set<std::string> TqslBands() {
  std::set<std::string> bands;
  int count = 0;
  EXPECT_EQ(tqsl_getNumBand(&count), 0) << tqsl_getErrorString();
  for (int i = 0; i < count; ++i) {
    const char* name = nullptr;
    const char* spectrum = nullptr;
    int low = 0;
    int high = 0;
    if (tqsl_getBand(i, &name, &spectrum, &low, &high) == 0) bands.insert(name);
  }
  return bands;
}

bool TqslMapsMode(const std::string& mode) {
  char group[64];
  return !mode.empty() && tqsl_getADIFMode(mode.c_str(), group, sizeof group) == 0;
}

// Runs quenlo-convert with args; its messages are returned.
int RunConverter(std::vector<std::string> args, std::string& messages) {
  args.insert(args.begin(), "quenlo-convert");
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  std::ostringstream out;
  std::streambuf* const cout = std::cout.rdbuf(out.rdbuf());
  std::streambuf* const cerr = std::cerr.rdbuf(out.rdbuf());
  const int code = RunCommandLine(static_cast<int>(argv.size()), argv.data());
  std::cout.rdbuf(cout);
  std::cerr.rdbuf(cerr);
  messages = out.str();
  return code;
}

std::vector<std::filesystem::path> CorpusLogs() {
  std::vector<std::filesystem::path> logs;
  for (const char* corpus : {"corpus", "corpus2", "unseen"}) {
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(QUENLO_TEST_DATA) / corpus)) {
      if (entry.is_regular_file() && entry.path().extension() != ".md") logs.push_back(entry.path());
    }
  }
  std::sort(logs.begin(), logs.end());
  return logs;
}

class LotwReadingTest : public testing::TestWithParam<std::filesystem::path> {
 protected:
  static void SetUpTestSuite() {
    // TQSL keeps its own files under TQSLDIR; a scratch folder keeps the
    // user's home out of the test.
    static const std::filesystem::path home = std::filesystem::temp_directory_path() / "quenlo-tqsl-home";
    std::filesystem::create_directories(home);
    setenv("TQSLDIR", home.c_str(), 1);
    ASSERT_EQ(tqsl_init(), 0) << tqsl_getErrorString();
  }
};

TEST_P(LotwReadingTest, EveryRecordHoldsWhatLotwSigns) {
  const std::filesystem::path& log = GetParam();
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quenlo-lotw-" + log.stem().string());
  std::filesystem::create_directories(folder);
  const std::filesystem::path layout = folder / "layout.toml";
  const std::filesystem::path adif = folder / "records.adi";

  std::string messages;
  ASSERT_EQ(RunConverter({"--detect", "--save-layout", layout.string(), log.string()}, messages), 0) << messages;
  const auto convert = [&](const std::filesystem::path& with) {
    return RunConverter({"--layout", with.string(), "-o", adif.string(), "--bad-output",
                         (folder / "records.bad").string(), log.string()},
                        messages);
  };
  // A log that lacks a field a run needs (a year, a mode) is converted
  // with its hand-made layout, which types what the user would.
  const std::filesystem::path hand_made = log.parent_path() / "layouts" / (log.stem().string() + ".toml");
  if (convert(layout) != 0 && (!std::filesystem::exists(hand_made) || convert(hand_made) != 0)) {
    GTEST_SKIP() << "the log lacks a field a run needs: " << messages;
  }
  std::smatch saved;
  ASSERT_TRUE(std::regex_search(messages, saved, std::regex("(\\d+) recors are saved"))) << messages;

  const std::vector<Record> records = ReadWithTqsl(adif);
  EXPECT_FALSE(records.empty());
  EXPECT_EQ(records.size(), std::stoul(saved[1])) << "TQSL reads another number of records than were written";
  static const std::set<std::string> bands = TqslBands();
  for (const Record& record : records) {
    const auto field = [&](const char* name) { return record.contains(name) ? record.at(name) : std::string(); };
    const std::string call = field("CALL");
    EXPECT_FALSE(call.empty()) << log.filename();
    EXPECT_TRUE(std::regex_match(field("QSO_DATE"), std::regex("\\d{8}"))) << call;
    EXPECT_TRUE(std::regex_match(field("TIME_ON"), std::regex("\\d{4}(\\d{2})?"))) << call;
    EXPECT_TRUE(bands.contains(field("BAND"))) << call << ": TQSL knows no band " << field("BAND");
    const std::string mode = field("MODE");
    const bool named = messages.find("MODE \"" + mode + "\" is no ADIF mode") != std::string::npos;
    EXPECT_TRUE(named || TqslMapsMode(field("SUBMODE")) || TqslMapsMode(mode))
        << call << ": TQSL maps neither MODE " << mode << " nor SUBMODE " << field("SUBMODE");
  }
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Corpora, LotwReadingTest, testing::ValuesIn(CorpusLogs()),
                         [](const testing::TestParamInfo<std::filesystem::path>& info) {
                           std::string name = info.param.stem().string();
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace quenlo
