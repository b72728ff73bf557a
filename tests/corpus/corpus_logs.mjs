// The real logs of tests/data/corpus/, each converted with its layout in
// examples/layouts/ (same name, .toml).
//
//   columns  where the log holds each field, [start, end) as in the corpus
//            README; the model reads the log with them (log_model.mjs)
//   tokens   instead of columns, for logs whose fields are single words
//            that do not stand in columns: each field's word, counted from 1
//            ([first, last] for several)
//   words    for each column, which of the line's space-separated words it
//            should hold ([first, last] for several, counted from 0): a cut
//            that holds anything else is counted as not column-aligned
//   contacts the lines that are contacts; every other line must be bad
//   counts   lines of the file, records written and bad lines
//   weaknesses  how many lines show each weakness the field rules cannot mend
//   records  a few records worked out by hand from the source line (by line
//            number, counted from 1), exactly as the ADIF file must hold them
import { kWeakness } from './log_model.mjs';

const kCabrilloContact = /^QSO:/;
const kN1mmDate = { freq: [5, 12], mode: [13, 15], date: [16, 26], time: [27, 31] };
const kNarrowDate = { freq: [5, 10], mode: [11, 13], date: [14, 24], time: [25, 29] };
const kWordDate = { freq: 2, mode: 3, date: 4, time: 5 };
const kExchangeWords = { rstSent: 6, stx: 7, call: 8, rstRcvd: 9, srx: 10 };

