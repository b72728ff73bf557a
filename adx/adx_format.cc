#include "adx/adx_format.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamWriter>

#include "engine/adif_writer.h"
#include "version.h"

namespace quenlo {
namespace {

constexpr std::string_view kRecordsEnd = "</RECORDS>";

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

class AdxFormat final : public RecordFormat {
 public:
  std::string Header(std::chrono::system_clock::time_point created) const override {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("ADX"));
    xml.writeStartElement(QStringLiteral("HEADER"));
    xml.writeComment(Text(kAdifHeaderLine));
    xml.writeTextElement(QStringLiteral("ADIF_VER"), Text(kAdifVersion));
    xml.writeTextElement(QStringLiteral("PROGRAMID"), Text(kProgramId));
    xml.writeTextElement(QStringLiteral("PROGRAMVERSION"), Text(kVersion));
    xml.writeTextElement(QStringLiteral("CREATED_TIMESTAMP"), Text(CreatedTimestamp(created)));
    xml.writeEndElement();
    // The records follow as the run converts them, one RECORD to a line.
    return WithCrLf(bytes) + "\r\n  <RECORDS>\r\n";
  }

  void AppendRecord(const LineRecord& record, std::string& text) override {
    bytes_.clear();
    QXmlStreamWriter xml(&bytes_);
    xml.writeStartElement(QStringLiteral("RECORD"));
    for (std::size_t i = 0; i < kAdifFieldCount; ++i) {
      const RecordField& field = record[static_cast<AdifField>(i)];
      if (field.present) xml.writeTextElement(Text(kAdifFieldNames[i]), Text(field.value));
    }
    xml.writeEndElement();
    text += "    ";  // inside RECORDS, inside ADX
    text.append(bytes_.constData(), static_cast<std::size_t>(bytes_.size()));
    text += "\r\n";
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
  static std::string WithCrLf(const QByteArray& bytes) {
    std::string text;
    for (const char c : bytes) {
      if (c == '\n') text += '\r';
      text += c;
    }
    return text;
  }

  QByteArray bytes_;  // a record on its way; its capacity stays from record to record
};

}  // namespace

std::unique_ptr<RecordFormat> MakeAdxFormat() { return std::make_unique<AdxFormat>(); }

}  // namespace quenlo
