// The yardstick quenlo-convert's speed is measured against. It reads a log
// written by bench/genlog.py, cuts the same fifteen columns out of every line,
// drops their spaces and writes each column that holds something as a tag,
// one record a line. It checks nothing and applies no field rule, so it does
// about the least work a converter of such a log can do on one core; it is
// built with the converter's compiler and flags.
//
//   yardstick LOG OUT
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// A column of genlog.py's lines, [start, end), and the tag it is written as.
struct Column {
  std::size_t start;
  std::size_t end;
  std::string_view tag;
};

constexpr std::array<Column, 15> kColumns{{
    {0, 2, "D"},      {3, 6, "M"},      {7, 11, "Y"},     {12, 17, "TIME_ON"},  {18, 28, "CALL"},
    {29, 34, "MODE"}, {35, 40, "BAND"}, {41, 50, "FREQ"}, {51, 54, "RST_SENT"}, {55, 58, "RST_RCVD"},
    {59, 71, "NAME"}, {72, 84, "QTH"},  {85, 90, "SRX"},  {91, 96, "STX"},      {97, 120, "COMMENT"},
}};

constexpr std::size_t kWriteChunk = std::size_t{1} << 20;

// Appends one record: a tag for every column of the line that is not all spaces.
void AppendRecord(std::string_view line, std::string& out) {
  char value[128];
  for (const Column& column : kColumns) {
    if (column.start >= line.size()) continue;
    const std::string_view cut = line.substr(column.start, column.end - column.start);
    const std::size_t length = static_cast<std::size_t>(std::remove_copy(cut.begin(), cut.end(), value, ' ') - value);
    if (length == 0) continue;
    char digits[8];
    char* const digits_end = std::to_chars(digits, digits + sizeof digits, length).ptr;
    out += '<';
    out += column.tag;
    out += ':';
    out.append(digits, digits_end);
    out += '>';
    out.append(value, length);
    out += ' ';
  }
  out += "<EOR>\r\n";
}

bool Fail(const char* what, const char* path) {
  std::fprintf(stderr, "yardstick: %s %s: %s\n", what, path, std::strerror(errno));
  return false;
}

// Maps the whole log into memory, as the converter reads it in large blocks.
bool ReadLog(const char* path, std::string_view& log) {
  const int fd = open(path, O_RDONLY);
  struct stat status {};
  if (fd < 0 || fstat(fd, &status) != 0) return Fail("cannot read", path);
  if (status.st_size == 0) return true;
  void* bytes = mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  close(fd);
  if (bytes == MAP_FAILED) return Fail("cannot map", path);
  log = {static_cast<const char*>(bytes), static_cast<std::size_t>(status.st_size)};
  return true;
}

bool Convert(std::string_view log, const char* out_path) {
  std::FILE* out_file = std::fopen(out_path, "wb");
  if (out_file == nullptr) return Fail("cannot write", out_path);
  std::string out;
  out.reserve(2 * kWriteChunk);
  bool written = true;
  while (!log.empty()) {
    const std::size_t line_end = std::min(log.find('\n'), log.size());
    std::string_view line = log.substr(0, line_end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    AppendRecord(line, out);
    log.remove_prefix(std::min(line_end + 1, log.size()));
    if (out.size() > kWriteChunk) {
      written = written && std::fwrite(out.data(), 1, out.size(), out_file) == out.size();
      out.clear();
    }
  }
  written = written && std::fwrite(out.data(), 1, out.size(), out_file) == out.size();
  if (std::fclose(out_file) != 0 || !written) return Fail("cannot write", out_path);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: yardstick LOG OUT\n");
    return 2;
  }
  std::string_view log;
  return ReadLog(argv[1], log) && Convert(log, argv[2]) ? 0 : 1;
}
