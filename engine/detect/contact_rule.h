#ifndef QUENLO_ENGINE_DETECT_CONTACT_RULE_H_
#define QUENLO_ENGINE_DETECT_CONTACT_RULE_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Which lines of a log are contacts. Cabrillo marks them with "QSO:"; other
// logs are told apart by shape: every contact holds a call and the digits of
// a date and a time, which titles, column headings, empty and dashed rows,
// templates and totals lack, however few the contacts are among them.
namespace quenlo::detect {

// How a line begins and how much it holds: the shape contacts share.
struct LineShape {
  enum class FirstWord : std::uint8_t {
    kBlank,  // the line holds no letter or digit: empty, dashes, separators only
    kTag,    // a word ending in ":" with a letter and no digit: "QSO:", "CALLSIGN:"
    kOther,  // anything else: a date, a call, a mode, a column title
  };
  FirstWord firstWord = FirstWord::kBlank;
  // At least as many digits as a date and a time take: column titles,
  // remarks and footers have fewer.
  bool manyDigits = false;
  // A word shaped like a call ("DL1ABC", "W1AW/0"); only looked for on
  // lines with many digits.
  bool call = false;

  friend bool operator==(const LineShape&, const LineShape&) = default;
};

[[nodiscard]] LineShape ShapeOfLine(std::string_view line);

struct ContactRule {
  // No line looks like a contact.
  bool none = false;
  // When not empty, contacts are the lines that begin with it, and it is
  // proposed as the layout's line prefix.
  std::string prefix;
  // Otherwise, the lines of this shape and at least minLength characters;
  // with anyCall, whether they hold a call or not.
  LineShape shape;
  std::size_t minLength = 0;
  bool anyCall = false;
  // The first lines of the log, down to the row that names its columns, are
  // its title and headings, whatever they hold.
  std::size_t titleLines = 0;

  // Whether the line with this index (from 0) is a contact.
  [[nodiscard]] bool IsContact(std::size_t index, std::string_view line) const {
    if (none || index < titleLines) return false;
    if (!prefix.empty()) return line.starts_with(prefix);
    if (line.size() < minLength) return false;
    LineShape found = ShapeOfLine(line);
    if (anyCall) found.call = shape.call;
    return found == shape;
  }
};

// The rule for a log that begins with head. Cabrillo's "QSO:" wins wherever
// it stands; a row near the top whose words are mostly column names ends the
// title, however much like a contact a title line looks; then, where most lines with many digits also hold a call, the
// untagged lines with both; else the commonest shape of untagged line;
// lines that all begin with one tag ("QTC:") are contacts only when hardly
// any line does not, and most of them hold digits enough for a date and a
// time. A log of headers alone has no contacts.
[[nodiscard]] ContactRule FindContactRule(std::span<const std::string_view> head);

}  // namespace quenlo::detect

#endif  // QUENLO_ENGINE_DETECT_CONTACT_RULE_H_
