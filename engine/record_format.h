#ifndef QUENLO_ENGINE_RECORD_FORMAT_H_
#define QUENLO_ENGINE_RECORD_FORMAT_H_

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/line_record.h"

namespace quenlo {

// A file form of ADIF 3 beside the tagged text the engine writes itself:
// ADX, ADIF's XML form, is written by a library outside the engine, which
// stays free of it. An object serves one thread; Clone() gives one for
// another. Record values are ASCII but for the _INTL fields, in UTF-8.
class RecordFormat {
 public:
  virtual ~RecordFormat() = default;
  // The file up to its first record.
  [[nodiscard]] virtual std::string Header(std::chrono::system_clock::time_point created) const = 0;
  // Appends one record and its line end.
  virtual void AppendRecord(const LineRecord& record, std::string& text) = 0;
  // What follows the last record.
  [[nodiscard]] virtual std::string Footer() const = 0;
  // Where the records of file end, for a run that adds its own; npos when
  // file is no file of this form.
  [[nodiscard]] virtual std::size_t RecordsEnd(std::string_view file) const = 0;
  [[nodiscard]] virtual std::unique_ptr<RecordFormat> Clone() const = 0;
};

}  // namespace quenlo

#endif  // QUENLO_ENGINE_RECORD_FORMAT_H_
