#include "adx/adx_format.h"

#include <tinyxml2.h>

#include "engine/adif_writer.h"
#include "version.h"

namespace quenlo {
namespace {

constexpr std::string_view kRecordsEnd = "</RECORDS>";

// Writes elements one at a time, each on a line of its own, indented by
// hand: the XML printer writes them compact.
class ElementWriter {
 public:
  // Appends <name>value</name> to text, the value's signs escaped.
  void Append(std::string_view name, std::string_view value, std::string& text) {
    // The printer takes texts that end in a zero byte.
    name_.assign(name);
    value_.assign(value);
    printer_.ClearBuffer();
    printer_.OpenElement(name_.c_str(), true);
    printer_.PushText(value_.c_str());
    printer_.CloseElement(true);
    text.append(printer_.CStr(), static_cast<std::size_t>(printer_.CStrSize() - 1));
  }

 private:
  tinyxml2::XMLPrinter printer_{nullptr, true};
  std::string name_;
  std::string value_;
};

class AdxFormat final : public RecordFormat {
 public:
  std::string Header(std::chrono::system_clock::time_point created) const override {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<ADX>\r\n  <HEADER>\r\n";
    text += "    <!--" + std::string(kAdifHeaderLine) + "-->\r\n";
    ElementWriter element;
    const auto line = [&](std::string_view name, std::string_view value) {
      text += "    ";
      element.Append(name, value, text);
      text += "\r\n";
    };
    line("ADIF_VER", kAdifVersion);
    line("PROGRAMID", kProgramId);
    line("PROGRAMVERSION", kVersion);
    line("CREATED_TIMESTAMP", CreatedTimestamp(created));
    // The records follow as the run converts them, one RECORD to a line.
    return text + "  </HEADER>\r\n  <RECORDS>\r\n";
  }

  void AppendRecord(const LineRecord& record, std::string& text) override {
    text += "    <RECORD>";  // inside RECORDS, inside ADX
    for (std::size_t i = 0; i < kAdifFieldCount; ++i) {
      const RecordField& field = record[static_cast<AdifField>(i)];
      if (field.present) element_.Append(kAdifFieldNames[i], field.value, text);
    }
    text += "</RECORD>\r\n";
  }

  std::string Footer() const override { return "  </RECORDS>\r\n</ADX>\r\n"; }

  std::size_t RecordsEnd(std::string_view file) const override {
    if (file.find("<ADX") == std::string_view::npos) return std::string_view::npos;
    const std::size_t end = file.rfind(kRecordsEnd);
    if (end == std::string_view::npos) return end;
    // The records end with the line before "</RECORDS>".
    const std::size_t line = file.find_last_of('\n', end);
    return line == std::string_view::npos ? end : line + 1;
  }

  std::unique_ptr<RecordFormat> Clone() const override { return std::make_unique<AdxFormat>(); }

 private:
  ElementWriter element_;  // its buffers stay from record to record
};

}  // namespace

std::unique_ptr<RecordFormat> MakeAdxFormat() { return std::make_unique<AdxFormat>(); }

}  // namespace quenlo
