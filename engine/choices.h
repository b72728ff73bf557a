#ifndef QUENLO_ENGINE_CHOICES_H_
#define QUENLO_ENGINE_CHOICES_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/conversion_settings.h"

// Every choice a run takes besides its columns, one row each: its key in
// layout files, its command-line option, what it means, how its text is
// read and written, and whether a detection keeps what the user chose. The
// command line's options, the layout files' [source] and [choices] and the
// window's detection merge walk this table, so a new choice is one row here
// and the rule that uses it.
namespace quenlo {

enum class Choice : std::uint8_t {
  kSourceType,
  kSeparator,
  kLinePrefix,
  kEncoding,
  kRules,
  kDate,
  kDateFormat,
  kFixedYear,
  kUtcOffset,
  kTimeFormat,
  kFrequencyUnit,
  kBand,
  kMode,
  kRstSent,
  kRstRcvd,
  kSrxDeleteSpaces,
  kStxSource,
  kStxTyped,
  kCommentAll,
  kOperator,
  kAscii,
  kAdifForm,
  kOutputFormat,
  kStationCallsign,
  kMyGrid,
  kContestId,
};

// The table a choice stands in within a layout file.
enum class ChoiceSection : std::uint8_t { kSource, kChoices };

// How a layout file writes the value.
enum class ChoiceValueKind : std::uint8_t {
  kName,  // a name from a list
  kText,  // a typed text
  kBool,  // true or false
  kDate,  // a date such as 2024-03-09, or the text "from file"
};

// What a detection does to the value the user gave.
enum class OnDetection : std::uint8_t {
  kKept,      // stays: a typed text, the encoding
  kDetected,  // decided from the log
  // Stays unless the detection found one of the row's columns, or a value
  // of its own for it (a fixed band, the operator's call of a header).
  kKeptUnlessFound,
};

// A set of fields, for the columns that decide a choice.
constexpr std::uint32_t FieldSet(std::initializer_list<Field> fields) {
  std::uint32_t set = 0;
  for (const Field field : fields) set |= 1u << static_cast<unsigned>(field);
  return set;
}

// Why a choice's text was not taken.
struct ChoiceError {
  // For a choice from a list: the names it takes.
  std::vector<std::string_view> accepted;
  // Otherwise: what is wrong and how to write it, after the quoted value
  // ("is no date; write it YYYY-MM-DD, such as 2024-03-09").
  std::string expected;
};

struct ChoiceRow {
  Choice choice;
  std::string_view key;
  ChoiceSection section;
  ChoiceValueKind kind;
  // On the command line; its value is read as the layout's text.
  std::string_view option;
  // What the option takes, for help texts; empty for a flag.
  std::string_view valueName;
  // For a flag: the text it stands for.
  std::string_view flagText;
  // One line of help.
  std::string_view meaning;
  OnDetection onDetection;
  // For kKeptUnlessFound: the columns whose detection decides it.
  std::uint32_t decidingColumns;
  // Sets the choice from its text (TypedAsUtf8 already applied to typed
  // texts); an error leaves settings as they were.
  std::optional<ChoiceError> (*read)(std::string_view text, ConversionSettings& settings);
  // The choice's text as read back by read.
  std::string (*write)(const ConversionSettings& settings);
};

// The number of rows; choices.cc checks it against the table.

inline constexpr std::size_t kChoiceCount = 26;
// In the order help texts and layout files list them.
extern const std::array<ChoiceRow, kChoiceCount> kChoices;

const ChoiceRow& RowOf(Choice choice);
// The row whose key is key in section, or nullptr.
const ChoiceRow* ChoiceByKey(ChoiceSection section, std::string_view key);

// One value per choice, reached by the choice.
template <typename T>
struct ChoiceArray {
  std::array<T, kChoiceCount> items{};

  T& operator[](Choice choice) { return items[static_cast<std::size_t>(choice)]; }
  const T& operator[](Choice choice) const { return items[static_cast<std::size_t>(choice)]; }
};

// The choices a user types a text for, written on every record. They are
// kept in UTF-8 and written in the log's encoding.
inline constexpr std::array<Choice, 6> kTypedTextChoices = {Choice::kStxTyped,        Choice::kCommentAll,
                                                            Choice::kOperator,        Choice::kStationCallsign,
                                                            Choice::kMyGrid,          Choice::kContestId};
// The text of one of kTypedTextChoices.
[[nodiscard]] std::string& TypedText(ConversionChoices& choices, Choice choice);
[[nodiscard]] const std::string& TypedText(const ConversionChoices& choices, Choice choice);

// What is wrong when a typed text holds a character the log's encoding
// cannot hold; empty when all of them can be written.
[[nodiscard]] std::string TypedTextsMessage(const ConversionChoices& choices, Encoding encoding);
// The typed texts written in encoding; a character it cannot hold becomes "?".
void EncodeTypedTexts(ConversionChoices& choices, Encoding encoding);
// Whether the typed texts and the line prefix are plain ASCII, and so the
// same in every encoding.
[[nodiscard]] bool TypedTextsAreAscii(const ConversionSettings& settings);

// Puts into detected the user's value of every choice a detection keeps;
// found tells which columns the detection found.
void KeepChoicesOverDetection(const ConversionSettings& user, const FieldArray<bool>& found,
                              ConversionSettings& detected);

}  // namespace quenlo

#endif  // QUENLO_ENGINE_CHOICES_H_
