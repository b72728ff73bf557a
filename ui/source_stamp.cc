/*
 * Resolves the name to a canonical path first, so two names of one file give equal stamps while
 * that file is unchanged.
 */
#include "ui/source_stamp.h"

#include <QFile>
#include <QFileInfo>
#include <system_error>

namespace quenlo {

SourceStamp SourceStamp::Of(const QString& name) {
  SourceStamp stamp;
  const QString path = QFileInfo(name).canonicalFilePath();
  if (path.isEmpty()) return stamp;
  const std::filesystem::path file(QFile::encodeName(path).toStdString());
  std::error_code error;
  stamp.size = std::filesystem::file_size(file, error);
  // On failure file_size returns the largest uintmax_t, so the zero is put back.
  if (error) stamp.size = 0;
  stamp.written = std::filesystem::last_write_time(file, error);
  if (error) stamp.written = {};
  stamp.path = path;
  return stamp;
}

}  // namespace quenlo
