/*
 * Loads an existing log whole, checks that new records may follow it, and trims it or adds a line
 * end where needed. Plain ADIF is judged by its header tags; with a format object, the format
 * finds where the records end. On failure kept may still hold what was read, so the status comes
 * first.
 */
#include "engine/adif_append.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/field_text.h"

namespace quenlo {
namespace {

// Where needle first stands in text, ignoring the letter case of both
// (ADIF's tags may be written in either).
std::size_t FindIgnoringCase(std::string_view text, std::string_view needle) {
  for (std::size_t at = 0; at + needle.size() <= text.size(); ++at) {
    if (EqualIgnoringCase(text.substr(at, needle.size()), needle)) return at;
  }
  return std::string_view::npos;
}

}  // namespace

Status ReadForAppending(const std::string& path, AdifForm form, const RecordFormat* format, std::string& kept) {
  kept.clear();
  std::error_code unknown;
  // If the check itself fails, the code goes on to fopen, so that the file does not pass for a new
  // one.
  if (!std::filesystem::exists(path, unknown) && !unknown) return Status::Ok();
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  const std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rb"));
  if (!file) return FileError("read", path, errno);
  char chunk[1 << 16];
  while (const std::size_t count = std::fread(chunk, 1, sizeof chunk, file.get())) kept.append(chunk, count);
  // fread gives 0 at the end and on an error alike; without this test a log read in part would
  // pass for a whole one.
  if (std::ferror(file.get())) return FileError("read", path, errno);
  if (format) {
    const std::size_t end = format->RecordsEnd(kept);
    if (end == std::string::npos) {
      return Status::Error("\"" + path + "\" is no ADX file, so no records are added to it. " +
                           "Name another file with -o, or leave out --append to replace it.");
    }
    kept.resize(end);
    return Status::Ok();
  }

  const std::size_t end_of_header = FindIgnoringCase(kept, "<EOH>");
  if (end_of_header == std::string::npos) {
    return Status::Error("\"" + path + "\" is no ADIF file (it has no <EOH>), so no records are added to it. " +
                         "Name another file with -o, or leave out --append to replace it.");
  }
  // Only the header is searched, so the same text inside a record cannot decide the form.
  const bool adif3 = FindIgnoringCase(std::string_view(kept).substr(0, end_of_header), "<ADIF_VER:") !=
                     std::string_view::npos;
  if (adif3 != (form == AdifForm::kAdif3)) {
    const std::string_view written = adif3 ? "adif3" : "classic";
    return Status::Error("\"" + path + "\" holds " + std::string(written) +
                         " records; add to it with --adif " + std::string(written) +
                         ", or name another file with -o.");
  }
  if (!kept.ends_with('\n')) kept += "\r\n";
  return Status::Ok();
}

}  // namespace quenlo
