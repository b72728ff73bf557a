#ifndef QUENLO_ENGINE_ADIF_TAG_H_
#define QUENLO_ENGINE_ADIF_TAG_H_

#include <string>
#include <string_view>

namespace quenlo {

// The two lines that open every ADIF file we write, and the end of a record.
inline constexpr std::string_view kAdifHeaderLine = "Quenlo converter";
inline constexpr std::string_view kEndOfHeader = "<EOH>";
inline constexpr std::string_view kEndOfRecord = "<EOR>";

// Appends "<NAME:length>value " to record; the length counts the bytes of value.
void AppendTag(std::string& record, std::string_view name, std::string_view value);

}  // namespace quenlo

#endif  // QUENLO_ENGINE_ADIF_TAG_H_
