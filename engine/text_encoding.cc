#include "engine/text_encoding.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/short_text_word.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quenlo {
namespace {

// Windows-1252 at 128-159; the five bytes it leaves free stand for the
// control characters of the same number, as Windows reads them.
constexpr std::array<char32_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char32_t kReplacement = 0xFFFD;

enum class Sequence { kComplete, kIncomplete, kInvalid };

// Whether text begins with a well-formed UTF-8 character (its size in
// size), with the beginning of one that text ends too early for, or with
// neither.
Sequence ReadSequence(std::string_view text, std::size_t& size) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead < 0x80) {
    size = 1;
    return Sequence::kComplete;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    size = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    size = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong form
    if (lead == 0xED) high = 0x9F;  // no surrogate
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    size = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
  } else {
    return Sequence::kInvalid;
  }
  for (std::size_t i = 1; i < size; ++i) {
    if (i == text.size()) return Sequence::kIncomplete;
    const unsigned char c = byte(i);
    if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xBF)) return Sequence::kInvalid;
  }
  return Sequence::kComplete;
}

char32_t DecodeSequence(std::string_view text, std::size_t size) {
  const auto byte = [&text](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(text[i])); };
  switch (size) {
    case 1:
      return byte(0);
    case 2:
      return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    case 3:
      return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    default:
      return (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 | (byte(3) & 0x3F);
  }
}

void AppendCodePoint(char32_t c, std::string& utf8) {
  if (c < 0x80) {
    utf8 += static_cast<char>(c);
  } else if (c < 0x800) {
    utf8 += static_cast<char>(0xC0 | c >> 6);
    utf8 += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    utf8 += static_cast<char>(0xE0 | c >> 12);
    utf8 += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    utf8 += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    utf8 += static_cast<char>(0xF0 | c >> 18);
    utf8 += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    utf8 += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    utf8 += static_cast<char>(0x80 | (c & 0x3F));
  }
}

char32_t OneByteCharacter(unsigned char byte, Encoding encoding) {
  if (encoding == Encoding::kWindows1252 && byte >= 0x80 && byte < 0xA0) return kWindows1252High[byte - 0x80];
  return byte;
}

// The byte that stands for c in a one-byte encoding, or none.
std::optional<char> OneByteOf(char32_t c, Encoding encoding) {
  if (encoding == Encoding::kWindows1252 && c >= 0x80) {
    for (std::size_t i = 0; i < kWindows1252High.size(); ++i) {
      if (kWindows1252High[i] == c) return static_cast<char>(0x80 + i);
    }
    if (c < 0xA0) return std::nullopt;
  }
  if (c <= 0xFF) return static_cast<char>(c);
  return std::nullopt;
}

}  // namespace

// Eight bytes at a time, as logs are mostly ASCII.
std::size_t AsciiRun(std::string_view text, std::size_t at) {
  const std::size_t begin = at;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  // Four words a step: a log of plain ASCII is looked at in large runs.
  const auto word_at = [&text](std::size_t offset) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + offset, 8);
    return word;
  };
  while (at + 32 <= text.size() && ((word_at(at) | word_at(at + 8) | word_at(at + 16) | word_at(at + 24)) & kHighBits) == 0) {
    at += 32;
  }
  while (at + 8 <= text.size() && (word_at(at) & kHighBits) == 0) at += 8;
  while (at < text.size() && static_cast<unsigned char>(text[at]) < 0x80) ++at;
  return at - begin;
}

void EncodingSniffer::Feed(std::string_view bytes) {
  for (std::size_t i = 0; first_count_ < first_bytes_.size() && i < bytes.size(); ++i) {
    first_bytes_[first_count_++] = bytes[i];
  }
  if (!byte_order_mark_ && first_count_ == first_bytes_.size()) {
    byte_order_mark_ = std::string_view(first_bytes_.data(), first_bytes_.size()) == kByteOrderMark;
  }
  std::size_t at = 0;
  // The rest of a character begun at the end of the bytes fed before.
  while (valid_utf8_ && partial_size_ > 0 && at < bytes.size()) {
    partial_[partial_size_++] = bytes[at++];
    std::size_t size = 0;
    switch (ReadSequence(std::string_view(partial_.data(), partial_size_), size)) {
      case Sequence::kComplete:
        partial_size_ = 0;
        break;
      case Sequence::kIncomplete:
        break;
      case Sequence::kInvalid:
        valid_utf8_ = false;
        break;
    }
  }
  while (valid_utf8_ && at < bytes.size()) {
    at += AsciiRun(bytes, at);
    if (at == bytes.size()) break;
    high_byte_ = true;
    std::size_t size = 0;
    switch (ReadSequence(bytes.substr(at), size)) {
      case Sequence::kComplete:
        at += size;
        break;
      case Sequence::kIncomplete:
        partial_size_ = bytes.size() - at;
        std::memcpy(partial_.data(), bytes.data() + at, partial_size_);
        at = bytes.size();
        break;
      case Sequence::kInvalid:
        valid_utf8_ = false;
        break;
    }
  }
}

