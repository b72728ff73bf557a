// Writes the table of latin_ascii.cc: for each character of a few ranges of
// Latin letters and common signs, the ASCII form that ICU's "Any-Latin;
// Latin-ASCII" transliterator gives it, as the run writes it, or none when
// that form depends on the characters around it. Run at build time against
// the ICU the program uses, so that the table is ICU's own.

#include <unicode/uversion.h>

#include <cstdio>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "transliteration/icu_ascii.h"

namespace {

struct Range {
  char32_t first;
  char32_t last;
};

// Latin-1, Latin Extended-A and -B, IPA and the spacing modifiers; Latin
// Extended Additional; general punctuation and currency signs; letter-like
// signs. What a log's names, places and comments hold beyond ASCII, when
// they are written in Latin letters, and all of Windows-1252.
constexpr Range kRanges[] = {{0x0080, 0x02FF}, {0x1E00, 0x1EFF}, {0x2000, 0x20CF}, {0x2100, 0x214F}};

// Neighbours a character is tried between: letters of both cases, in ASCII
// and beyond it, a digit, a space, a sign, the start and end of the text.
const char* const kNeighbours[] = {"", "a", "A", "\xC3\xA9", "\xC3\x89", "1", " ", "-"};

std::string Literal(const std::string& text) {
  std::string literal = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      literal += '\\';
      literal += c;
    } else if (c < 0x20 || c == 0x7F) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\%03o", static_cast<unsigned char>(c));
      literal += escaped;
    } else {
      literal += c;
    }
  }
  return literal + '"';
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s TABLE\n", argv[0]);
    return 2;
  }
  std::unique_ptr<icu::Transliterator> transliterator;
  try {
    transliterator = quenlo::MakeIcuAnyToAscii();
  } catch (const std::runtime_error& error) {
    std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
    return 1;
  }
  // What a character is written as, compared as the run writes it.
  const auto ascii = [&transliterator](const std::string& utf8) { return quenlo::IcuAscii(*transliterator, utf8); };
  std::vector<std::string> neighbours_in_ascii;
  for (const char* neighbour : kNeighbours) neighbours_in_ascii.push_back(ascii(neighbour));
  std::string table = "// Made by latin_ascii_table_maker from the \"Any-Latin; Latin-ASCII\" transliterator of ICU " +
                      std::string(U_ICU_VERSION) + ".\n\n";
  std::string ranges = "constexpr LatinAsciiRange kLatinAsciiRanges[] = {\n";
  for (const Range& range : kRanges) {
    char name[32];
    std::snprintf(name, sizeof name, "kFrom%04X", static_cast<unsigned>(range.first));
    table += std::string("constexpr const char* ") + name + "[] = {\n";
    for (char32_t c = range.first; c <= range.last; ++c) {
      const std::string character = quenlo::Utf8Of(c);
      const std::string alone = ascii(character);
      bool context_free = true;
      for (std::size_t before = 0; before < std::size(kNeighbours); ++before) {
        for (std::size_t after = 0; after < std::size(kNeighbours); ++after) {
          context_free = context_free && ascii(kNeighbours[before] + character + kNeighbours[after]) ==
                                             neighbours_in_ascii[before] + alone + neighbours_in_ascii[after];
        }
      }
      table += "    " + (context_free ? Literal(alone) : std::string("nullptr")) + ",\n";
    }
    table += "};\n";
    char entry[64];
    std::snprintf(entry, sizeof entry, "    {0x%04X, %s},\n", static_cast<unsigned>(range.first), name);
    ranges += entry;
  }
  table += "\n" + ranges + "};\n";
  std::FILE* file = std::fopen(argv[1], "wb");
  if (!file || std::fwrite(table.data(), 1, table.size(), file) != table.size() || std::fclose(file) != 0) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
