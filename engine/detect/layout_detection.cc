#include "engine/detect/layout_detection.h"

#include "engine/text_encoding.h"

#include <algorithm>
#include <deque>
#include <map>

#include "engine/bands.h"
#include "engine/date_pattern.h"
#include "engine/detect/column_census.h"
#include "engine/detect/contact_rule.h"
#include "engine/detect/field_assignment.h"
#include "engine/detect/header_row.h"
#include "engine/detect/line_sample.h"
#include "engine/detect/slots.h"
#include "engine/field_text.h"
#include "engine/line_converter.h"

namespace quenlo {
namespace {

using detect::Assignment;
using detect::ColumnCensus;
using detect::ContactRule;
using detect::kSure;
using detect::LineSample;
using detect::Place;
using detect::Slot;

// A field whose rule reads fewer sampled values than this share is left out.
constexpr double kLeastRead = 0.5;
// Lines the converter tries each candidate layout on.
constexpr std::size_t kLinesConverted = 4000;
// A log read as words or CSV must mark this much more than as fixed columns.
constexpr double kSeparatedMargin = 0.5;
constexpr std::array<char, 4> kSeparators = {',', ';', '\t', '|'};

// One way of reading the log, with the fields it finds.
struct Candidate {
  SourceFormat format;
  std::vector<Slot> slots;
  std::vector<ColumnRange> ranges;  // fixed: each slot's range
  std::deque<std::string> storage;  // CSV text that lost its quotes
  std::vector<std::size_t> lines;   // the sampled lines looked at
  double lineShare = 1;             // separated: contact lines with the usual number of fields
  Assignment assignment;
  DetectedLayout layout;
  double score = 0;
};

// Lines above the first contact looked at for a header row.
constexpr std::size_t kLinesAboveLooked = 8;

struct LogCounts {
  ContactRule rule;
  ColumnCensus census;
  LineSample sample;
  std::uint64_t lines = 0;
  std::uint64_t contacts = 0;
  // The lines above the first contact that hold a letter or digit, nearest
  // first.
  std::vector<std::string> above = {};
};

// Stands for a letter of no one-byte encoding: "ÿ" in Latin-1.
constexpr char kOtherLetter = '\xFF';

// Lines as the detection reads them: one byte per character, so that
// columns count characters in a UTF-8 log too.
class CharacterLines {
 public:
  CharacterLines(LineSource& source, Encoding encoding) : source_(source), utf8_(encoding == Encoding::kUtf8) {}
  std::optional<std::string_view> NextLine() {
    std::optional<std::string_view> line = source_.NextLine();
    if (!line || !utf8_) return line;
    if (first_ && line->starts_with(kByteOrderMark)) line->remove_prefix(kByteOrderMark.size());
    first_ = false;
    if (IsAscii(*line)) return line;
    copy_.clear();
    AppendOneBytePerCharacter(*line, copy_);
    // A character beyond Latin-1 ("Ł", "О") is nearly always a letter of a
    // name or place: it stands as one, so that such names read as names.
    if (copy_.size() < line->size()) std::replace(copy_.begin(), copy_.end(), '?', kOtherLetter);
    return copy_;
  }