Encoding EncodingSniffer::Result() const {
  if (byte_order_mark_) return Encoding::kUtf8;
  return valid_utf8_ && partial_size_ == 0 && high_byte_ ? Encoding::kUtf8 : Encoding::kWindows1252;
}

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Below this, one part: threads would cost more than they save.
constexpr std::uintmax_t kLeastSizeForParts = std::uintmax_t{8} << 20;

// Feeds bytes [begin, end) of the file to sniffer, stopping early once
// this or another part found bytes that are no UTF-8; the errno of a failed
// read, or 0.
int SniffPart(const std::string& path, std::uintmax_t begin, std::uintmax_t end, EncodingSniffer& sniffer,
              std::atomic<bool>& no_utf8) {
  const File file(std::fopen(path.c_str(), "rb"));
  if (!file) return errno != 0 ? errno : EIO;
  if (begin > 0 && std::fseek(file.get(), static_cast<long>(begin), SEEK_SET) != 0) return errno;
  // Reads go straight into the chunk, small enough to stay in the core's
  // cache while it is looked at; fresh pages cost more than reads.
  std::setvbuf(file.get(), nullptr, _IONBF, 0);
  std::vector<char> chunk(1 << 16);
  for (std::uintmax_t left = end - begin; left > 0 && !sniffer.Decided() && !no_utf8;) {
    const std::size_t count =
        std::fread(chunk.data(), 1, static_cast<std::size_t>(std::min<std::uintmax_t>(left, chunk.size())), file.get());
    if (count == 0) return std::ferror(file.get()) ? (errno != 0 ? errno : EIO) : 0;
    sniffer.Feed(std::string_view(chunk.data(), count));
    left -= count;
  }
  if (sniffer.Decided()) no_utf8 = true;
  return 0;
}

// Where a part may begin at or after offset: not inside a UTF-8 character,
// so past up to three continuation bytes (more make no UTF-8 anyway).
std::uintmax_t PartStart(std::FILE* file, std::uintmax_t offset, std::uintmax_t size) {
  std::array<unsigned char, 3> bytes{};
  if (std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0) return offset;
  const std::size_t count = std::fread(bytes.data(), 1, bytes.size(), file);
  std::size_t skip = 0;
  while (skip < count && (bytes[skip] & 0xC0) == 0x80) ++skip;
  return std::min(size, offset + skip);
}

}  // namespace

std::optional<Encoding> SniffFileEncoding(const std::string& path, unsigned parts) {
  std::error_code unknown;
  const std::uintmax_t size = std::filesystem::file_size(path, unknown);
  if (unknown) {
    errno = unknown.value();
    return std::nullopt;
  }
  if (parts == 0) parts = size < kLeastSizeForParts ? 1 : std::max(1u, std::thread::hardware_concurrency());
  // A byte-order mark decides at once; after it, each part begins on a
  // character.
  std::vector<std::uintmax_t> starts = {0};
  {
    const File file(std::fopen(path.c_str(), "rb"));
    if (!file) return std::nullopt;
    std::array<char, 3> first{};
    if (std::fread(first.data(), 1, first.size(), file.get()) == first.size() &&
        std::string_view(first.data(), first.size()) == kByteOrderMark) {
      return Encoding::kUtf8;
    }
    for (unsigned part = 1; part < parts; ++part) {
      const std::uintmax_t start = PartStart(file.get(), size / parts * part, size);
      if (start > starts.back() && start < size) starts.push_back(start);
    }
  }
  starts.push_back(size);
  const std::size_t count = starts.size() - 1;
  std::vector<EncodingSniffer> sniffers(count, EncodingSniffer(false));
  std::vector<int> errors(count, 0);
  std::atomic<bool> no_utf8 = false;
  const auto sniff = [&](std::size_t part) {
    errors[part] = SniffPart(path, starts[part], starts[part + 1], sniffers[part], no_utf8);
  };
  {
    std::vector<std::jthread> others;
    std::size_t part = 1;
    for (; part < count; ++part) {
      try {
        others.emplace_back(sniff, part);
      } catch (const std::system_error&) {
        break;  // no more threads: this one reads the rest
      }
    }
    for (; part < count; ++part) sniff(part);
    sniff(0);
  }
  for (const int error : errors) {
    if (error != 0) {
      errno = error;
      return std::nullopt;
    }
  }
  bool high_byte = false;
  for (const EncodingSniffer& sniffer : sniffers) {
    if (!sniffer.WholeUtf8()) return Encoding::kWindows1252;
    high_byte = high_byte || sniffer.HighByte();
  }
  return high_byte ? Encoding::kUtf8 : Encoding::kWindows1252;
}

std::size_t Utf8CharacterSize(std::string_view text) {
  std::size_t size = 1;
  return ReadSequence(text, size) == Sequence::kComplete ? size : 1;
}

