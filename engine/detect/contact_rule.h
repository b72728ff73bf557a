#ifndef QUENLO_ENGINE_DETECT_CONTACT_RULE_H_
#define QUENLO_ENGINE_DETECT_CONTACT_RULE_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Which lines of a log are contacts. Cabrillo marks them with "QSO:"; other
// logs are told apart by shape: the contacts are the lines shaped like most
// lines, and headers, column titles and footers are shaped otherwise.
namespace quenlo::detect {

// How a line begins and how much it holds: the shape contacts share.
struct LineShape {
  enum class FirstWord : std::uint8_t {
    kBlank,  // the line holds nothing but spaces
    kTag,    // a word ending in ":" with a letter and no digit: "QSO:", "CALLSIGN:"
    kOther,  // anything else: a date, a call, a mode, a column title
  };
  FirstWord firstWord = FirstWord::kBlank;
  // At least as many digits as a date and a time take: column titles,
  // remarks and footers have fewer.
  bool manyDigits = false;

  friend bool operator==(const LineShape&, const LineShape&) = default;
};

[[nodiscard]] LineShape ShapeOfLine(std::string_view line);

struct ContactRule {
  // No line looks like a contact.
  bool none = false;
  // When not empty, contacts are the lines that begin with it, and it is
  // proposed as the layout's line prefix.
  std::string prefix;
  // Otherwise, the lines of this shape and at least minLength characters.
  LineShape shape;
  std::size_t minLength = 0;

  [[nodiscard]] bool IsContact(std::string_view line) const {
    if (none) return false;
    if (!prefix.empty()) return line.starts_with(prefix);
    return line.size() >= minLength && ShapeOfLine(line) == shape;
  }
};

// The rule for a log that begins with head. Cabrillo's "QSO:" wins wherever
// it stands; then the commonest shape of line that does not begin with a tag;
// lines that all begin with one tag ("QTC:") are contacts only when hardly
// any line does not, and most of them hold digits enough for a date and a
// time. A log of headers alone has no contacts.
[[nodiscard]] ContactRule FindContactRule(std::span<const std::string_view> head);

}  // namespace quenlo::detect

#endif  // QUENLO_ENGINE_DETECT_CONTACT_RULE_H_
