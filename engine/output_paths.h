#ifndef QUENLO_ENGINE_OUTPUT_PATHS_H_
#define QUENLO_ENGINE_OUTPUT_PATHS_H_

#include <string>
#include <string_view>

namespace quenlo {

struct OutputPaths {
  std::string adifPath;
  std::string badPath;
};

// The ADIF and bad-lines paths beside the source: the file name's extension
// (the text after its last ".") is replaced by "adi" and "bad"; a name without
// one gets ".adi" and ".bad". A dot in a folder name never counts. A path that
// would equal the source gets "1" appended. An ADX file gets "adx".
[[nodiscard]] OutputPaths DeriveOutputPaths(const std::string& sourcePath, std::string_view adifExtension = "adi");

}  // namespace quenlo

#endif  // QUENLO_ENGINE_OUTPUT_PATHS_H_