 private:
  LineSource& source_;
  bool utf8_;
  bool first_ = true;
  std::string copy_;
};

void ReadLog(LineSource& lines, Encoding encoding, const DetectionLimits& limits, LogCounts& log) {
  CharacterLines source(lines, encoding);
  std::vector<std::string> head;
  while (head.size() < limits.headLines) {
    const std::optional<std::string_view> line = source.NextLine();
    if (!line) break;
    head.emplace_back(*line);
  }
  const std::vector<std::string_view> head_lines(head.begin(), head.end());
  log.rule = detect::FindContactRule(head_lines);
  const auto take = [&log](std::string_view line) {
    if (!log.rule.IsContact(log.lines++, line)) return;
    ++log.contacts;
    log.census.Add(line);
    log.sample.Offer(log.lines, line);
  };
  for (std::size_t i = 0; i < head.size(); ++i) {
    const std::string& line = head[i];
    if (log.contacts == 0 && !log.rule.IsContact(i, line) && log.above.size() < kLinesAboveLooked * 4 &&
        detect::ShapeOfLine(line).firstWord != detect::LineShape::FirstWord::kBlank) {
      log.above.insert(log.above.begin(), line);
    }
    take(line);
  }
  if (log.above.size() > kLinesAboveLooked) log.above.resize(kLinesAboveLooked);
  head.clear();
  while (const std::optional<std::string_view> line = source.NextLine()) take(*line);
  log.sample.Finish();
}

struct WordsAndRest {
  std::size_t words;  // the words nearly every line has
  std::size_t most;   // the most words a line has
};

// Where lines have a varying number of words, the words nearly all lines
// have (at least least), when some lines have more.
std::optional<WordsAndRest> LeadingWords(std::vector<std::size_t> counts, std::size_t least) {
  if (counts.empty()) return std::nullopt;
  std::sort(counts.begin(), counts.end());
  const auto fewer_allowed = static_cast<std::size_t>((1 - kSure) * double(counts.size()));
  const WordsAndRest found{counts[fewer_allowed], counts.back()};
  if (found.words < least || found.most <= found.words) return std::nullopt;
  return found;
}

// The sampled lines with the commonest count, if nearly all have it.
std::optional<std::vector<std::size_t>> LinesWithCommonCount(const std::vector<std::size_t>& counts,
                                                             std::size_t least, double& share) {
  std::map<std::size_t, std::size_t> lines_per_count;
  for (const std::size_t count : counts) ++lines_per_count[count];
  if (lines_per_count.empty()) return std::nullopt;
  const auto [count, lines] = *std::max_element(lines_per_count.begin(), lines_per_count.end(),
                                                [](const auto& a, const auto& b) { return a.second < b.second; });
  share = double(lines) / double(counts.size());
  if (count < least || share < kSure) return std::nullopt;
  std::vector<std::size_t> chosen;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    if (counts[i] == count) chosen.push_back(i);
  }
  return chosen;
}

bool HasProblem(const LineRecord& record, AdifField field) {
  const std::string_view name = AdifName(field);
  return std::any_of(record.problems().begin(), record.problems().end(),
                     [name](const Problem& problem) { return problem.field == name; });
}

// Whether the field's rule read a value from the line converted into record.
bool ReadOn(Field field, const LineRecord& record) {
  switch (field) {
    case Field::kDay:
    case Field::kMonth:
    case Field::kYear:
      return !HasProblem(record, AdifField::kQsoDate);
    case Field::kTime:
      return !HasProblem(record, AdifField::kTimeOn);
    case Field::kCall:
      return !HasProblem(record, AdifField::kCall);
    case Field::kMode:
      return !HasProblem(record, AdifField::kMode);
    case Field::kBand:
      return !HasProblem(record, AdifField::kBand) && record[AdifField::kBand].present;
    default:
      return record[RowOf(field).adif].present;
  }
}

// The fields whose rules must read their values for the field to be kept.
bool Typed(Field field) { return RowOf(field).requirement != Requirement::kOptional; }

class CandidateSettler {
 public:
  CandidateSettler(const LogCounts& log, Candidate& candidate)
      : log_(log), c_(candidate), fixed_(candidate.format.type == SourceType::kFixed) {}

