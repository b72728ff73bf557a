// What a correct reading of a Cabrillo or tlf contact line gives, as the
// ADIF fields quenlo-convert writes, worked out from the log's own columns
// independently of the converter. Where the converter's rules cannot do what
// the log means, the model gives what the converter does and names the
// weakness, so every such line is counted.
//
// A log gives each field's place either as columns, [start, end): the
// characters start+1..end of the line, or, for logs whose fields are single
// words, as tokens: the word's number, counted from 1, or [first, last] for
// several words joined by one space.

export const kWeakness = {
  noAdifMode: 'mode with no ADIF equivalent (DG, DI) written as it stands',
  notAligned: 'not column-aligned: a field cut differs from the log\'s own word',
};

const kCabrilloModes = new Map([['CW', 'CW'], ['PH', 'SSB'], ['RY', 'RTTY'], ['FM', 'FM']]);
const kModesWithoutAdifName = new Set(['DG', 'DI']);

// ADIF's bands in kHz, as written in the BAND field.
const kBandPlan = [
  ['2190M', 135.7, 137.8], ['630M', 472, 479], ['560M', 501, 504], ['160M', 1800, 2000], ['80M', 3500, 4000],
  ['60M', 5060, 5450], ['40M', 7000, 7300], ['30M', 10100, 10150], ['20M', 14000, 14350], ['17M', 18068, 18168],
  ['15M', 21000, 21450], ['12M', 24890, 24990], ['10M', 28000, 29700], ['8M', 40000, 45000], ['6M', 50000, 54000],
  ['5M', 54000.001, 69900], ['4M', 70000, 71000], ['2M', 144000, 148000], ['1.25M', 222000, 225000],
  ['70CM', 420000, 450000], ['33CM', 902000, 928000], ['23CM', 1240000, 1300000], ['13CM', 2300000, 2450000],
  ['9CM', 3300000, 3500000], ['6CM', 5650000, 5925000], ['3CM', 10000000, 10500000],
  ['1.25CM', 24000000, 24250000], ['6MM', 47000000, 47200000], ['4MM', 75500000, 81000000],
  ['2.5MM', 119980000, 123000000], ['2MM', 134000000, 149000000], ['1MM', 241000000, 250000000],
  ['SUBMM', 300000000, 7500000000],
];
// Cabrillo's names of the GHz bands.
const kContestGhzBands = new Map([['1.2G', '23CM'], ['2.3G', '13CM'], ['3.4G', '9CM'], ['5.7G', '6CM'],
  ['10G', '3CM'], ['24G', '1.25CM'], ['47G', '6MM'], ['75G', '4MM'], ['76G', '4MM'], ['122G', '2.5MM'],
  ['134G', '2MM'], ['241G', '1MM']]);
const kMonthNames = ['jan', 'feb', 'mar', 'apr', 'may', 'jun', 'jul', 'aug', 'sep', 'oct', 'nov', 'dec'];

// The ADIF fields of plain columns, with the column each comes from, in the
// order of the record: the first group before BAND and FREQ, the second after.
const kFieldsBeforeBand = [['RST_SENT', 'rstSent'], ['RST_RCVD', 'rstRcvd'], ['NAME', 'name'], ['QTH', 'qth']];
const kFieldsAfterBand = [['SRX', 'srx'], ['STX', 'stx']];

const words = (line) => line.split(/[ \t]+/).filter((word) => word !== '');

// The text of a field of the line, by the log's columns or tokens.
function cut(line, log, key) {
  if (log.tokens) {
    const at = log.tokens[key];
    const [first, last] = Array.isArray(at) ? at : [at, at];
    return words(line).slice(first - 1, last).join(' ');
  }
  const [start, end] = log.columns[key];
  return line.slice(start, end);
}
const has = (log, key) => (log.tokens ?? log.columns)[key] !== undefined;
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
// Cabrillo names the bands from 50 MHz up instead of giving a frequency: in
// MHz up to 902, then in GHz ("10G").
function bandAndFrequency(line, log) {
  const text = withoutSpaces(cut(line, log, 'freq'));
  const band = has(log, 'band') ? `${withoutSpaces(cut(line, log, 'band'))}M` : undefined;
  if (/^\d+$/.test(text)) {
    const khzBand = bandOfKhz(Number(text));
    if (khzBand && (band === undefined || band === khzBand)) {
      return [['BAND', khzBand], ['FREQ', (Number(text) / 1000).toFixed(3)]];
    }
    const mhzBand = text.length <= 3 ? bandOfKhz(Number(text) * 1000) : undefined;
    if (mhzBand && (band === undefined || band === mhzBand)) return [['BAND', mhzBand]];
  }
  if (kContestGhzBands.has(text)) return [['BAND', kContestGhzBands.get(text)]];
  return fail('frequency', text);
}

// The fields of plain columns: reports hold digits, signed decibels or CW's
// 5NN and extras, in capitals; the others are trimmed; a column that is not
// marked or holds nothing gives no field.
function columnFields(line, log, list) {
  return list.flatMap(([field, key]) => {
    if (!has(log, key)) return [];
    const text = cut(line, log, key);
    const isReport = key.startsWith('rst');
    const value = isReport ? withoutSpaces(text).toUpperCase() : trimmed(text);
    if (value === '' || (isReport && !/^(\d+|[+-]\d{1,2}|\d[\dN]{1,2}(\+\d{1,2}|[A-Z])?)$/.test(value))) return [];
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
  const band = bandAndFrequency(line, log);
  if (band === null) return { fields: null, weaknesses };
  return { fields: [...fields, ...band, ...columnFields(line, log, kFieldsAfterBand)], weaknesses };
}
