#ifndef QUENLO_ENGINE_SEPARATED_CUTTER_H_
#define QUENLO_ENGINE_SEPARATED_CUTTER_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/conversion_settings.h"
#include "engine/field_texts.h"

namespace quenlo {

// Cuts the lines of a separated source into their fields, numbered from 1,
// and gives each field of the log the text its reference names.
//
// Words (SourceType::kWords): a field is a run of characters other than
// space and tab; spaces and tabs at either end of a line count for nothing.
//
// CSV: fields lie between separators. A field that begins with a double
// quote is quoted: it ends at the next quote that is not doubled, "" inside
// stands for one quote, the quotes are removed, and separators inside are
// text; anything between the closing quote and the next separator is kept as
// it stands. Unquoted fields keep their spaces. A quote that does not close
// makes the line impossible to cut. A line never continues on the next.
//
// In UTF-8, spans and the characters of N[S:E] count characters.
class SeparatedCutter final : public LineCutter {
 public:
  // One field of the line: its text (in the line, or unquoted in the
  // cutter) and where it stands.
  struct Piece {
    std::string_view text;
    Span span;
  };

  SeparatedCutter(const SourceFormat& format, const FieldArray<std::optional<FieldReference>>& references);
  // Finds every field of a line and gives no field texts: for showing a
  // line field by field.
  explicit SeparatedCutter(const SourceFormat& format);
  using LineCutter::Cut;
  bool Cut(std::string_view line, bool ascii) override;

  // The fields of the line last cut successfully, in order. Valid while
  // the line lives and until the next cut.
  const std::vector<Piece>& pieces() const { return pieces_; }

 private:
  struct Use {
    Field field;
    FieldReference reference;
    FieldText* text;
  };
  // A field of the log that is one whole field of the line, the usual
  // reference: given without a further look.
  struct WholeUse {
    std::size_t piece;  // the index of the line's field
    FieldText* text;
  };

  void SplitWords(std::string_view line);
  bool SplitCsv(std::string_view line);
  // Splits a line that holds no quote; false, with the pieces unfinished,
  // for one that does.
  bool SplitUnquotedCsv(std::string_view line);
  // Makes the spans of the pieces count characters instead of bytes.
  void CountCharacters(std::string_view line);
  void Give(const Use& use, std::string_view line);

  SourceType type_;
  char separator_;
  bool utf8_;
  // The line's length in characters.
  std::size_t line_characters_ = 0;
  std::vector<WholeUse> whole_uses_;
  std::vector<Use> uses_;  // the others
  // The highest field number any reference names: words after it are not
  // looked for.
  std::size_t fields_needed_ = 0;
  std::vector<Piece> pieces_;
  // Quoted CSV text that is not a part of the line as it stands.
  std::string unquoted_;
  // Fields joined from several, one buffer per field of the log.
  FieldArray<std::string> joined_;
};

}  // namespace quenlo

#endif  // QUENLO_ENGINE_SEPARATED_CUTTER_H_
