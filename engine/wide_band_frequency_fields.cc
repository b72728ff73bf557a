#include "engine/band_frequency_fields.h"
#include "engine/band_reading.h"
#include "engine/field_text.h"

// The wide rules' band and frequency: bands by their names, labels and
// values, frequencies by value and ADIF's band edges.
namespace quenlo {
namespace {

constexpr std::string_view kBand = AdifName(AdifField::kBand);
constexpr std::string_view kFreq = AdifName(AdifField::kFreq);

// `30000 kHz`, or the value as written when it names its own unit.
void AppendFrequency(std::string& reason, std::string_view written, bool khz) {
  reason += written;
  if (!written.empty() && IsDigit(written.back())) reason += khz ? " kHz" : " MHz";
}

// Why neither column gave a band: `"35" is no band; add it with
// --band-label 35=BAND`, `30000 kHz lies in no band`.
void AddNoBand(const ConversionChoices& choices, LineState& state, std::string_view frequency_written,
               bool frequency_is_number) {
  const FieldText& band = state.texts[Field::kBand];
  if (band.set) {
    const std::string_view written = TrimmedSpaces(band.text);
    std::string& reason = state.record.AddProblem(kBand, "band", band.Where(written));
    if (written.empty()) {
      reason = "band is empty";
    } else {
      AppendQuoted(reason, written);
      reason += " is no band; add it with --band-label ";
      reason += written;
      reason += "=BAND";
    }
  }
  const FieldText& frequency = state.texts[Field::kFrequency];
  if (!frequency.set) return;
  const std::string_view written = TrimmedSpaces(frequency.text);
  std::string& reason = state.record.AddProblem(kFreq, "frequency", frequency.Where(written));
  if (written.empty()) {
    reason = "frequency is empty";
  } else if (!frequency_is_number) {
    AppendQuoted(reason, written);
    reason += " is not a frequency";
  } else {
    AppendFrequency(reason, frequency_written, choices.frequencyUnit == FrequencyUnit::kKhz);
    reason += " lies in no band";
  }
}

// The usual line, read in one look: a band column the classic rules read
// too, which is firm, and kHz digits that lie in its band, no labels to ask.
// False, having set nothing, for any other line.
bool AppendUsualBandAndFrequency(const ConversionChoices& choices, LineState& state) {
  const FieldText& band_text = state.texts[Field::kBand];
  const FieldText& frequency = state.texts[Field::kFrequency];
  if (!band_text.set || !frequency.set || choices.frequencyUnit != FrequencyUnit::kKhz ||
      !choices.bandLabels.empty()) {
    return false;
  }
  LineRecord& record = state.record;
  const std::string_view band_written = TrimmedSpaces(band_text.text);
  const std::string_view khz_written = TrimmedSpaces(frequency.text);
  if (SetRememberedBandAndFrequency(state, band_written, khz_written)) return true;
  const BandEntry* const column_band = BandOfBandText(band_written);
  if (!column_band) return false;
  const std::string_view digits = KhzDigitsOfColumn(khz_written);
  if (digits.empty()) return false;
  std::uint64_t khz = 0;
  for (const char c : digits) khz = khz * 10 + static_cast<std::uint64_t>(c - '0');
  const BandEdges& edges = EdgesOf(column_band->band);
  if (khz * kKhz < edges.lowestHz || khz * kKhz > edges.highestHz) return false;
  const std::string_view freq = MhzTextOfKhzDigits(digits, record.Storage(AdifField::kFreq));
  record.Set(AdifField::kBand, column_band->name, band_text.span);
  record.Set(AdifField::kFreq, freq, frequency.span);
  RememberBandAndFrequency(state, band_written, khz_written, column_band->name, freq);
  return true;
}

// Every other line: labels, bands only the wide rules read, frequencies
// in any unit, and the notes when the two columns disagree. Kept out of
// line, so the usual line saves no registers for it.
[[gnu::noinline]] void AppendAnyWideBandAndFrequency(const ConversionChoices& choices, LineState& state) {
  LineRecord& record = state.record;
  const FieldText& band_text = state.texts[Field::kBand];
  const FieldText& frequency = state.texts[Field::kFrequency];
  // A label, or a band the classic rules read too, is firm: it wins over
  // the frequency.
  std::optional<Band> column_band;
  bool column_firm = false;
  if (band_text.set) {
    column_band = LabelledBand(band_text.text, choices.bandLabels);
    if (!column_band) {
      if (const BandEntry* classic = BandOfBandText(band_text.text)) column_band = classic->band;
    }
    column_firm = column_band.has_value();
    if (!column_band) column_band = WideBandOf(band_text.text);
  }
  if (!frequency.set) {
    if (column_band) record.Set(AdifField::kBand, BandName(*column_band), band_text.span);
    if (!column_band) AddNoBand(choices, state, {}, false);
    return;
  }

  const bool khz = choices.frequencyUnit == FrequencyUnit::kKhz;
  std::string& freq = record.Storage(AdifField::kFreq);
  // The usual column, kHz digits between spaces, is read in one pass.
  std::string_view written = khz && choices.bandLabels.empty() ? KhzDigitsOfColumn(frequency.text) : std::string_view();
  std::optional<FrequencyReading> reading;
  if (!written.empty()) {
    reading = ReadKhzDigits(written, freq);
  } else {
    written = WithoutSpaces(frequency.text, state.FieldValue);
    if (const std::optional<Band> labelled = LabelledBand(written, choices.bandLabels)) {
      reading = FrequencyReading{labelled, 0, {}};  // the log's own name for a band
    } else {
      // ADIF 3 keeps the decimals the log gives, up to a hertz.
      reading = ReadFrequency(written, khz, freq, choices.adifForm == AdifForm::kAdif3 ? 6 : 3);
    }
  }
  const std::optional<Band> frequency_band = reading ? reading->band : std::nullopt;
  const bool is_frequency = reading && reading->hertz != 0;

  if (!column_band && !frequency_band) {
    AddNoBand(choices, state, written, reading.has_value());
    state.FieldValue.clear();
    return;
  }
  // A band only the wide rules read ("4", "60m") yields to a frequency (or a
  // band named in the frequency column) in another band, as the classic
  // rules took the band from it.
  const bool frequency_wins = !column_band || (!column_firm && frequency_band && frequency_band != column_band);
  const Band band = (frequency_wins ? frequency_band : column_band).value_or(Band::k160m);
  record.Set(AdifField::kBand, BandName(band), frequency_wins ? frequency.span : band_text.span);
  if (frequency_wins && column_band) {
    std::string& note = record.AddNote(AdifField::kBand, band_text.Where(TrimmedSpaces(band_text.text)));
    AppendQuoted(note, TrimmedSpaces(band_text.text));
    note += " reads as ";
    note += BandName(*column_band);
    note += ", but the frequency lies in ";
    note += BandName(band);
    note += "; its band is kept";
  }
  if (is_frequency) {
    if (frequency_band == band) {
      record.Set(AdifField::kFreq, reading->freq, frequency.span);
    } else {
      // The band column wins; a frequency outside its band is left out.
      std::string& note = record.AddNote(AdifField::kFreq, frequency.Where(TrimmedSpaces(frequency.text)));
      AppendFrequency(note, written, khz);
      note += " lies outside ";
      note += BandName(band);
      note += "; left out";
    }
  }
  state.FieldValue.clear();
}

}  // namespace

void AppendWideBandAndFrequency(const ConversionChoices& choices, LineState& state) {
  if (!AppendUsualBandAndFrequency(choices, state)) AppendAnyWideBandAndFrequency(choices, state);
}

}  // namespace quenlo
