// Converts every real log of tests/data/corpus/ with its layout in
// examples/layouts/ in the adif3 form, as .adi and as .adx, and checks what a
// service or logger would: the ADI bytes are all ASCII and read back by
// adif-parser-ts and by the strict reader with the same records as the
// classic form's, but for the fields ADIF 3 writes otherwise; every MODE is
// one of ADIF's modes, a SUBMODE stands only beside its MODE, or the summary
// names the mode; SRX and STX are whole numbers; every record of a Cabrillo
// log has the STATION_CALLSIGN of its header; an XML parser reads the ADX
// file with the same records.
//
// Run through ctest, which sets QUENLO_CONVERT and QUENLO_ADIF_READER_DIR.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, dirname, join, resolve } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { readRecordLines, readWithAdifParser } from '../adif-reader/adif_reader.mjs';
import { kCorpusLogs } from './corpus_logs.mjs';

const kProjectRoot = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const kCorpus = join(kProjectRoot, 'tests/data/corpus');
const kConverter = process.env.QUENLO_CONVERT;

// ADIF 3.1.6's modes, and the submodes the corpus logs and common logs name.
const kAdifModes = new Set([
  'AM', 'ARDOP', 'ATV', 'CHIP', 'CLO', 'CONTESTI', 'CW', 'DIGITALVOICE', 'DOMINO', 'DYNAMIC', 'FAX', 'FM',
  'FSK441', 'FT8', 'HELL', 'ISCAT', 'JT4', 'JT9', 'JT44', 'JT65', 'MFSK', 'MSK144', 'MT63', 'OLIVIA', 'OPERA',
  'PAC', 'PAX', 'PKT', 'PSK', 'PSK2K', 'Q15', 'QRA64', 'ROS', 'RTTY', 'RTTYM', 'SSB', 'SSTV', 'T10', 'THOR',
  'THRB', 'TOR', 'V4', 'VOI', 'WINMOR', 'WSPR',
]);
const kSubmodes = {
  USB: 'SSB', LSB: 'SSB', FT4: 'MFSK', JS8: 'MFSK', PSK31: 'PSK', PSK63: 'PSK', DSTAR: 'DIGITALVOICE',
  DMR: 'DIGITALVOICE', C4FM: 'DIGITALVOICE', PCW: 'CW', ASCI: 'RTTY',
};

function run(args, cwd) {
  return spawnSync(kConverter, args, { cwd, encoding: 'latin1', env: { ...process.env, SOURCE_DATE_EPOCH: '0' } });
}

function convert(log, folder, form, format) {
  const copy = join(folder, log.log);
  copyFileSync(join(kCorpus, log.log), copy);
  const layout = join(kProjectRoot, 'examples/layouts', `${basename(log.log, '.log')}.toml`);
  const output = join(folder, `${form}.${format}`);
  const result = run(['--layout', layout, '--adif', form, '--format', format, '-o', output, '--bad-output',
    join(folder, `${form}-${format}.bad`), copy], folder);
  assert.equal(result.status, 0, `quenlo-convert --adif ${form} --format ${format} failed: ${result.stderr}`);
  return { summary: result.stdout, text: readFileSync(output, 'latin1'), bytes: readFileSync(output) };
}

// The fields of an ADX file's records, read by a small XML reader that
// takes only what ADX may hold: elements, text and the five entities.
function readAdx(bytes) {
  const text = bytes.toString('utf8');
  assert.match(text, /^<\?xml version="1\.0" encoding="UTF-8"\?>\r?\n<ADX>/);
  const records = [];
  for (const [, body] of text.matchAll(/<RECORD>(.*?)<\/RECORD>/gs)) {
    const fields = [];
    for (const [, name, value, close] of body.matchAll(/<([A-Z_0-9]+)>([^<]*)<\/([A-Z_0-9]+)>/g)) {
      assert.equal(close, name);
      fields.push([name, value.replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&quot;/g, '"')
          .replace(/&apos;/g, "'").replace(/&amp;/g, '&')]);
    }
    records.push(fields);
  }
  return records;
}

// The header's CALLSIGN: of a Cabrillo log, as the records must hold it.
function cabrilloCallsign(log) {
  const header = readFileSync(join(kCorpus, log.log), 'latin1').split('\nQSO:')[0];
  return header.match(/^CALLSIGN:\s*(\S+)/m)?.[1].toUpperCase();
}

for (const log of kCorpusLogs) {
  test(log.log, () => {
    const folder = mkdtempSync(join(tmpdir(), 'quenlo-adif3-'));
    try {
      const classic = convert(log, folder, 'classic', 'adi');
      const adi = convert(log, folder, 'adif3', 'adi');
      const adx = convert(log, folder, 'adif3', 'adx');

      assert.ok(adi.bytes.every((byte) => byte < 0x80), 'the .adi file holds a byte beyond ASCII');
      const independent = readWithAdifParser(adi.text).records;
      const strict = readRecordLines(adi.text).records;
      const classicRecords = readRecordLines(classic.text).records;
      assert.deepEqual(independent, strict, 'adif-parser-ts and the strict reader');
      assert.equal(strict.length, classicRecords.length, 'records in adif3 and classic');

      const unknown = new Set([...adi.summary.matchAll(/^MODE "([^"]*)" is no ADIF mode: /gm)].map((m) => m[1]));
      const station = cabrilloCallsign(log);
      strict.forEach((fields, i) => {
        const record = Object.fromEntries(fields);
        const where = `record ${i + 1}`;
        if (record.SUBMODE) {
          assert.equal(kSubmodes[record.SUBMODE], record.MODE, `${where}: SUBMODE ${record.SUBMODE} with MODE ${record.MODE}`);
        } else {
          assert.ok(kAdifModes.has(record.MODE) || unknown.has(record.MODE), `${where}: MODE ${record.MODE}`);
        }
        for (const field of ['SRX', 'STX']) {
          if (field in record) assert.match(record[field], /^[0-9]+$/, `${where}: ${field}`);
        }
        if (station) assert.equal(record.STATION_CALLSIGN, station, `${where}: STATION_CALLSIGN`);
        // Fields both forms write hold the same values, but for the mode and
        // the letters ADIF 3 writes in ASCII.
        const before = Object.fromEntries(classicRecords[i]);
        for (const field of ['QSO_DATE', 'TIME_ON', 'CALL', 'BAND', 'FREQ', 'RST_SENT', 'RST_RCVD']) {
          assert.equal(record[field], before[field], `${where}: ${field}`);
        }
        assert.equal(record.SRX ?? record.SRX_STRING, before.SRX, `${where}: the received exchange`);
        assert.equal(record.STX ?? record.STX_STRING, before.STX, `${where}: the sent exchange`);
      });
      assert.deepEqual(readAdx(adx.bytes), strict, 'the ADX records');
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }
  });
}
