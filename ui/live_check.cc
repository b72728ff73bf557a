/*
 * Rebuilds the line converter each time settings arrive, and holds none while a needed column is
 * missing.
 */
#include "ui/live_check.h"

#include "engine/conversion_run.h"

namespace quenlo {

LiveCheck::LiveCheck() { setSettings(ConversionSettings{}); }

LiveCheck::~LiveCheck() = default;

void LiveCheck::setSettings(const ConversionSettings& settings, const AsciiTransliterator* ascii) {
  settings_ = settings;
  missing_ = MissingRangeMessage(settings_);
  // After this exactly one of missing_ and converter_ is non-null; ascii is ignored unless the
  // settings choose it.
  converter_ = missing_ ? nullptr : std::make_unique<LineConverter>(settings_, settings_.choices.ascii ? ascii : nullptr);
}

const LineRecord* LiveCheck::convert(std::string_view line) {
  if (!converter_) return nullptr;
  return &converter_->Convert(line);
}

}  // namespace quenlo
