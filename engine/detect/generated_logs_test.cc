// A property of the detection over many random logs: logs kept by hand in
// columns, Cabrillo logs aligned, single-spaced or separated, logs of words
// and CSV exports, each with its fields in a random order (within the conventions
// the detection reads: the time after the date, the name before the QTH,
// the report sent before the one received, the fields sent between the own
// call and CALL), of random widths, alignments and ways of writing dates,
// times, frequencies and modes, with or without a header row that names
// the columns as logbooks and spreadsheets do, in English, German, French,
// Spanish or Italian, title rows above it and a summary below the contacts.
// Logs of words may end in remarks of a few words. Times are written with
// seconds too, and hours of one digit; a running
// number may stand beside the time. Dates are written in the ways the wide
// rules read (2024-03-09, 09.03.2024, 240309, 2024/3/9, 9/3/2024), and bands
// as metres with or without their unit, in centimetres or as a frequency
// with its unit, up to 23 cm.
//
// Every log comes with its true layout. A field is right when, on every
// line the true layout converts, the detected layout gives the same ADIF
// value; a field the detection leaves out is missed, one it gets wrong or
// adds is wrong. At least 99 % of the fields must be right, and nearly none
// wrong: a wrong field costs the user more than a missing one.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <random>
#include <sstream>

#include "engine/detect/layout_detection.h"
#include "engine/line_converter.h"
#include "engine/test_lines.h"

namespace quenlo {
namespace {

class Random {
 public:
  explicit Random(unsigned seed) : engine_(seed) {}
  int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(engine_) < p; }
  template <typename T>
  const T& Pick(const std::vector<T>& items) {
    return items[static_cast<std::size_t>(Int(0, static_cast<int>(items.size()) - 1))];
  }
  std::mt19937& engine() { return engine_; }

