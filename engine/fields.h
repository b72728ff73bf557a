#ifndef QUENLO_ENGINE_FIELDS_H_
#define QUENLO_ENGINE_FIELDS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/adif_field.h"

// The fields a log's columns can hold, one row each. Everything that
// lists the fields (the settings, the command line's options, the keys of
// layout files, the window's markers, the checks before a run) walks this
// table, so a new field is one row here and its rule.
namespace quenlo {

enum class Field : std::uint8_t {
  kDay,
  kMonth,
  kYear,
  kTime,
  kCall,
  kBand,
  kFrequency,
  kMode,
  kRstSent,
  kRstRcvd,
  kName,
  kQth,
  kSrx,
  kStx,
  kComment,
  kDate,
};

// When a run cannot start without the field's column.
enum class Requirement : std::uint8_t {
  kOptional,
  kAlways,
  kUnlessFixedDate,  // the date comes from the day, month and year columns, unless from the date column
  kUnlessFixedBand,  // the band comes from the band column, the frequency column, or both
  kUnlessFixedMode,
};

struct FieldRow {
  Field field;
  // Its name in layout files and, after "--", on the command line.
  std::string_view key;
  // The caption of its group in the window.
  std::string_view caption;
  // What the column holds, for help texts.
  std::string_view label;
  // The ADIF field its value goes into.
  AdifField adif;
  // Setting the start marker sets the end this many characters further; 0:
  // the width varies. The time's is that of "hhmm" (see MarkerWidth).
  std::size_t markerWidth;
  Requirement requirement;
  // How the message of a missing required column names it.
  std::string_view checkName;
  // Its option on the command line after "--", where that is not its key.
  std::string_view option = {};
};

constexpr std::string_view OptionOf(const FieldRow& row) { return row.option.empty() ? row.key : row.option; }

// In the order a run checks the required columns; the same order lists them
// in layout files and in help texts.
inline constexpr auto kFields = std::to_array<FieldRow>({
    {Field::kDay, "day", "Day", "day", AdifField::kQsoDate, 2, Requirement::kUnlessFixedDate, "DAY"},
    {Field::kMonth, "month", "Month", "month (digits or name)", AdifField::kQsoDate, 2, Requirement::kUnlessFixedDate,
     "MONTH"},
    {Field::kYear, "year", "Year", "year (2 or 4 digits)", AdifField::kQsoDate, 2, Requirement::kUnlessFixedDate,
     "YEAR"},
    {Field::kTime, "time", "Time", "time", AdifField::kTimeOn, 4, Requirement::kAlways, "TIME"},
    {Field::kCall, "call", "Call", "call sign", AdifField::kCall, 0, Requirement::kAlways, "CALL"},
    {Field::kBand, "band", "Band", "band", AdifField::kBand, 3, Requirement::kUnlessFixedBand, "BAND or FREQ"},
    {Field::kFrequency, "freq", "Frequency", "frequency", AdifField::kFreq, 6, Requirement::kUnlessFixedBand,
     "BAND or FREQ"},
    {Field::kMode, "mode", "Mode", "mode", AdifField::kMode, 0, Requirement::kUnlessFixedMode, "MODE"},
    {Field::kRstSent, "rst-sent", "Sent", "report sent", AdifField::kRstSent, 3, Requirement::kOptional, ""},
    {Field::kRstRcvd, "rst-rcvd", "Received", "report received", AdifField::kRstRcvd, 3, Requirement::kOptional, ""},
    {Field::kName, "name", "Name", "name", AdifField::kName, 0, Requirement::kOptional, ""},
    {Field::kQth, "qth", "QTH", "QTH", AdifField::kQth, 0, Requirement::kOptional, ""},
    {Field::kSrx, "srx", "SRX", "received exchange", AdifField::kSrx, 0, Requirement::kOptional, ""},
    {Field::kStx, "stx", "STX", "sent exchange", AdifField::kStx, 0, Requirement::kOptional, ""},
    {Field::kComment, "comment", "Comment", "comment", AdifField::kComment, 0, Requirement::kOptional, ""},
    // Instead of the day, month and year columns; "--date" is the fixed date.
    {Field::kDate, "date", "Date", "date (as --date-format says)", AdifField::kQsoDate, 0, Requirement::kOptional,
     "", "date-column"},
});
inline constexpr std::size_t kFieldCount = kFields.size();

static_assert(
    [] {
      for (std::size_t i = 0; i < kFields.size(); ++i) {
        if (static_cast<std::size_t>(kFields[i].field) != i) return false;
      }
      return true;
    }(),
    "kFields holds each field at its own place");

constexpr const FieldRow& RowOf(Field field) { return kFields[static_cast<std::size_t>(field)]; }

// The row whose key is key, or nullptr.
constexpr const FieldRow* FieldByKey(std::string_view key) {
  for (const FieldRow& row : kFields) {
    if (row.key == key) return &row;
  }
  return nullptr;
}

// One value per field, reached by the field.
template <typename T>
struct FieldArray {
  std::array<T, kFieldCount> items{};

  constexpr T& operator[](Field field) { return items[static_cast<std::size_t>(field)]; }
  constexpr const T& operator[](Field field) const { return items[static_cast<std::size_t>(field)]; }
  friend bool operator==(const FieldArray&, const FieldArray&) = default;
};

}  // namespace quenlo

#endif  // QUENLO_ENGINE_FIELDS_H_