  void Settle() {
    std::vector<std::optional<detect::Heading>> headings;
    std::optional<detect::HeaderRow> header = detect::FindHeaderRow(c_.slots, c_.format, log_.above);
    if (header && fixed_ && SplitAtHeadings(header->line)) {
      header = detect::FindHeaderRow(c_.slots, c_.format, log_.above);
    }
    if (header) {
      if (fixed_) JoinUnheadedText(*header);
      headings = header->headings;
      c_.layout.headerRow = header->line;
      headings_ = header->texts;
    }
    c_.assignment = detect::AssignFields(c_.slots, fixed_, headings);
    if (fixed_) {
      for (const Slot& slot : c_.slots) c_.ranges.push_back({slot.start, slot.end});
    }
    ConversionSettings& settings = c_.layout.settings;
    settings.source = c_.format;
    settings.choices.timeFormat = c_.assignment.timeFormat;
    if (const std::optional<DatePattern> pattern = DatePattern::Parse(c_.assignment.dateFormat)) {
      settings.choices.dateFormat = *pattern;
    }
    settings.choices.frequencyUnit = c_.assignment.frequencyUnit;
    for (const FieldRow& row : kFields) {
      const std::optional<Place>& place = c_.assignment.places[row.field];
      if (!place) continue;
      const double clean = CleanShare(place->first, place->last);
      if (clean < kSure) {
        c_.assignment.places[row.field].reset();
        continue;
      }
      if (fixed_) {
        settings.columns[row.field] = RangeOf(*place);
      } else {
        const Slot& last = c_.slots[place->last];
        settings.references[row.field] =
            FieldReference{c_.slots[place->first].field, std::max(last.field, last.lastField), place->part};
      }
      c_.layout.fields[row.field] = DetectedField{c_.assignment.confidence[row.field], clean, 0, Holds(*place)};
    }
    if (const std::optional<std::size_t> own = c_.assignment.operatorSlot) {
      std::string call(c_.slots[*own].profile.commonest);
      UpperCase(call);
      // Typed texts are UTF-8: the call may hold a letter of the copy's one
      // byte per character, which the choice's reading turns into UTF-8.
      (void)RowOf(Choice::kOperator).read(call, settings);
      c_.layout.choices[Choice::kOperator] = DetectedField{c_.assignment.operatorConfidence, CleanShare(*own, *own), 1,
                                                           c_.assignment.holds[*own]};
    }
    if (const std::optional<std::size_t> label = c_.assignment.fixedBandSlot) {
      settings.choices.bandChoice = c_.assignment.fixedBand;
      c_.layout.choices[Choice::kBand] = DetectedField{c_.slots[*label].profile.Share(detect::Kind::kBandLabel),
                                                       CleanShare(*label, *label), 1, c_.assignment.holds[*label]};
    }
    if (c_.layout.fields[Field::kBand]) {
      c_.layout.bandLabels = c_.assignment.bandLabels;
      for (const auto& [label, band] : c_.assignment.bandLabels) {
        for (std::size_t b = 0; b < kBandEdges.size(); ++b) {
          if (kBandEdges[b].name == band) {
            settings.choices.bandLabels.push_back({label, static_cast<Band>(b)});
          }
        }
      }
    }
    CheckWithConverter();
    if (!c_.layout.fields[Field::kBand]) c_.layout.bandLabels.clear();
    ListColumns();
    c_.layout.lines = log_.lines;
    c_.layout.contactLines = log_.contacts;
    if (!log_.rule.prefix.empty()) {
      c_.layout.contactRule = "lines that begin with \"" + log_.rule.prefix + "\"";
    } else if (log_.rule.shape.call && !log_.rule.anyCall) {
      c_.layout.contactRule = "lines that hold a call and the digits of a date and a time";
    } else {
      c_.layout.contactRule = "lines shaped like most lines of the log";
    }
    for (const FieldRow& row : kFields) {
      if (c_.layout.fields[row.field]) c_.score += c_.layout.fields[row.field]->confidence;
    }
    for (const std::optional<DetectedField>& choice : c_.layout.choices.items) {
      if (choice) c_.score += choice->confidence;
    }
  }

 private:
  // The share of contact lines the range from slot first to slot last cuts
  // cleanly (at least: a line split at both ends counts twice). Where fields
  // touch, the cut is clean where digits meet letters.
  double CleanShare(std::size_t first, std::size_t last) const {
    if (!fixed_) return c_.lineShare;
    const Slot& left = c_.slots[first];
    const Slot& right = c_.slots[last];
    const double split = (left.touchingStart ? 1 - *left.touchingStart : log_.census.SplitShare(*c_.ranges[first].start)) +
                         (right.touchingEnd ? 1 - *right.touchingEnd : log_.census.SplitShare(*c_.ranges[last].end));
    return std::max(0.0, 1 - split);
  }

