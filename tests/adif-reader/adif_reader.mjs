// Two readers of the ADIF files quenlo-convert writes, for tests.
//
// readWithAdifParser uses adif-parser-ts, a reader written by others: what it
// reads is what a logging program would import. readRecordLines reads the
// exact form the converter promises (a header, in adif3 with one tag to a
// line, "<EOH>", then one record per
// line, tags separated by one space, CR LF after every line) and throws at
// the first byte that breaks it. Tests compare both with what they expect.
//
// Files are read as latin1, one character per byte, so the lengths in the
// tags, which count bytes, count characters here.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';

const kHeader = 'Quenlo converter\r\n<EOH>\r\n';
// The adif3 header: the same free line, then one tag to a line up to <EOH>.
const kAdif3Header = /^Quenlo converter\r\n(<[A-Z_]+:[0-9]+>[^\r\n]*\r\n)+<EOH>\r\n/;

// adif-parser-ts lives where ctest's adif_reader_install ran `npm ci`.
function loadAdifParser() {
  const folder = process.env.QUENLO_ADIF_READER_DIR;
  if (!folder) {
    throw new Error('QUENLO_ADIF_READER_DIR is not set: run these tests through ctest (make test), ' +
                    'which installs adif-parser-ts with npm ci first.');
  }
  return createRequire(join(folder, 'package.json'))('adif-parser-ts').AdifParser;
}
const AdifParser = loadAdifParser();

export function readAdifFile(path) {
  return readFileSync(path, 'latin1');
}

// The header text and the records as adif-parser-ts reads them; each record is
// a list of [FIELD, value] in the order of the file, field names in capitals.
// A field that appears twice in a record shows as one, so a duplicate makes the
// record shorter than expected.
export function readWithAdifParser(text) {
  const parsed = AdifParser.parseAdi(text);
  return {
    headerText: parsed.header?.text,
    records: (parsed.records ?? []).map(
        (record) => Object.entries(record).map(([name, value]) => [name.toUpperCase(), value])),
  };
}

// The records of a file in the converter's own strict form, same shape as above.
export function readRecordLines(text) {
  const header = text.startsWith(kHeader) ? kHeader : text.match(kAdif3Header)?.[0];
  if (!header) {
    throw new Error(`the file does not begin with the header lines ${JSON.stringify(kHeader)} or an adif3 header`);
  }
  const body = text.slice(header.length);
  if (body !== '' && !body.endsWith('\r\n')) throw new Error('the last record is not ended by CR LF');
  const lines = body === '' ? [] : body.slice(0, -2).split('\r\n');
  return {
    headerText: 'Quenlo converter',
    records: lines.map((line, index) => {
      try {
        return readRecordLine(line);
      } catch (error) {
        throw new Error(`record ${index + 1} (${JSON.stringify(line)}): ${error.message}`);
      }
    }),
  };
}

const kTag = /^<([A-Z_]+):(0|[1-9][0-9]*)>/;

function readRecordLine(line) {
  const fields = [];
  let at = 0;
  while (!line.startsWith('<EOR>', at)) {
    const tag = kTag.exec(line.slice(at));
    if (!tag) throw new Error(`no tag at byte ${at}`);
    const valueStart = at + tag[0].length;
    const valueEnd = valueStart + Number(tag[2]);
    if (line[valueEnd] !== ' ') throw new Error(`the value of ${tag[1]} is not followed by one space`);
    fields.push([tag[1], line.slice(valueStart, valueEnd)]);
    at = valueEnd + 1;
  }
  if (at + '<EOR>'.length !== line.length) throw new Error('text after <EOR>');
  return fields;
}
