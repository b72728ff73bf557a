#include "engine/adif_writer.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "version.h"

namespace quenlo {

std::string CreatedTimestamp(std::chrono::system_clock::time_point created) {
  const auto day = std::chrono::floor<std::chrono::days>(created);
  const std::chrono::year_month_day date(day);
  const std::chrono::hh_mm_ss time(std::chrono::floor<std::chrono::seconds>(created - day));
  char timestamp[32];
  std::snprintf(timestamp, sizeof timestamp, "%04d%02u%02u %02d%02d%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return timestamp;
}

std::string AdifHeader(AdifForm form, std::chrono::system_clock::time_point created) {
  std::string header(kAdifHeaderLine);
  header += "\r\n";
  if (form == AdifForm::kAdif3) {
    const std::string timestamp = CreatedTimestamp(created);
    const std::array<std::pair<std::string_view, std::string_view>, 4> fields = {
        {{"ADIF_VER", kAdifVersion},
         {"PROGRAMID", kProgramId},
         {"PROGRAMVERSION", kVersion},
         {"CREATED_TIMESTAMP", timestamp}}};
    for (const auto& [name, value] : fields) {
      AppendTag(header, name, value);
      header.back() = '\r';  // one tag to a line, without the space that parts tags in a record
      header += '\n';
    }
  }
  header += kEndOfHeader;
  header += "\r\n";
  return header;
}

void AppendTag(std::string& text, std::string_view name, std::string_view value) {
  text += '<';
  text += name;
  text += ':';
  if (value.size() < 10) {
    text += static_cast<char>('0' + value.size());  // most values: one digit, no conversion
  } else {
    char digits[20];
    text.append(digits, std::to_chars(std::begin(digits), std::end(digits), value.size()).ptr);
  }
  text += '>';
  text += value;
  text += ' ';
}

namespace {

// "<QSO_DATE:", the opening of each field's tag, padded to a fixed size so it
// is copied without a loop whose end depends on the name.
constexpr std::size_t kHeadSize = 24;
struct TagHead {
  std::array<char, kHeadSize> text{};
  std::size_t size = 0;
};
constexpr std::array<TagHead, kAdifFieldCount> kTagHeads = [] {
  std::array<TagHead, kAdifFieldCount> heads{};
  for (std::size_t i = 0; i < kAdifFieldCount; ++i) {
    TagHead& head = heads[i];
    head.text[head.size++] = '<';
    for (const char c : kAdifFieldNames[i]) head.text[head.size++] = c;
    head.text[head.size++] = ':';
  }
  return heads;
}();

// Values are a few bytes, too few for a call to memcpy to pay.
char* Copy(char* out, std::string_view text) {
  for (const char c : text) *out++ = c;
  return out;
}

}  // namespace

void AppendAdifRecord(const LineRecord& record, std::string& text) {
  // Room for every tag with the longest length a value can have, and for
  // the padding of its head, written through a pointer: a record is the
  // hottest text a run writes.
  constexpr std::size_t kLengthDigits = 20;
  std::size_t room = kEndOfRecord.size();
  for (std::size_t i = 0; i < kAdifFieldCount; ++i) {
    const RecordField& field = record[static_cast<AdifField>(i)];
    if (field.present) room += kHeadSize + field.value.size() + kLengthDigits + 2;
  }
  const std::size_t begin = text.size();
  text.resize(begin + room);
  char* out = text.data() + begin;
  for (std::size_t i = 0; i < kAdifFieldCount; ++i) {
    const RecordField& field = record[static_cast<AdifField>(i)];
    if (!field.present) continue;
    std::memcpy(out, kTagHeads[i].text.data(), kHeadSize);
    out += kTagHeads[i].size;
    if (field.value.size() < 10) {
      *out++ = static_cast<char>('0' + field.value.size());
    } else {
      out = std::to_chars(out, out + kLengthDigits, field.value.size()).ptr;
    }
    *out++ = '>';
    out = Copy(out, field.value);
    *out++ = ' ';
  }
  out = Copy(out, kEndOfRecord);
  text.resize(static_cast<std::size_t>(out - text.data()));
}

}  // namespace quenlo
