#ifndef QUENLO_ENGINE_BAND_READING_H_
#define QUENLO_ENGINE_BAND_READING_H_

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bands.h"

// How the wide rules read a band or a frequency from what a log wrote: by
// value and ADIF's band edges, never by the first characters of the text.
namespace quenlo {

// The unit a log wrote after a number, or none.
enum class WrittenUnit : std::uint8_t {
  kNone,
  kKhz,
  kMhz,
  kGhz,
  kContestGhz,  // "10G": a band named in GHz, as contest logs write it
};

// A number as a log writes a frequency: digits, at most one point or comma,
// more digits, and perhaps a unit ("7023", "14,025", "1296.2 MHz", "10G").
struct WrittenNumber {
  std::string_view whole;     // the digits before the point, leading zeros kept
  std::string_view decimals;  // the digits after it
  bool point = false;         // a point or a comma was written
  WrittenUnit unit = WrittenUnit::kNone;
};

// text read as a number; none when it is something else. text holds no
// spaces (the caller removes them).
[[nodiscard]] std::optional<WrittenNumber> ReadNumber(std::string_view text);

// The number in hertz, given the hertz of one unit (a written unit wins);
// none when it is too large to be a frequency. Parts of a hertz are dropped.
[[nodiscard]] std::optional<std::uint64_t> HertzOf(const WrittenNumber& number, std::uint64_t unitHz);

// "2190m", "70cm", "submm": the band so named, in any letter case.
[[nodiscard]] std::optional<Band> BandNamed(std::string_view text);

// The band labels gives text (without its spaces, in any case), or none.
[[nodiscard]] std::optional<Band> FindLabelledBand(std::string_view text, std::span<const BandLabel> labels);
// Most runs have no labels: they make no call for each line's band.
[[nodiscard]] inline std::optional<Band> LabelledBand(std::string_view text, std::span<const BandLabel> labels) {
  return labels.empty() ? std::nullopt : FindLabelledBand(text, labels);
}

// A band column's text as the wide rules read it (spaces removed, any
// case): a label of labels first, then a band's name with or without its
// "m" ("20", "20m", "1.25m", "70cm"), a frequency with its unit ("14MHz",
// "1.2GHz"), a bare number that lies in a band as MHz ("144", "432", "7"),
// the contest forms "10G" and "1.2G", and "1.2", "2.3", "3.4", "5.7" for the
// GHz bands a logger wrote without their "G".
[[nodiscard]] std::optional<Band> BandOfLabel(std::string_view text, std::span<const BandLabel> labels);
// The readings of BandOfLabel that neither the labels nor the classic rules
// make.
[[nodiscard]] std::optional<Band> WideBandOf(std::string_view text);

// A label as the table keeps it: without spaces, in small letters.
[[nodiscard]] std::string NormalizedLabel(std::string_view text);
// Puts label (normalized) into labels, kept in the order of their text, as
// band; a label given again is given its new band.
void AddBandLabel(std::vector<BandLabel>& labels, std::string_view label, Band band);

// What a frequency column gives the wide rules.
struct FrequencyReading {
  // The band that holds the frequency, or that a contest designator names.
  std::optional<Band> band;
  // The frequency in hertz; zero for a designator ("144" in a kHz column,
  // "10G"), which names a band but is no frequency to write.
  std::uint64_t hertz = 0;
  // FREQ's text for a frequency, a view into the freq buffer ReadFrequency
  // was given: MHz with the decimals written.
  std::string_view freq;
};

// The digits of a frequency column that holds kHz digits alone between
// spaces (" 14025 "), a part of the column itself; empty for any other
// text.
[[nodiscard]] std::string_view KhzDigitsOfColumn(std::string_view text);
// FREQ's text of a kHz column's digits alone (one to sixteen): the digits
// with a point before the last three, written into freq ("14025" gives
// "14.025", "475" gives "0.475").
[[nodiscard]] std::string_view MhzTextOfKhzDigits(std::string_view digits, std::string& freq);
// A kHz column's digits alone (one to sixteen), read as ReadFrequency
// reads them.
[[nodiscard]] FrequencyReading ReadKhzDigits(std::string_view digits, std::string& freq);

// A frequency column's text (without spaces) read in the column's unit
// (kHz when khz, otherwise MHz) unless it writes its own; none when it is
// no number. FREQ's text is written into freq and read through the
// reading: MHz with the decimals written, at most mostDecimals (from a kHz
// column, three more than the kHz have).
[[nodiscard]] std::optional<FrequencyReading> ReadFrequency(std::string_view text, bool khz, std::string& freq,
                                                            std::size_t mostDecimals = 3);

}  // namespace quenlo

#endif  // QUENLO_ENGINE_BAND_READING_H_
