#ifndef QUENLO_UI_LIVE_CHECK_H_
#define QUENLO_UI_LIVE_CHECK_H_

#include <memory>
#include <string_view>

#include "engine/ascii_transliterator.h"
#include "engine/conversion_settings.h"
#include "engine/line_converter.h"
#include "engine/line_record.h"

namespace quenlo {

// Converts single lines with the settings as they are being marked, on the
// window's thread: the lines the preview shows and the line the record panel
// explains, never the whole log. It converts only once every column a run
// needs is set; until then it says what is missing. The settings' encoding
// is the log's, found as it was loaded; with the choice of ASCII letters the
// records are written in ASCII, as a run writes them.
class LiveCheck {
 public:
  LiveCheck();
  ~LiveCheck();
  LiveCheck(const LiveCheck&) = delete;
  LiveCheck& operator=(const LiveCheck&) = delete;

  // ascii writes ASCII letters when the settings ask for them; not owned,
  // may be null otherwise.
  void setSettings(const ConversionSettings& settings, const AsciiTransliterator* ascii = nullptr);
  const ConversionSettings& settings() const { return settings_; }

  // True when lines are converted.
  bool active() const { return converter_ != nullptr; }
  // While inactive, the message "Go!" would give ("Range of TIME is not set
  // correctly!"); nullptr while active.
  const char* missing() const { return missing_; }

  // The record of line, or nullptr while inactive. Valid while line lives
  // and until the next call.
  const LineRecord* convert(std::string_view line);

 private:
  ConversionSettings settings_;
  std::unique_ptr<LineConverter> converter_;
  const char* missing_ = nullptr;
};

}  // namespace quenlo

#endif  // QUENLO_UI_LIVE_CHECK_H_
