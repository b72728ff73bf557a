#include "engine/separated_cutter.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/field_text.h"

namespace quenlo {
namespace {

constexpr bool IsWordSpace(char c) { return c == ' ' || c == '\t'; }

// Where character offset of a field's text stands on the line. Exact for
// text that is a part of the line; for unquoted CSV text, near enough to
// point at the field.
Span PartOf(const Span& field, std::size_t offset, std::size_t length) {
  return {field.begin + offset, field.begin + offset + length};
}

}  // namespace

SeparatedCutter::SeparatedCutter(const SourceFormat& format,
                                 const FieldArray<std::optional<FieldReference>>& references)
    : type_(format.type), separator_(format.separator), utf8_(format.encoding == Encoding::kUtf8) {
  for (const FieldRow& row : kFields) {
    const std::optional<FieldReference>& reference = references[row.field];
    if (!reference) continue;
    texts_[row.field].set = true;
    texts_[row.field].utf8 = utf8_;
    if (reference->last == reference->first && !reference->characters) {
      whole_uses_.push_back({reference->first - 1, &texts_[row.field]});
    } else {
      uses_.push_back({row.field, *reference, &texts_[row.field]});
    }
    fields_needed_ = std::max(fields_needed_, reference->last);
  }
}

SeparatedCutter::SeparatedCutter(const SourceFormat& format)
    : type_(format.type),
      separator_(format.separator),
      utf8_(format.encoding == Encoding::kUtf8),
      fields_needed_(std::numeric_limits<std::size_t>::max()) {}

bool SeparatedCutter::Cut(std::string_view line, bool ascii) {
  pieces_.clear();
  if (type_ == SourceType::kCsv) {
    if (!SplitCsv(line)) return false;
  } else {
    SplitWords(line);
  }
  line_characters_ = line.size();
  if (utf8_ && !ascii) CountCharacters(line);
  for (const WholeUse& use : whole_uses_) {
    if (use.piece < pieces_.size()) {
      const Piece& piece = pieces_[use.piece];
      use.text->text = piece.text;
      use.text->span = piece.span;
    } else {  // the line ends before the field
      use.text->text = {};
      use.text->span = {line_characters_, line_characters_};
    }
  }
  for (const Use& use : uses_) Give(use, line);
  return true;
}

void SeparatedCutter::SplitWords(std::string_view line) {
  std::size_t at = 0;
  while (pieces_.size() < fields_needed_) {
    while (at < line.size() && IsWordSpace(line[at])) ++at;
    if (at == line.size()) return;
    const std::size_t begin = at;
    while (at < line.size() && !IsWordSpace(line[at])) ++at;
    pieces_.push_back({line.substr(begin, at - begin), {begin, at}});
  }
}

bool SeparatedCutter::SplitUnquotedCsv(std::string_view line) {
#if defined(__SSE2__)
  // Fields are a few bytes, too short to repay a search each: the line is
  // looked at sixteen bytes at a time, each step finding every separator
  // and quote among them (every x86-64 has SSE2).
  const char* const data = line.data();
  const std::size_t size = line.size();
  const __m128i separators = _mm_set1_epi8(separator_);
  const __m128i quotes = _mm_set1_epi8('"');
  std::size_t begin = 0;  // of the field being cut
  // Takes the separators among the sixteen bytes from at on, those before
  // from left out.
  const auto step = [&](std::size_t at, std::size_t from) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
    const unsigned skipped = ~0u << (from - at);
    if ((static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, quotes))) & skipped) != 0) return false;
    for (unsigned found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, separators))) & skipped;
         found != 0; found &= found - 1) {
      const std::size_t end = at + static_cast<std::size_t>(std::countr_zero(found));
      pieces_.push_back({std::string_view(data + begin, end - begin), {begin, end}});
      begin = end + 1;
    }
    return true;
  };
  std::size_t at = 0;
  for (; at + 16 <= size; at += 16) {
    if (!step(at, at)) return false;
  }
  if (at < size) {
    if (size >= 16) {
      // The last sixteen bytes, the ones already looked at left out.
      if (!step(size - 16, at)) return false;
    } else {
      for (; at < size; ++at) {
        if (data[at] == '"') return false;
        if (data[at] == separator_) {
          pieces_.push_back({std::string_view(data + begin, at - begin), {begin, at}});
          begin = at + 1;
        }
      }
    }
  }
  pieces_.push_back({std::string_view(data + begin, size - begin), {begin, size}});
  return true;
#else
  static_cast<void>(line);
  return false;
#endif
}

