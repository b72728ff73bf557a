#include "engine/band_frequency_fields.h"

#include <algorithm>
#include <iterator>

#include "engine/adif_tag.h"
#include "engine/field_text.h"

namespace quenlo {
namespace {

bool BeginsWithAny(std::string_view value, const std::array<std::string_view, 2>& prefixes) {
  return std::any_of(prefixes.begin(), prefixes.end(),
                     [value](std::string_view prefix) { return !prefix.empty() && value.starts_with(prefix); });
}

bool IsSeparator(char c) { return c == '.' || c == ','; }

bool KhzFits(std::string_view value, const BandEntry& band) {
  return BeginsWithAny(value, band.khzPrefixes) && (band.khzDigits == 0 || value.size() == band.khzDigits);
}

// The band whose number ("20" for 20M) the band column holds, or none.
const BandEntry* BandByNumber(std::string_view number) {
  for (const BandEntry& band : BandPrefixTable) {
    if (band.name.substr(0, band.name.size() - 1) == number) return &band;
  }
  return nullptr;
}

const BandEntry* BandOfMhz(std::string_view value) {
  for (const BandEntry& band : BandPrefixTable) {
    if (BeginsWithAny(value, band.mhzPrefixes)) return &band;
  }
  return nullptr;
}

const BandEntry* BandOfKhz(std::string_view value) {
  for (const BandEntry& band : BandPrefixTable) {
    if (KhzFits(value, band)) return &band;
  }
  return nullptr;
}

// The band column's band: "20", "20m", "M20" and "20 M" all give 20M. Its
// number is every digit of the column, beside which only spaces and one "m"
// may stand.
const BandEntry* BandFromColumn(const ConversionSettings& settings, const LineState& state) {
  if (!RangeIsSet(settings.bandRange)) return nullptr;
  char number[3];  // no band has a longer number
  std::size_t length = 0;
  bool letter_seen = false;
  for (const char c : ColumnText(state.line, settings.bandRange)) {
    if (c == ' ') continue;
    if (ToLowerAscii(c) == 'm' && !letter_seen) {
      letter_seen = true;
    } else if (IsDigit(c) && length < std::size(number)) {
      number[length++] = c;
    } else {
      return nullptr;
    }
  }
  return BandByNumber(std::string_view(number, length));
}

constexpr std::size_t kMostMhzDigits = 3;
static_assert(std::all_of(BandPrefixTable.begin(), BandPrefixTable.end(),
                          [](const BandEntry& band) { return band.mhzDigits <= kMostMhzDigits; }));

// The FREQ value of a kHz value that fits band: its first mhzDigits digits,
// ".", and at most three more.
class MhzText {
 public:
  MhzText(std::string_view khz, const BandEntry& band) {
    const std::size_t whole = std::min(khz.size(), band.mhzDigits);
    const std::size_t decimals = std::min(khz.size() - whole, std::size_t{3});
    auto end = std::copy_n(khz.begin(), whole, text_.begin());
    *end++ = '.';
    end = std::copy_n(khz.begin() + whole, decimals, end);
    size_ = end - text_.begin();
  }
  operator std::string_view() const { return std::string_view(text_.data(), size_); }

 private:
  std::array<char, kMostMhzDigits + 4> text_;
  std::size_t size_;
};

}  // namespace

void NormalizeMhzValue(std::string& value, bool& noDecimalPoint) {
  // Each rebuild keeps the characters before the separator and three after it.
  if (value.size() > 4 && IsSeparator(value[1])) value.resize(5);
  if (value.size() > 5 && IsSeparator(value[2])) value.resize(6);
  if (value.size() > 6 && IsSeparator(value[3])) value.resize(7);
  std::replace(value.begin(), value.end(), ',', '.');
  if (value.find('.') == std::string::npos) {
    value += ".000";
    noDecimalPoint = true;
  }
}

void AppendBandAndFrequency(const ConversionSettings& settings, LineState& state) {
  std::string& value = state.FieldValue;
  std::string& record = state.RecordText;
  if (settings.bandChoice != kFromFile) {
    AppendTag(record, "BAND", kBandItems[settings.bandChoice]);
    return;
  }

  const BandEntry* const column_band = BandFromColumn(settings, state);
  if (column_band) record += column_band->tag;
  bool bandKnown = column_band != nullptr;

  if (RangeIsSet(settings.frequencyRange) && settings.frequencyUnit == FrequencyUnit::kMhz) {
    ExtractField(state.line, settings.frequencyRange, value);
    StripSpaces(value);
    bool noDecimalPoint = false;
    NormalizeMhzValue(value, noDecimalPoint);
    if (column_band) {
      if (!BeginsWithAny(value, column_band->mhzPrefixes)) value.clear();
    } else if (const BandEntry* band = BandOfMhz(value)) {
      record += band->tag;
      bandKnown = true;
    }
    if (noDecimalPoint) value.clear();
    if (!value.empty()) AppendTag(record, "FREQ", value);
  } else if (RangeIsSet(settings.frequencyRange)) {
    const std::string_view khz = DigitsOf(ColumnText(state.line, settings.frequencyRange), value);
    if (khz.empty()) {
      // No frequency: only the band column can give the band.
    } else if (column_band) {
      if (KhzFits(khz, *column_band)) AppendTag(record, "FREQ", MhzText(khz, *column_band));
    } else if (const BandEntry* band = BandOfKhz(khz)) {
      record += band->tag;
      AppendTag(record, "FREQ", MhzText(khz, *band));
      bandKnown = true;
    } else {
      AppendTag(record, "FREQ", khz);  // as read: without a band the line is bad anyway
    }
  }

  if (!bandKnown) state.recordValid = false;
  value.clear();
}

}  // namespace quenlo
