#ifndef QUENLO_ENGINE_BANDS_H_
#define QUENLO_ENGINE_BANDS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quenlo {

// Every band of ADIF. The eleven the classic rules know come first, in the
// order of their band list; the others follow from the longest wave up.
enum class Band : std::uint8_t {
  k160m, k80m, k40m, k30m, k20m, k17m, k15m, k12m, k10m, k6m, k2m,
  k2190m, k630m, k560m, k60m, k8m, k5m, k4m, k1_25m, k70cm, k33cm, k23cm, k13cm, k9cm, k6cm, k3cm, k1_25cm,
  k6mm, k4mm, k2_5mm, k2mm, k1mm, kSubmm,
};

// A band as ADIF names it and the frequencies it holds, both edges included.
struct BandEdges {
  Band band;
  std::string_view name;  // "70CM", in capitals as records are written
  std::uint64_t lowestHz;
  std::uint64_t highestHz;
};

constexpr std::uint64_t kKhz = 1000;
constexpr std::uint64_t kMhz = 1000 * kKhz;

// ADIF's band table, in the order of Band.
inline constexpr std::array<BandEdges, 33> kBandEdges = {{
    {Band::k160m, "160M", 1800 * kKhz, 2000 * kKhz},
    {Band::k80m, "80M", 3500 * kKhz, 4000 * kKhz},
    {Band::k40m, "40M", 7000 * kKhz, 7300 * kKhz},
    {Band::k30m, "30M", 10100 * kKhz, 10150 * kKhz},
    {Band::k20m, "20M", 14000 * kKhz, 14350 * kKhz},
    {Band::k17m, "17M", 18068 * kKhz, 18168 * kKhz},
    {Band::k15m, "15M", 21000 * kKhz, 21450 * kKhz},
    {Band::k12m, "12M", 24890 * kKhz, 24990 * kKhz},
    {Band::k10m, "10M", 28000 * kKhz, 29700 * kKhz},
    {Band::k6m, "6M", 50 * kMhz, 54 * kMhz},
    {Band::k2m, "2M", 144 * kMhz, 148 * kMhz},
    {Band::k2190m, "2190M", 135700, 137800},
    {Band::k630m, "630M", 472 * kKhz, 479 * kKhz},
    {Band::k560m, "560M", 501 * kKhz, 504 * kKhz},
    {Band::k60m, "60M", 5060 * kKhz, 5450 * kKhz},
    {Band::k8m, "8M", 40 * kMhz, 45 * kMhz},
    {Band::k5m, "5M", 54 * kMhz + 1, 69900 * kKhz},
    {Band::k4m, "4M", 70 * kMhz, 71 * kMhz},
    {Band::k1_25m, "1.25M", 222 * kMhz, 225 * kMhz},
    {Band::k70cm, "70CM", 420 * kMhz, 450 * kMhz},
    {Band::k33cm, "33CM", 902 * kMhz, 928 * kMhz},
    {Band::k23cm, "23CM", 1240 * kMhz, 1300 * kMhz},
    {Band::k13cm, "13CM", 2300 * kMhz, 2450 * kMhz},
    {Band::k9cm, "9CM", 3300 * kMhz, 3500 * kMhz},
    {Band::k6cm, "6CM", 5650 * kMhz, 5925 * kMhz},
    {Band::k3cm, "3CM", 10000 * kMhz, 10500 * kMhz},
    {Band::k1_25cm, "1.25CM", 24000 * kMhz, 24250 * kMhz},
    {Band::k6mm, "6MM", 47000 * kMhz, 47200 * kMhz},
    {Band::k4mm, "4MM", 75500 * kMhz, 81000 * kMhz},
    {Band::k2_5mm, "2.5MM", 119980 * kMhz, 123000 * kMhz},
    {Band::k2mm, "2MM", 134000 * kMhz, 149000 * kMhz},
    {Band::k1mm, "1MM", 241000 * kMhz, 250000 * kMhz},
    {Band::kSubmm, "SUBMM", 300000 * kMhz, 7500000 * kMhz},
}};

static_assert(
    [] {
      for (std::size_t i = 0; i < kBandEdges.size(); ++i) {
        if (static_cast<std::size_t>(kBandEdges[i].band) != i) return false;
      }
      return true;
    }(),
    "kBandEdges holds each band at its own place");

constexpr const BandEdges& EdgesOf(Band band) { return kBandEdges[static_cast<std::size_t>(band)]; }
constexpr std::string_view BandName(Band band) { return EdgesOf(band).name; }

// The band that holds hz, or none, by looking through the table.
[[nodiscard]] constexpr std::optional<Band> SearchedBandAtHz(std::uint64_t hz) {
  for (const BandEdges& edges : kBandEdges) {
    if (hz >= edges.lowestHz && hz <= edges.highestHz) return edges.band;
  }
  return std::nullopt;
}

