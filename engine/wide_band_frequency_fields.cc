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

}  // namespace

void AppendWideBandAndFrequency(const ConversionChoices& choices, LineState& state) {
  LineRecord& record = state.record;
  const FieldText& band_text = state.texts[Field::kBand];
  const FieldText& frequency = state.texts[Field::kFrequency];
  const std::optional<Band> column_band =
      band_text.set ? BandOfLabel(band_text.text, choices.bandLabels) : std::nullopt;
  const std::string_view column_name = column_band ? BandName(*column_band) : std::string_view();
  if (column_band) record.Set(AdifField::kBand, column_name, band_text.span);
  if (!frequency.set) {
    if (!column_band) AddNoBand(choices, state, {}, false);
    return;
  }

  const bool khz = choices.frequencyUnit == FrequencyUnit::kKhz;
  const std::string_view written = WithoutSpaces(frequency.text, state.FieldValue);
  std::string& freq = record.Storage(AdifField::kFreq);
  std::optional<FrequencyReading> reading;
  if (const std::optional<Band> labelled = LabelledBand(written, choices.bandLabels)) {
    reading = FrequencyReading{labelled, 0};  // the log's own name for a band
  } else {
    reading = ReadFrequency(written, khz, freq);
  }
  const std::optional<Band> frequency_band = reading ? reading->band : std::nullopt;

  if (!column_band) {
    if (!frequency_band) {
      AddNoBand(choices, state, written, reading.has_value());
      state.FieldValue.clear();
      return;
    }
    record.Set(AdifField::kBand, BandName(*frequency_band), frequency.span);
  }
  if (reading && reading->hertz != 0) {
    if (!column_band || (frequency_band && *column_band == *frequency_band)) {
      record.Set(AdifField::kFreq, freq, frequency.span);
    } else {
      // The band column wins; a frequency outside its band is left out.
      std::string& note = record.AddNote(AdifField::kFreq, frequency.Where(TrimmedSpaces(frequency.text)));
      AppendFrequency(note, written, khz);
      note += " lies outside ";
      note += column_name;
      note += "; left out";
    }
  }
  state.FieldValue.clear();
}

}  // namespace quenlo
