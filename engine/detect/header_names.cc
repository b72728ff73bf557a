/*
 * Tells which field of a radio contact log a column heading stands for, whatever its case,
 * spacing, punctuation or accents. The heading is first reduced to a key of lower-case ASCII
 * letters and digits, and that key is then looked up as a whole in a fixed table of names. "RST
 * Sent", "rst_sent" and "RST-SENT" thus all arrive at "rstsent" and one entry serves them. The
 * table is constant and nothing is kept between calls, so calls may come in any order.
 */
#include "engine/detect/header_names.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/field_text.h"

namespace quenlo::detect {
namespace {

using Name = std::pair<std::string_view, Heading>;

// Keys as HeadingKey gives them. English first, then German, French,
// Spanish, Italian, Dutch and Portuguese where they differ.
constexpr auto kNames = std::to_array<Name>({
    // The date and the time the contact began.
    {"date", Heading::kDate}, {"qsodate", Heading::kDate}, {"dateon", Heading::kDate},
    {"qsodateon", Heading::kDate}, {"dateutc", Heading::kDate}, {"utcdate", Heading::kDate},
    {"datum", Heading::kDate}, {"datumutc", Heading::kDate}, {"fecha", Heading::kDate},
    {"data", Heading::kDate},
    {"datetime", Heading::kDate}, {"qsodatetime", Heading::kDate}, {"datetimeon", Heading::kDate},
    {"datetimeutc", Heading::kDate}, {"utcdatetime", Heading::kDate}, {"timestamp", Heading::kDate},
    // Headings that give the date's or the time's own pattern.
    {"yyyymmdd", Heading::kDate}, {"yymmdd", Heading::kDate}, {"ddmmyyyy", Heading::kDate},
    {"ddmmyy", Heading::kDate}, {"mmddyyyy", Heading::kDate}, {"mmddyy", Heading::kDate},
    {"hhmm", Heading::kTime}, {"hhmmss", Heading::kTime},
    {"time", Heading::kTime}, {"timeon", Heading::kTime}, {"utc", Heading::kTime},
    {"timeutc", Heading::kTime}, {"utctime", Heading::kTime}, {"qsotime", Heading::kTime},
    {"start", Heading::kTime}, {"starttime", Heading::kTime}, {"begin", Heading::kTime},
    {"zeit", Heading::kTime}, {"uhrzeit", Heading::kTime}, {"zeitutc", Heading::kTime},
    {"heure", Heading::kTime}, {"heureutc", Heading::kTime}, {"hora", Heading::kTime},
    {"horautc", Heading::kTime}, {"ora", Heading::kTime}, {"tijd", Heading::kTime},
    // The call worked and the station's own.
    {"call", Heading::kCall}, {"callsign", Heading::kCall}, {"calls", Heading::kCall},
    {"dxcall", Heading::kCall}, {"hiscall", Heading::kCall}, {"station", Heading::kCall},
    {"stationworked", Heading::kCall}, {"worked", Heading::kCall}, {"contact", Heading::kCall},
    {"rufzeichen", Heading::kCall}, {"gegenstation", Heading::kCall}, {"indicatif", Heading::kCall},
    {"indicativo", Heading::kCall}, {"nominativo", Heading::kCall}, {"roepnaam", Heading::kCall},
    {"operator", Heading::kOperator}, {"stationcallsign", Heading::kOperator}, {"mycall", Heading::kOperator},
    {"owncall", Heading::kOperator}, {"mycallsign", Heading::kOperator}, {"eigenesrufzeichen", Heading::kOperator},
    // Band, frequency and mode.
    {"band", Heading::kBand}, {"bnd", Heading::kBand}, {"bande", Heading::kBand}, {"banda", Heading::kBand},
    {"freq", Heading::kFrequency}, {"frequency", Heading::kFrequency}, {"frq", Heading::kFrequency},
    {"qrg", Heading::kFrequency}, {"khz", Heading::kFrequency}, {"mhz", Heading::kFrequency},
    {"freqkhz", Heading::kFrequency}, {"freqmhz", Heading::kFrequency}, {"frequencykhz", Heading::kFrequency},
    {"frequencymhz", Heading::kFrequency}, {"frequenz", Heading::kFrequency}, {"frequence", Heading::kFrequency},
    {"frecuencia", Heading::kFrequency}, {"frequenza", Heading::kFrequency}, {"frequentie", Heading::kFrequency},
    {"mode", Heading::kMode}, {"mod", Heading::kMode}, {"modes", Heading::kMode}, {"betriebsart", Heading::kMode},
    {"sendeart", Heading::kMode}, {"modus", Heading::kMode}, {"modo", Heading::kMode},
    {"modulation", Heading::kMode},
    // Reports.
    {"rst", Heading::kReport}, {"rs", Heading::kReport}, {"report", Heading::kReport},
    {"rstsent", Heading::kRstSent}, {"rsts", Heading::kRstSent}, {"rsttx", Heading::kRstSent},
    {"txrst", Heading::kRstSent}, {"sentrst", Heading::kRstSent}, {"rstgiven", Heading::kRstSent},
    {"sent", Heading::kRstSent}, {"rstsnt", Heading::kRstSent}, {"snt", Heading::kRstSent}, {"hisrst", Heading::kRstSent},
    {"rstout", Heading::kRstSent}, {"rstgegeben", Heading::kRstSent}, {"gegeben", Heading::kRstSent},
    {"rstgeg", Heading::kRstSent}, {"rstgesendet", Heading::kRstSent}, {"gesendet", Heading::kRstSent},
    {"envoye", Heading::kRstSent}, {"rstenvoye", Heading::kRstSent},
    {"enviado", Heading::kRstSent}, {"rstenviado", Heading::kRstSent}, {"inviato", Heading::kRstSent},
    {"rstinviato", Heading::kRstSent}, {"rstdato", Heading::kRstSent},
    {"rstrcvd", Heading::kRstRcvd}, {"rstr", Heading::kRstRcvd}, {"rstrx", Heading::kRstRcvd},
    {"rxrst", Heading::kRstRcvd}, {"rcvdrst", Heading::kRstRcvd}, {"rstreceived", Heading::kRstRcvd},
    {"rcvd", Heading::kRstRcvd}, {"rr", Heading::kRstRcvd}, {"rcv", Heading::kRstRcvd}, {"recd", Heading::kRstRcvd},
    {"received", Heading::kRstRcvd}, {"receivedrst", Heading::kRstRcvd}, {"rstrec", Heading::kRstRcvd}, {"myrst", Heading::kRstRcvd}, {"rstin", Heading::kRstRcvd},
    {"rstempfangen", Heading::kRstRcvd}, {"empfangen", Heading::kRstRcvd}, {"rstempf", Heading::kRstRcvd},
    {"erhalten", Heading::kRstRcvd}, {"recu", Heading::kRstRcvd}, {"rstrecu", Heading::kRstRcvd},
    {"recibido", Heading::kRstRcvd}, {"rstrecibido", Heading::kRstRcvd}, {"ricevuto", Heading::kRstRcvd},
    {"rstricevuto", Heading::kRstRcvd},
    // What the other station told.
    {"name", Heading::kName}, {"opname", Heading::kName}, {"firstname", Heading::kName},
    {"vorname", Heading::kName}, {"nom", Heading::kName}, {"prenom", Heading::kName},
    {"nombre", Heading::kName}, {"nome", Heading::kName}, {"naam", Heading::kName},
    {"qth", Heading::kQth}, {"location", Heading::kQth}, {"city", Heading::kQth},
    {"ort", Heading::kQth}, {"standort", Heading::kQth}, {"wohnort", Heading::kQth},
    {"lieu", Heading::kQth}, {"ville", Heading::kQth}, {"ciudad", Heading::kQth},
    {"localidad", Heading::kQth}, {"citta", Heading::kQth}, {"localita", Heading::kQth},
    {"plaats", Heading::kQth}, {"gridsquare", Heading::kQth}, {"grid", Heading::kQth},
    {"locator", Heading::kQth}, {"loc", Heading::kQth}, {"wwloc", Heading::kQth},
    {"qra", Heading::kQth}, {"qthloc", Heading::kQth}, {"qthlocator", Heading::kQth},
    {"srx", Heading::kSrx}, {"srxstring", Heading::kSrx}, {"rcvdexch", Heading::kSrx},
    {"exchrcvd", Heading::kSrx}, {"exchr", Heading::kSrx}, {"rcvdexchange", Heading::kSrx},
    {"receivedexchange", Heading::kSrx}, {"exchangereceived", Heading::kSrx}, {"rcvdnr", Heading::kSrx},
    {"nrrcvd", Heading::kSrx}, {"serialrcvd", Heading::kSrx}, {"rcvdserial", Heading::kSrx},
    {"stx", Heading::kStx}, {"stxstring", Heading::kStx}, {"sentexch", Heading::kStx},
    {"exchsent", Heading::kStx}, {"exchs", Heading::kStx}, {"sentexchange", Heading::kStx},
    {"exchangesent", Heading::kStx}, {"sentnr", Heading::kStx}, {"nrsent", Heading::kStx},
    {"serialsent", Heading::kStx}, {"sentserial", Heading::kStx},
    {"comment", Heading::kComment}, {"comments", Heading::kComment}, {"note", Heading::kComment},
    {"notes", Heading::kComment}, {"remark", Heading::kComment}, {"remarks", Heading::kComment},
    {"memo", Heading::kComment}, {"info", Heading::kComment}, {"bemerkung", Heading::kComment},
    {"bemerkungen", Heading::kComment}, {"kommentar", Heading::kComment}, {"anmerkung", Heading::kComment},
    {"notiz", Heading::kComment}, {"commentaire", Heading::kComment}, {"remarque", Heading::kComment},
    {"remarques", Heading::kComment}, {"comentario", Heading::kComment}, {"comentarios", Heading::kComment},
    {"notas", Heading::kComment}, {"observaciones", Heading::kComment}, {"commento", Heading::kComment},
    {"opmerking", Heading::kComment}, {"opmerkingen", Heading::kComment},
    // Fields the converter has no column for.
    {"timeoff", Heading::kOther}, {"end", Heading::kOther}, {"endtime", Heading::kOther},
    {"qsodateoff", Heading::kOther}, {"dateoff", Heading::kOther}, {"submode", Heading::kOther},
    {"txpwr", Heading::kOther}, {"rxpwr", Heading::kOther}, {"power", Heading::kOther},
    {"pwr", Heading::kOther}, {"sentpwr", Heading::kOther}, {"receivedpwr", Heading::kOther}, {"leistung", Heading::kOther}, {"puissance", Heading::kOther},
    {"potencia", Heading::kOther}, {"potenza", Heading::kOther}, {"watts", Heading::kOther},
    {"contestid", Heading::kOther}, {"contest", Heading::kOther}, {"dxcc", Heading::kOther},
    {"country", Heading::kOther}, {"land", Heading::kOther}, {"pays", Heading::kOther},
    {"pais", Heading::kOther}, {"paese", Heading::kOther}, {"state", Heading::kOther},
    {"cnty", Heading::kOther}, {"county", Heading::kOther}, {"cont", Heading::kOther},
    {"cqz", Heading::kOther}, {"ituz", Heading::kOther}, {"iota", Heading::kOther},
    {"sota", Heading::kOther}, {"sotaref", Heading::kOther}, {"pota", Heading::kOther},
    {"potaref", Heading::kOther}, {"wwff", Heading::kOther}, {"qsl", Heading::kOther},
    {"qslsent", Heading::kOther}, {"qslrcvd", Heading::kOther}, {"qslvia", Heading::kOther},
    {"qslmsg", Heading::kOther}, {"lotw", Heading::kOther}, {"eqsl", Heading::kOther},
    {"rig", Heading::kOther}, {"myrig", Heading::kOther}, {"antenna", Heading::kOther},
    {"ant", Heading::kOther}, {"distance", Heading::kOther}, {"propmode", Heading::kOther},
    {"satname", Heading::kOther}, {"satmode", Heading::kOther}, {"pfx", Heading::kOther},
    {"prefix", Heading::kOther}, {"email", Heading::kOther}, {"address", Heading::kOther},
    {"age", Heading::kOther}, {"points", Heading::kOther}, {"mult", Heading::kOther},
    {"bandrx", Heading::kOther}, {"freqrx", Heading::kOther}, {"mygridsquare", Heading::kOther},
    {"stationid", Heading::kOther}, {"dupe", Heading::kOther}, {"score", Heading::kOther},
});

}  // namespace

// Walks the bytes once and appends at most one character for each character read, so the key is
// never longer than the text. It takes UTF-8 and Latin-1 without being told which, deciding anew
// at each byte: one that starts a complete UTF-8 sequence is read as such, any other as Latin-1.
// What is neither a letter nor a digit leaves no trace: "Freq. (MHz)" gives "freqmhz", while "---"
// gives an empty key.
std::string HeadingKey(std::string_view text) {
  // Latin-1's letters from U+00C0 on, as the ASCII letters they are written
  // without accents ("Fréquence", "Reçu"); '?' for those with none.
  constexpr std::string_view kUnaccented = "AAAAAA?CEEEEIIII?NOOOOO?OUUUUY??aaaaaa?ceeeeiiii?nooooo?ouuuuy??";
  // The index into kUnaccented is the byte less this value. The string holds 64 characters, one
  // for each byte from 0xC0 to 0xFF, so its length and order must stay as they are for the lookup
  // to remain in range.
  constexpr unsigned kFirstAccented = 0xC0;
  // True if the byte at this position has the top bits 10, the mark of a UTF-8 continuation byte.
  // A position past the end gives false, so a sequence cut off by the end of the text is not taken
  // for UTF-8 and nothing is read beyond it.
  const auto continues = [text](std::size_t at) {
    return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
  };
  std::string key;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Unsigned, because where char is signed a byte such as 0xE9 would be negative and fail each
    // of the comparisons below.
    auto byte = static_cast<unsigned char>(text[i]);
    // A character of UTF-8: Latin-1's letters read as in one byte, others
    // ("日期") not at all.
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC2 ? 2 : 1;
    // The lead byte alone does not settle the encoding. In Latin-1 "Fréquence" the é is 0xE9,
    // which would open a sequence of three, but the "q" after it is no continuation byte, so 0xE9
    // stays a single letter. The tests on length keep shorter sequences from being asked for bytes
    // they don't have.
    if (length > 1 && continues(i + 1) && (length < 3 || continues(i + 2)) && (length < 4 || continues(i + 3))) {
      // Lead byte 0xC3 covers exactly U+00C0 to U+00FF, the range of kUnaccented.
      const bool latin1 = byte == 0xC3;
      // Rebuilds the Latin-1 byte from the low six bits of the second one. For é, stored as C3 A9,
      // 0xA9 & 0x3F is 0x29, and with 0xC0 that makes 0xE9, the same byte a Latin-1 text would
      // hold.
      if (latin1) byte = static_cast<unsigned char>(0xC0 | (static_cast<unsigned char>(text[i + 1]) & 0x3F));
      // Steps to the last byte of the sequence; the loop's own ++i then moves on to the next
      // character. It must come after the line above, which still needs i at the lead byte.
      i += length - 1;
      // Dropping the whole sequence keeps its bytes from being read as Latin-1 letters. A byte
      // order mark (EF BB BF) before the first heading vanishes here too, as does a combining
      // accent after a plain letter, which leaves just the letter.
      if (!latin1) continue;
    }
    char c = static_cast<char>(byte);
    // 0xE9 less 0xC0 is 41, where the string has 'e'. A '?' found here is dropped by the test
    // below, so "ß" adds nothing to the key, and "ä" gives "a", not "ae".
    if (byte >= kFirstAccented) c = kUnaccented[byte - kFirstAccented];
    const char lower = ToLowerAscii(c);
    // Bytes from 0x80 to 0xBF that belong to no sequence come this far unchanged and are left out
    // here, along with spaces and punctuation.
    if ((lower >= 'a' && lower <= 'z') || IsDigit(c)) key += lower;
  }
  return key;
}

// Only a whole key matches, never a part of it: "Date (UTC)" becomes "dateutc" and is found, "Call
// 2" becomes "call2" and is not. Heading::kOther differs from no result: it means a heading that
// is known but has no column of its own, where nullopt means the text is not a known heading at
// all. A caller that needs the unit must look at the text itself, as "kHz" and "MHz" both return
// kFrequency.
std::optional<Heading> HeadingNamed(std::string_view text) {
  const std::string key = HeadingKey(text);
  // Blank cells, and those with nothing but signs or letters of other scripts, end here without a
  // search.
  if (key.empty()) return std::nullopt;
  // The search goes from the top and stops at the first match, so of two entries with the same
  // name the later one would have no effect. The table needs no sorting. Its names have to be in
  // the form HeadingKey produces: an entry with a capital, a space or an accent could never be
  // equal to a key, which is why "Reçu" is listed as "recu".
  const auto found = std::find_if(kNames.begin(), kNames.end(), [&key](const Name& name) { return name.first == key; });
  if (found == kNames.end()) return std::nullopt;
  return found->second;
}

}  // namespace quenlo::detect
