#ifndef QUENLO_APP_COMMAND_LINE_H_
#define QUENLO_APP_COMMAND_LINE_H_

#include <string>
#include <vector>

namespace quenlo {

// quenlo-convert: converts a log (fixed columns, words or CSV) into ADIF from
// the command line, or detects its layout.
// Returns the exit code: 0 converted (or layout saved), 1 a file could not be
// read or written, 2 bad usage or a failed check.
int RunCommandLine(int argc, const char* const* argv);

}  // namespace quenlo

#endif  // QUENLO_APP_COMMAND_LINE_H_
