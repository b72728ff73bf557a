// Reads every ADIF file the project's tests expect quenlo-convert to write
// (the out/ files of the command-line cases in tests/cli/) with adif-parser-ts,
// a reader written by others. It must read the same records, field by field,
// as the strict reader of the converter's form: a wrong length or separator
// shows as a difference.
//
// Run through ctest, which sets QUENLO_ADIF_READER_DIR.
import assert from 'node:assert/strict';
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { readAdifFile, readRecordLines, readWithAdifParser } from './adif_reader.mjs';

const kProjectRoot = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const kCliCases = join(kProjectRoot, 'tests/cli');
const kAdifName = /\.adi\d*$/;

// The ADIF files a case's run writes: its out/ files named like an ADIF
// output, less those the run must leave as they were in in/ (an existing
// file, or a source that happens to be named .adi).
function writtenAdifFiles(caseFolder) {
  const out = join(caseFolder, 'out');
  if (!existsSync(out)) return [];
  return readdirSync(out)
      .filter((name) => kAdifName.test(name))
      .filter((name) => {
        const before = join(caseFolder, 'in', name);
        return !existsSync(before) || !readFileSync(before).equals(readFileSync(join(out, name)));
      })
      .map((name) => join(out, name));
}

const kExpectedFiles =
    readdirSync(kCliCases).sort().flatMap((name) => writtenAdifFiles(join(kCliCases, name)));

test('the command-line cases expect some ADIF files', () => {
  assert.ok(kExpectedFiles.length > 0, `no expected ADIF file found under ${kCliCases}`);
});

for (const file of kExpectedFiles) {
  test(relative(kProjectRoot, file), (t) => {
    const text = readAdifFile(file);
    const strict = readRecordLines(text);
    const independent = readWithAdifParser(text);
    assert.equal(independent.headerText, strict.headerText);
    assert.equal(independent.records.length, strict.records.length, 'number of records');
    strict.records.forEach((fields, i) => {
      assert.deepEqual(independent.records[i], fields, `record ${i + 1}`);
    });
    t.diagnostic(`${strict.records.length} records`);
  });
}