  // What a field's column holds; for a field of several columns, an example
  // of them together.
  std::string Holds(const Place& place) const {
    if (place.first == place.last) return c_.assignment.holds[place.first];
    for (std::size_t line = 0; line < c_.slots[place.first].values.size(); ++line) {
      std::string together;
      bool filled = true;
      for (std::size_t i = place.first; i <= place.last && filled; ++i) {
        const std::string_view value = c_.slots[i].values[line];
        filled = !value.empty();
        if (i > place.first) together += ' ';
        together += value;
      }
      if (filled) return "several fields together, such as \"" + together + "\"";
    }
    return c_.assignment.holds[place.first];
  }

  ColumnRange RangeOf(const Place& place) const {
    if (!place.part) return {c_.ranges[place.first].start, c_.ranges[place.last].end};
    ColumnRange part = *place.part;
    if (place.partFromSlotStart) part.start = std::min(*part.start, *c_.ranges[place.first].start);
    return part;
  }

  // Converts sampled lines with the candidate's settings and leaves out each
  // typed field whose rule does not read most of its values.
  void CheckWithConverter() {
    ConversionSettings& settings = c_.layout.settings;
    const std::size_t count = c_.lines.size();
    const std::size_t step = std::max<std::size_t>(1, count / kLinesConverted);
    FieldArray<std::size_t> read{};
    std::size_t converted = 0;
    {
      LineConverter converter(settings);
      for (std::size_t i = 0; i < count; i += step) {
        const LineRecord& record = converter.Convert(log_.sample.line(c_.lines[i]));
        ++converted;
        for (const FieldRow& row : kFields) {
          if (c_.layout.fields[row.field] && ReadOn(row.field, record)) ++read[row.field];
        }
      }
    }
    if (converted == 0) return;
    for (const FieldRow& row : kFields) {
      std::optional<DetectedField>& found = c_.layout.fields[row.field];
      if (!found) continue;
      found->readShare = double(read[row.field]) / double(converted);
      if (!Typed(row.field) || found->readShare >= kLeastRead) continue;
      const Place place = *c_.assignment.places[row.field];
      c_.assignment.unmarkedBecause[place.first] =
          "the converter reads only " + std::to_string(static_cast<int>(found->readShare * 100)) + "% of its values";
      found.reset();
      c_.assignment.places[row.field].reset();
      settings.columns[row.field] = {};
      settings.references[row.field].reset();
    }
  }

  void ListColumns() {
    for (std::size_t i = 0; i < c_.slots.size(); ++i) {
      DetectedColumn column;
      if (fixed_) {
        column.range = c_.ranges[i];
      } else {
        column.reference = FieldReference{c_.slots[i].field, c_.slots[i].field, std::nullopt};
      }
      for (const FieldRow& row : kFields) {
        const std::optional<Place>& place = c_.assignment.places[row.field];
        if (place && place->first <= i && i <= place->last) column.fields.push_back(row.field);
      }
      if (c_.assignment.operatorSlot == i) column.choice = Choice::kOperator;
      if (c_.assignment.fixedBandSlot == i) column.choice = Choice::kBand;
      column.holds = c_.assignment.holds[i];
      if (i < headings_.size()) column.heading = headings_[i];
      if (column.fields.empty() && !column.choice) {
        column.unmarkedBecause = c_.assignment.unmarkedBecause[i];
      }
      c_.layout.columns.push_back(std::move(column));
    }
  }