export const kCorpusLogs = [
  {
    log: 'cabrillo_NAQP-CW_2025-01_K3DNE_n1mm.log',
    columns: { ...kN1mmDate, stx: [59, 62], call: [63, 78], name: [79, 89], qth: [90, 94] },
    words: { stx: 7, call: 8, name: 9, qth: 10 },
    contacts: kCabrilloContact,
    counts: { lines: 484, records: 460, bad: 24 },
    weaknesses: {},
    records: {
      24: '<QSO_DATE:8>20250111 <TIME_ON:4>1800 <MODE:2>CW <CALL:5>VE2FK <NAME:3>DUB <QTH:2>QC <BAND:3>10M <FREQ:6>28.044 <STX:2>SC <EOR>',
      69: '<QSO_DATE:8>20250111 <TIME_ON:4>1902 <MODE:2>CW <CALL:5>KP4NZ <NAME:4>ERIC <QTH:3>KP4 <BAND:3>10M <FREQ:6>28.051 <STX:2>SC <EOR>',
      168: '<QSO_DATE:8>20250111 <TIME_ON:4>2121 <MODE:2>CW <CALL:9>VY1/VE9SZ <NAME:2>ED <QTH:2>YT <BAND:3>15M <FREQ:6>21.042 <STX:2>SC <EOR>',
    },
  },
  {
    log: 'cabrillo_CQ-160-CW_2025_N0NI_n1mm.log',
    columns: { ...kN1mmDate, rstSent: [49, 52], stx: [53, 58], call: [59, 75], rstRcvd: [76, 79], srx: [80, 90] },
    words: kExchangeWords,
    contacts: kCabrilloContact,
    counts: { lines: 702, records: 685, bad: 17 },
    weaknesses: {},
    records: {
      373: '<QSO_DATE:8>20250125 <TIME_ON:4>0639 <MODE:2>CW <CALL:5>LX1NO <RST_SENT:3>599 <RST_RCVD:3>599 <BAND:4>160M <FREQ:5>1.848 <SRX:2>14 <STX:2>IA <EOR>',
      445: '<QSO_DATE:8>20250126 <TIME_ON:4>0033 <MODE:2>CW <CALL:7>KH7X/W7 <RST_SENT:3>599 <RST_RCVD:3>599 <BAND:4>160M <FREQ:5>1.840 <SRX:2>AZ <STX:2>IA <EOR>',
    },
  },
  {
    log: 'cabrillo_CQ-WW-RTTY_2024_K3MM_n1mm.log',
    columns: {
      ...kN1mmDate, rstSent: [49, 52], stx: [53, 56], call: [62, 78], rstRcvd: [79, 82], srx: [83, 86], qth: [86, 92],
    },
    words: { rstSent: 6, stx: 7, call: 9, rstRcvd: 10, srx: 11, qth: 12 },
    contacts: kCabrilloContact,
    counts: { lines: 2719, records: 2700, bad: 19 },
    weaknesses: {},
    records: {
      19: '<QSO_DATE:8>20240928 <TIME_ON:4>0002 <MODE:4>RTTY <CALL:4>W9TD <RST_SENT:3>599 <RST_RCVD:3>599 <QTH:2>IL <BAND:3>20M <FREQ:6>14.119 <SRX:2>04 <STX:2>05 <EOR>',
      273: '<QSO_DATE:8>20240928 <TIME_ON:4>0239 <MODE:4>RTTY <CALL:4>SN7Q <RST_SENT:3>599 <RST_RCVD:3>599 <QTH:2>DX <BAND:3>80M <FREQ:5>3.590 <SRX:2>15 <STX:2>05 <EOR>',
    },
  },
  {
    log: 'cabrillo_ARRL-FD_2025_W1OP_n1mm.log',
    columns: { ...kN1mmDate, stx: [46, 52], call: [57, 71], srx: [71, 75], qth: [75, 84] },
    words: { stx: 6, call: 8, srx: 9, qth: 10 },
    contacts: kCabrilloContact,
    counts: { lines: 2026, records: 2002, bad: 24 },
    weaknesses: { [kWeakness.noAdifMode]: 1 },
    records: {
      25: '<QSO_DATE:8>20250628 <TIME_ON:4>1802 <MODE:3>SSB <CALL:5>K9VQA <QTH:2>IL <BAND:3>20M <FREQ:6>14.239 <SRX:2>1E <STX:2>4A <EOR>',
      592: '<QSO_DATE:8>20250628 <TIME_ON:4>2224 <MODE:2>CW <CALL:4>W3AO <QTH:2>MD <BAND:3>40M <FREQ:5>7.040 <SRX:3>10A <STX:2>4A <EOR>',
      594: '<QSO_DATE:8>20250628 <TIME_ON:4>2238 <MODE:2>DI <CALL:5>KA1GG <QTH:2>MA <BAND:2>6M <SRX:2>4F <STX:2>4A <EOR>',
    },
  },
  {
    log: 'cabrillo_ARRL-SS-CW_2024_K5NZ_single-space.log',
    tokens: { ...kWordDate, stx: [7, 10], call: 11, srx: [12, 15] },
    contacts: kCabrilloContact,
    counts: { lines: 198, records: 180, bad: 18 },
    weaknesses: {},
    records: {
      29: '<QSO_DATE:8>20241102 <TIME_ON:4>2119 <MODE:2>CW <CALL:10>KI6RRN/KL7 <BAND:3>20M <FREQ:6>14.041 <SRX:12>0008 U 18 AK <STX:13>0012 U 69 STX <EOR>',
      63: '<QSO_DATE:8>20241102 <TIME_ON:4>2357 <MODE:2>CW <CALL:4>NX6T <BAND:3>10M <FREQ:6>28.047 <SRX:13>0199 M 00 ORG <STX:13>0046 U 69 STX <EOR>',
    },
  },
  {
    log: 'cabrillo_WAE-CW_2025_OM2VL_with-QTC.log',
    columns: { ...kN1mmDate, rstSent: [46, 50], stx: [50, 57], call: [57, 71], rstRcvd: [71, 75], srx: [75, 80] },
    words: kExchangeWords,
    contacts: kCabrilloContact,
    counts: { lines: 3725, records: 1167, bad: 2558 },
    weaknesses: {},
    records: {
      29: '<QSO_DATE:8>20250809 <TIME_ON:4>0006 <MODE:2>CW <CALL:4>K3AU <RST_SENT:3>599 <RST_RCVD:3>599 <BAND:3>20M <FREQ:6>14.024 <SRX:4>0004 <STX:4>0015 <EOR>',
      1675: '<QSO_DATE:8>20250809 <TIME_ON:4>2153 <MODE:2>CW <CALL:5>PT7BT <RST_SENT:3>599 <RST_RCVD:3>559 <BAND:3>20M <FREQ:6>14.001 <SRX:4>0000 <STX:4>0530 <EOR>',
    },
  },
  {
    log: 'cabrillo_CQ-WPX-SSB_2025_WR3Z_n1mm.log',
    columns: { ...kN1mmDate, rstSent: [49, 52], stx: [52, 58], call: [59, 75], rstRcvd: [76, 80], srx: [80, 88] },
    words: kExchangeWords,
    contacts: kCabrilloContact,
    counts: { lines: 4609, records: 4590, bad: 19 },
    weaknesses: {},
    records: {
      20: '<QSO_DATE:8>20250329 <TIME_ON:4>0000 <MODE:3>SSB <CALL:4>LP1H <RST_SENT:2>59 <RST_RCVD:2>59 <BAND:3>15M <FREQ:6>21.326 <SRX:4>0003 <STX:4>0001 <EOR>',
      1149: '<QSO_DATE:8>20250329 <TIME_ON:4>0911 <MODE:3>SSB <CALL:4>WF2W <RST_SENT:2>59 <RST_RCVD:2>59 <BAND:4>160M <FREQ:5>1.838 <SRX:4>0104 <STX:4>0001 <EOR>',
    },
  },
  {
    log: 'cabrillo_ARRL-10_2024_PX2A_single-space.log',
    tokens: { ...kWordDate, rstSent: 7, stx: 8, call: 9, rstRcvd: 10, srx: 11 },
    contacts: kCabrilloContact,
    counts: { lines: 1812, records: 1795, bad: 17 },
    weaknesses: {},
    records: {
      38: '<QSO_DATE:8>20241214 <TIME_ON:4>0023 <MODE:2>CW <CALL:9>TI5/VA3RA <RST_SENT:3>599 <RST_RCVD:3>599 <BAND:3>10M <FREQ:6>28.053 <SRX:2>12 <STX:3>022 <EOR>',
      49: '<QSO_DATE:8>20241214 <TIME_ON:4>0037 <MODE:3>SSB <CALL:5>XQ7IR <RST_SENT:2>59 <RST_RCVD:2>59 <BAND:3>10M <FREQ:6>28.409 <SRX:2>26 <STX:3>033 <EOR>',
    },
  },
  {
    log: 'cabrillo_IARU-HF_2025_GB2WR_n1mm.log',
    columns: { ...kN1mmDate, rstSent: [46, 50], stx: [50, 57], call: [57, 71], rstRcvd: [71, 75], srx: [75, 84] },
    words: kExchangeWords,
    contacts: kCabrilloContact,
    counts: { lines: 1740, records: 1728, bad: 12 },
    weaknesses: {},
    records: {
      12: '<QSO_DATE:8>20250712 <TIME_ON:4>1352 <MODE:2>CW <CALL:8>OL26WRTC <RST_SENT:3>599 <RST_RCVD:3>599 <BAND:3>20M <FREQ:6>14.003 <SRX:2>28 <STX:2>27 <EOR>',
      105: '<QSO_DATE:8>20250712 <TIME_ON:4>1444 <MODE:3>SSB <CALL:5>YT0HQ <RST_SENT:2>59 <RST_RCVD:2>59 <BAND:3>20M <FREQ:6>14.203 <SRX:3>SRS <STX:2>27 <EOR>',
    },
  },
  {
    log: 'cabrillo2_CQ-WW-CW_2005_9A4MN.log',
    columns: { ...kNarrowDate, rstSent: [44, 48], stx: [48, 55], call: [55, 69], rstRcvd: [69, 73], srx: [73, 80] },
    words: kExchangeWords,
    contacts: kCabrilloContact,
    counts: { lines: 143, records: 128, bad: 15 },
    weaknesses: {},
    records: {
      19: '<QSO_DATE:8>20051126 <TIME_ON:4>0037 <MODE:2>CW <CALL:7>5B/AJ2O <RST_SENT:3>599 <RST_RCVD:3>599 <BAND:3>40M <FREQ:5>7.000 <SRX:2>20 <STX:2>15 <EOR>',
      130: '<QSO_DATE:8>20051127 <TIME_ON:4>1414 <MODE:2>CW <CALL:7>M/SP3CW <RST_SENT:3>599 <RST_RCVD:3>599 <BAND:3>20M <FREQ:6>14.000 <SRX:2>14 <STX:2>15 <EOR>',
    },
  },
  {
    log: 'cabrillo_ARRL-10GHZ_2019_K1CA_single-space.log',
    tokens: { ...kWordDate, stx: 7, call: 8, qth: 9 },
    contacts: kCabrilloContact,
    counts: { lines: 76, records: 63, bad: 13 },
    weaknesses: {},
    records: {},
  },
  {
    log: 'cabrillo_ARRL-VHF-JUN_2019_AC2OC_single-space.log',
    tokens: { ...kWordDate, stx: 7, call: 8, qth: 9 },
    contacts: kCabrilloContact,
    counts: { lines: 49, records: 34, bad: 15 },
    weaknesses: { [kWeakness.noAdifMode]: 34 },
    records: {
      15: '<QSO_DATE:8>20190609 <TIME_ON:4>0302 <MODE:2>DG <CALL:4>W2SZ <QTH:4>FN32 <BAND:2>6M <STX:4>FN20 <EOR>',
      29: '<QSO_DATE:8>20190609 <TIME_ON:4>2039 <MODE:2>DG <CALL:5>N3BBI <QTH:4>FN20 <BAND:2>6M <STX:4>FN20 <EOR>',
    },
  },
  {
    log: 'tlf_NAQP-CW_2023-01_test-log.log',
    // The frequency column is the whole kHz only: "14045.0" is no kHz value
    // to the field rules, so the decimal is left outside the column.
    columns: {
      band: [0, 3], mode: [3, 6], day: [7, 9], month: [10, 13], year: [14, 16], time: [17, 22], call: [29, 44],
      rstSent: [44, 47], rstRcvd: [49, 52], srx: [54, 68], freq: [80, 85],
    },
    words: { call: 4, rstSent: 5, rstRcvd: 6, srx: [7, 8] },
    contacts: /^/,
    counts: { lines: 53, records: 53, bad: 0 },
    weaknesses: {},
    records: {
      4: '<QSO_DATE:8>20230114 <TIME_ON:4>1835 <MODE:2>CW <CALL:4>W0IZ <BAND:3>20M <FREQ:6>14.037 <SRX:5>IZ CO <EOR>',
      53: '<QSO_DATE:8>20230115 <TIME_ON:4>0102 <MODE:2>CW <CALL:4>NX5M <BAND:3>20M <FREQ:6>14.057 <SRX:6>BOB TX <EOR>',
    },
  },
];
