#include "engine/detect/field_assignment.h"

#include <algorithm>
#include <map>

#include "engine/band_frequency_fields.h"
#include "engine/band_reading.h"
#include "engine/field_text.h"

namespace quenlo::detect {
namespace {

// Exchange fields are filled on at least this share of lines; text filled
// on fewer is sparse.
constexpr double kDense = 0.9;
// A counter rises from line to line on at least this share of pairs.
constexpr double kCounting = 0.9;

// How sure each rule is when the values fit it: a typed field is as sure as
// the share of its values of its kind, a field placed by where it stands is
// less so.
constexpr double kOperatorCertainty = 0.95;
constexpr double kNameCertainty = 0.9;
constexpr double kQthCertainty = 0.85;
constexpr double kExchangeCertainty = 0.8;
constexpr double kCounterCertainty = 0.9;
constexpr double kCommentCertainty = 0.7;

// ASCII letters and the letters of Latin-1, as names and places are
// written ("Íñigo", "Åsa").
constexpr bool IsLetter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (ToUpperAscii(c) >= 'A' && ToUpperAscii(c) <= 'Z') || (byte >= 0xC0 && byte != 0xD7 && byte != 0xF7);
}

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) quoted += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
  return quoted + "\"";
}

std::string Examples(const ValueProfile& profile) {
  std::string text;
  for (std::size_t i = 0; i < profile.examples.size(); ++i) {
    if (i > 0) text += ", ";
    text += profile.examples[i];
  }
  return text;
}

class Assigner {
 public:
  Assigner(const std::vector<Slot>& slots, bool fixed, const std::vector<std::optional<Heading>>& headings)
      : slots_(slots), fixed_(fixed), headings_(headings), taken_(slots.size(), false) {
    headings_.resize(slots.size());
    result_.holds.resize(slots.size());
    result_.unmarkedBecause.resize(slots.size());
  }

  Assignment Run() {
    PlaceNamed();
    PlaceDate();
    PlaceTime();
    PlaceFrequency();
    PlaceBand();
    PlaceMode();
    PlaceCalls();
    PlaceReports();
    PlaceExchange();
    PlaceComment();
    for (std::size_t i = 0; i < slots_.size(); ++i) result_.holds[i] = Holds(i);
    return std::move(result_);
  }

 private:
  const ValueProfile& P(std::size_t i) const { return slots_[i].profile; }
  double Share(std::size_t i, Kind kind) const { return P(i).Share(kind); }
  bool Is(std::size_t i, Kind kind) const { return P(i).filled > 0 && Share(i, kind) >= kSure; }
  bool Free(std::size_t i) const { return !taken_[i] && P(i).filled > 0; }
  bool Placeholder(std::size_t i) const { return Is(i, Kind::kPlaceholder); }
  bool Grid(std::size_t i) const { return Is(i, Kind::kGrid); }

  // The share of values written in letters, as names and places are: with
  // spaces, and the apostrophes, hyphens, points and commas names have.
  double LettersShare(std::size_t i) const {
    std::size_t letters = 0;
    for (const std::string_view value : slots_[i].values) {
      if (!value.empty() && IsLetter(value[0]) && std::all_of(value.begin(), value.end(), [](char c) {
            return IsLetter(c) || std::string_view(" '-.,").find(c) != std::string_view::npos;
          })) {
        ++letters;
      }
    }
    return P(i).filled ? double(letters) / P(i).filled : 0;
  }

  // A code of a location: two or three letters, as states, provinces and
  // sections are written.
  bool LocationCode(std::size_t i) const {
    return Grid(i) || (LettersShare(i) >= kSure && P(i).maxLength <= 3 && P(i).multiword == 0);
  }

  bool Counter(std::size_t i) const {
    const ValueProfile& p = P(i);
    return Is(i, Kind::kNumber) && p.filled >= 3 && p.Rising() >= kCounting &&
           double(p.distinct) >= std::min(double(p.filled) / 2, 100.0);
  }

  // The same value as on the line before on most lines, as the station's
  // own settings are written (its power, its rig): what is received varies
  // with whoever is worked.
  bool StationSetting(std::size_t i) const {
    constexpr std::size_t kLeastPairs = 8;
    constexpr double kMostlyRepeated = 0.8;
    const std::vector<std::string_view>& values = slots_[i].values;
    std::size_t pairs = 0;
    std::size_t same = 0;
    for (std::size_t k = 1; k < values.size(); ++k) {
      if (values[k].empty() || values[k - 1].empty()) continue;
      ++pairs;
      same += values[k] == values[k - 1] ? 1 : 0;
    }
    return pairs >= kLeastPairs && double(same) >= kMostlyRepeated * double(pairs);
  }

  // Text people write: several words, in lower case too, longer than the
  // codes and numbers of an exchange, which loggers write in capitals.
  bool FreeText(std::size_t i) const {
    constexpr double kLongerThanExchanges = 10;
    const ValueProfile& p = P(i);
    return p.filled > 0 && 10 * p.lowercase >= 3 * p.filled && 2 * p.multiword >= p.filled &&
           p.meanLength >= kLongerThanExchanges;
  }

