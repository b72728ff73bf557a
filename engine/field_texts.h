#ifndef QUENLO_ENGINE_FIELD_TEXTS_H_
#define QUENLO_ENGINE_FIELD_TEXTS_H_

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/column_range.h"
#include "engine/fields.h"
#include "engine/span.h"
#include "engine/text_encoding.h"

namespace quenlo {

// The text one field has on one line, before any field rule has touched it.
struct FieldText {
  // The field's characters; empty where the line ends before them. Valid
  // while the line lives and until the line cutter cuts the next line.
  std::string_view text;
  // Where they stand on the line.
  Span span;
  // The field has a column: a field without one gives no value at all.
  bool set = false;
  // Characters are UTF-8 (otherwise one byte each).
  bool utf8 = false;

  // The span of text.substr(offset, length) (in bytes), for naming the part
  // of a field that is wrong.
  [[nodiscard]] Span Part(std::size_t offset, std::size_t length) const {
    if (!utf8) return {span.begin + offset, span.begin + offset + length};
    const std::size_t begin = span.begin + CharacterCount(text.substr(0, offset), Encoding::kUtf8);
    return {begin, begin + CharacterCount(text.substr(offset, length), Encoding::kUtf8)};
  }
  // The span of part, a view into text (as TrimmedSpaces gives it); the whole
  // field's span when part is empty.
  [[nodiscard]] Span Where(std::string_view part) const {
    if (part.empty()) return span;
    return Part(static_cast<std::size_t>(part.data() - text.data()), part.size());
  }
};

using FieldTexts = FieldArray<FieldText>;

// Cuts a line into the texts of its fields; the field rules then work on
// those texts alone, whatever the shape of the log.
class LineCutter {
 public:
  LineCutter() = default;
  LineCutter(const LineCutter&) = delete;
  LineCutter& operator=(const LineCutter&) = delete;
  virtual ~LineCutter() = default;
  // Cuts line into texts(), which stay valid while line lives and until the
  // next cut. False when the line cannot be cut (a CSV quote that does not
  // close): failureSpan() and failureReason() say where and why.
  [[nodiscard]] bool Cut(std::string_view line) { return Cut(line, IsAscii(line)); }
  // The same for a line whose caller has looked whether it is plain ASCII
  // (ascii), which in UTF-8 counts its characters as bytes.
  [[nodiscard]] virtual bool Cut(std::string_view line, bool ascii) = 0;
  const FieldTexts& texts() const { return texts_; }
  const Span& failureSpan() const { return failure_span_; }
  const std::string& failureReason() const { return failure_reason_; }

 protected:
  FieldTexts texts_;
  Span failure_span_;
  std::string failure_reason_;
};

// Fixed columns: every field stands in the same characters of every line, so
// only the texts change from line to line. In UTF-8 a column counts
// characters, which are bytes on every line that is plain ASCII.
class FixedColumnCutter final : public LineCutter {
 public:
  FixedColumnCutter(const FieldArray<ColumnRange>& columns, Encoding encoding);
  using LineCutter::Cut;
  bool Cut(std::string_view line, bool ascii) override;

 private:
  struct Column {
    FieldText* text;
    std::size_t start;
    std::size_t width;
    // Where start and start + width stand in boundaries_.
    std::size_t start_boundary;
    std::size_t end_boundary;
  };
  // Cuts the column's text out of an ASCII line, or out of a line in one
  // byte per character, however short the line.
  static void CutWithin(const Column& column, std::string_view line);
  // Cuts a line that reaches past every column but the last ends, which may
  // lie beyond its end.
  template <std::size_t ends>
  void CutEndingWithin(std::string_view line) const;

  // A place for every field, by where its column ends; the last
  // column_count_ are the fields that have one, the others cut nothing into
  // spare_text_. Every line walks all places, a loop of a fixed count that
  // the compiler unrolls.
  std::array<Column, kFieldCount> columns_;
  std::size_t column_count_ = 0;
  FieldText spare_text_;
  // Where the places before the last one and the last two end.
  std::size_t before_last_end_ = 0;
  std::size_t before_last_two_end_ = 0;
  bool utf8_;
  // Every column's start and end, in characters, in order; and where each
  // stands in bytes on the line being cut.
  std::vector<std::size_t> boundaries_;
  std::vector<std::size_t> boundary_bytes_;
};

}  // namespace quenlo

#endif  // QUENLO_ENGINE_FIELD_TEXTS_H_
