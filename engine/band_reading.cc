#include "engine/band_reading.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

#include "engine/band_frequency_fields.h"
#include "engine/field_text.h"
#include "engine/named_choice.h"
#include "engine/short_text_word.h"

namespace quenlo {
namespace {

struct UnitName {
  std::string_view written;  // in small letters
  WrittenUnit unit;
};
constexpr std::array<UnitName, 4> kUnitNames = {
    {{"khz", WrittenUnit::kKhz}, {"mhz", WrittenUnit::kMhz}, {"ghz", WrittenUnit::kGhz}, {"g", WrittenUnit::kContestGhz}}};

constexpr std::uint64_t kGhz = 1000 * kMhz;

// The GHz bands as contest logs name them where the name lies outside the
// band's edges ("1.2G" is 1296 MHz, "75G" 76 GHz); the others are read by
// value.
struct ContestBand {
  std::string_view ghz;
  Band band;
};
constexpr std::array<ContestBand, 2> kContestBands = {{{"1.2", Band::k23cm}, {"75", Band::k4mm}}};

// A band named in GHz, as contest logs do ("10G", "1.2G").
std::optional<Band> ContestBandOf(const WrittenNumber& number) {
  for (const ContestBand& contest : kContestBands) {
    const std::string_view whole = contest.ghz.substr(0, contest.ghz.find('.'));
    const std::string_view decimals =
        whole.size() < contest.ghz.size() ? contest.ghz.substr(whole.size() + 1) : std::string_view();
    if (number.whole == whole && number.decimals == decimals) return contest.band;
  }
  const std::optional<std::uint64_t> hertz = HertzOf(number, kGhz);
  return hertz ? BandAtHz(*hertz) : std::nullopt;
}

// The longest band text read: longer texts name no band.
constexpr std::size_t kLongestLabel = 24;

constexpr std::uint64_t UnitHertz(WrittenUnit unit, std::uint64_t otherwise) {
  switch (unit) {
    case WrittenUnit::kKhz:
      return kKhz;
    case WrittenUnit::kMhz:
      return kMhz;
    case WrittenUnit::kGhz:
    case WrittenUnit::kContestGhz:
      return kGhz;
    case WrittenUnit::kNone:
      break;
  }
  return otherwise;
}

std::optional<Band> BandAt(const std::optional<std::uint64_t>& hertz) {
  return hertz ? BandAtHz(*hertz) : std::nullopt;
}

// Whether text, without its spaces and in any case, is label.
bool SameLabel(std::string_view text, std::string_view label) {
  std::size_t at = 0;
  for (const char c : text) {
    if (c == ' ') continue;
    if (at == label.size() || ToLowerAscii(c) != label[at]) return false;
    ++at;
  }
  return at == label.size();
}

// Appends number in decimal, with leading zeros to at least least digits.
void AppendDigits(std::string& text, std::uint64_t number, std::size_t least) {
  std::array<char, 20> digits;
  std::size_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number != 0 || count < least);
  while (count > 0) text += digits[--count];
}

// Room for FREQ's text of any kHz digits MhzTextOfKhzDigits is given:
// sixteen digits, a point and a leading zero.
constexpr std::size_t kKhzDigitsFreqRoom = 18;

// The usual kHz digits, four to eight without a leading zero ("7025",
// "14025"), written by fixed moves: all the digits in two overlapping words,
// then the point and the last three over their end. text has room for nine.
std::string_view MhzTextOfUsualKhz(std::string_view digits, char* text) {
  const std::size_t size = digits.size();
  const auto [first, last] = EndWordsOf<std::uint32_t>(digits);
  std::memcpy(text, &first, 4);
  std::memcpy(text + size - 4, &last, 4);
  // last's first byte in memory, the digit before the decimals, becomes the point.
  const std::uint32_t point_first = std::endian::native == std::endian::little ? (last & ~0xFFu) | '.'
                                                                                : (last & ~0xFF000000u) | ('.' << 24);
  std::memcpy(text + size - 3, &point_first, 4);
  return std::string_view(text, size + 1);
}

}  // namespace

