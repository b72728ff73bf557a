#ifndef QUENLO_ENGINE_ADIF_WRITER_H_
#define QUENLO_ENGINE_ADIF_WRITER_H_

#include <chrono>
#include <string>
#include <string_view>

#include "engine/block_bytes.h"
#include "engine/conversion_settings.h"
#include "engine/line_record.h"

// The text form of ADIF: a free header closed by "<EOH>", then one record per
// line, each a row of tags "<NAME:length>value " closed by "<EOR>".
namespace quenlo {

// The two lines that open every ADIF file we write, and the end of a record.
inline constexpr std::string_view kAdifHeaderLine = "Quenlo converter";
inline constexpr std::string_view kEndOfHeader = "<EOH>";
inline constexpr std::string_view kEndOfRecord = "<EOR>";

// The ADIF version whose records and header the adif3 form writes.
inline constexpr std::string_view kAdifVersion = "3.1.6";
inline constexpr std::string_view kProgramId = "Quenlo Converter";

// When a file was made, as ADIF writes it: "YYYYMMDD HHMMSS" in UTC.
[[nodiscard]] std::string CreatedTimestamp(std::chrono::system_clock::time_point created);

// The header of a file of the form, each line followed by a carriage return
// and line feed: the free-text line; in adif3 then ADIF_VER, PROGRAMID,
// PROGRAMVERSION and CREATED_TIMESTAMP (created, in UTC), one to a line;
// then "<EOH>".
[[nodiscard]] std::string AdifHeader(AdifForm form, std::chrono::system_clock::time_point created);

// Appends "<NAME:length>value " to text; the length counts the bytes of value.
void AppendTag(std::string& text, std::string_view name, std::string_view value);

// Appends the record: a tag for each field it holds, in record order, then
// "<EOR>".
void AppendAdifRecord(const LineRecord& record, std::string& text);
// Appends the record as a line of a file: "<EOR>" then a carriage return and
// line feed. Values that lie in readable, memory that may be read past their
// ends (the bytes of the block their line is in), are copied faster.
void AppendAdifRecordLine(const LineRecord& record, BlockBytes& text, std::string_view readable = {});

}  // namespace quenlo

#endif  // QUENLO_ENGINE_ADIF_WRITER_H_
