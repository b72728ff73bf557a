#ifndef QUENLO_ENGINE_TEXT_ENCODING_H_
#define QUENLO_ENGINE_TEXT_ENCODING_H_

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/named_choice.h"

// How the bytes of a log stand for characters. A log's bytes are never
// changed: they go into the ADIF and bad-lines files as they are. The
// encoding only says where one character ends and the next begins (so
// columns count characters), how the window shows them, and how typed texts
// are written into the records.
namespace quenlo {

enum class Encoding {
  kUtf8,
  kLatin1,       // one byte per character, ISO 8859-1
  kWindows1252,  // one byte per character, Latin-1 with letters and signs at 128-159
};

// None is "auto": UTF-8 when the log begins with a byte-order mark or is
// valid UTF-8 holding a byte above 127, otherwise one byte per character,
// shown as Windows-1252.
inline constexpr std::array<Named<std::optional<Encoding>>, 4> kEncodingChoices = {
    {{"auto", std::nullopt},
     {"utf-8", Encoding::kUtf8},
     {"latin-1", Encoding::kLatin1},
     {"windows-1252", Encoding::kWindows1252}}};

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Finds the encoding of a log fed to it piece by piece, in order; a UTF-8
// character may be split between pieces.
class EncodingSniffer {
 public:
  // A sniffer for the bytes of a log from its start on; with
  // fileStart false, for bytes later in it, where no byte-order mark is
  // looked for.
  explicit EncodingSniffer(bool fileStart = true) : first_count_(fileStart ? 0 : first_bytes_.size()) {}

  void Feed(std::string_view bytes);
  // The encoding "auto" takes for all bytes fed so far.
  [[nodiscard]] Encoding Result() const;
  // No bytes fed later can change the result: the log began with a
  // byte-order mark, or holds bytes that are no UTF-8.
  [[nodiscard]] bool Decided() const { return byte_order_mark_ || !valid_utf8_; }
  // The bytes fed so far are whole UTF-8 characters.
  [[nodiscard]] bool WholeUtf8() const { return valid_utf8_ && partial_size_ == 0; }
  [[nodiscard]] bool HighByte() const { return high_byte_; }

 private:
  bool byte_order_mark_ = false;
  bool valid_utf8_ = true;
  bool high_byte_ = false;
  // The first bytes of a character the bytes fed so far end in.
  std::array<char, 4> partial_{};
  std::size_t partial_size_ = 0;
  std::array<char, 3> first_bytes_{};
  std::size_t first_count_ = 0;
};

// The encoding "auto" takes for the file; reads it through once, in parts
// read side by side (0: one part per core for a large file). nullopt when
// the file cannot be read, with errno saying why.
[[nodiscard]] std::optional<Encoding> SniffFileEncoding(const std::string& path, unsigned parts = 0);

// How many bytes the character that begins text takes: the length of a
// well-formed UTF-8 sequence, or 1 for any byte that does not begin one (a
// stray byte counts as a character of its own and is kept as it is).
[[nodiscard]] std::size_t Utf8CharacterSize(std::string_view text);

[[nodiscard]] bool IsAscii(std::string_view text);
// How many bytes of text from at on are ASCII, up to the first that is not.
[[nodiscard]] std::size_t AsciiRun(std::string_view text, std::size_t at);

// The size of the character that begins text: 1 for ASCII without a further
// look, as logs are mostly ASCII.
[[nodiscard]] inline std::size_t CharacterSize(std::string_view text) {
  return static_cast<unsigned char>(text[0]) < 0x80 ? 1 : Utf8CharacterSize(text);
}

// How many characters text holds in encoding.
[[nodiscard]] std::size_t CharacterCount(std::string_view text, Encoding encoding);
// Where the character after the first count characters of text begins, in
// bytes; the size of text when it holds fewer.
[[nodiscard]] std::size_t ByteOffset(std::string_view text, std::size_t count, Encoding encoding);

// Appends the characters of text, in encoding, as UTF-8. A byte that is no
// character of the encoding (a stray byte in UTF-8, 0x81 in Windows-1252)
// becomes U+FFFD.
void AppendAsUtf8(std::string_view text, Encoding encoding, std::string& utf8);

// Writes utf8 in encoding. False, with bad set to the first character the
// encoding cannot hold, when there is one; utf8 must be valid UTF-8.
[[nodiscard]] bool EncodeUtf8(std::string_view utf8, Encoding encoding, std::string& out, std::string& bad);

// utf8 written in encoding, with "?" for each character it cannot hold.
[[nodiscard]] std::string EncodeOrMark(std::string_view utf8, Encoding encoding);

// Appends UTF-8 text one byte per character: a character of Latin-1 as its
// byte, any other as "?", a stray byte as it is. Columns then count the same
// in the copy as characters do in the text.
void AppendOneBytePerCharacter(std::string_view utf8, std::string& out);

// A text's bytes as the UTF-8 it most likely means: itself when it is valid
// UTF-8, otherwise read one byte per character as Windows-1252. For texts
// typed on a terminal whose encoding is not known.
[[nodiscard]] std::string TypedAsUtf8(std::string_view text);

}  // namespace quenlo

#endif  // QUENLO_ENGINE_TEXT_ENCODING_H_
