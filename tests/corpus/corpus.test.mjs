// Converts every real log of tests/data/corpus/ with its layout in
// examples/layouts/ and checks, line by line, that every contact is the
// record a correct reading of the log gives and every other line is in the
// bad-lines file unchanged. The ADIF file is read back by adif-parser-ts, a
// reader written by others, and by the strict reader of the converter's form.
//
// Run through ctest, which sets QUENLO_CONVERT and QUENLO_ADIF_READER_DIR.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, dirname, join, resolve } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { readAdifFile, readRecordLines, readWithAdifParser } from '../adif-reader/adif_reader.mjs';
import { kCorpusLogs } from './corpus_logs.mjs';
import { expectedRecord } from './log_model.mjs';

const kProjectRoot = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const kCorpus = join(kProjectRoot, 'tests/data/corpus');

function requiredEnvironment(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set: run these tests through ctest (make test)`);
  return value;
}
const kConverter = requiredEnvironment('QUENLO_CONVERT');

// The lines of a log as the converter cuts them: the corpus logs end their
// lines with LF only, and a last line without one still counts.
function sourceLines(text) {
  const lines = text.split('\n');
  if (lines.at(-1) === '') lines.pop();
  return lines;
}

// What the log must give: for each line its record fields or null (bad), and
// how many lines show each weakness.
function expectedConversion(lines, log) {
  const weaknesses = {};
  const expected = lines.map((line) => {
    const record = log.contacts.test(line) ? expectedRecord(line, log) : { fields: null, weaknesses: [] };
    for (const weakness of record.weaknesses) weaknesses[weakness] = (weaknesses[weakness] ?? 0) + 1;
    return record.fields;
  });
  return { expected, weaknesses };
}

// Converts a copy of the log in a fresh folder (the outputs are written beside
// the source, and must not land in the repository) and gives what the run wrote.
function convertCopy(log) {
  const source = join(kCorpus, log.log);
  assert.ok(existsSync(source), `corpus log ${source} is missing`);
  const folder = mkdtempSync(join(tmpdir(), 'quenlo-corpus-'));
  try {
    const copy = join(folder, log.log);
    copyFileSync(source, copy);
    const layout = join('examples/layouts', `${basename(log.log, '.log')}.toml`);
    const run = spawnSync(kConverter, ['--layout', layout, '--adif', 'classic', copy], { cwd: kProjectRoot, encoding: 'latin1' });
    const base = copy.slice(0, -'log'.length);
    return {
      run,
      adifPath: `${base}adi`,
      badPath: `${base}bad`,
      sourceText: readFileSync(source, 'latin1'),
      adifText: existsSync(`${base}adi`) ? readAdifFile(`${base}adi`) : undefined,
      badText: existsSync(`${base}bad`) ? readFileSync(`${base}bad`, 'latin1') : undefined,
    };
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

function assertRecordsEqual(actual, expected, lineNumbers, reader) {
  assert.equal(actual.length, expected.length, `${reader}: number of records`);
  expected.forEach((fields, i) => {
    assert.deepEqual(actual[i], fields, `${reader}: record ${i + 1}, from source line ${lineNumbers[i]}`);
  });
}

for (const log of kCorpusLogs) {
  test(log.log, (t) => {
    const { run, adifPath, badPath, sourceText, adifText, badText } = convertCopy(log);
    assert.equal(run.status, 0, `quenlo-convert failed: ${run.stderr}`);

    const lines = sourceLines(sourceText);
    const { expected, weaknesses } = expectedConversion(lines, log);
    const recordLines = [];
    const records = [];
    expected.forEach((fields, i) => {
      if (fields) {
        recordLines.push(i + 1);
        records.push(fields);
      }
    });
    const badLines = lines.filter((line, i) => expected[i] === null);

    assert.deepEqual({ lines: lines.length, records: records.length, bad: badLines.length }, log.counts);
    assert.equal(records.length + badLines.length, lines.length);
    assert.equal(run.stdout,
                 `End of conversion!\n${records.length} recors are saved in "${adifPath}" file.\n` +
                 `${badLines.length} records with bad data are saved in "${badPath} file.\n`);
    assert.equal(badText, badLines.map((line) => `${line}\r\n`).join(''), 'bad-lines file');

    const independent = readWithAdifParser(adifText);
    assert.equal(independent.headerText, 'Quenlo converter');
    assertRecordsEqual(independent.records, records, recordLines, 'adif-parser-ts');
    assertRecordsEqual(readRecordLines(adifText).records, records, recordLines, 'strict reader');

    const adifLines = adifText.split('\r\n');
    for (const [lineNumber, record] of Object.entries(log.records)) {
      const at = recordLines.indexOf(Number(lineNumber));
      assert.notEqual(at, -1, `source line ${lineNumber} gave no record`);
      assert.equal(adifLines[2 + at], record, `record of source line ${lineNumber}`);
    }

    assert.deepEqual(weaknesses, log.weaknesses, 'lines per weakness');
    t.diagnostic(`${lines.length} lines, ${records.length} records, ${badLines.length} bad lines`);
    for (const [weakness, count] of Object.entries(weaknesses)) t.diagnostic(`${count} lines: ${weakness}`);
  });
}
