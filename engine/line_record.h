#ifndef QUENLO_ENGINE_LINE_RECORD_H_
#define QUENLO_ENGINE_LINE_RECORD_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/adif_field.h"
#include "engine/span.h"

namespace quenlo {

// What a note on a good record says of its value: written otherwise than the
// line has it, or kept as read though ADIF has no such mode.
inline constexpr std::string_view kChangedValue = "value";
inline constexpr std::string_view kUnknownMode = "no ADIF mode";

// One field of a record: its value, and where on the line it came from.
struct RecordField {
  bool present = false;
  std::string_view value;
  // None for a value the line did not give: a fixed choice, a typed text.
  std::optional<Span> source;
};

// Why a line is bad: the field it breaks, the part of that field that is
// wrong, where that part stands, and a reason that quotes the value:
// TIME_ON, "minutes", 13..15, `minutes "61" above 59`. A note on a value
// written otherwise than the line has it takes the same form.
struct Problem {
  // The ADIF field ("QSO_DATE"), or "LINE" for the line as a whole.
  std::string_view field;
  std::string_view part;
  Span span;
  std::string reason;
};

// What the field rules make of one line: its record, the fields in record
// order, and for a bad line the reasons why it is bad.
//
// Values are views: into the line, into the settings, into constants, or into
// the record's own storage, so a good line is converted without copying or
// allocating. A record is valid while its line lives and until the next line
// is converted into it; it cannot be copied.
class LineRecord {
 public:
  // Problems a line can have: one for each field that can make it bad, and
  // one for the line as a whole.
  static constexpr std::size_t kMostProblems = 8;

  LineRecord() = default;
  LineRecord(const LineRecord&) = delete;
  LineRecord& operator=(const LineRecord&) = delete;

  // Empties the record for the next line.
  void Clear() {
    present_ = 0;
    problem_count_ = 0;
    note_count_ = 0;
  }

  // Sets a field's value; value must stay valid as long as the record does.
  void Set(AdifField field, std::string_view value, std::optional<Span> source) {
    values_[Index(field)] = value;
    sources_[Index(field)] = source;
    present_ |= Bit(field);
  }
  // The same for a value the line gave at source. Set in place, without
  // building an optional to copy, which costs the rules a trip through the
  // stack for each field.
  void Set(AdifField field, std::string_view value, const Span& source) {
    values_[Index(field)] = value;
    sources_[Index(field)].emplace(source);
    present_ |= Bit(field);
  }
  // Takes the field out of the record.
  void Unset(AdifField field) {
    values_[Index(field)] = {};
    sources_[Index(field)] = {};
    present_ &= ~Bit(field);
  }
  // A buffer of the field's own, for a value a rule has to build. Its
  // capacity stays from line to line.
  std::string& Storage(AdifField field) { return storage_[Index(field)]; }

  RecordField operator[](AdifField field) const {
    return {(present_ & Bit(field)) != 0, values_[Index(field)], sources_[Index(field)]};
  }
  // The fields the record holds, a bit for each: bit i for the field i in
  // record order.
  [[nodiscard]] std::uint32_t presentFields() const { return present_; }

  // Makes the line bad for field; the returned reason is empty, for the rule
  // to write into.
  std::string& AddProblem(std::string_view field, std::string_view part, Span span);

  std::span<const Problem> problems() const { return {problems_.data(), problem_count_}; }
  bool recordValid() const { return problem_count_ == 0; }

  // Notes that a value was written otherwise than the line has it (in ASCII
  // letters, by a mode label), or that it is none ADIF knows; part says
  // which (kChangedValue, kUnknownMode). The returned text is empty, for the
  // writer of the note.
  std::string& AddNote(AdifField field, std::optional<Span> source, std::string_view part = kChangedValue);
  std::span<const Problem> notes() const { return {notes_.data(), note_count_}; }

 private:
  static constexpr std::size_t Index(AdifField field) { return static_cast<std::size_t>(field); }
  static constexpr std::uint32_t Bit(AdifField field) { return std::uint32_t{1} << Index(field); }
  static_assert(kAdifFieldCount <= 32, "a bit for each field");

  // Which fields the record holds is a mask, so that emptying it for the next
  // line is one store and the writer visits only the fields it holds; a
  // value stays behind where its bit is clear.
  std::uint32_t present_ = 0;
  std::array<std::string_view, kAdifFieldCount> values_{};
  std::array<std::optional<Span>, kAdifFieldCount> sources_{};
  std::array<std::string, kAdifFieldCount> storage_;
  std::array<Problem, kMostProblems> problems_;
  std::size_t problem_count_ = 0;
  std::array<Problem, kAdifFieldCount + 1> notes_;
  std::size_t note_count_ = 0;
};

// Appends value to reason in double quotes. Control characters, which could
// garble a terminal or a message box, are written as \xNN.
void AppendQuoted(std::string& reason, std::string_view value);

}  // namespace quenlo

#endif  // QUENLO_ENGINE_LINE_RECORD_H_
