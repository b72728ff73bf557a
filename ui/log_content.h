#ifndef QUENLO_UI_LOG_CONTENT_H_
#define QUENLO_UI_LOG_CONTENT_H_

#include <QString>
#include <optional>

#include "engine/line_reader.h"

namespace quenlo {

// What a loaded file holds, as far as marking its columns goes.
enum class LogContent {
  kText,
  kEmpty,   // no character at all
  kBinary,  // bytes no text log holds: a program, a picture, an archive
};

// Looks at the first lines only, so a large log costs nothing.
[[nodiscard]] LogContent ContentOf(const LoadedLines& lines);

// What to tell the user about a file of that content named name; none for text.
[[nodiscard]] std::optional<QString> ContentMessage(LogContent content, const QString& name);

}  // namespace quenlo

#endif  // QUENLO_UI_LOG_CONTENT_H_
