#include "engine/band_frequency_fields.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "engine/band_reading.h"
#include "engine/field_text.h"

namespace quenlo {
namespace {

// Band numbers and prefixes are a few characters: compared in a loop, not by
// a call to memcmp.
constexpr bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

bool BeginsWithAny(std::string_view value, const std::array<std::string_view, 2>& prefixes) {
  return std::any_of(prefixes.begin(), prefixes.end(), [value](std::string_view prefix) {
    return !prefix.empty() && prefix.size() <= value.size() && SameText(value.substr(0, prefix.size()), prefix);
  });
}

bool IsSeparator(char c) { return c == '.' || c == ','; }

bool KhzFits(std::string_view value, const BandEntry& band) {
  return BeginsWithAny(value, band.khzPrefixes) && (band.khzDigits == 0 || value.size() == band.khzDigits);
}

// The number of each band's name ("20" of 20M) as a number, so that a band
// column is compared once read; 0 for a name that is not digits and "M".
constexpr std::array<unsigned, BandPrefixTable.size()> kBandNumbers = [] {
  std::array<unsigned, BandPrefixTable.size()> numbers{};
  for (std::size_t i = 0; i < BandPrefixTable.size(); ++i) {
    const std::string_view name = BandPrefixTable[i].name;
    const std::string_view digits = name.substr(0, name.size() - 1);
    unsigned number = 0;
    for (const char c : digits) number = number * 10 + static_cast<unsigned>(c - '0');
    numbers[i] = name.ends_with('M') && !digits.empty() && AllDigits(digits) && digits[0] != '0' ? number : 0;
  }
  return numbers;
}();

// No band's number has more digits: a band column holds at most three.
constexpr unsigned kBandNumberLimit = 1000;

// For each number below kBandNumberLimit, one more than the place of the
// band it names in BandPrefixTable, or 0: a band column's number finds its
// band in one look.
constexpr std::array<std::uint8_t, kBandNumberLimit> kBandPlaceOfNumber = [] {
  std::array<std::uint8_t, kBandNumberLimit> places{};
  for (std::size_t i = BandPrefixTable.size(); i-- > 0;) {  // the first band of a number wins, as before
    if (kBandNumbers[i] != 0 && kBandNumbers[i] < kBandNumberLimit) places[kBandNumbers[i]] = static_cast<std::uint8_t>(i + 1);
  }
  return places;
}();
static_assert(BandPrefixTable.size() < 255, "a band's place fits a byte");

// The band whose number ("20" for 20M) the band column holds, or none;
// number is at most three digits.
const BandEntry* BandByNumber(std::string_view number) {
  if (number.empty() || number[0] == '0') return nullptr;  // no band's number begins with 0
  unsigned value = 0;
  for (const char c : number) value = value * 10 + static_cast<unsigned>(c - '0');
  const std::uint8_t place = kBandPlaceOfNumber[value];
  return place == 0 ? nullptr : &BandPrefixTable[place - 1];
}

// The usual band column, a band's number and its "m" between spaces ("20M",
// " 160m "), read in one pass that also takes the number's value: the band
// it names or nullptr, and none for any other text, which the general
// reading then takes.
std::optional<const BandEntry*> BandOfUsualBandText(std::string_view text) {
  const char* at = text.data();
  const char* const end = at + text.size();
  while (at != end && *at == ' ') ++at;
  const char* const first = at;
  unsigned number = 0;
  for (; at != end && IsDigit(*at); ++at) number = number * 10 + static_cast<unsigned>(*at - '0');
  const std::size_t length = static_cast<std::size_t>(at - first);
  if (at == end || ToLowerAscii(*at) != 'm' || length > 3) return std::nullopt;
  ++at;
  while (at != end && *at == ' ') ++at;
  if (at != end) return std::nullopt;
  if (length == 0 || *first == '0') return nullptr;  // no band's number begins with 0
  const std::uint8_t place = kBandPlaceOfNumber[number];
  return place == 0 ? nullptr : &BandPrefixTable[place - 1];
}

constexpr std::size_t kMostMhzDigits = 3;
static_assert(std::all_of(BandPrefixTable.begin(), BandPrefixTable.end(),
                          [](const BandEntry& band) { return band.mhzDigits <= kMostMhzDigits; }));

// The FREQ value of a kHz value that fits band: its first mhzDigits digits,
// ".", and at most three more. khz may lie in the FREQ storage itself.
void SetMhzText(std::string_view khz, const BandEntry& band, LineRecord& record, const Span& source) {
  std::array<char, kMostMhzDigits + 4> text;
  const std::size_t whole = std::min(khz.size(), band.mhzDigits);
  const std::size_t decimals = std::min(khz.size() - whole, std::size_t{3});
  std::size_t size = 0;
  for (std::size_t i = 0; i < whole; ++i) text[size++] = khz[i];  // a few digits: no call to copy them
  text[size++] = '.';
  for (std::size_t i = whole; i < whole + decimals; ++i) text[size++] = khz[i];
  // Written into the storage's own bytes, which keep their size from line
  // to line, so that no line's value goes through the string's general
  // assign.
  std::string& mhz = record.Storage(AdifField::kFreq);
  if (mhz.size() < text.size()) mhz.resize(text.size());
  for (std::size_t i = 0; i < size; ++i) mhz[i] = text[i];
  record.Set(AdifField::kFreq, std::string_view(mhz.data(), size), source);
}

// `no band: band column "70cm" is not a band, frequency "146.520" fits no band`
void AddNoBand(const ConversionChoices& choices, LineState& state) {
  const FieldText& band = state.texts[Field::kBand];
  const FieldText& frequency = state.texts[Field::kFrequency];
  const FieldText& first = band.set ? band : frequency;
  const std::string_view first_written = TrimmedSpaces(first.text);
  std::string& reason = state.record.AddProblem(AdifName(AdifField::kBand), band.set ? "band" : "frequency",
                                                first.Where(first_written));
  reason = "no band: ";
  if (band.set) {
    const std::string_view written = TrimmedSpaces(band.text);
    reason += "band column ";
    if (written.empty()) {
      reason += "is empty";
    } else {
      AppendQuoted(reason, written);
      reason += " is not a band";
    }
    if (frequency.set) reason += ", ";
  }
  if (frequency.set) {
    const std::string_view written = TrimmedSpaces(frequency.text);
    reason += "frequency ";
    if (written.empty()) {
      reason += "is empty";
      return;
    }
    AppendQuoted(reason, written);
    const bool khz_digits = choices.frequencyUnit == FrequencyUnit::kMhz ||
                            !DigitsOf(written, state.FieldValue).empty();
    state.FieldValue.clear();
    reason += khz_digits ? " fits no band" : " is not a whole number of kHz";
  }
}

}  // namespace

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

const BandEntry* BandOfBandText(std::string_view text) {
  if (const std::optional<const BandEntry*> usual = BandOfUsualBandText(text)) return *usual;
  char number[3];  // no band has a longer number
  std::size_t length = 0;
  bool letter_seen = false;
  for (const char c : text) {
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

bool SetRememberedBandAndFrequency(LineState& state, std::string_view band_written, std::string_view khz_written) {
  const BandAndFreq* const known = state.frequencies.Find({band_written, khz_written});
  if (!known) return false;
  state.record.Set(AdifField::kBand, known->band, state.texts[Field::kBand].span);
  state.record.Set(AdifField::kFreq, known->freq.view(), state.texts[Field::kFrequency].span);
  return true;
}

void RememberBandAndFrequency(LineState& state, std::string_view band_written, std::string_view khz_written,
                              std::string_view band, std::string_view freq) {
  if (const auto freq_read = ShortCopy<16>::Of(freq)) {
    state.frequencies.Remember({band_written, khz_written}, {band, *freq_read});
  }
}

void AppendBandAndFrequency(const ConversionChoices& choices, LineState& state) {
  LineRecord& record = state.record;
  if (choices.bandChoice) {
    record.Set(AdifField::kBand, BandName(*choices.bandChoice), std::nullopt);
    return;
  }
  if (choices.rules == RuleSet::kWide) return AppendWideBandAndFrequency(choices, state);

  const FieldText& band_text = state.texts[Field::kBand];
  const FieldText& frequency = state.texts[Field::kFrequency];
  // A band column beside a kHz column: a pair of texts read before is found again.
  const bool khz_columns = band_text.set && frequency.set && choices.frequencyUnit == FrequencyUnit::kKhz;
  const std::string_view band_written = khz_columns ? TrimmedSpaces(band_text.text) : std::string_view();
  const std::string_view khz_written = khz_columns ? TrimmedSpaces(frequency.text) : std::string_view();
  if (khz_columns && SetRememberedBandAndFrequency(state, band_written, khz_written)) return;
  const BandEntry* const column_band = band_text.set ? BandOfBandText(band_text.text) : nullptr;
  if (column_band) record.Set(AdifField::kBand, column_band->name, band_text.span);
  bool bandKnown = column_band != nullptr;

  if (frequency.set && choices.frequencyUnit == FrequencyUnit::kMhz) {
    std::string& value = record.Storage(AdifField::kFreq);
    value.assign(frequency.text);
    StripSpaces(value);
    bool noDecimalPoint = false;
    NormalizeMhzValue(value, noDecimalPoint);
    if (column_band) {
      if (!BeginsWithAny(value, column_band->mhzPrefixes)) value.clear();
    } else if (const BandEntry* band = BandOfMhz(value)) {
      record.Set(AdifField::kBand, band->name, frequency.span);
      bandKnown = true;
    }
    if (noDecimalPoint) value.clear();
    if (!value.empty()) record.Set(AdifField::kFreq, value, frequency.span);
  } else if (frequency.set) {
    // The usual column, kHz digits between spaces, is read in one pass.
    std::string_view khz = KhzDigitsOfColumn(frequency.text);
    const bool usual = khz_columns && !khz.empty();
    if (khz.empty()) khz = DigitsOf(frequency.text, record.Storage(AdifField::kFreq));
    if (khz.empty()) {
      // No frequency: only the band column can give the band.
    } else if (column_band) {
      if (KhzFits(khz, *column_band)) {
        SetMhzText(khz, *column_band, record, frequency.span);
        if (usual) {
          RememberBandAndFrequency(state, band_written, khz_written, column_band->name, record[AdifField::kFreq].value);
        }
      }
    } else if (const BandEntry* band = BandOfKhz(khz)) {
      record.Set(AdifField::kBand, band->name, frequency.span);
      SetMhzText(khz, *band, record, frequency.span);
      bandKnown = true;
    } else {
      record.Set(AdifField::kFreq, khz, frequency.span);  // as read: without a band the line is bad anyway
    }
  }

  if (!bandKnown) AddNoBand(choices, state);
}

}  // namespace quenlo