// Below this many MHz, where the bands of most logs lie, a band is found by
// its whole MHz in one look.
inline constexpr std::size_t kMhzLookedUp = 150;
inline constexpr std::uint8_t kNoBandInMhz = 0;
inline constexpr std::uint8_t kBandsShareMhz = 0xFF;

// For each whole MHz below kMhzLookedUp: one more than the place of the only
// band with frequencies in it, kNoBandInMhz, or kBandsShareMhz where several
// have (0 MHz, 54 MHz).
inline constexpr std::array<std::uint8_t, kMhzLookedUp> kBandOfWholeMhz = [] {
  std::array<std::uint8_t, kMhzLookedUp> bands{};
  for (std::size_t i = 0; i < kBandEdges.size(); ++i) {
    const std::uint64_t lowest = kBandEdges[i].lowestHz / kMhz;
    const std::uint64_t highest = kBandEdges[i].highestHz / kMhz;
    for (std::uint64_t mhz = lowest; mhz <= highest && mhz < kMhzLookedUp; ++mhz) {
      bands[mhz] = bands[mhz] == kNoBandInMhz ? static_cast<std::uint8_t>(i + 1) : kBandsShareMhz;
    }
  }
  return bands;
}();
static_assert(kBandEdges.size() < kBandsShareMhz, "a band's place fits a byte");

// The band that holds hz, or none. No two bands overlap.
[[nodiscard]] constexpr std::optional<Band> BandAtHz(std::uint64_t hz) {
  const std::uint64_t mhz = hz / kMhz;
  if (mhz >= kMhzLookedUp) return SearchedBandAtHz(hz);
  const std::uint8_t place = kBandOfWholeMhz[mhz];
  if (place == kNoBandInMhz) return std::nullopt;
  if (place == kBandsShareMhz) return SearchedBandAtHz(hz);
  const BandEdges& edges = kBandEdges[place - 1];
  if (hz >= edges.lowestHz && hz <= edges.highestHz) return edges.band;
  return std::nullopt;
}

// A log's own name for a band ("UHF", "70" for 70 cm), which the wide rules
// read before any other reading of a band column.
struct BandLabel {
  // Without spaces, in small letters: how labels are compared.
  std::string label;
  Band band;

  friend bool operator==(const BandLabel&, const BandLabel&) = default;
};

// What the classic band and frequency rules know of one of their eleven
// bands. Frequencies are only ever compared as text: prefixes and digit
// counts, never parsed as numbers.
struct BandEntry {
  Band band;
  std::string_view name;  // "160M", as records and users write it
  // A MHz value beginning with one of these (compared over their full length)
  // belongs to the band.
  std::array<std::string_view, 2> mhzPrefixes;
  // A kHz value beginning with one of these, with khzDigits digits (0: any
  // count), belongs to the band.
  std::array<std::string_view, 2> khzPrefixes;
  std::size_t khzDigits;
  // How many leading digits of a kHz value stand before the point in MHz
  // (at most three).
  std::size_t mhzDigits;
};

// One entry per classic band, in the order of the band list.
inline constexpr std::array<BandEntry, 11> BandPrefixTable = {{
    {Band::k160m, "160M", {"1."}, {"18"}, 4, 1},
    {Band::k80m, "80M", {"3."}, {"3"}, 0, 1},
    {Band::k40m, "40M", {"7."}, {"7"}, 0, 1},
    {Band::k30m, "30M", {"10."}, {"10"}, 0, 2},
    {Band::k20m, "20M", {"14."}, {"14"}, 5, 2},
    {Band::k17m, "17M", {"18."}, {"18"}, 5, 2},
    {Band::k15m, "15M", {"21."}, {"21"}, 0, 2},
    {Band::k12m, "12M", {"24."}, {"24"}, 0, 2},
    {Band::k10m, "10M", {"28.", "29."}, {"28", "29"}, 0, 2},
    {Band::k6m, "6M", {"50."}, {"50"}, 0, 2},
    {Band::k2m, "2M", {"144.", "145."}, {"14"}, 6, 3},
}};

static_assert(
    [] {
      for (std::size_t i = 0; i < BandPrefixTable.size(); ++i) {
        if (static_cast<std::size_t>(BandPrefixTable[i].band) != i) return false;
      }
      return true;
    }(),
    "BandPrefixTable holds each band at its own place");
static_assert(
    [] {
      for (const BandEntry& entry : BandPrefixTable) {
        if (EdgesOf(entry.band).name != entry.name) return false;
      }
      return true;
    }(),
    "the classic bands have their ADIF names");

}  // namespace quenlo

#endif  // QUENLO_ENGINE_BANDS_H_
