#include "engine/line_converter.h"

#include <algorithm>
#include <array>
#include <bit>

#include "engine/adif3_fields.h"
#include "engine/band_frequency_fields.h"
#include "engine/choices.h"
#include "engine/date_time_fields.h"
#include "engine/field_text.h"
#include "engine/mode_call_report_fields.h"
#include "engine/separated_cutter.h"
#include "engine/text_encoding.h"
#include "engine/text_fields.h"

namespace quenlo {

namespace {

constexpr std::string_view kLine = "LINE";

std::unique_ptr<LineCutter> MakeCutter(const ConversionSettings& settings, Encoding encoding) {
  if (settings.source.type == SourceType::kFixed) return std::make_unique<FixedColumnCutter>(settings.columns, encoding);
  SourceFormat format = settings.source;
  format.encoding = encoding;
  return std::make_unique<SeparatedCutter>(format, settings.references);
}

}  // namespace

LineConverter::LineConverter(const ConversionSettings& settings, const AsciiTransliterator* ascii,
                             const RecordFormat* format)
    : choices_(settings.choices),
      encoding_(settings.source.encoding.value_or(Encoding::kWindows1252)),
      adif3_(choices_.adifForm == AdifForm::kAdif3),
      line_prefix_(EncodeOrMark(settings.source.linePrefix, encoding_)),
      cutter_(MakeCutter(settings, encoding_)),
      // ADIF 3 is ASCII in its tagged form, and beside the _INTL fields in ADX.
      ascii_(!choices_.ascii && !adif3_ ? nullptr
             : ascii                    ? ascii->Clone()
             : adif3_                   ? MakeQuestionMarkTransliterator()
                                        : nullptr),
      format_(format ? format->Clone() : nullptr),
      typed_texts_ascii_(TypedTextsAreAscii(settings)),
      own_station_typed_(!choices_.stationCallsign.empty() || !choices_.myGrid.empty() ||
                         !choices_.contestId.empty()),
      looks_for_ascii_(encoding_ == Encoding::kUtf8 || ascii_ != nullptr),
      state_(cutter_->texts()) {
  EncodeTypedTexts(choices_, encoding_);
}

LineConverter::~LineConverter() = default;

const LineRecord& LineConverter::Convert(std::string_view line, bool known_ascii) {
  state_.record.Clear();
  if (!line.starts_with(line_prefix_)) {
    std::string& reason = state_.record.AddProblem(kLine, "line prefix", {0, 0});
    reason = "does not begin with ";
    AppendQuoted(reason, line_prefix_);
    return state_.record;
  }
  // Whether the line is plain ASCII, looked at once for the cutter of a
  // UTF-8 log and for the letters to write in ASCII.
  const bool ascii_line = known_ascii || (looks_for_ascii_ && IsAscii(line));
  if (!cutter_->Cut(line, ascii_line)) {
    state_.record.AddProblem(kLine, "line", cutter_->failureSpan()) = cutter_->failureReason();
    return state_.record;
  }
  // In record order: the fixed reports read the mode back from the record.
  // Rules that can do nothing with this run's choices (no offset, no typed
  // operator or own station) are not called: a call a rule a line adds up.
  AppendQsoDate(choices_, state_);
  AppendTimeOn(choices_, state_);
  if (choices_.utcOffset.count() != 0) ApplyUtcOffset(choices_, state_);
  AppendModes();
  AppendCall(state_);
  AppendReports(choices_, state_);
  AppendNameAndQth(state_);
  AppendBandAndFrequency(choices_, state_);
  AppendSrx(choices_, state_);
  AppendStx(choices_, state_);
  AppendComment(choices_, state_);
  if (!choices_.operatorCall.empty()) AppendOperator(choices_, state_);
  if (adif3_) {
    WriteAdif3Exchanges(state_.record);
    if (own_station_typed_) AppendOwnStation(choices_, state_.record);
  }
  if (ascii_ && state_.record.recordValid() && !(typed_texts_ascii_ && ascii_line)) {
    WriteInAscii();
  }
  return state_.record;
}

namespace {

// The fields ADX keeps the log's letters in, beside their ASCII fields.
struct IntlField {
  AdifField ascii;
  AdifField letters;
};
constexpr std::array<IntlField, 3> kIntlFields = {{{AdifField::kName, AdifField::kNameIntl},
                                                  {AdifField::kQth, AdifField::kQthIntl},
                                                  {AdifField::kComment, AdifField::kCommentIntl}}};

constexpr std::optional<AdifField> IntlFieldOf(AdifField field) {
  for (const IntlField& pair : kIntlFields) {
    if (pair.ascii == field) return pair.letters;
  }
  return std::nullopt;
}

constexpr bool IsIntlField(AdifField field) {
  return std::ranges::any_of(kIntlFields, [field](const IntlField& pair) { return pair.letters == field; });
}

}  // namespace

void LineConverter::AppendModes() {
  LineRecord& record = state_.record;
  // Found by the text without its outer spaces, as wide columns pad it.
  const std::string_view text = TrimmedSpaces(state_.texts[Field::kMode].text);
  const bool from_column = !choices_.modeChoice;
  if (from_column) {
    if (const ModeReading* modes = state_.modes.Find({text})) {
      const Span source = state_.texts[Field::kMode].span;
      record.Set(AdifField::kMode, modes->mode.view(), source);
      if (!modes->submode.view().empty()) record.Set(AdifField::kSubmode, modes->submode.view(), source);
      return;
    }
  }
  const std::size_t problems = record.problems().size();
  const std::size_t notes = record.notes().size();
  AppendMode(choices_, state_);
  if (adif3_) WriteAdif3Mode(choices_, record);
  // A reading that made the line bad or noted something is read again each
  // time, so that its reasons stand on every line it concerns.
  if (from_column && record.problems().size() == problems && record.notes().size() == notes) {
    const RecordField submode = record[AdifField::kSubmode];
    const auto mode_read = ShortCopy<16>::Of(record[AdifField::kMode].value);
    const auto submode_read = ShortCopy<16>::Of(submode.present ? submode.value : std::string_view());
    if (mode_read && submode_read) state_.modes.Remember({text}, {*mode_read, *submode_read});
  }
}

void LineConverter::WriteInAscii() {
  LineRecord& record = state_.record;
  const bool adx = adif3_ && choices_.outputFormat == OutputFormat::kAdx;
  for (std::uint32_t fields = record.presentFields(); fields != 0; fields &= fields - 1) {
    const auto field = static_cast<AdifField>(std::countr_zero(fields));
    const RecordField& value = record[field];
    if (IsIntlField(field) || IsAscii(value.value)) continue;
    utf8_.clear();
    AppendAsUtf8(value.value, encoding_, utf8_);
    if (const std::optional<AdifField> intl = IntlFieldOf(field); adx && intl) {
      std::string& letters = record.Storage(*intl);
      letters = utf8_;
      record.Set(*intl, letters, value.source);
    }
    std::string& note = record.AddNote(field, value.source);
    note = "written in ASCII: ";
    AppendQuoted(note, value.value);
    note += " as ";
    std::string& ascii = record.Storage(field);
    ascii_->ToAscii(utf8_, ascii);  // the value may lie in the storage: it is read before this
    AppendQuoted(note, ascii);
    record.Set(field, ascii, value.source);
  }
}

}  // namespace quenlo
