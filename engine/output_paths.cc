/*
 * Builds both output paths from one shared base, the source path cut just after its extension dot,
 * then compares each with the untouched source.
 */
#include "engine/output_paths.h"

namespace quenlo {

OutputPaths DeriveOutputPaths(const std::string& sourcePath, std::string_view adifExtension) {
  std::string base = sourcePath;
  const std::size_t name_begin = base.rfind('/') + 1;  // npos + 1 == 0: no folder part
  // Drops one trailing dot, so "may.txt." yields "may.adi", not "may.txt.adi".
  if (base.size() > name_begin && base.back() == '.') base.pop_back();
  const std::size_t dot = base.rfind('.');
  if (dot == std::string::npos || dot < name_begin) {
    base += '.';
  } else {
    base.erase(dot + 1);
  }
  OutputPaths paths{base + std::string(adifExtension), base + "bad"};
  if (paths.adifPath == sourcePath) paths.adifPath += '1';
  if (paths.badPath == sourcePath) paths.badPath += '1';
  return paths;
}

}  // namespace quenlo
