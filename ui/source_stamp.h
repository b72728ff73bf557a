#ifndef QUENLO_UI_SOURCE_STAMP_H_
#define QUENLO_UI_SOURCE_STAMP_H_

#include <QString>
#include <cstdint>
#include <filesystem>

namespace quenlo {

// A file as it was at one moment: which file, how long, when last written.
// The window takes one as it loads a log, and "Go!" compares it with the
// file as it is then, so a log corrected on disk is loaded again.
struct SourceStamp {
  // The file's canonical path; empty when the file does not exist.
  QString path;
  std::uintmax_t size = 0;
  std::filesystem::file_time_type written{};

  // The file named `name` as it is now.
  static SourceStamp Of(const QString& name);
  bool exists() const { return !path.isEmpty(); }
  friend bool operator==(const SourceStamp&, const SourceStamp&) = default;
};

}  // namespace quenlo

#endif  // QUENLO_UI_SOURCE_STAMP_H_
