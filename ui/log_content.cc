#include "ui/log_content.h"

namespace quenlo {
namespace {

// Enough of a log to tell text from anything else.
constexpr std::size_t kLookedAt = 64 * 1024;
// A text log holds tabs and form feeds, and now and then a stray control
// character; a binary file holds a zero byte, or control bytes everywhere.
constexpr std::size_t kMostControlPerCent = 10;

bool IsControl(unsigned char byte) { return byte < 0x20 && byte != '\t' && byte != '\f' && byte != '\n'; }

}  // namespace

LogContent ContentOf(const LoadedLines& lines) {
  std::size_t seen = 0;
  std::size_t control = 0;
  for (std::size_t index = 0; index < lines.size() && seen < kLookedAt; ++index) {
    for (const char c : lines[index]) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte == 0) return LogContent::kBinary;
      if (IsControl(byte)) ++control;
      ++seen;
    }
  }
  if (seen == 0) return LogContent::kEmpty;
  return control * 100 > seen * kMostControlPerCent ? LogContent::kBinary : LogContent::kText;
}

std::optional<QString> ContentMessage(LogContent content, const QString& name) {
  switch (content) {
    case LogContent::kText:
      return std::nullopt;
    case LogContent::kEmpty:
      return QStringLiteral("\"%1\" is empty: it has no lines to mark or convert. Choose the file the log is in.")
          .arg(name);
    case LogContent::kBinary:
      return QStringLiteral("\"%1\" is not a text file (it holds bytes no log of contacts has), so its columns "
                            "cannot be marked. Choose the log's text file.")
          .arg(name);
  }
  return std::nullopt;
}

}  // namespace quenlo