  // Numbers that go up by one from line to line are serials, however much
  // they look like times ("0001", "0002").
  // Times can step by one minute for a while, so a few pairs say little.
  bool Serial(std::size_t i, double steps = 0.7) const {
    constexpr std::size_t kLeastPairs = 8;
    return P(i).numberPairs >= kLeastPairs && P(i).Stepping() >= steps;
  }

  // Whether slot i stands right before or after the time or the date.
  bool BesideTheTime(std::size_t i) const {
    for (const Field field : {Field::kTime, Field::kDay}) {
      const std::optional<Place>& place = result_.places[field];
      if (place && (place->first == i + 1 || place->last + 1 == i)) return true;
    }
    return false;
  }

  void Take(Field field, Place place, double confidence) {
    if (result_.places[field]) return;  // a heading placed it
    for (std::size_t i = place.first; i <= place.last; ++i) taken_[i] = true;
    result_.places[field] = place;
    result_.confidence[field] = confidence;
  }
  void TakeWhole(Field field, std::size_t slot, double confidence) { Take(field, {slot, slot, {}, false}, confidence); }

  // A part of slot's values, offset and length counted from where they begin:
  // on the line, which must be the same column on nearly every line (fixed),
  // or in the field.
  std::optional<ColumnRange> PartOf(std::size_t slot, std::size_t offset, std::size_t length) const {
    const Slot& s = slots_[slot];
    if (s.startShare < kSure) return std::nullopt;
    return ColumnRange{s.commonStart + offset, s.commonStart + offset + length};
  }

  // The kind a slot's values are described by: that of the field it was
  // given, else the first that fits.
  std::optional<Kind> DescribingKind(std::size_t i) const {
    for (const FieldRow& row : kFields) {
      const std::optional<Place>& place = result_.places[row.field];
      if (!place || place->first > i || i > place->last || place->part) continue;
      switch (row.field) {
        case Field::kTime:
          return result_.timeFormat == TimeFormat::kHhColonMm ? Kind::kColonTime : Kind::kTime;
        case Field::kFrequency:
          return result_.frequencyUnit == FrequencyUnit::kMhz ? Kind::kMhz : Kind::kKhz;
        case Field::kBand:
          return Kind::kBand;
        case Field::kMode:
          return Kind::kMode;
        case Field::kCall:
          return Kind::kCall;
        case Field::kRstSent:
        case Field::kRstRcvd:
          return Kind::kReport;
        case Field::kDay:
          return Kind::kDay;
        case Field::kMonth:
          return Share(i, Kind::kMonthName) > 0 ? Kind::kMonthName : Kind::kMonthNumber;
        case Field::kYear:
          return Kind::kYear;
        default:
          break;
      }
    }
    for (const Kind kind : {Kind::kColonTime, Kind::kKhz, Kind::kMhz, Kind::kBand, Kind::kBandLabel, Kind::kMode,
                            Kind::kGrid, Kind::kCall, Kind::kNumber, Kind::kWord}) {
      if (Is(i, kind)) return kind;
    }
    return std::nullopt;
  }

  std::string Holds(std::size_t i) const {
    const ValueProfile& p = P(i);
    if (p.filled == 0) return "nothing";
    if (Placeholder(i)) return "only " + Quoted(p.commonest);
    if (slots_[i].composite) return "several words on every line, such as " + Quoted(p.examples[0]);
    std::string plural;
    std::string singular;
    if (date_slot_ == i) {
      plural = "dates";
      singular = "date";
    } else if (const std::optional<Kind> kind = DescribingKind(i)) {
      static constexpr std::array<std::pair<std::string_view, std::string_view>, kKindCount> kNouns = {{
          {"times", "time"},
          {"times", "time"},
          {"kHz values", "kHz value"},
          {"MHz values", "MHz value"},
          {"bands", "band"},
          {"band labels", "band label"},
          {"modes", "mode"},
          {"calls", "call"},
          {"locators", "locator"},
          {"reports", "report"},
          {"numbers", "number"},
          {"days", "day"},
          {"months", "month"},
          {"months", "month"},
          {"years", "year"},
          {"words", "word"},
          {"placeholders", "placeholder"},
      }};
      plural = kNouns[std::size_t(*kind)].first;
      singular = kNouns[std::size_t(*kind)].second;
      if (*kind == Kind::kNumber && Counter(i)) plural = "numbers counting up";
    }
    if (p.Constant()) return "the same " + (singular.empty() ? "text" : singular) + " " + Quoted(p.commonest) + " on every line";
    if (!plural.empty()) return plural + " such as " + Examples(p);
    const int percent = static_cast<int>(p.Fill() * 100 + 0.5);
    return "text on " + std::to_string(percent) + "% of lines, such as " + Quoted(p.examples[0]);
  }

