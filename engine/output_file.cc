#include "engine/output_file.h"

#include <cerrno>
#include <filesystem>
#include <random>

namespace quenlo {
namespace {

// A new name in the destination's folder. It is short and not made from the
// destination's name, so a destination whose name is as long as the system
// allows still gets one.
std::string TemporaryBeside(const std::string& destination) {
  static std::mt19937_64 generator{std::random_device{}()};
  constexpr char kDigits[] = "0123456789abcdef";
  std::string temporary = destination.substr(0, destination.rfind('/') + 1) + "quenlo.tmp";  // npos + 1 == 0
  for (std::uint64_t bits = generator(), i = 0; i < 8; ++i, bits >>= 4) temporary += kDigits[bits & 15];
  return temporary;
}

}  // namespace

OutputFile::~OutputFile() {
  file_.reset();
  if (!temporary_.empty()) std::remove(temporary_.c_str());
}

Status OutputFile::Create(const std::string& destination) {
  destination_ = destination;
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::symlink_status(destination, error);
  // Neither there nor missing: a name too long, a folder that cannot be searched.
  if (status.type() == std::filesystem::file_type::none) return FileError("create", destination, error.value());
  // Opening an existing destination for update, without changing it, tells
  // whether the system lets us replace it (a read-only file, a folder).
  if (std::filesystem::exists(status)) {
    std::unique_ptr<std::FILE, FileCloser> existing(std::fopen(destination.c_str(), "r+b"));
    if (!existing && errno != ENOENT) return FileError("replace", destination, errno);
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string temporary = TemporaryBeside(destination);
    file_.reset(std::fopen(temporary.c_str(), "wbx"));  // exclusive: never an existing file
    if (file_) {
      temporary_ = std::move(temporary);
      std::setvbuf(file_.get(), nullptr, _IONBF, 0);  // buffer_ does the buffering
      return Status::Ok();
    }
    if (errno != EEXIST) break;
  }
  return FileError("create", destination, errno);
}

Status OutputFile::Put(std::string_view bytes) {
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size()) {
    return FileError("write", destination_, errno);
  }
  return Status::Ok();
}

Status OutputFile::Flush() {
  Status status = Put(buffer_);
  buffer_.clear();
  return status;
}

Status OutputFile::WriteLines(std::string_view lines) {
  if (lines.size() < kSmallBuffer) {
    // Made once at its full size, not grown by doubling, which would touch every page of each smaller buffer.
    buffer_.reserve(kFlushSize + kSmallBuffer);
    buffer_.append(lines);
    return buffer_.size() >= kFlushSize ? Flush() : Status::Ok();
  }
  if (Status flushed = Flush(); !flushed.ok()) return flushed;
  return Put(lines);
}

Status OutputFile::Close() {
  if (Status flushed = Flush(); !flushed.ok()) return flushed;
  if (std::fclose(file_.release()) != 0) return FileError("write", destination_, errno);
  return Status::Ok();
}

Status OutputFile::MoveIntoPlace() {
  std::error_code error;
  std::filesystem::rename(temporary_, destination_, error);
  if (error) return Status::Error("Cannot replace \"" + destination_ + "\": " + error.message());
  temporary_.clear();
  return Status::Ok();
}

}  // namespace quenlo
