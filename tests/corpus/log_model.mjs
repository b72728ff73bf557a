// What a correct reading of a Cabrillo or tlf contact line gives, as the
// ADIF fields quenlo-convert writes, worked out from the log's own columns
// independently of the converter. Where the converter's rules cannot do what
// the log means, the model gives what the converter does and names the
// weakness, so every such line is counted.
//
// A log gives each field's place either as columns, [start, end): the
// characters start+1..end of the line, or, for logs whose fields are single
// words, as words: the word's number, counted from 1, or [first, last] for
// several words joined by one space.

export const kWeakness = {
  leadingZero: 'frequency with a leading zero (07023): the line is bad',
  bandLabel50: 'band label 50 in the frequency column: BAND 6M, but FREQ "50."',
  bandLabel10G: 'band label 10G in the frequency column: the line is bad',
  noAdifMode: 'mode with no ADIF equivalent (DG, DI) written as it stands',
  notAligned: 'not column-aligned: a field cut differs from the log\'s own word',
};

const kCabrilloModes = new Map([['CW', 'CW'], ['PH', 'SSB'], ['RY', 'RTTY'], ['FM', 'FM']]);
const kModesWithoutAdifName = new Set(['DG', 'DI']);

// Amateur bands in kHz, as written in the BAND field.
const kBandPlan = [
  ['160M', 1800, 2000], ['80M', 3500, 4000], ['40M', 7000, 7300], ['30M', 10100, 10150],
  ['20M', 14000, 14350], ['17M', 18068, 18168], ['15M', 21000, 21450], ['12M', 24890, 24990],
  ['10M', 28000, 29700], ['6M', 50000, 54000], ['2M', 144000, 148000],
];
const kMonthNames = ['jan', 'feb', 'mar', 'apr', 'may', 'jun', 'jul', 'aug', 'sep', 'oct', 'nov', 'dec'];

// The ADIF fields of plain columns, with the column each comes from, in the
// order of the record: the first group before BAND and FREQ, the second after.
const kFieldsBeforeBand = [['RST_SENT', 'rstSent'], ['RST_RCVD', 'rstRcvd'], ['NAME', 'name'], ['QTH', 'qth']];
const kFieldsAfterBand = [['SRX', 'srx'], ['STX', 'stx']];

const words = (line) => line.split(/[ \t]+/).filter((word) => word !== '');

// The text of a field of the line, by the log's columns or words.
function cut(line, log, key) {
  if (log.words) {
    const at = log.words[key];
    const [first, last] = Array.isArray(at) ? at : [at, at];
    return words(line).slice(first - 1, last).join(' ');
  }
  const [start, end] = log.columns[key];
  return line.slice(start, end);
}
const has = (log, key) => (log.words ?? log.columns)[key] !== undefined;
const withoutSpaces = (text) => text.replaceAll(' ', '');
const trimmed = (text) => text.replace(/^ +| +$/g, '');

function fail(what, value) {
  throw new Error(`the model has no rule for the ${what} ${JSON.stringify(value)}`);
}

function date(line, log) {
  if (has(log, 'date')) {
    const text = cut(line, log, 'date');
    if (!/^\d{4}-\d{2}-\d{2}$/.test(text)) fail('date', text);
    return text.replaceAll('-', '');
  }
  const day = withoutSpaces(cut(line, log, 'day'));
  const month = kMonthNames.indexOf(cut(line, log, 'month').toLowerCase()) + 1;
  const year = cut(line, log, 'year');
  if (!/^\d\d$/.test(day) || month === 0 || !/^\d\d$/.test(year)) fail('date', `${day} ${month} ${year}`);
  return `20${year}${String(month).padStart(2, '0')}${day}`;
}

function time(line, log) {
  const text = withoutSpaces(cut(line, log, 'time')).replace(':', '');
  if (!/^\d{4}$/.test(text)) fail('time', text);
  return text;
}

function mode(line, log, weaknesses) {
  const text = withoutSpaces(cut(line, log, 'mode')).toUpperCase();
  if (kCabrilloModes.has(text)) return kCabrilloModes.get(text);
  if (kModesWithoutAdifName.has(text)) {
    weaknesses.push(kWeakness.noAdifMode);
    return text;
  }
  return fail('mode', text);
}

function bandOfKhz(khz) {
  return kBandPlan.find(([, low, high]) => khz >= low && khz <= high)?.[0];
}

// BAND and FREQ of a kHz column (FREQ in MHz), or null when the line is bad.
function bandAndFrequency(line, log, weaknesses) {
  const text = withoutSpaces(cut(line, log, 'freq'));
  const band = has(log, 'band') ? `${withoutSpaces(cut(line, log, 'band'))}M` : undefined;
  if (/^[1-9]\d*$/.test(text)) {
    const khzBand = bandOfKhz(Number(text));
    if (khzBand && (band === undefined || band === khzBand)) {
      return [['BAND', khzBand], ['FREQ', (Number(text) / 1000).toFixed(3)]];
    }
  }
  if (/^0\d+$/.test(text)) {
    weaknesses.push(kWeakness.leadingZero);
    return null;
  }
  if (text === '50') {
    weaknesses.push(kWeakness.bandLabel50);
    return [['BAND', '6M'], ['FREQ', '50.']];
  }
  if (text === '10G') {
    weaknesses.push(kWeakness.bandLabel10G);
    return null;
  }
  return fail('frequency', text);
}

// The fields of plain columns: reports hold digits only, the others are
// trimmed; a column that is not marked or holds nothing gives no field.
function columnFields(line, log, list) {
  return list.flatMap(([field, key]) => {
    if (!has(log, key)) return [];
    const text = cut(line, log, key);
    const isReport = key.startsWith('rst');
    const value = isReport ? withoutSpaces(text) : trimmed(text);
    if (value === '' || (isReport && !/^\d+$/.test(value))) return [];
    return [[field, value]];
  });
}

// Whether each column with a known word number holds exactly that word (or
// those words, [first, last]) of the line, and nothing of its neighbours.
function cutsMatchWords(line, log) {
  const lineWords = words(line);
  return Object.entries(log.words).every(([key, at]) => {
    const [first, last] = Array.isArray(at) ? at : [at, at];
    const expected = lineWords.slice(first, last + 1).join(' ');
    const value = key === 'call' ? withoutSpaces(cut(line, log, 'call')) : trimmed(cut(line, log, key));
    return value === expected;
  });
}

// The expected record of one contact line: { fields: [[FIELD, value], ...] }
// or { fields: null } for a line that must be bad, with the weaknesses it shows.
export function expectedRecord(line, log) {
  const weaknesses = [];
  if (log.words && !cutsMatchWords(line, log)) weaknesses.push(kWeakness.notAligned);
  const fields = [
    ['QSO_DATE', date(line, log)],
    ['TIME_ON', time(line, log)],
    ['MODE', mode(line, log, weaknesses)],
    ['CALL', withoutSpaces(cut(line, log, 'call')).toUpperCase()],
    ...columnFields(line, log, kFieldsBeforeBand),
  ];
  const band = bandAndFrequency(line, log, weaknesses);
  if (band === null) return { fields: null, weaknesses };
  return { fields: [...fields, ...band, ...columnFields(line, log, kFieldsAfterBand)], weaknesses };
}