  // Where a fixed log's header row names two fields over one column of
  // several words ("MODE BAND" over "CW   20M" and "PSK3120M"), each field
  // begins under its name: a value that runs on into the next field's column
  // touches it, as "PSK31" does "20M".
  bool SplitAtHeadings(std::string_view header) {
    bool split = false;
    for (std::size_t i = 0; i < c_.slots.size(); ++i) {
      const Slot slot = c_.slots[i];
      if (!slot.composite) continue;
      std::vector<std::size_t> starts;
      std::string_view previous;
      for (const std::string_view word : detect::WordsOf(header)) {
        const auto start = static_cast<std::size_t>(word.data() - header.data());
        // "RST sent" is one name, beginning at "RST".
        const bool goes_on = !previous.empty() && previous.data() + previous.size() + 1 == word.data() &&
                             detect::HeadingNamed(std::string(previous) + " " + std::string(word));
        previous = word;
        if (!goes_on && start >= slot.start && start < slot.end && detect::HeadingNamed(word)) starts.push_back(start);
      }
      if (starts.size() < 2) continue;
      starts.front() = slot.start;
      starts.push_back(slot.end);
      std::vector<Slot> parts;
      for (std::size_t k = 0; k + 1 < starts.size(); ++k) {
        Slot part = detect::FixedSlotOf(log_.sample, starts[k], starts[k + 1]);
        part.touchingStart = k == 0 ? slot.touchingStart : std::optional<double>(1);
        part.touchingEnd = k + 2 == starts.size() ? slot.touchingEnd : std::optional<double>(1);
        parts.push_back(std::move(part));
      }
      c_.slots.erase(c_.slots.begin() + static_cast<std::ptrdiff_t>(i));
      c_.slots.insert(c_.slots.begin() + static_cast<std::ptrdiff_t>(i), parts.begin(), parts.end());
      i += parts.size() - 1;
      split = true;
    }
    return split;
  }

  // The last heading of a fixed log's header row that names text (a remark,
  // a name, a place) heads everything right of it: words of its text that
  // stand apart on a few lines are no columns of their own.
  void JoinUnheadedText(detect::HeaderRow& header) {
    std::size_t last = c_.slots.size();
    while (last > 0 && !header.worded[last - 1]) --last;
    if (last == 0 || last == c_.slots.size()) return;
    const std::size_t text = last - 1;
    const std::optional<detect::Heading> heading = header.headings[text];
    if (!heading || !detect::NamesText(*heading)) return;
    c_.slots[text] = detect::JoinedFixedSlots(c_.slots, text, c_.slots.size() - 1, log_.sample);
    c_.slots.resize(text + 1);
    header.texts.resize(text + 1);
    header.headings.resize(text + 1);
    header.worded.resize(text + 1);
  }

