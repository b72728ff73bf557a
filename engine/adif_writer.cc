#include "engine/adif_writer.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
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

// "7>", "12>": the length of a value and the close of its tag, made once for
// the lengths values have, so they are copied in one move of four bytes.
constexpr std::size_t kMadeLengths = 100;
struct LengthText {
  std::array<char, 4> text{};
  std::size_t size = 0;
};
constexpr std::array<LengthText, kMadeLengths> kLengthTexts = [] {
  std::array<LengthText, kMadeLengths> lengths{};
  for (std::size_t length = 0; length < kMadeLengths; ++length) {
    LengthText& made = lengths[length];
    if (length >= 10) made.text[made.size++] = static_cast<char>('0' + length / 10);
    made.text[made.size++] = static_cast<char>('0' + length % 10);
    made.text[made.size++] = '>';
  }
  return lengths;
}();

// Two moves of size bytes that overlap in the middle: any length from one
// such move to two, without a loop.
template <std::size_t size>
void CopyInTwoMoves(char* out, const char* in, std::size_t length) {
  std::memcpy(out, in, size);
  std::memcpy(out + length - size, in + length - size, size);
}

// Values are a few bytes, too few for a call to memcpy to pay. The tests go
// from the short lengths most values have (reports, bands, modes) to the
// longer ones. A value shorter than kShortValue, with room for that many
// bytes after out.
constexpr std::size_t kShortValue = 32;
void CopyShort(char* out, std::string_view text) {
  const char* in = text.data();
  const std::size_t size = text.size();
  if (size < 4) {
    if (size >= 2) {
      CopyInTwoMoves<2>(out, in, size);
    } else if (size == 1) {
      *out = *in;
    }
  } else if (size < 8) {
    CopyInTwoMoves<4>(out, in, size);
  } else if (size <= 16) {
    CopyInTwoMoves<8>(out, in, size);
  } else {
    CopyInTwoMoves<16>(out, in, size);
  }
}

// A value of at most kWordMove bytes that lies in readable memory, with room
// to read kWordMove bytes from its start, is copied in one move of that size,
// without choosing the moves by its size as CopyShort does: the processor
// often guesses that choice wrong, as sizes vary from field to field. Fields
// cut from a line lie in the bytes of its block, which may be read.
constexpr std::size_t kWordMove = 16;
bool MovesAsWord(std::string_view value, std::string_view readable) {
  const auto at = reinterpret_cast<std::uintptr_t>(value.data());
  const auto begin = reinterpret_cast<std::uintptr_t>(readable.data());
  return value.size() <= kWordMove && at >= begin && at - begin + kWordMove <= readable.size();
}

// Room for a tag whose length is written from kLengthTexts, and for the end
// of a record.
constexpr std::size_t kTagRoom = kHeadSize + sizeof(LengthText::text) + (kMadeLengths - 1) + 1;
constexpr std::size_t kEndRoom = 16;
constexpr std::size_t kRecordRoom = kAdifFieldCount * kTagRoom + kEndRoom;

// "<CALL:6>": a field's opening and the length of its value, made once for
// the short values nearly every field has, so a tag's opening is one copy of
// a fixed size and one size to add.
constexpr std::size_t kOpeningSize = 24;
struct TagOpening {
  std::array<char, kOpeningSize> text{};
  std::size_t size = 0;
};
constexpr std::array<TagOpening, kAdifFieldCount * kShortValue> kTagOpenings = [] {
  std::array<TagOpening, kAdifFieldCount * kShortValue> openings{};
  // An opening longer than kOpeningSize fails to compile here.
  for (std::size_t field = 0; field < kAdifFieldCount; ++field) {
    for (std::size_t length = 0; length < kShortValue; ++length) {
      TagOpening& opening = openings[field * kShortValue + length];
      for (std::size_t i = 0; i < kTagHeads[field].size; ++i) opening.text[opening.size++] = kTagHeads[field].text[i];
      for (std::size_t i = 0; i < kLengthTexts[length].size; ++i) {
        opening.text[opening.size++] = kLengthTexts[length].text[i];
      }
    }
  }
  return openings;
}();