std::optional<WrittenNumber> ReadNumber(std::string_view text) {
  WrittenNumber number;
  std::size_t at = 0;
  while (at < text.size() && IsDigit(text[at])) ++at;
  number.whole = text.substr(0, at);
  if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
    number.point = true;
    const std::size_t first = ++at;
    while (at < text.size() && IsDigit(text[at])) ++at;
    number.decimals = text.substr(first, at - first);
  }
  if (number.whole.empty() && number.decimals.empty()) return std::nullopt;
  const std::string_view unit = text.substr(at);
  if (unit.empty()) return number;
  for (const UnitName& name : kUnitNames) {
    if (EqualIgnoringCase(unit, name.written)) {
      number.unit = name.unit;
      return number;
    }
  }
  return std::nullopt;
}

std::optional<std::uint64_t> HertzOf(const WrittenNumber& number, std::uint64_t unitHz) {
  unitHz = UnitHertz(number.unit, unitHz);
  std::uint64_t whole = 0;
  for (const char c : number.whole) {
    whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
    if (whole > std::numeric_limits<std::uint64_t>::max() / 10 / unitHz) return std::nullopt;
  }
  // Nine decimals reach below a hertz in every unit.
  std::uint64_t decimals = 0;
  std::uint64_t scale = 1;
  for (const char c : number.decimals.substr(0, 9)) {
    decimals = decimals * 10 + static_cast<std::uint64_t>(c - '0');
    scale *= 10;
  }
  return whole * unitHz + decimals * unitHz / scale;
}

std::optional<Band> BandNamed(std::string_view text) {
  for (const BandEdges& edges : kBandEdges) {
    if (EqualIgnoringCase(text, edges.name)) return edges.band;
  }
  return std::nullopt;
}

std::string NormalizedLabel(std::string_view text) {
  std::string label;
  for (const char c : text) {
    if (c != ' ') label += ToLowerAscii(c);
  }
  return label;
}

void AddBandLabel(std::vector<BandLabel>& labels, std::string_view label, Band band) {
  std::string normalized = NormalizedLabel(label);
  const auto at = std::lower_bound(labels.begin(), labels.end(), normalized,
                                   [](const BandLabel& known, const std::string& text) { return known.label < text; });
  if (at != labels.end() && at->label == normalized) {
    at->band = band;
  } else {
    labels.insert(at, {std::move(normalized), band});
  }
}

std::optional<Band> FindLabelledBand(std::string_view text, std::span<const BandLabel> labels) {
  for (const BandLabel& label : labels) {
    if (SameLabel(text, label.label)) return label.band;
  }
  return std::nullopt;
}

std::optional<Band> BandOfLabel(std::string_view text, std::span<const BandLabel> labels) {
  if (const std::optional<Band> labelled = LabelledBand(text, labels)) return labelled;
  // Whatever the classic rules read as a band, the wide rules read alike.
  if (const BandEntry* classic = BandOfBandText(text)) return classic->band;
  return WideBandOf(text);
}

std::optional<Band> WideBandOf(std::string_view text) {
  std::array<char, kLongestLabel + 1> buffer;  // one more for a metre band's "m"
  std::size_t length = 0;
  for (const char c : text) {
    if (c == ' ') continue;
    if (length == kLongestLabel) return std::nullopt;
    buffer[length++] = c;
  }
  const std::string_view compact(buffer.data(), length);
  if (const std::optional<Band> named = BandNamed(compact)) return named;
  const std::optional<WrittenNumber> number = ReadNumber(compact);
  if (!number) return std::nullopt;
  if (number->unit == WrittenUnit::kContestGhz) return ContestBandOf(*number);
  if (number->unit != WrittenUnit::kNone) return BandAt(HertzOf(*number, kMhz));

  buffer[length] = 'm';
  if (const std::optional<Band> metres = BandNamed(std::string_view(buffer.data(), length + 1))) return metres;
  if (const std::optional<Band> mhz = BandAt(HertzOf(*number, kMhz))) return mhz;
  // "1.2", "2.3", "3.4", "5.7": the GHz bands of contest logs without their
  // "G", which no band holds as MHz.
  if (number->point && number->whole.size() == 1) return ContestBandOf(*number);
  return std::nullopt;
}