  const LogCounts& log_;
  Candidate& c_;
  const bool fixed_;
  std::vector<std::string> headings_;  // the header row's text above each slot
};

// Whether nearly every sampled line has its words one space apart, as logs
// written word by word do and logs in columns seldom do.
bool SingleSpaced(const LineSample& sample) {
  std::size_t single = 0;
  for (std::size_t i = 0; i < sample.size(); ++i) {
    const std::string_view line = TrimmedSpaces(sample.line(i));
    if (line.find("  ") == std::string_view::npos && line.find('\t') == std::string_view::npos) ++single;
  }
  return sample.size() > 0 && double(single) >= kSure * double(sample.size());
}

// Whether nearly every sampled line has as many tabs, as separated fields do.
bool SameTabCount(const LineSample& sample) {
  std::map<std::size_t, std::size_t> lines_per_count;
  for (std::size_t i = 0; i < sample.size(); ++i) {
    const std::string_view line = sample.line(i);
    ++lines_per_count[static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t'))];
  }
  std::size_t most = 0;
  for (const auto& [count, lines] : lines_per_count) most = std::max(most, lines);
  return double(most) >= kSure * double(sample.size());
}

std::vector<std::size_t> AllLines(const LineSample& sample) {
  std::vector<std::size_t> lines(sample.size());
  for (std::size_t i = 0; i < lines.size(); ++i) lines[i] = i;
  return lines;
}

// In a deque, so that a candidate never moves: its slots hold views into
// its own CSV text.
std::deque<Candidate> Candidates(const LogCounts& log) {
  std::deque<Candidate> candidates;
  const LineSample& sample = log.sample;
  SourceFormat format;
  format.linePrefix = log.rule.prefix;

  bool tabs = false;
  for (std::size_t i = 0; i < sample.size() && !tabs; ++i) tabs = sample.line(i).find('\t') != std::string_view::npos;
  if (!tabs) {
    Candidate& fixed = candidates.emplace_back();
    fixed.format = format;
    fixed.format.type = SourceType::kFixed;
    fixed.slots = detect::FixedSlots(log.census, sample, format.linePrefix.size());
    fixed.lines = AllLines(sample);
  }

  // Words: the prefix, when it is a word of its own, is word 1 and no field.
  std::vector<std::size_t> word_counts;
  bool prefix_is_word = !format.linePrefix.empty();
  for (std::size_t i = 0; i < sample.size(); ++i) {
    const std::vector<std::string_view> words = detect::WordsOf(sample.line(i));
    word_counts.push_back(words.size());
    if (prefix_is_word && (words.empty() || words[0] != format.linePrefix)) prefix_is_word = false;
  }
  const std::size_t first_word = prefix_is_word ? 2 : 1;
  double share = 0;
  if (auto lines = LinesWithCommonCount(word_counts, first_word + 2, share)) {
    Candidate& words = candidates.emplace_back();
    words.format = format;
    words.format.type = SourceType::kWords;
    words.slots = detect::WordSlots(sample, *lines, word_counts[lines->front()], first_word);
    words.lines = std::move(*lines);
    words.lineShare = share;
  } else if (const std::optional<WordsAndRest> leading = LeadingWords(word_counts, first_word + 2);
             leading && (SingleSpaced(sample) || (tabs && !SameTabCount(sample)))) {
    // Words typed one space or tab apart (tabs that line them up, not the
    // same number on every line as a tab-separated export has), then
    // remarks of a few words on some lines.
    Candidate& words = candidates.emplace_back();
    words.format = format;
    words.format.type = SourceType::kWords;
    for (std::size_t i = 0; i < word_counts.size(); ++i) {
      if (word_counts[i] >= leading->words) words.lines.push_back(i);
    }
    words.slots = detect::WordSlots(sample, words.lines, leading->words, first_word, leading->most);
    words.lineShare = double(words.lines.size()) / double(word_counts.size());
  }

  for (const char separator : kSeparators) {
    std::size_t with_separator = 0;
    for (std::size_t i = 0; i < sample.size(); ++i) {
      if (sample.line(i).find(separator) != std::string_view::npos) ++with_separator;
    }
    if (double(with_separator) < kSure * double(sample.size())) continue;
    std::vector<std::size_t> field_counts;
    std::deque<std::string> scratch;
    for (std::size_t i = 0; i < sample.size(); ++i) {
      field_counts.push_back(detect::CsvFieldsOf(sample.line(i), separator, scratch).size());
      scratch.clear();
    }
    if (auto lines = LinesWithCommonCount(field_counts, 3, share)) {
      Candidate& csv = candidates.emplace_back();
      csv.format = format;
      csv.format.type = SourceType::kCsv;
      csv.format.separator = separator;
      csv.slots = detect::CsvSlots(sample, *lines, separator, field_counts[lines->front()], csv.storage);
      csv.lines = std::move(*lines);
      csv.lineShare = share;
    }
  }
  return candidates;
}

}  // namespace

DetectedLayout DetectLayout(LineSource& lines, Encoding encoding, const DetectionLimits& limits) {
  LogCounts log{ContactRule{}, ColumnCensus{}, LineSample(limits.sampleLines)};
  ReadLog(lines, encoding, limits, log);
  std::deque<Candidate> candidates = Candidates(log);
  // Lines whose words are one space apart are words; otherwise fixed
  // columns win unless words or CSV mark clearly more.
  const bool single_spaced = SingleSpaced(log.sample);
  Candidate* best = nullptr;
  for (Candidate& candidate : candidates) {
    CandidateSettler(log, candidate).Settle();
    double margin = candidate.format.type == SourceType::kFixed ? 0 : kSeparatedMargin;
    if (single_spaced && candidate.format.type == SourceType::kWords) margin = -kSeparatedMargin;
    if (!best || candidate.score > best->score + margin) best = &candidate;
  }
  if (best) return std::move(best->layout);
  DetectedLayout nothing;
  nothing.settings.source.linePrefix = log.rule.prefix;
  nothing.lines = log.lines;
  nothing.contactLines = log.contacts;
  return nothing;
}

}  // namespace quenlo