// Writes the tag of a value too long for kTagOpenings; one too long for the
// room made for a record makes that room again after it. Kept out of the
// loop over a record's fields, whose registers it would otherwise take.
[[gnu::noinline]] char* WriteLongTag(BlockBytes& text, char* out, std::size_t field, std::string_view value) {
  if (value.size() < kMadeLengths) {
    std::memcpy(out, kTagHeads[field].text.data(), kHeadSize);
    out += kTagHeads[field].size;
    std::memcpy(out, kLengthTexts[value.size()].text.data(), sizeof(LengthText::text));
    out += kLengthTexts[value.size()].size;
    std::memcpy(out, value.data(), value.size());
    out += value.size();
    *out++ = ' ';
    return out;
  }
  constexpr std::size_t kLengthDigits = 20;
  text.Shorten(static_cast<std::size_t>(out - text.data()));
  out = text.Extend(kHeadSize + kLengthDigits + value.size() + 2 + kRecordRoom);
  std::memcpy(out, kTagHeads[field].text.data(), kHeadSize);
  out += kTagHeads[field].size;
  out = std::to_chars(out, out + kLengthDigits, value.size()).ptr;
  *out++ = '>';
  std::memcpy(out, value.data(), value.size());
  out += value.size();
  *out++ = ' ';
  return out;
}

// The end of a record, padded to a fixed size so it is written in one move
// into the room kept for it.
struct RecordEnd {
  std::array<char, 8> text{};
  std::size_t size = 0;
};
static_assert(sizeof(RecordEnd::text) <= kEndRoom);
constexpr RecordEnd MakeRecordEnd(std::string_view end) {
  RecordEnd made;
  for (const char c : end) made.text[made.size++] = c;
  return made;
}
constexpr RecordEnd kRecordEnd = MakeRecordEnd(kEndOfRecord);
constexpr RecordEnd kRecordLineEnd = MakeRecordEnd("<EOR>\r\n");

// Appends the record's tags and then end ("<EOR>", with or without a line
// end) to text. A record is the hottest text a run writes: room for every
// field is made once and the tags written through a pointer, visiting only
// the fields the record holds.
void AppendRecordEndingIn(const LineRecord& record, const RecordEnd& end, BlockBytes& text,
                          std::string_view readable) {
  char* out = text.Extend(kRecordRoom);
  for (std::uint32_t fields = record.presentFields(); fields != 0; fields &= fields - 1) {
    const auto i = static_cast<std::size_t>(static_cast<unsigned>(std::countr_zero(fields)));
    const std::string_view value = record[static_cast<AdifField>(i)].value;
    if (value.size() >= kShortValue) [[unlikely]] {
      out = WriteLongTag(text, out, i, value);
      continue;
    }
    const TagOpening& opening = kTagOpenings[i * kShortValue + value.size()];
    std::memcpy(out, opening.text.data(), kOpeningSize);
    out += opening.size;
    if (MovesAsWord(value, readable)) {
      std::memcpy(out, value.data(), kWordMove);
    } else {
      CopyShort(out, value);
    }
    out += value.size();
    *out++ = ' ';
  }
  std::memcpy(out, end.text.data(), sizeof(end.text));
  out += end.size;
  text.Shorten(static_cast<std::size_t>(out - text.data()));
}

}  // namespace

void AppendAdifRecord(const LineRecord& record, std::string& text) {
  // Written as a run writes its records, then copied: room made in a string
  // would be zeroed first.
  thread_local BlockBytes bytes;
  bytes.clear();
  AppendRecordEndingIn(record, kRecordEnd, bytes, {});
  text.append(bytes);
}

void AppendAdifRecordLine(const LineRecord& record, BlockBytes& text, std::string_view readable) {
  AppendRecordEndingIn(record, kRecordLineEnd, text, readable);
}

}  // namespace quenlo