// Written straight into freq's buffer, which keeps its size, so that no
// line's value goes through the string's general assign.
std::string_view MhzTextOfKhzDigits(std::string_view digits, std::string& freq) {
  if (freq.size() < kKhzDigitsFreqRoom) freq.resize(kKhzDigitsFreqRoom);
  if (digits.size() >= 4 && digits.size() <= 8 && digits[0] != '0') return MhzTextOfUsualKhz(digits, freq.data());
  while (digits.size() > 1 && digits[0] == '0') digits.remove_prefix(1);
  char* const text = freq.data();
  std::size_t size = 0;
  if (digits.size() > 3) {
    const std::size_t whole = digits.size() - 3;
    for (std::size_t i = 0; i < whole; ++i) text[size++] = digits[i];  // a few digits: no call to copy them
    digits.remove_prefix(whole);
  } else {
    text[size++] = '0';
  }
  text[size++] = '.';
  for (std::size_t zeros = 3 - digits.size(); zeros > 0; --zeros) text[size++] = '0';
  for (const char c : digits) text[size++] = c;
  return std::string_view(text, size);
}

// A kHz column's usual value, digits alone ("14025", "07023"), is read
// without the general number's steps.
FrequencyReading ReadKhzDigits(std::string_view digits, std::string& freq) {
  std::uint64_t khz = 0;
  for (const char c : digits) khz = khz * 10 + static_cast<std::uint64_t>(c - '0');
  FrequencyReading reading{BandAtHz(khz * kKhz), khz * kKhz, {}};
  if (!reading.band) {
    reading.hertz = 0;
    // A contest designator, 50 to 902 MHz: "144" for 2 m, "432" for 70 cm.
    // Larger numbers are kHz that lie in no band.
    if (digits.size() <= 3) reading.band = BandAtHz(khz * kMhz);
    return reading;
  }
  reading.freq = MhzTextOfKhzDigits(digits, freq);
  return reading;
}

// Sixteen digits of kHz lie beyond every band and still fit the count.
constexpr std::size_t kMostKhzDigits = 16;

std::string_view KhzDigitsOfColumn(std::string_view text) {
  const std::string_view trimmed = TrimmedSpaces(text);
  return trimmed.size() <= kMostKhzDigits && AllDigits(trimmed) ? trimmed : std::string_view();
}

std::optional<FrequencyReading> ReadFrequency(std::string_view text, bool khz, std::string& freq,
                                              std::size_t mostDecimals) {
  if (khz && !text.empty() && text.size() <= kMostKhzDigits && AllDigits(text)) return ReadKhzDigits(text, freq);
  freq.clear();
  const std::optional<WrittenNumber> number = ReadNumber(text);
  if (!number) return std::nullopt;
  FrequencyReading reading;
  const std::uint64_t unit = UnitHertz(number->unit, khz ? kKhz : kMhz);
  const std::optional<std::uint64_t> hertz = HertzOf(*number, unit);
  if (number->unit == WrittenUnit::kContestGhz) {
    reading.band = ContestBandOf(*number);
    return reading;
  }
  reading.band = BandAt(hertz);
  // Whole MHz name a band rather than a frequency ("144", "7").
  if (!hertz || (unit == kMhz && !number->point)) return reading;
  reading.hertz = *hertz;
  if (unit == kMhz) {
    // As written, cut to mostDecimals: "3.52" stays "3.52".
    const std::size_t zeros = number->whole.find_first_not_of('0');
    freq.assign(zeros == std::string_view::npos ? std::string_view("0") : number->whole.substr(zeros));
    freq += '.';
    freq.append(number->decimals.substr(0, mostDecimals));
  } else {
    // Hertz are six decimals of MHz; kHz written with decimals keep them.
    AppendDigits(freq, *hertz / kMhz, 1);
    freq += '.';
    const std::size_t point = freq.size();
    AppendDigits(freq, *hertz % kMhz, 6);
    freq.resize(point + std::max<std::size_t>(3, std::min(3 + number->decimals.size(), mostDecimals)));
  }
  reading.freq = freq;
  return reading;
}

}  // namespace quenlo