 private:
  std::mt19937 engine_;
};

std::string TwoDigits(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

std::string FourDigits(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d", n);
  return text;
}

const std::vector<std::string> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A part of a column's values that a field takes: a date's day, month or year.
struct Part {
  Field field;
  std::size_t offset;
  std::size_t length;
};

// One column of a generated log.
struct Column {
  Column() = default;
  explicit Column(std::string column_title) : title(std::move(column_title)) {}

  std::string title;
  std::vector<std::string> values;
  bool right = false;          // right-aligned in a log of columns
  std::vector<Field> fields;   // the fields it holds whole
  std::vector<Part> parts;     // or in parts
  bool operatorCall = false;
  std::optional<Band> bandChoice;
  bool text = false;           // may hold spaces or be quoted in CSV
  std::string dateFormat;      // a date column read by this pattern
  bool rest = false;           // words: the rest of the line, of a few words or none
};

enum class Shape { kColumns, kWords, kCsv };

struct GeneratedLog {
  std::vector<std::string> lines;
  ConversionSettings truth;
  std::string shape;
};

// Values of a log: one contact a line, in time order.
class ContactValues {
 public:
  ContactValues(Random& random, int count) : random_(random), count_(count) {
    int day = random.Int(1, 4);
    int minutes = random.Int(0, 600);
    month_ = random.Int(1, 12);
    year_ = random.Int(2005, 2025);
    for (int i = 0; i < count; ++i) {
      minutes += random.Int(1, 40);
      if (minutes >= 24 * 60) {
        minutes -= 24 * 60;
        day = std::min(day + 1, 28);
      }
      if (random.Chance(0.15)) day = std::min(day + random.Int(1, 4), 28);
      days_.push_back(day);
      minutes_.push_back(minutes);
    }
  }

  Column Date(int style) const {
    Column column;
    column.title = "DATE";
    for (int i = 0; i < count_; ++i) {
      const std::string d = TwoDigits(days_[i]);
      const std::string m = TwoDigits(month_);
      const std::string y = std::to_string(year_);
      switch (style) {
        case 0:
          column.values.push_back(y + "-" + m + "-" + d);
          break;
        case 1:
          column.values.push_back(d + "." + m + "." + y);
          break;
        case 2:
          column.values.push_back(m + "/" + d + "/" + y);
          break;
        case 3:
          column.values.push_back(d + "-" + kMonths[month_ - 1] + "-" + y.substr(2));
          break;
        case 5:
          column.values.push_back(y.substr(2) + m + d);
          break;
        case 6:
          column.values.push_back(y + "/" + std::to_string(month_) + "/" + std::to_string(days_[i]));
          break;
        case 7:
          column.values.push_back(std::to_string(days_[i]) + "/" + std::to_string(month_) + "/" + y);
          break;
        default:
          column.values.push_back(y + m + d);
          break;
      }
    }
    static const std::vector<std::vector<Part>> kParts = {
        {{Field::kYear, 0, 4}, {Field::kMonth, 5, 2}, {Field::kDay, 8, 2}},
        {{Field::kDay, 0, 2}, {Field::kMonth, 3, 2}, {Field::kYear, 6, 4}},
        {{Field::kMonth, 0, 2}, {Field::kDay, 3, 2}, {Field::kYear, 6, 4}},
        {{Field::kDay, 0, 2}, {Field::kMonth, 3, 3}, {Field::kYear, 7, 2}},
        {{Field::kYear, 0, 4}, {Field::kMonth, 4, 2}, {Field::kDay, 6, 2}},
        {{Field::kYear, 0, 2}, {Field::kMonth, 2, 2}, {Field::kDay, 4, 2}}};
    // Days and months of one digit: only a pattern reads them.
    static const std::vector<std::string> kPatterns = {"YYYY/MM/DD", "DD/MM/YYYY"};
    if (style >= static_cast<int>(kParts.size())) {
      column.fields = {Field::kDate};
      column.dateFormat = kPatterns[static_cast<std::size_t>(style) - kParts.size()];
      return column;
    }
    column.parts = kParts[static_cast<std::size_t>(style)];
    return column;
  }

  // The date in three columns: day, month (a name or a number), year.
  std::vector<Column> DateColumns() const {
    Column day{"DAY"};
    Column month{"MON"};
    Column year{"YEAR"};
    const bool named = random_.Chance(0.5);
    const bool short_year = random_.Chance(0.3);
    for (int i = 0; i < count_; ++i) {
      day.values.push_back(TwoDigits(days_[i]));
      month.values.push_back(named ? kMonths[month_ - 1] : TwoDigits(month_));
      year.values.push_back(short_year ? std::to_string(year_).substr(2) : std::to_string(year_));
    }
    day.fields = {Field::kDay};
    month.fields = {Field::kMonth};
    year.fields = {Field::kYear};
    return {day, month, year};
  }

  // hhmm, or hh:mm with colon; with seconds, hhmmss or hh:mm:ss, which the
  // wide rules read whole. With a colon, the hours before ten may have one
  // digit (7:05, 7:05:33).
  Column Time(bool colon, bool seconds = false, bool short_hours = false) const {
    Column column{"TIME"};
    for (std::size_t i = 0; i < minutes_.size(); ++i) {
      const int m = minutes_[i];
      const std::string hours = colon && short_hours ? std::to_string(m / 60) : TwoDigits(m / 60);
      std::string time = hours + (colon ? ":" : "") + TwoDigits(m % 60);
      if (seconds) time += (colon ? ":" : "") + TwoDigits(static_cast<int>((i * 37 + 11) % 60));
      column.values.push_back(time);
    }
    column.fields = {Field::kTime};
    return column;
  }

  // The log's running number, counting up from 1: no field of the converter.
  Column RunningNumber() const {
    Column column{"NO"};
    for (int i = 0; i < count_; ++i) column.values.push_back(FourDigits(i + 1));
    return column;
  }

 private:
  Random& random_;
  int count_;
  int month_;
  int year_;
  std::vector<int> days_;
  std::vector<int> minutes_;
};

std::string Call(Random& random) {
  static const std::vector<std::string> kPrefixes = {"K",  "W",  "N",  "AA", "DL", "G",  "F",  "I",  "EA",
                                                     "OK", "SP", "9A", "4X", "VE", "JA", "VK", "LU", "PY",
                                                     "ZS", "OH", "SM", "HB9", "UA", "YO", "LZ"};
  std::string call = random.Pick(kPrefixes);
  if (!std::isdigit(static_cast<unsigned char>(call.back()))) call += std::to_string(random.Int(0, 9));
  const int letters = random.Int(1, 3);
  for (int i = 0; i < letters; ++i) call += static_cast<char>('A' + random.Int(0, 25));
  if (random.Chance(0.04)) call += "/P";
  if (random.Chance(0.03)) call = "EA8/" + call;
  return call;
}

struct BandPlan {
  Band band;
  int lowKhz;
  int highKhz;
  std::string_view name;
};
const std::vector<BandPlan> kPlan = {{Band::k160m, 1800, 1899, "160"}, {Band::k80m, 3500, 3999, "80"},
                                     {Band::k40m, 7000, 7299, "40"},   {Band::k30m, 10100, 10149, "30"},
                                     {Band::k20m, 14000, 14349, "20"}, {Band::k17m, 18068, 18167, "17"},
                                     {Band::k15m, 21000, 21449, "15"}, {Band::k12m, 24890, 24989, "12"},
                                     {Band::k10m, 28000, 29699, "10"}};
// VHF and up, in metres or centimetres.
const std::vector<BandPlan> kVhfPlan = {{Band::k6m, 50000, 50499, "6"},
                                        {Band::k2m, 144000, 145999, "2"},
                                        {Band::k70cm, 430000, 439999, "70"},
                                        {Band::k23cm, 1240000, 1299999, "23"}};

// How a log writes its bands: "20M" (or a bare "20" where no band is in
// centimetres), "20m" and "70cm", or the frequency with its unit ("14MHz").
enum class BandNotation { kMetres, kLowerCase, kBare, kMhzLabel };

std::string BandLabel(const BandPlan& plan, BandNotation notation) {
  const bool centimetres = plan.band == Band::k70cm || plan.band == Band::k23cm;
  switch (notation) {
    case BandNotation::kMetres:
      return std::string(plan.name) + (centimetres ? "CM" : "M");
    case BandNotation::kLowerCase:
      return std::string(plan.name) + (centimetres ? "cm" : "m");
    case BandNotation::kBare:
      return std::string(plan.name);
    case BandNotation::kMhzLabel: {
      // The band's lower edge in MHz, as short as it goes: "3.5MHz", "14MHz".
      std::string mhz = std::to_string(plan.lowKhz / 1000) + "." + std::to_string(1000 + plan.lowKhz % 1000).substr(1);
      while (mhz.back() == '0') mhz.pop_back();
      if (mhz.back() == '.') mhz.pop_back();
      return mhz + "MHz";
    }
  }
  return {};
}

std::string Name(Random& random, bool words_only) {
  static const std::vector<std::string> kNames = {"Hans", "John", "Pavel", "Jan",   "Jean", "Mario", "Jordi",
                                                  "Kurt", "Ed",   "Anna",  "Olga",  "Bob",  "Rick",  "Yoshi",
                                                  "Luca", "Piet", "Ivan",  "Maria", "Ole",  "Sven"};
  std::string name = random.Pick(kNames);
  if (!words_only && random.Chance(0.1)) name += " " + random.Pick(kNames);
  return name;
}

std::string Qth(Random& random, bool words_only) {
  static const std::vector<std::string> kPlaces = {"Berlin", "London", "Prague", "Krakow", "Lyon",   "Milano",
                                                   "Oslo",   "Riga",   "Gent",   "Zurich", "Wien",   "Tokyo",
                                                   "Sydney", "Lisboa", "Cork",   "Tartu",  "Boston", "Dallas"};
  static const std::vector<std::string> kTwoWords = {"New York", "Buenos Aires", "Tel Aviv", "Sao Paulo"};
  if (!words_only && random.Chance(0.08)) return random.Pick(kTwoWords);
  return random.Pick(kPlaces);
}

// A log kept by hand: the fields the station chose, in the order it chose.
std::vector<Column> HandKeptColumns(Random& random, int count, Shape shape) {
  const bool words = shape == Shape::kWords;
  ContactValues contact(random, count);
  std::vector<std::vector<Column>> before_call;  // units that keep their order inside
  std::vector<std::vector<Column>> after_call;
  std::vector<Column> date_and_time;
  if (random.Chance(0.3) && shape == Shape::kColumns) {
    date_and_time = contact.DateColumns();
    if (random.Chance(0.3)) std::swap(date_and_time[0], date_and_time[1]);  // month first
  } else {
    date_and_time = {contact.Date(random.Int(0, 7))};
  }
  const bool colon = random.Chance(0.5);
  date_and_time.push_back(contact.Time(colon, random.Chance(0.3), colon && random.Chance(0.3)));
  if (random.Chance(0.15)) {
    // A running number beside the time, on either side.
    const auto at = random.Chance(0.5) ? date_and_time.end() : date_and_time.end() - 1;
    date_and_time.insert(at, contact.RunningNumber());
  }
  (random.Chance(0.8) ? before_call : after_call).push_back(date_and_time);

  Column call{"CALL"};
  Column mode{"MODE"};
  Column band{"BAND"};
  Column freq{"FREQ"};
  Column sent{"SENT"};
  Column rcvd{"RCVD"};
  Column name{"NAME"};
  Column qth{"QTH"};
  Column srx{"SRX"};
  Column stx{"NR"};
  Column comment{"COMMENT"};
  const bool mhz = random.Chance(0.5);
  std::vector<BandPlan> plans = kPlan;
  if (random.Chance(0.2)) plans.insert(plans.end(), kVhfPlan.begin(), kVhfPlan.end());
  const auto notation = plans.size() > kPlan.size() || random.Chance(0.7)
                            ? static_cast<BandNotation>(random.Pick(std::vector<int>{0, 0, 1, 3}))
                            : BandNotation::kBare;
  const bool lower_modes = random.Chance(0.3);
  const std::vector<std::string> modes =
      random.Chance(0.2) ? std::vector<std::string>{"CW"}
                         : std::vector<std::string>{"CW", "SSB", "FM", "RTTY", "FT8", "PSK31"};
  int serial = random.Int(1, 50);
  const bool four_digit_serial = random.Chance(0.5);
  for (int i = 0; i < count; ++i) {
    call.values.push_back(Call(random));
    std::string m = random.Pick(modes);
    if (lower_modes) std::transform(m.begin(), m.end(), m.begin(), [](char c) { return std::tolower(c); });
    mode.values.push_back(m);
    const BandPlan& plan = random.Pick(plans);
    band.values.push_back(BandLabel(plan, notation));
    const int khz = random.Int(plan.lowKhz, plan.highKhz);
    if (mhz) {
      char text[16];
      std::snprintf(text, sizeof text, "%d.%03d", khz / 1000, khz % 1000);
      freq.values.push_back(text);
    } else {
      freq.values.push_back(std::to_string(khz));
    }
    const bool phone = m == "SSB" || m == "ssb" || m == "FM" || m == "fm";
    sent.values.push_back(phone ? "59" : "599");
    rcvd.values.push_back(phone ? "5" + std::to_string(random.Int(3, 9)) : "5" + std::to_string(random.Int(3, 9)) + "9");
    name.values.push_back(Name(random, words));
    qth.values.push_back(Qth(random, words));
    srx.values.push_back(std::to_string(random.Int(1, 999)));
    char number[16];
    std::snprintf(number, sizeof number, four_digit_serial ? "%04d" : "%03d", serial++);
    stx.values.push_back(number);
    static const std::vector<std::string> kComments = {"tnx QSO", "qsl via buro", "lotw", "nice sig", "first qso"};
    comment.values.push_back(random.Chance(0.4) ? random.Pick(kComments) : "");
  }
  call.fields = {Field::kCall};
  mode.fields = {Field::kMode};
  band.fields = {Field::kBand};
  freq.fields = {Field::kFrequency};
  freq.right = !mhz || random.Chance(0.5);
  sent.fields = {Field::kRstSent};
  rcvd.fields = {Field::kRstRcvd};
  name.fields = {Field::kName};
  name.text = true;
  qth.fields = {Field::kQth};
  qth.text = true;
  srx.fields = {Field::kSrx};
  srx.right = random.Chance(0.5);
  stx.fields = {Field::kStx};
  comment.fields = {Field::kComment};
  comment.text = true;

  // Typed fields stand anywhere; the rest is received, after the call.
  const bool with_band = random.Chance(0.6);
  const bool with_freq = !with_band || random.Chance(0.6);
  for (Column* typed : {&mode, &band, &freq}) {
    if ((typed == &band && !with_band) || (typed == &freq && !with_freq) || (typed == &mode && random.Chance(0.1))) {
      continue;
    }
    (random.Chance(0.6) ? before_call : after_call).push_back({*typed});
  }
  std::shuffle(before_call.begin(), before_call.end(), random.engine());
  std::vector<std::vector<Column>> received;
  const bool reports = random.Chance(0.7);
  if (random.Chance(0.6)) received.push_back({name, qth});
  if (random.Chance(0.5)) received.push_back({srx});
  std::shuffle(received.begin(), received.end(), random.engine());
  if (reports) {
    const std::size_t at = static_cast<std::size_t>(random.Int(0, static_cast<int>(received.size())));
    received.insert(received.begin() + static_cast<std::ptrdiff_t>(at), {sent, rcvd});
  }
  // A serial counting up stands after the reports.
  if (random.Chance(0.4)) received.push_back({stx});
  std::shuffle(after_call.begin(), after_call.end(), random.engine());
  received.insert(received.begin(), after_call.begin(), after_call.end());
  if (!words && random.Chance(0.5)) received.push_back({comment});
  // Words typed one space apart may end in a remark of a few words.
  if (words && random.Chance(0.3)) {
    comment.rest = true;
    received.push_back({comment});
  }

  std::vector<Column> columns;
  for (const auto& unit : before_call) columns.insert(columns.end(), unit.begin(), unit.end());
  columns.push_back(call);
  for (const auto& unit : received) columns.insert(columns.end(), unit.begin(), unit.end());
  return columns;
}

// A contest log: frequency, mode, date, time, the own call, the fields
// sent, CALL, the fields received, maybe the transmitter.
std::vector<Column> ContestColumns(Random& random, int count) {
  ContactValues contact(random, count);
  std::vector<Column> columns;
  const bool vhf = random.Chance(0.1);
  Column freq{"FREQ"};
  Column mode{"MODE"};
  const std::vector<std::string> modes = random.Chance(0.5) ? std::vector<std::string>{"CW"}
                                                             : std::vector<std::string>{"CW", "PH", "RY"};
  const BandPlan& single = kPlan[static_cast<std::size_t>(random.Int(0, static_cast<int>(kPlan.size()) - 1))];
  const bool one_band = random.Chance(0.3);
  for (int i = 0; i < count; ++i) {
    const BandPlan& plan =
        one_band ? single : kPlan[static_cast<std::size_t>(random.Int(0, static_cast<int>(kPlan.size()) - 1))];
    freq.values.push_back(vhf ? "50" : std::to_string(random.Int(plan.lowKhz, plan.highKhz)));
    mode.values.push_back(random.Pick(modes));
  }
  freq.right = true;
  if (vhf) {
    freq.bandChoice = Band::k6m;
  } else {
    freq.fields = {Field::kFrequency};
  }
  mode.fields = {Field::kMode};
  columns = {freq, mode, contact.Date(0), contact.Time(false)};

  Column own{"OWN"};
  Column call{"CALL"};
  const std::string own_call = Call(random);
  for (int i = 0; i < count; ++i) {
    own.values.push_back(own_call);
    call.values.push_back(Call(random));
  }
  own.operatorCall = true;
  call.fields = {Field::kCall};

  // The exchange: what is sent, what is received, and which field each takes.
  const int exchange = vhf ? 5 : random.Int(0, 4);
  std::vector<Column> sent;
  std::vector<Column> received;
  const auto add = [&](std::string_view title, Field sent_field, Field received_field, auto sent_value,
                       auto received_value) {
    Column s{std::string(title) + "S"};
    Column r{std::string(title) + "R"};
    for (int i = 0; i < count; ++i) {
      s.values.push_back(sent_value(i));
      r.values.push_back(received_value(i));
    }
    if (sent_field != Field::kComment) s.fields = {sent_field};
    if (received_field != Field::kComment) r.fields = {received_field};
    s.right = r.right = random.Chance(0.3) && std::isdigit(static_cast<unsigned char>(s.values[0][0]));
    sent.push_back(s);
    received.push_back(r);
  };
  const auto report = [&](int) { return std::string("599"); };
  const auto rst_rcvd = [&](int) { return random.Chance(0.9) ? std::string("599") : std::string("579"); };
  static const std::vector<std::string> kStates = {"MA", "NY", "TX", "CA", "OH", "ON", "BC", "DX", "WA", "IL"};
  static const std::vector<std::string> kSections = {"EMA", "WWA", "GA", "IL", "NTX", "STX", "ORG", "MI"};
  static const std::vector<std::string> kClasses = {"1A", "2A", "1D", "3A", "10A", "1E", "4F"};
  int serial = 1;
  switch (exchange) {
    case 0:  // report and serial
      add("RST", Field::kRstSent, Field::kRstRcvd, report, rst_rcvd);
      add("NR", Field::kStx, Field::kSrx, [&](int) { return FourDigits(serial++); },
          [&](int) { return FourDigits(random.Int(1, 2000)); });
      break;
    case 1:  // report and zone
      add("RST", Field::kRstSent, Field::kRstRcvd, report, rst_rcvd);
      add("ZN", Field::kStx, Field::kSrx, [](int) { return std::string("05"); },
          [&](int) { return TwoDigits(random.Int(1, 40)); });
      break;
    case 2:  // report and state
      add("RST", Field::kRstSent, Field::kRstRcvd, report, rst_rcvd);
      add("ST", Field::kStx, Field::kSrx, [](int) { return std::string("MA"); },
          [&](int) { return random.Pick(kStates); });
      break;
    case 3:  // class and section
      add("CL", Field::kStx, Field::kSrx, [](int) { return std::string("4A"); },
          [&](int) { return random.Pick(kClasses); });
      add("SEC", Field::kComment, Field::kQth, [](int) { return std::string("GA"); },
          [&](int) { return random.Pick(kSections); });
      break;
    case 4:  // name and state
      add("NM", Field::kComment, Field::kName, [](int) { return std::string("Ed"); },
          [&](int) { return Name(random, true); });
      add("ST", Field::kStx, Field::kQth, [](int) { return std::string("SC"); },
          [&](int) { return random.Pick(kStates); });
      break;
    default:  // grids
      add("GRID", Field::kStx, Field::kQth, [](int) { return std::string("FN20"); }, [&](int) {
        return std::string(1, static_cast<char>('A' + random.Int(0, 17))) + "N" + std::to_string(random.Int(10, 99));
      });
      break;
  }
  columns.push_back(own);
  columns.insert(columns.end(), sent.begin(), sent.end());
  columns.push_back(call);
  columns.insert(columns.end(), received.begin(), received.end());
  if (random.Chance(0.3)) {
    Column transmitter{"TX"};
    for (int i = 0; i < count; ++i) transmitter.values.push_back(std::to_string(random.Int(0, 1)));
    columns.push_back(transmitter);
  }
  return columns;
}

// The field a column holds whole or the first of its parts, if any.
std::optional<Field> FieldOf(const Column& column) {
  if (!column.fields.empty()) return column.fields.front();
  if (!column.parts.empty()) return column.parts.front().field;
  return std::nullopt;
}

// A name for the column as a logbook or a spreadsheet heads it. A date in
// one column is named as a date; a day, month or year alone keeps its title.
std::string HeadingOf(Random& random, const Column& column) {
  static const std::map<Field, std::vector<std::string>> kHeadings = {
      {Field::kDate, {"Date", "QSO_DATE", "Datum", "Fecha", "Data", "date"}},
      {Field::kYear, {"Date", "QSO_DATE", "Datum", "Fecha", "Data", "date"}},
      {Field::kMonth, {"Date", "QSO_DATE", "Datum", "Fecha", "Data", "date"}},
      {Field::kDay, {"Date", "QSO_DATE", "Datum", "Fecha", "Data", "date"}},
      {Field::kTime, {"Time", "TIME_ON", "UTC", "Zeit", "Hora", "Heure", "Ora"}},
      {Field::kCall, {"Call", "CALL", "Callsign", "Rufzeichen", "Indicatif", "Indicativo", "Nominativo"}},
      {Field::kBand, {"Band", "BAND", "Banda", "Bande"}},
      {Field::kFrequency, {"Freq", "FREQ", "Frequency", "QRG", "Frequenz", "Frecuencia"}},
      {Field::kMode, {"Mode", "MODE", "Betriebsart", "Modo", "Modus"}},
      {Field::kRstSent, {"RST sent", "RST_SENT", "Sent", "RST S", "Gegeben", "Enviado"}},
      {Field::kRstRcvd, {"RST rcvd", "RST_RCVD", "Rcvd", "RST R", "Erhalten", "Recibido"}},
      {Field::kName, {"Name", "NAME", "Nombre", "Nom", "Nome"}},
      {Field::kQth, {"QTH", "Ort", "Location", "Ciudad"}},
      {Field::kSrx, {"SRX", "Rcvd exch", "Exch rcvd"}},
      {Field::kStx, {"STX", "Sent exch", "NR sent"}},
      {Field::kComment, {"Comment", "Notes", "Bemerkung", "Remarks", "Comentario", "Commento"}},
  };
  const std::optional<Field> field = FieldOf(column);
  if (!field || (column.parts.empty() && (*field == Field::kDay || *field == Field::kMonth || *field == Field::kYear))) {
    return column.title;
  }
  return random.Pick(kHeadings.at(*field));
}

// Rows a spreadsheet or a printed log has around its contacts: titles above,
// totals below, empty and dashed rows between.
std::vector<std::string> TitleRows(Random& random, Shape shape, std::size_t columns) {
  static const std::vector<std::string> kTitles = {"Logbook of DL9XYZ", "Station log", "Printed 2024-03-05 12:00",
                                                   "", "----------------"};
  std::vector<std::string> rows;
  const int count = random.Int(1, 3);
  for (int i = 0; i < count; ++i) {
    std::string row = random.Pick(kTitles);
    if (shape == Shape::kCsv) row += std::string(columns - 1, ',');
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::string> SummaryRows(Random& random, Shape shape, std::size_t columns, std::size_t contacts) {
  const std::vector<std::string> summaries = {"Total: " + std::to_string(contacts) + " QSOs", "", "---",
                                              "Page 1 of 1"};
  std::vector<std::string> rows;
  const int count = random.Int(1, 3);
  for (int i = 0; i < count; ++i) {
    std::string row = random.Pick(summaries);
    if (shape == Shape::kCsv) row += std::string(columns - 1, ',');
    rows.push_back(row);
  }
  return rows;
}

// Lays the columns out as lines, and the true layout with them.
GeneratedLog Render(Random& random, std::vector<Column> columns, Shape shape, bool cabrillo) {
  const bool named = !cabrillo && random.Chance(0.5);
  if (named) {
    for (Column& column : columns) column.title = HeadingOf(random, column);
  }
  GeneratedLog log;
  ConversionSettings& truth = log.truth;
  const std::size_t count = columns.front().values.size();
  std::vector<std::string> lines(count);
  std::string title;
  const std::string prefix = cabrillo ? "QSO:" : "";
  truth.source.linePrefix = prefix;
  const char separators[] = {',', ';', '\t'};
  const char separator = separators[random.Int(0, 2)];
  std::size_t at = 0;          // fixed: the column where the next field starts
  std::size_t field = 1;       // separated: the number of the next field
  if (shape == Shape::kColumns) {
    truth.source.type = SourceType::kFixed;
    if (cabrillo) {
      for (std::string& line : lines) line = prefix;
      at = prefix.size() + 1;
    }
  } else {
    truth.source.type = shape == Shape::kWords ? SourceType::kWords : SourceType::kCsv;
    truth.source.separator = separator;
    if (cabrillo) {
      for (std::string& line : lines) line = prefix;
      field = 2;
    }
  }
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const Column& column = columns[c];
    std::size_t width = column.title.size();
    for (const std::string& value : column.values) width = std::max(width, value.size());
    const std::size_t start = at;
    for (std::size_t i = 0; i < count; ++i) {
      std::string& line = lines[i];
      const std::string& value = column.values[i];
      if (shape == Shape::kColumns) {
        line.resize(start, ' ');
        line += column.right ? std::string(width - value.size(), ' ') + value : value;
      } else if (shape == Shape::kWords) {
        if (!line.empty()) line += ' ';
        line += value;
      } else {
        if (c > 0 || cabrillo) line += separator;
        const bool quote = column.text && (random.Chance(0.3) || value.find(separator) != std::string::npos);
        line += quote ? "\"" + value + "\"" : value;
      }
    }
    if (shape == Shape::kColumns) {
      title.resize(start, ' ');
      title += column.title;
    } else {
      title += (c > 0 ? std::string(1, shape == Shape::kCsv ? separator : ' ') : "") + column.title;
    }
    std::size_t most_words = 1;
    for (const std::string& value : column.values) {
      most_words = std::max(most_words, static_cast<std::size_t>(std::count(value.begin(), value.end(), ' ')) + 1);
    }
    for (const Field whole : column.fields) {
      if (shape == Shape::kColumns) {
        truth.columns[whole] = {start, start + width};
      } else {
        truth.references[whole] = FieldReference{field, column.rest ? field + most_words - 1 : field, std::nullopt};
      }
    }
    for (const Part& part : column.parts) {
      if (shape == Shape::kColumns) {
        truth.columns[part.field] = {start + part.offset, start + part.offset + part.length};
      } else {
        truth.references[part.field] = FieldReference{field, field, ColumnRange{part.offset, part.offset + part.length}};
      }
    }
    if (!column.dateFormat.empty()) truth.choices.dateFormat = *DatePattern::Parse(column.dateFormat);
    if (column.operatorCall) truth.choices.operatorCall = column.values.front();
    if (column.bandChoice) truth.choices.bandChoice = column.bandChoice;
    const bool time = column.fields == std::vector<Field>{Field::kTime} ||
                      (!column.parts.empty() && column.parts.front().field == Field::kTime);
    if (time && column.values.front().find(':') != std::string::npos) truth.choices.timeFormat = TimeFormat::kHhColonMm;
    if (column.fields == std::vector<Field>{Field::kFrequency} &&
        column.values.front().find('.') != std::string::npos) {
      truth.choices.frequencyUnit = FrequencyUnit::kMhz;
    }
    at = start + width + static_cast<std::size_t>(random.Int(1, 3));
    ++field;
  }
  if (cabrillo) {
    log.lines = {"START-OF-LOG: 3.0", "CALLSIGN: " + columns[4].values.front(), "CONTEST: TEST",
                 "CREATED-BY: generated"};
  } else {
    if (random.Chance(0.3)) log.lines = TitleRows(random, shape, columns.size());
    if (named || random.Chance(0.5)) log.lines.push_back(title);
  }
  for (std::string& line : lines) {
    if (shape == Shape::kColumns && random.Chance(0.5)) line.resize(at, ' ');
    log.lines.push_back(line);
  }
  if (cabrillo) {
    log.lines.push_back("END-OF-LOG:");
  } else if (random.Chance(0.3)) {
    for (const std::string& row : SummaryRows(random, shape, columns.size(), count)) log.lines.push_back(row);
  }
  log.shape = std::string(cabrillo ? "contest log" : "hand-kept log") +
              (shape == Shape::kColumns ? " in columns" : shape == Shape::kWords ? " in words" : " in CSV");
  return log;
}

GeneratedLog Generate(unsigned seed) {
  Random random(seed);
  const int count = random.Int(20, 120);
  const bool contest = random.Chance(0.4);
  const int shape_pick = random.Int(0, 9);
  if (contest) {
    const Shape shape = shape_pick < 6 ? Shape::kColumns : shape_pick < 9 ? Shape::kWords : Shape::kCsv;
    return Render(random, ContestColumns(random, count), shape, true);
  }
  const Shape shape = shape_pick < 6 ? Shape::kColumns : shape_pick < 8 ? Shape::kWords : Shape::kCsv;
  return Render(random, HandKeptColumns(random, count, shape), shape, false);
}

// The ADIF fields each field of the truth is judged by.
struct Judged {
  std::string_view name;
  AdifField adif;
};
const std::vector<Judged> kJudged = {
    {"date", AdifField::kQsoDate},    {"time", AdifField::kTimeOn},     {"call", AdifField::kCall},
    {"mode", AdifField::kMode},       {"band", AdifField::kBand},       {"freq", AdifField::kFreq},
    {"rst-sent", AdifField::kRstSent}, {"rst-rcvd", AdifField::kRstRcvd}, {"name", AdifField::kName},
    {"qth", AdifField::kQth},         {"srx", AdifField::kSrx},         {"stx", AdifField::kStx},
    {"comment", AdifField::kComment}, {"operator", AdifField::kOperator}};

struct Score {
  std::size_t right = 0;
  std::size_t missed = 0;
  std::size_t wrong = 0;
  std::map<std::string, std::size_t> missedBy;
  std::map<std::string, std::size_t> wrongBy;
  std::vector<std::string> examples;
};

// Whether the layout gives the ADIF field a place: a column of a field that
// writes it, or a choice.
bool Writes(const ConversionSettings& settings, AdifField adif) {
  for (const FieldRow& row : kFields) {
    if (row.adif == adif && FieldIsSet(settings, row.field)) return true;
  }
  if (adif == AdifField::kBand) return settings.choices.bandChoice.has_value();
  return adif == AdifField::kOperator && !settings.choices.operatorCall.empty();
}

// Each field is judged on its own: on every line the truth converts, the
// detected layout must give the same value, whatever else is wrong with the
// line.
void Judge(unsigned seed, const GeneratedLog& log, const DetectedLayout& detected, Score& score) {
  LineConverter by_truth(log.truth);
  LineConverter by_detection(detected.settings);
  std::map<AdifField, bool> differs;
  for (const std::string& line : log.lines) {
    const LineRecord& t = by_truth.Convert(line);
    const LineRecord& d = by_detection.Convert(line);
    if (!t.recordValid()) continue;
    for (const Judged& judged : kJudged) {
      const RecordField& tf = t[judged.adif];
      const RecordField& df = d[judged.adif];
      if (tf.present != df.present || (tf.present && tf.value != df.value)) differs[judged.adif] = true;
    }
  }
  for (const Judged& judged : kJudged) {
    const bool in_truth = Writes(log.truth, judged.adif);
    const bool in_detection = Writes(detected.settings, judged.adif);
    if (!in_truth && !in_detection) continue;
    const std::string name(judged.name);
    if (!differs[judged.adif]) {
      ++score.right;
    } else if (!in_detection) {
      ++score.missed;
      ++score.missedBy[name];
      if (score.examples.size() < 12) score.examples.push_back(std::to_string(seed) + " " + log.shape + ": missed " + name);
    } else {
      ++score.wrong;
      ++score.wrongBy[name];
      if (score.examples.size() < 12) score.examples.push_back(std::to_string(seed) + " " + log.shape + ": wrong " + name);
    }
  }
}

TEST(GeneratedLogsTest, AtLeast99PercentOfFieldsAreRightAndNearlyNoneWrong) {
  constexpr unsigned kLogs = 1000;
  Score score;
  for (unsigned seed = 1; seed <= kLogs; ++seed) {
    const GeneratedLog log = Generate(seed);
    VectorLines lines(log.lines);
    Judge(seed, log, DetectLayout(lines), score);
  }
  const std::size_t fields = score.right + score.missed + score.wrong;
  const double right = double(score.right) / double(fields);
  std::cout << kLogs << " generated logs, " << fields << " fields: " << score.right << " right ("
            << right * 100 << "%), " << score.missed << " missed, " << score.wrong << " wrong\n";
  for (const auto& [name, count] : score.missedBy) std::cout << "  missed " << name << ": " << count << "\n";
  for (const auto& [name, count] : score.wrongBy) std::cout << "  wrong " << name << ": " << count << "\n";
  for (const std::string& example : score.examples) std::cout << "  e.g. seed " << example << "\n";
  EXPECT_GE(right, 0.99);
  EXPECT_LE(double(score.wrong), 0.002 * double(fields));
}

}  // namespace
}  // namespace quenlo
