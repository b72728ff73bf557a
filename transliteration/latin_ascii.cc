/*
 * Writes UTF-8 text in ASCII by table lookup: LatinInAscii copies ASCII bytes, decodes longer
 * characters and appends what TextOf finds for each. The first character that is malformed,
 * outside the ranges or marked nullptr ends it with false, and ascii then holds the part written
 * so far.
 */
#include "transliteration/latin_ascii.h"

#include <span>

namespace quenlo {
namespace {

// Consecutive characters from first on; nullptr for one whose ASCII form
// depends on the characters around it.
struct LatinAsciiRange {
  char32_t first;
  std::span<const char* const> texts;
};

#include "latin_ascii_table.inc"

const char* TextOf(char32_t c) {
  for (const LatinAsciiRange& range : kLatinAsciiRanges) {
    // The lower bound is tested first, as the unsigned difference would wrap round for a smaller
    // c.
    if (c >= range.first && c - range.first < range.texts.size()) return range.texts[c - range.first];
  }
  return nullptr;
}

bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

bool LatinInAscii(std::string_view utf8, std::string& ascii) {
  ascii.clear();
  for (std::size_t at = 0; at < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    if (lead < 0x80) {
      ascii += utf8[at++];
      continue;
    }
    // The table's characters take two or three bytes.
    char32_t c = 0;
    // For ü, bytes C3 BC, this gives 0x03 << 6 | 0x3C = 0xFC. The length is tested before a
    // following byte is read.
    if ((lead & 0xE0) == 0xC0 && at + 1 < utf8.size() && IsContinuation(utf8[at + 1])) {
      c = (char32_t{lead & 0x1Fu} << 6) | (static_cast<unsigned char>(utf8[at + 1]) & 0x3Fu);
      at += 2;
    } else if ((lead & 0xF0) == 0xE0 && at + 2 < utf8.size() && IsContinuation(utf8[at + 1]) &&
               IsContinuation(utf8[at + 2])) {
      c = (char32_t{lead & 0x0Fu} << 12) | ((static_cast<unsigned char>(utf8[at + 1]) & 0x3Fu) << 6) |
          (static_cast<unsigned char>(utf8[at + 2]) & 0x3Fu);
      at += 3;
    } else {
      return false;
    }
    const char* text = TextOf(c);
    if (!text) return false;
    ascii += text;
  }
  return true;
}

}  // namespace quenlo
