#ifndef QUENLO_ENGINE_ADIF_APPEND_H_
#define QUENLO_ENGINE_ADIF_APPEND_H_

#include <string>

#include "engine/conversion_settings.h"
#include "engine/record_format.h"
#include "engine/status.h"

namespace quenlo {

// Reads the ADIF file at path that a run adds its records to: kept becomes
// its header and records, ending with a line end, for the run to write
// first; empty when there is no file yet. Fails, saying what to do, when the
// file is no ADIF file or is of another form than the run writes.
// With a format (ADX), kept is the file up to the end of its records.
[[nodiscard]] Status ReadForAppending(const std::string& path, AdifForm form, const RecordFormat* format,
                                      std::string& kept);

}  // namespace quenlo

#endif  // QUENLO_ENGINE_ADIF_APPEND_H_
