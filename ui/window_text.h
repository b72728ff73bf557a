#ifndef QUENLO_UI_WINDOW_TEXT_H_
#define QUENLO_UI_WINDOW_TEXT_H_

#include <QString>
#include <string>
#include <string_view>

class QLabel;

namespace quenlo {

// A path as the engine takes it: in the system's encoding of file names.
[[nodiscard]] std::string FileName(const QString& name);
[[nodiscard]] QString FromFileName(const std::string& name);
// A message of the engine, in the system's encoding.
[[nodiscard]] QString FromEngine(std::string_view text);
// Typed texts travel as UTF-8; a run writes them in the log's encoding.
[[nodiscard]] QString FromUtf8(std::string_view text);

// Shows text in a label of fixed width: elided in the middle, so both the
// line's number and the end of a reason show, and whole in its tooltip; a
// bad text in red.
void ShowElided(QLabel* label, const QString& text, bool bad);

}  // namespace quenlo

#endif  // QUENLO_UI_WINDOW_TEXT_H_