  // Columns the header row names: each field goes to the first column named
  // for it; the converter's check later drops a typed field it cannot read.
  void PlaceNamed() {
    bool report_seen = false;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      if (!headings_[i] || P(i).filled == 0) continue;
      const auto take = [&](Field field, double confidence) {
        if (result_.places[field]) {
          result_.unmarkedBecause[i] = "its heading names the " + std::string(RowOf(field).label) +
                                       ", which an earlier column holds";
          taken_[i] = true;
          return;
        }
        TakeWhole(field, i, confidence);
      };
      switch (*headings_[i]) {
        case Heading::kDate:
          PlaceNamedDate(i);
          break;
        case Heading::kTime:
          PlaceNamedTime(i);
          break;
        case Heading::kCall:
          if (!call_) call_ = i;
          take(Field::kCall, 1);
          break;
        case Heading::kOperator:
          taken_[i] = true;
          if (P(i).Constant() || P(i).distinct == 1) {
            result_.operatorSlot = i;
            result_.operatorConfidence = 1;
            own_ = i;
          } else {
            result_.unmarkedBecause[i] = "its heading names the station's own call, which changes from line to line";
          }
          break;
        case Heading::kBand:
          take(Field::kBand, 1);
          break;
        case Heading::kFrequency:
          if (result_.places[Field::kFrequency]) {
            take(Field::kFrequency, 1);
          } else {
            result_.frequencyUnit = Share(i, Kind::kMhz) > Share(i, Kind::kKhz) ? FrequencyUnit::kMhz
                                                                                : FrequencyUnit::kKhz;
            PlaceFrequencyAt(i, 1);
            taken_[i] = true;
          }
          break;
        case Heading::kMode:
          take(Field::kMode, 1);
          break;
        case Heading::kReport:
          take(report_seen ? Field::kRstRcvd : Field::kRstSent, 1);
          report_seen = true;
          break;
        case Heading::kRstSent:
          take(Field::kRstSent, 1);
          report_seen = true;
          break;
        case Heading::kRstRcvd:
          take(Field::kRstRcvd, 1);
          break;
        case Heading::kName:
          take(Field::kName, 1);
          break;
        case Heading::kQth:
          take(Field::kQth, 1);
          break;
        case Heading::kSrx:
          take(Field::kSrx, 1);
          break;
        case Heading::kStx:
          take(Field::kStx, 1);
          break;
        case Heading::kComment:
          take(Field::kComment, 1);
          break;
        case Heading::kOther:
          taken_[i] = true;
          result_.unmarkedBecause[i] = "its heading names a field the converter has no column for";
          break;
      }
    }
  }

  // A date and a time in one value, as exports write a moment
  // ("2024-03-02 14:05:00", "2024-03-02T14:05:00Z"): the date's parts and
  // the time cut from it.
  bool PlaceDateAndTime(std::size_t i) {
    const Slot& slot = slots_[i];
    if (fixed_ || slot.startShare < kSure || result_.places[Field::kTime]) return false;
    std::optional<std::size_t> space;
    std::vector<std::string_view> dates;
    std::vector<std::string_view> times;
    for (const std::string_view value : slot.values) {
      if (value.empty()) continue;
      const std::size_t at = value.find_first_of(" T");
      if (at == std::string_view::npos || (space && at != *space)) return false;
      space = at;
      dates.push_back(value.substr(0, at));
      std::string_view time = TrimmedSpaces(value.substr(at + 1));
      if (time.ends_with('Z')) time.remove_suffix(1);  // UTC, as ISO 8601 marks it
      times.push_back(time);
    }
    if (!space || dates.size() < 2) return false;
    const std::optional<DateParts> date = FindDateParts(dates);
    if (!date || date->share < kSure) return false;
    const auto share_of = [&times](Kind kind) {
      const auto of_kind = std::count_if(times.begin(), times.end(), [kind](std::string_view t) { return IsOfKind(kind, t); });
      return double(of_kind) / double(times.size());
    };
    const bool colon = share_of(Kind::kColonTime) >= kSure;
    if (!colon && share_of(Kind::kTime) < kSure) return false;
    std::size_t longest = 0;
    for (const std::string_view time : times) longest = std::max(longest, time.size());
    const std::optional<ColumnRange> time = PartOf(i, *space + 1, longest);
    const auto day = PartOf(i, date->day.offset, date->day.length);
    const auto month = PartOf(i, date->month.offset, date->month.length);
    const auto year = PartOf(i, date->year.offset, date->year.length);
    if (!time || !day || !month || !year) return false;
    taken_[i] = true;
    date_slot_ = i;
    date_end_ = i;
    Take(Field::kDay, {i, i, day, false}, date->share);
    Take(Field::kMonth, {i, i, month, false}, date->share);
    Take(Field::kYear, {i, i, year, false}, date->share);
    if (colon) result_.timeFormat = TimeFormat::kHhColonMm;
    Take(Field::kTime, {i, i, time, false}, share_of(colon ? Kind::kColonTime : Kind::kTime));
    return true;
  }

  void PlaceNamedDate(std::size_t i) {
    taken_[i] = true;
    date_slot_ = i;
    date_end_ = i;
    if (PlaceDateAndTime(i)) return;
    std::optional<DateParts> date = FindDateParts(slots_[i].values);
    if (date && date->share < kSure) date.reset();
    const auto day = date ? PartOf(i, date->day.offset, date->day.length) : std::nullopt;
    const auto month = date ? PartOf(i, date->month.offset, date->month.length) : std::nullopt;
    const auto year = date ? PartOf(i, date->year.offset, date->year.length) : std::nullopt;
    if (!day || !month || !year) {
      if (!PlaceDateColumn(i)) result_.unmarkedBecause[i] = "its heading names the date, but " + UncutDates(i);
      return;
    }
    Take(Field::kDay, {i, i, day, false}, 1);
    Take(Field::kMonth, {i, i, month, false}, 1);
    Take(Field::kYear, {i, i, year, false}, 1);
  }

  // Dates of varying width, or without a year, in slot i: the date column
  // read by their pattern.
  bool PlaceDateColumn(std::size_t i) {
    const std::optional<std::string> format = DateFormatOf(slots_[i].values);
    if (!format) return false;
    TakeWhole(Field::kDate, i, 1);
    result_.dateFormat = *format;
    return true;
  }

  // Why dates in slot i are not cut into day, month and year, and what reads
  // them instead.
  std::string UncutDates(std::size_t i) const {
    if (const std::optional<std::string> format = DateFormatOf(slots_[i].values)) {
      return "its dates, written as " + *format +
             ", have no day, month and year at the same places in every value; mark it as the date "
             "column with date-format = \"" + *format + "\"" +
             (format->find('Y') == std::string::npos ? " and the year they were made in" : "");
    }
    return "no day, month and year stand at the same places in every value";
  }

  void PlaceNamedTime(std::size_t i) {
    if (result_.places[Field::kTime]) {
      taken_[i] = true;
      result_.unmarkedBecause[i] = "its heading names the time, which an earlier column holds";
      return;
    }
    if (Share(i, Kind::kColonTime) + Share(i, Kind::kTime) < kSure && PlaceMarkedTimeAt(i)) return;
    if (Share(i, Kind::kColonTime) <= Share(i, Kind::kTime)) {
      TakeWhole(Field::kTime, i, 1);
      return;
    }
    // hh:mm:ss whole: the wide rules read it, and ADIF 3 records keep the
    // seconds.
    result_.timeFormat = TimeFormat::kHhColonMm;
    taken_[i] = true;
    TakeWhole(Field::kTime, i, 1);
  }

  void PlaceDate() {
    if (result_.places[Field::kDay] || date_slot_) return;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      if (!Free(i) || slots_[i].composite) continue;
      const std::optional<DateParts> date = FindDateParts(slots_[i].values);
      if ((!date || date->share < kSure) && PlaceDateAndTime(i)) return;
      if ((!date || date->share < kSure) && DateFormatOf(slots_[i].values)) {
        taken_[i] = true;
        date_slot_ = i;
        date_end_ = i;
        if (!PlaceDateColumn(i)) result_.unmarkedBecause[i] = UncutDates(i);
        return;
      }
      if (!date || date->share < kSure) continue;
      const auto day = PartOf(i, date->day.offset, date->day.length);
      const auto month = PartOf(i, date->month.offset, date->month.length);
      const auto year = PartOf(i, date->year.offset, date->year.length);
      if (!day || !month || !year) continue;
      Take(Field::kDay, {i, i, day, false}, date->share);
      Take(Field::kMonth, {i, i, month, false}, date->share);
      Take(Field::kYear, {i, i, year, false}, date->share);
      date_end_ = i;
      date_slot_ = i;
      return;
    }
    // Or in three columns side by side: day, month, year in some order.
    const auto month = [this](std::size_t i) {
      return Share(i, Kind::kMonthNumber) + Share(i, Kind::kMonthName) >= kSure;
    };
    const auto day = [this](std::size_t i) { return Is(i, Kind::kDay); };
    const auto named = [this](std::size_t i) { return Share(i, Kind::kMonthName) > 0; };
    // Two digits may be a day too: a year changes less than the day beside it.
    const auto year = [this](std::size_t i, std::size_t day_at) {
      return Is(i, Kind::kYear) && (P(i).minLength == 4 || P(i).distinct <= P(day_at).distinct);
    };
    for (std::size_t i = 0; i + 2 < slots_.size(); ++i) {
      const std::size_t a = i;
      const std::size_t b = i + 1;
      const std::size_t c = i + 2;
      if (!Free(a) || !Free(b) || !Free(c)) continue;
      std::optional<std::array<std::size_t, 3>> day_month_year;
      if (year(c, a) || year(c, b)) {
        const bool day_month = day(a) && month(b) && year(c, a);
        const bool month_day = month(a) && day(b) && year(c, b);
        if (day_month && !month_day) day_month_year = {{a, b, c}};
        if (month_day && !day_month) day_month_year = {{b, a, c}};
        if (day_month && month_day) {
          // Both could be either: a month name is the month, else the part
          // that changes more often is the day.
          if (named(a) != named(b)) {
            day_month_year = named(b) ? std::array{a, b, c} : std::array{b, a, c};
          } else if (P(a).distinct != P(b).distinct) {
            day_month_year = P(a).distinct > P(b).distinct ? std::array{a, b, c} : std::array{b, a, c};
          }
        }
      } else if (Is(a, Kind::kYear) && P(a).minLength == 4 && month(b) && day(c)) {
        day_month_year = {{c, b, a}};
      }
      if (!day_month_year) continue;
      const auto [d, m, y] = *day_month_year;
      const double share = std::min({Share(d, Kind::kDay), Share(m, Kind::kMonthNumber) + Share(m, Kind::kMonthName),
                                     Share(y, Kind::kYear)});
      TakeWhole(Field::kDay, d, share);
      TakeWhole(Field::kMonth, m, share);
      TakeWhole(Field::kYear, y, share);
      date_end_ = c;
      return;
    }
    // Dates whose day and month nothing tells apart: the user knows.
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      if (!Free(i) || slots_[i].composite) continue;
      if (const std::optional<std::string> patterns = UndecidedDateFormats(slots_[i].values)) {
        result_.unmarkedBecause[i] = "its dates could be read day first or month first; mark it as the date, with "
                                     "date-format " + *patterns + " as the log was kept";
        return;
      }
    }
  }

  // Times marked as UTC by a letter or word after them ("1405Z", "14:05 UTC"):
  // the time cut from before it.
  bool PlaceMarkedTime() {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      if (Free(i) && PlaceMarkedTimeAt(i)) return true;
    }
    return false;
  }

  // The same for slot i alone.
  bool PlaceMarkedTimeAt(std::size_t i) {
    if (slots_[i].composite || slots_[i].startShare < kSure) return false;
    std::size_t times = 0;
    std::size_t colons = 0;
    std::size_t longest = 0;
    std::optional<std::string> suffix;
    for (const std::string_view value : slots_[i].values) {
      if (value.empty()) continue;
      std::size_t end = value.size();
      while (end > 0 && IsLetter(value[end - 1])) --end;
      std::string letters(value.substr(end));
      UpperCase(letters);
      if (letters.empty() || (suffix && letters != *suffix)) break;
      suffix = letters;
      const std::string_view time = TrimmedSpaces(value.substr(0, end));
      const bool colon = IsOfKind(Kind::kColonTime, time);
      if (!colon && !IsOfKind(Kind::kTime, time)) continue;
      ++times;
      colons += colon ? 1 : 0;
      longest = std::max(longest, time.size());
    }
    if (!suffix || double(times) < kSure * double(P(i).filled)) return false;
    const std::optional<ColumnRange> part = PartOf(i, 0, longest);
    if (!part) return false;
    if (colons * 2 > times) result_.timeFormat = TimeFormat::kHhColonMm;
    taken_[i] = true;
    Take(Field::kTime, {i, i, part, false}, double(times) / double(P(i).filled));
    return true;
  }

  void PlaceTime() {
    if (result_.places[Field::kTime]) return;
    std::optional<std::size_t> chosen;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      if (!Free(i) || slots_[i].composite || !(Is(i, Kind::kTime) || Is(i, Kind::kColonTime))) continue;
      // Right after the date it is surely the time, unless it counts up by
      // one on nearly every line; elsewhere a serial number of four digits
      // may look like one too.
      if (date_end_ && i == *date_end_ + 1 && !Serial(i, kSure)) {
        chosen = i;
        break;
      }
      if (Serial(i)) continue;
      if (!chosen || (Is(i, Kind::kColonTime) && !Is(*chosen, Kind::kColonTime))) chosen = i;
    }
    if (!chosen) {
      PlaceMarkedTime();
      return;
    }
    const std::size_t i = *chosen;
    if (!Is(i, Kind::kColonTime)) {
      TakeWhole(Field::kTime, i, Share(i, Kind::kTime));
      return;
    }
    result_.timeFormat = TimeFormat::kHhColonMm;
    // h:mm, hh:mm and hh:mm:ss alike: the wide rules read them whole, and
    // ADIF 3 records keep the seconds.
    constexpr std::size_t kLongestColonTime = 8;
    if (P(i).maxLength <= kLongestColonTime) TakeWhole(Field::kTime, i, Share(i, Kind::kColonTime));
  }

  void PlaceFrequency() {
    if (result_.places[Field::kFrequency]) return;
    std::optional<std::size_t> chosen;
    double best = 0;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      if (!Free(i) || slots_[i].composite) continue;
      // Contest logs write VHF band designators among the kHz ("144", "10G").
      const double khz = Share(i, Kind::kKhz) >= 0.5 ? Share(i, Kind::kKhz) + Share(i, Kind::kBandLabel) : 0;
      const double share = std::max(khz, Share(i, Kind::kMhz));
      if (P(i).filled > 0 && share >= kSure && share > best) {
        best = share;
        chosen = i;
      }
    }
    if (chosen) PlaceFrequencyAt(*chosen, best);
  }

  // The frequency in slot i, in kHz or MHz by which its values read as.
  void PlaceFrequencyAt(std::size_t i, double best) {
    if (Share(i, Kind::kMhz) > Share(i, Kind::kKhz)) {
      result_.frequencyUnit = FrequencyUnit::kMhz;
      TakeWhole(Field::kFrequency, i, best);
      return;
    }
    result_.frequencyUnit = FrequencyUnit::kKhz;
    const Slot& slot = slots_[i];
    const bool decimals = std::any_of(slot.values.begin(), slot.values.end(), [](std::string_view v) {
      return v.find('.') != std::string_view::npos && IsOfKind(Kind::kKhz, v);
    });
    if (!decimals) {
      TakeWhole(Field::kFrequency, i, best);
      return;
    }
    // kHz with decimals: only the whole kHz are read, so the column ends
    // before the point, which must stand in the same place on every line.
    std::map<std::size_t, std::size_t> points;
    for (std::size_t line = 0; line < slot.values.size(); ++line) {
      const std::size_t point = slot.values[line].find('.');
      if (point != std::string_view::npos && IsOfKind(Kind::kKhz, slot.values[line])) {
        ++points[slot.offsets[line] + point];
      }
    }
    const auto [point, count] = *std::max_element(points.begin(), points.end(),
                                                  [](const auto& a, const auto& b) { return a.second < b.second; });
    if (double(count) < kSure * P(i).filled) {
      // The wide rules read the value as a number, wherever its point stands.
      TakeWhole(Field::kFrequency, i, best);
      return;
    }
    if (fixed_) {
      Take(Field::kFrequency, {i, i, ColumnRange{slot.start, point}, true}, best);
    } else if (slot.startShare >= kSure) {
      Take(Field::kFrequency, {i, i, ColumnRange{slot.commonStart, point}, false}, best);
    }
  }

  // The band a frequency value lies in, by the unit chosen and ADIF's band
  // edges, as the wide rules read it.
  std::optional<Band> BandOfFrequency(std::string_view value) const {
    const std::optional<WrittenNumber> number = ReadNumber(value);
    const std::uint64_t unit = result_.frequencyUnit == FrequencyUnit::kKhz ? kKhz : kMhz;
    const std::optional<std::uint64_t> hertz = number ? HertzOf(*number, unit) : std::nullopt;
    return hertz ? BandAtHz(*hertz) : std::nullopt;
  }

  // A band column agrees with the frequency on nearly every line that has
  // both; without a frequency, bare numbers ("20") must at least vary, as a
  // zone or a check could be a band number too.
  bool BandFits(std::size_t i) const {
    const ValueProfile& p = P(i);
    if (const std::optional<Place>& frequency = result_.places[Field::kFrequency]) {
      std::size_t both = 0;
      std::size_t agree = 0;
      for (std::size_t line = 0; line < slots_[i].values.size(); ++line) {
        const std::string_view band = slots_[i].values[line];
        const std::string_view value = slots_[frequency->first].values[line];
        if (band.empty() || value.empty()) continue;
        ++both;
        if (BandOfLabel(band, {}) == BandOfFrequency(value)) ++agree;
      }
      return double(agree) >= kSure * double(both);
    }
    std::size_t with_m = 0;
    for (const std::string_view value : slots_[i].values) {
      if (value.find_first_of("mM") != std::string_view::npos) ++with_m;
    }
    return with_m * 2 >= p.filled || p.distinct >= 3;
  }

  // A column of bare numbers that read as metres ("2", "6", "10") but for a
  // few that are no metre band and name a band in centimetres, as some
  // exports write 70 cm: the band column, with the labels it needs.
  bool PlaceMetreLabels() {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kCentimetres = {
        {{"70", "70CM"}, {"23", "23CM"}, {"13", "13CM"}, {"9", "9CM"}}};
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      if (!Free(i) || slots_[i].composite || !Is(i, Kind::kNumber) || Share(i, Kind::kBand) < 0.5) continue;
      std::vector<std::pair<std::string, std::string>> labels;
      std::size_t read = 0;
      for (const std::string_view value : slots_[i].values) {
        if (value.empty()) continue;
        const auto label = std::find_if(kCentimetres.begin(), kCentimetres.end(),
                                        [value](const auto& entry) { return entry.first == value; });
        if (IsOfKind(Kind::kBand, value)) {
          ++read;
        } else if (label != kCentimetres.end()) {
          ++read;
          const std::pair<std::string, std::string> entry{std::string(label->first), std::string(label->second)};
          if (std::find(labels.begin(), labels.end(), entry) == labels.end()) labels.push_back(entry);
        }
      }
      if (labels.empty() || double(read) < kSure * P(i).filled || result_.places[Field::kFrequency]) continue;
      TakeWhole(Field::kBand, i, double(read) / P(i).filled);
      result_.bandLabels = std::move(labels);
      return true;
    }
    return false;
  }

  void PlaceBand() {
    if (result_.places[Field::kBand] || PlaceMetreLabels()) return;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      if (Free(i) && !slots_[i].composite && Is(i, Kind::kBand) && P(i).distinct <= kBandEdges.size() &&
          BandFits(i)) {
        TakeWhole(Field::kBand, i, Share(i, Kind::kBand));
        return;
      }
    }
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      if (!Free(i) || slots_[i].composite || !Is(i, Kind::kBandLabel) || Is(i, Kind::kBand)) continue;
      // "50" is 6M and "144" is 2M as MHz; other labels name no band of the table.
      const BandEntry* band =
          P(i).distinct == 1 ? BandOfMhz(std::string(P(i).commonest) + ".") : nullptr;
      if (band && !result_.places[Field::kFrequency]) {
        taken_[i] = true;
        result_.fixedBand = band->band;
        result_.fixedBandSlot = i;
        return;
      }
      // Labels of several bands ("144", "432", "10G"): the wide rules read
      // each as its band.
      TakeWhole(Field::kBand, i, Share(i, Kind::kBandLabel));
      return;
    }
  }

  void PlaceMode() {
    if (result_.places[Field::kMode]) return;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      if (Free(i) && !slots_[i].composite && Is(i, Kind::kMode)) {
        TakeWhole(Field::kMode, i, Share(i, Kind::kMode));
        return;
      }
    }
  }

  void PlaceCalls() {
    std::optional<std::size_t> call;
    std::optional<std::size_t> own;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      if (!Free(i) || slots_[i].composite || Grid(i) || !Is(i, Kind::kCall)) continue;
      if (P(i).Constant()) {
        if (!own) own = i;
      } else if (!call || P(i).distinct > P(*call).distinct) {
        call = i;
      }
    }
    if (call && !call_) {
      TakeWhole(Field::kCall, *call, Share(*call, Kind::kCall));
      call_ = call;
    }
    if (own && !own_) {
      taken_[*own] = true;
      result_.operatorSlot = own;
      result_.operatorConfidence = kOperatorCertainty;
      own_ = own;
    }
  }

  void PlaceReports() {
    if (result_.places[Field::kRstSent] || result_.places[Field::kRstRcvd]) return;
    std::vector<std::size_t> reports;
    for (std::size_t i = own_ ? *own_ + 1 : 0; i < slots_.size(); ++i) {
      const std::string_view commonest = P(i).commonest;
      const bool decibels = commonest.starts_with('-') || commonest.starts_with('+');
      if (Free(i) && !slots_[i].composite && Is(i, Kind::kReport) && (commonest.starts_with('5') || decibels)) {
        reports.push_back(i);
      }
    }
    if (reports.size() >= 2) {
      TakeWhole(Field::kRstSent, reports[0], Share(reports[0], Kind::kReport));
      TakeWhole(Field::kRstRcvd, reports[1], Share(reports[1], Kind::kReport));
    } else if (reports.size() == 1 && own_ && call_) {
      // A lone report is the one sent when it stands among the fields sent.
      TakeWhole(reports[0] < *call_ ? Field::kRstSent : Field::kRstRcvd, reports[0],
                Share(reports[0], Kind::kReport));
    } else if (reports.size() == 1) {
      // Still a report, so no exchange either.
      taken_[reports[0]] = true;
      result_.unmarkedBecause[reports[0]] = "a single report column, which could be the one sent or received";
    }
  }

  // Names: words of letters, some longer than the codes of states and
  // sections.
  bool Name(std::size_t i) const {
    const ValueProfile& p = P(i);
    return !p.Constant() && LettersShare(i) >= kSure && p.meanLength >= 3 && p.maxLength >= 4 &&
           p.multiword * 2 <= p.filled;
  }

  void PlaceExchange() {
    if (!call_) return;
    std::vector<std::size_t> sent;
    if (own_ && *own_ < *call_) {
      for (std::size_t i = *own_ + 1; i < *call_; ++i) {
        if (Free(i) && !Placeholder(i) && !slots_[i].composite && P(i).Fill() >= kDense) sent.push_back(i);
      }
    }
    std::vector<std::size_t> received;
    for (std::size_t i = *call_ + 1; i < slots_.size(); ++i) {
      if (!Free(i) || Placeholder(i) || P(i).Fill() < kDense || P(i).Constant()) continue;
      if (Counter(i) && BesideTheTime(i)) {
        result_.unmarkedBecause[i] = "numbers counting up beside the time: the log's own count of contacts";
        continue;
      }
      if (slots_[i].composite && LettersShare(i) < kSure) {
        result_.unmarkedBecause[i] = "it holds several fields that no column range tells apart";
        continue;
      }
      if (FreeText(i)) continue;
      if (StationSetting(i)) {
        result_.unmarkedBecause[i] = "the same value as on the line before on most lines, as the station's own "
                                     "settings are; an exchange received varies";
        continue;
      }
      received.push_back(i);
    }
    if (sent.empty()) {
      for (auto it = received.begin(); it != received.end(); ++it) {
        // The side that counts up is the one sent: a received serial varies
        // with whoever is worked.
        if (Counter(*it)) {
          TakeWhole(Field::kStx, *it, kCounterCertainty);
          received.erase(it);
          break;
        }
      }
    } else if (received.size() > sent.size()) {
      for (std::size_t k = sent.size(); k < received.size(); ++k) {
        result_.unmarkedBecause[received[k]] = "no field sent stands in its place";
      }
      received.resize(sent.size());
    }

    // Positions in `received` of what is left once the name and QTH are out.
    std::vector<std::size_t> rest;
    std::optional<std::size_t> qth_at;
    std::optional<std::size_t> name_at;
    for (std::size_t k = 0; k < received.size(); ++k) {
      if (!name_at && Name(received[k])) {
        name_at = k;
        TakeWhole(Field::kName, received[k], kNameCertainty * LettersShare(received[k]));
        if (k + 1 < received.size() && received[k + 1] == received[k] + 1 && !Is(received[k + 1], Kind::kNumber) &&
            !Is(received[k + 1], Kind::kCall)) {
          qth_at = k + 1;
          TakeWhole(Field::kQth, received[k + 1], kQthCertainty);
          ++k;
        }
        continue;
      }
      rest.push_back(k);
    }
    std::optional<std::pair<std::size_t, std::size_t>> exchange;  // first and last position in `received`
    if (rest.size() == 1 && Grid(received[rest[0]]) && !qth_at) {
      qth_at = rest[0];
      TakeWhole(Field::kQth, received[rest[0]], kQthCertainty * Share(received[rest[0]], Kind::kGrid));
    } else if (rest.size() == 2 && !qth_at && LocationCode(received[rest[0]]) != LocationCode(received[rest[1]])) {
      const std::size_t location = LocationCode(received[rest[0]]) ? 0 : 1;
      qth_at = rest[location];
      TakeWhole(Field::kQth, received[rest[location]], kQthCertainty);
      exchange = std::pair{rest[1 - location], rest[1 - location]};
    } else if (!rest.empty()) {
      std::size_t last = 0;
      while (last + 1 < rest.size() && received[rest[last + 1]] == received[rest[last]] + 1) ++last;
      exchange = std::pair{rest[0], rest[last]};
      for (std::size_t k = last + 1; k < rest.size(); ++k) {
        result_.unmarkedBecause[received[rest[k]]] = "it is not next to the rest of the exchange received";
      }
    }
    if (exchange) {
      Take(Field::kSrx, {received[exchange->first], received[exchange->second], {}, false}, kExchangeCertainty);
    }

    if (sent.empty() || result_.places[Field::kStx]) return;
    std::optional<std::pair<std::size_t, std::size_t>> answered;
    if (exchange && exchange->second < sent.size()) {
      answered = exchange;
    } else if (!exchange && qth_at && *qth_at < sent.size()) {
      answered = std::pair{*qth_at, *qth_at};
    }
    if (!answered) return;
    for (std::size_t k = answered->first; k < answered->second; ++k) {
      if (sent[k + 1] != sent[k] + 1) return;
    }
    Take(Field::kStx, {sent[answered->first], sent[answered->second], {}, false}, kExchangeCertainty);
    for (const std::size_t i : sent) {
      if (!taken_[i]) result_.unmarkedBecause[i] = "it is sent, and the received field it answers has no place";
    }
  }

  void PlaceComment() {
    std::optional<std::size_t> chosen;
    double most_text = 0;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      if (!Free(i) || P(i).Constant() || (own_ && call_ && i > *own_ && i < *call_)) continue;
      // Several words on every line are a comment only when they are words.
      if (slots_[i].composite && LettersShare(i) < kSure) continue;
      const ValueProfile& p = P(i);
      bool typed = false;
      for (const Kind kind : {Kind::kCall, Kind::kNumber, Kind::kTime, Kind::kColonTime, Kind::kKhz, Kind::kMhz,
                              Kind::kMode, Kind::kGrid, Kind::kBand, Kind::kPlaceholder}) {
        typed = typed || Is(i, kind);
      }
      const double lower = double(p.lowercase) / p.filled;
      const double words = double(p.multiword) / p.filled;
      const bool free_text = lower >= 0.3 || words >= 0.1 || p.meanLength >= 5;
      if (typed || !free_text || (p.Fill() >= kDense && lower < 0.5 && words < 0.1)) continue;
      const double text = p.meanLength * double(p.filled);
      if (text > most_text) {
        most_text = text;
        chosen = i;
      }
    }
    if (chosen) TakeWhole(Field::kComment, *chosen, kCommentCertainty);
  }

  const std::vector<Slot>& slots_;
  const bool fixed_;
  std::vector<std::optional<Heading>> headings_;
  std::vector<bool> taken_;
  Assignment result_;
  std::optional<std::size_t> date_end_;
  std::optional<std::size_t> date_slot_;  // a date written in one column
  std::optional<std::size_t> call_;
  std::optional<std::size_t> own_;
};

}  // namespace

Assignment AssignFields(const std::vector<Slot>& slots, bool fixed, const std::vector<std::optional<Heading>>& headings) {
  return Assigner(slots, fixed, headings).Run();
}

}  // namespace quenlo::detect