namespace {

// Whether text of more than sixteen bytes is ASCII. A line is checked on
// every conversion and a whole block while the encoding is unknown: with
// SSE2 (every x86-64 has it) sixteen bytes are looked at in one step, the
// last step overlapping the one before, and the high bits of all steps
// gathered before one test.
bool IsLongTextAscii(std::string_view text) {
#if defined(__SSE2__)
  const char* bytes = text.data();
  const std::size_t size = text.size();
  const auto load = [bytes](std::size_t at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at)); };
  __m128i high = load(size - 16);
  std::size_t at = 0;
  for (; at + 64 <= size; at += 64) {
    high = _mm_or_si128(high, _mm_or_si128(_mm_or_si128(load(at), load(at + 16)), _mm_or_si128(load(at + 32), load(at + 48))));
  }
  for (; at + 16 <= size; at += 16) high = _mm_or_si128(high, load(at));
  return _mm_movemask_epi8(high) == 0;
#else
  return AsciiRun(text, 0) == text.size();
#endif
}

}  // namespace

bool IsAscii(std::string_view text) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  const char* bytes = text.data();
  const std::size_t size = text.size();
  // Values of a record are a few bytes: two loads of a fixed size that
  // overlap in the middle look at any of up to sixteen bytes without a loop.
  if (size > 16) return IsLongTextAscii(text);
  std::uint64_t high = 0;
  if (size >= 8) {
    const auto [first, last] = EndWordsOf<std::uint64_t>(text);
    high = first | last;
  } else if (size >= 4) {
    const auto [first, last] = EndWordsOf<std::uint32_t>(text);
    high = first | last;
  } else if (size > 0) {
    high = static_cast<unsigned char>(bytes[0]) | static_cast<unsigned char>(bytes[size / 2]) |
           static_cast<unsigned char>(bytes[size - 1]);
  }
  return (high & kHighBits) == 0;
}

std::size_t CharacterCount(std::string_view text, Encoding encoding) {
  if (encoding != Encoding::kUtf8) return text.size();
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t ascii = AsciiRun(text, at);
    count += ascii;
    at += ascii;
    if (at == text.size()) break;
    at += Utf8CharacterSize(text.substr(at));
    ++count;
  }
  return count;
}

std::size_t ByteOffset(std::string_view text, std::size_t count, Encoding encoding) {
  if (encoding != Encoding::kUtf8) return std::min(count, text.size());
  std::size_t at = 0;
  for (; count > 0 && at < text.size(); --count) {
    at += static_cast<unsigned char>(text[at]) < 0x80 ? 1 : Utf8CharacterSize(text.substr(at));
  }
  return at;
}

void AppendAsUtf8(std::string_view text, Encoding encoding, std::string& utf8) {
  for (std::size_t at = 0; at < text.size();) {
    // A run of ASCII reads the same in every encoding: appended whole.
    const std::size_t run = AsciiRun(text, at);
    utf8.append(text.substr(at, run));
    at += run;
    if (at == text.size()) return;
    if (encoding != Encoding::kUtf8) {
      AppendCodePoint(OneByteCharacter(static_cast<unsigned char>(text[at++]), encoding), utf8);
      continue;
    }
    std::size_t size = 1;
    if (ReadSequence(text.substr(at), size) == Sequence::kComplete) {
      utf8.append(text.substr(at, size));
      at += size;
    } else {
      AppendCodePoint(kReplacement, utf8);
      ++at;
    }
  }
}

bool EncodeUtf8(std::string_view utf8, Encoding encoding, std::string& out, std::string& bad) {
  out.clear();
  if (encoding == Encoding::kUtf8) {
    out.assign(utf8);
    return true;
  }
  for (std::size_t at = 0; at < utf8.size();) {
    std::size_t size = 1;
    const char32_t c = ReadSequence(utf8.substr(at), size) == Sequence::kComplete
                           ? DecodeSequence(utf8.substr(at), size)
                           : kReplacement;
    const std::optional<char> byte = OneByteOf(c, encoding);
    if (!byte) {
      bad.assign(utf8.substr(at, size));
      return false;
    }
    out += *byte;
    at += size;
  }
  return true;
}

std::string EncodeOrMark(std::string_view utf8, Encoding encoding) {
  std::string encoded;
  std::string one;
  std::string bad;
  for (std::size_t at = 0; at < utf8.size();) {
    std::size_t size = 1;
    if (ReadSequence(utf8.substr(at), size) != Sequence::kComplete) size = 1;
    if (EncodeUtf8(utf8.substr(at, size), encoding, one, bad)) {
      encoded += one;
    } else {
      encoded += '?';
    }
    at += size;
  }
  return encoded;
}

void AppendOneBytePerCharacter(std::string_view utf8, std::string& out) {
  for (std::size_t at = 0; at < utf8.size();) {
    std::size_t size = 1;
    if (ReadSequence(utf8.substr(at), size) != Sequence::kComplete) {
      out += utf8[at++];
      continue;
    }
    const char32_t c = DecodeSequence(utf8.substr(at), size);
    out += c <= 0xFF ? static_cast<char>(c) : '?';
    at += size;
  }
}

std::string TypedAsUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    std::size_t size = 1;
    if (ReadSequence(text.substr(at), size) != Sequence::kComplete) {
      std::string utf8;
      AppendAsUtf8(text, Encoding::kWindows1252, utf8);
      return utf8;
    }
    at += size;
  }
  return std::string(text);
}

}  // namespace quenlo
