#include "engine/line_record.h"

namespace quenlo {

std::string& LineRecord::AddNote(AdifField field, std::optional<Span> source, std::string_view part) {
  // At most one for each field, and one more for the mode.
  Problem& note = notes_[note_count_ < notes_.size() ? note_count_++ : notes_.size() - 1];
  note.field = AdifName(field);
  note.part = part;
  note.span = source.value_or(Span{});
  note.reason.clear();
  return note.reason;
}

std::string& LineRecord::AddProblem(std::string_view field, std::string_view part, Span span) {
  // Each rule adds at most one problem, so the last place is never needed
  // twice; should it be, the newest reason replaces the one before.
  Problem& problem = problems_[problem_count_ < kMostProblems ? problem_count_++ : kMostProblems - 1];
  problem.field = field;
  problem.part = part;
  problem.span = span;
  problem.reason.clear();
  return problem.reason;
}

void AppendQuoted(std::string& reason, std::string_view value) {
  constexpr char kHexDigits[] = "0123456789ABCDEF";
  reason += '"';
  // The bytes between control characters are appended a run at a time.
  std::size_t run = 0;
  for (std::size_t at = 0; at < value.size(); ++at) {
    const auto byte = static_cast<unsigned char>(value[at]);
    if (byte >= 0x20 && byte != 0x7F) continue;
    reason.append(value.substr(run, at - run));
    reason += "\\x";
    reason += kHexDigits[byte >> 4];
    reason += kHexDigits[byte & 15];
    run = at + 1;
  }
  reason.append(value.substr(run));
  reason += '"';
}

}  // namespace quenlo