bool SeparatedCutter::SplitCsv(std::string_view line) {
  if (SplitUnquotedCsv(line)) return true;
  pieces_.clear();
  // Unquoted text is never longer than the line: reserved once, views into
  // it stay valid while the line is cut.
  unquoted_.clear();
  unquoted_.reserve(line.size());
  const std::size_t size = line.size();
  std::size_t at = 0;
  for (;;) {
    const std::size_t begin = at;
    if (at < size && line[at] == '"') {
      // Quoted: up to the quote that is not doubled, then up to the separator.
      const std::size_t text_begin = at + 1;
      const std::size_t unquoted_begin = unquoted_.size();
      std::size_t from = text_begin;  // the text not yet taken
      bool rebuilt = false;           // the text is no longer a part of the line
      std::size_t close = line.find('"', from);
      while (close != std::string_view::npos && close + 1 < size && line[close + 1] == '"') {
        unquoted_.append(line.substr(from, close + 1 - from));  // with one of the two quotes
        rebuilt = true;
        from = close + 2;
        close = line.find('"', from);
      }
      if (close == std::string_view::npos) {
        failure_span_ = {begin, size};
        failure_reason_ = "the quote of field " + std::to_string(pieces_.size() + 1) + " does not close";
        return false;
      }
      const std::size_t separator = line.find(separator_, close + 1);
      const std::size_t end = separator == std::string_view::npos ? size : separator;
      std::string_view text;
      if (!rebuilt && end == close + 1) {
        text = line.substr(text_begin, close - text_begin);
      } else {
        unquoted_.append(line.substr(from, close - from));
        unquoted_.append(line.substr(close + 1, end - close - 1));  // after the closing quote, as it stands
        text = std::string_view(unquoted_).substr(unquoted_begin);
      }
      pieces_.push_back({text, {text_begin, close}});
      if (end == size) return true;
      at = end + 1;
      continue;
    }
    // Fields are short: a plain loop beats a call to memchr for each.
    const char* const data = line.data();
    const char separator = separator_;
    std::size_t end = at;
    while (end < size && data[end] != separator) ++end;
    pieces_.push_back({std::string_view(data + begin, end - begin), {begin, end}});
    if (end == size) return true;
    at = end + 1;
  }
}

void SeparatedCutter::CountCharacters(std::string_view line) {
  std::size_t byte = 0;
  std::size_t character = 0;
  const auto to = [&](std::size_t target) {
    for (; byte < target; ++character) byte += CharacterSize(line.substr(byte));
    return character;
  };
  for (Piece& piece : pieces_) {
    piece.span.begin = to(piece.span.begin);
    piece.span.end = to(piece.span.end);
  }
  line_characters_ = to(line.size());
}

void SeparatedCutter::Give(const Use& use, std::string_view line) {
  FieldText& field = *use.text;
  const FieldReference& reference = use.reference;
  if (reference.first > pieces_.size()) {
    field.text = {};
    field.span = {line_characters_, line_characters_};
    return;
  }
  if (reference.last == reference.first) {
    const Piece& piece = pieces_[reference.first - 1];
    if (!reference.characters) {
      field.text = piece.text;
      field.span = piece.span;
      return;
    }
    const Encoding encoding = utf8_ ? Encoding::kUtf8 : Encoding::kWindows1252;
    const std::size_t start = ByteOffset(piece.text, *reference.characters->start, encoding);
    const std::size_t end = start + ByteOffset(piece.text.substr(start), *reference.characters->end -
                                                                            *reference.characters->start, encoding);
    field.text = piece.text.substr(start, end - start);
    field.span = PartOf(piece.span, CharacterCount(piece.text.substr(0, start), encoding),
                        CharacterCount(field.text, encoding));
    return;
  }
  // Several fields, joined by one space; empty ones add nothing.
  const std::size_t last = std::min(reference.last, pieces_.size());
  const Piece* first_text = nullptr;
  const Piece* last_text = nullptr;
  // When the fields stand one space apart in the line, the joined text is
  // the line as it stands.
  const auto in_line = [line](std::string_view text) {
    return !std::less<>()(text.data(), line.data()) && !std::less<>()(line.data() + line.size(), text.data() + text.size());
  };
  bool one_space_apart = true;
  for (std::size_t i = reference.first - 1; i < last; ++i) {
    const Piece& piece = pieces_[i];
    if (piece.text.empty()) continue;
    if (last_text) {
      const std::string_view before = last_text->text;
      one_space_apart = one_space_apart && in_line(before) && in_line(piece.text) &&
                        piece.text.data() == before.data() + before.size() + 1 && before.data()[before.size()] == ' ';
    }
    if (!first_text) first_text = &piece;
    last_text = &piece;
  }
  if (!first_text) {
    field.text = {};
    field.span = pieces_[reference.first - 1].span;
    return;
  }
  field.span = {first_text->span.begin, last_text->span.end};
  if (one_space_apart) {
    field.text = std::string_view(first_text->text.data(), static_cast<std::size_t>(last_text->text.data() +
                                                                                    last_text->text.size() -
                                                                                    first_text->text.data()));
    return;
  }
  std::string& joined = joined_[use.field];
  joined.clear();
  for (std::size_t i = reference.first - 1; i < last; ++i) {
    if (pieces_[i].text.empty()) continue;
    if (!joined.empty()) joined += ' ';
    joined += pieces_[i].text;
  }
  field.text = joined;
}

}  // namespace quenlo
