/*
 * Builds ADX text through RecordFormat and reads it back with Qt's XML reader, so the records are
 * judged by what a parser sees and not by their indentation. Both tests put a file together in the
 * order Header, AppendRecord, Footer, since each call gives just its own piece of the text. The
 * second test then cuts the finished file at RecordsEnd and goes on from there with another record
 * and a new footer.
 */
#include "adx/adx_format.h"

#include <gtest/gtest.h>

#include <QString>
#include <QXmlStreamReader>
#include <chrono>
#include <utility>
#include <vector>

namespace quenlo {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// Each RECORD of an ADX file as an XML parser reads it: its fields in order,
// values in UTF-8; the parser's error, if any, in error.
std::vector<Fields> ReadRecords(const std::string& adx, std::string& error) {
  const QByteArray bytes = QByteArray::fromStdString(adx);  // the reader keeps no copy
  QXmlStreamReader xml(bytes);
  std::vector<Fields> records;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QStringLiteral("RECORD")) continue;
    records.emplace_back();
    while (xml.readNextStartElement()) {
      // Taken before readElementText, which moves the reader on to the field's end tag. From there
      // readNextStartElement finds the next field, or returns false at the end of the RECORD.
      const std::string name = xml.name().toString().toStdString();
      records.back().emplace_back(name, xml.readElementText().toStdString());
    }
  }
  if (xml.hasError()) error = xml.errorString().toStdString();
  return records;
}

TEST(AdxFormatTest, AnXmlParserReadsTheRecordsWithTheirLettersAndSigns) {
  const std::unique_ptr<RecordFormat> adx = MakeAdxFormat();
  LineRecord first;
  first.Set(AdifField::kCall, "DL1ABC", std::nullopt);
  first.Set(AdifField::kName, "Jurgen & <Co>", std::nullopt);
  first.Set(AdifField::kNameIntl, "J\xC3\xBCrgen & <Co>", std::nullopt);
  // The letter d stands as \x64 because a plain d right after \xB3 would be read as one more hex
  // digit of that escape.
  first.Set(AdifField::kQthIntl, "\xC5\x81\xC3\xB3\x64\xC5\xBA", std::nullopt);
  LineRecord second;
  second.Set(AdifField::kCall, "K1ABC", std::nullopt);
  second.Set(AdifField::kComment, "\"quoted\" 'text'", std::nullopt);

  std::string file = adx->Header(std::chrono::sys_days(std::chrono::year(2026) / 1 / 2));
  adx->AppendRecord(first, file);
  adx->AppendRecord(second, file);
  file += adx->Footer();

  std::string error;
  const std::vector<Fields> records = ReadRecords(file, error);
  EXPECT_EQ("", error) << file;
  EXPECT_EQ((std::vector<Fields>{
                {{"CALL", "DL1ABC"},
                 {"NAME", "Jurgen & <Co>"},
                 {"NAME_INTL", "J\xC3\xBCrgen & <Co>"},
                 {"QTH_INTL", "\xC5\x81\xC3\xB3\x64\xC5\xBA"}},
                {{"CALL", "K1ABC"}, {"COMMENT", "\"quoted\" 'text'"}}}),
            records);
  EXPECT_NE(std::string::npos, file.find("<CREATED_TIMESTAMP>20260102 000000</CREATED_TIMESTAMP>"));
}

TEST(AdxFormatTest, RecordsAreAddedBeforeTheEndOfTheRecordsOfAFileItWrote) {
  const std::unique_ptr<RecordFormat> adx = MakeAdxFormat();
  LineRecord record;
  record.Set(AdifField::kCall, "DL1ABC", std::nullopt);
  std::string file = adx->Header(std::chrono::system_clock::time_point());
  adx->AppendRecord(record, file);
  file += adx->Footer();

  // RecordsEnd gives the start of the line that holds </RECORDS>, so the cut takes off exactly the
  // footer and leaves the first record's line whole.
  std::string added = file.substr(0, adx->RecordsEnd(file));
  adx->AppendRecord(record, added);
  added += adx->Footer();
  std::string error;
  EXPECT_EQ(2u, ReadRecords(added, error).size());
  EXPECT_EQ("", error);
  // Without "<ADX" in the text there is no place to add to, even though a header is there.
  EXPECT_EQ(std::string::npos, adx->RecordsEnd("Quenlo converter\r\n<EOH>\r\n"));
}

}  // namespace
}  // namespace quenlo
