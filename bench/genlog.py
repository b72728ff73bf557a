#!/usr/bin/env python3
"""Writes a large fixed-column log for the benchmarks.

  bench/genlog.py LINES OUT [SHAPE]

Every line has the fifteen columns of COLUMNS, filled with values of the kinds
real logs hold: months as numbers and names, two-digit and four-digit years,
modes in capitals and in Cabrillo's short forms, names and places with two
spaces inside, empty comments. Every 97th line has a letter in its time, so
about one line in a hundred goes to the bad-lines file. Lines end with CR LF
and lose their trailing spaces. The same LINES always give the same file.

bench/compare.py converts the logs with the columns of COLUMNS (and saves
them as a layout, build-bench/bench-logs/layout.toml); bench/yardstick.cc cuts
the same columns.

SHAPE gives the same contacts in another form, to compare what a form costs:
  fixed  the columns above (the default)
  csv    the fields in the same order, separated by commas
  utf8   the columns above, with every tenth name "J\u00fcrgen" in UTF-8
  ascii  the same with "Jurgen": the utf8 log in plain ASCII
"""
import random
import sys

# Option name and [start, end) of each column, in the order of the line.
COLUMNS = (
    ("day", 0, 2), ("month", 3, 6), ("year", 7, 11), ("time", 12, 17), ("call", 18, 28), ("mode", 29, 34),
    ("band", 35, 40), ("freq", 41, 50), ("rst-sent", 51, 54), ("rst-rcvd", 55, 58), ("name", 59, 71),
    ("qth", 72, 84), ("srx", 85, 90), ("stx", 91, 96), ("comment", 97, 120),
)
LINE_WIDTH = COLUMNS[-1][2]
BAD_LINE_EVERY = 97
SEED = 7

MONTHS = ("03", "Mar", "11")
YEARS = ("2009", "09")
MODES = ("CW", "SSB", "ph", "RTTY", "ry", "psk", "FT8")
BANDS_KHZ = (("160M", 1825), ("80M", 3525), ("40M", 7025), ("20M", 14025), ("15M", 21050), ("10M", 28500))
NAMES = ("John", "Maria  Lopez", "Ivan")
PLACES = ("Boston", "New  York", "Riga")
COMMENTS = ("tnx", "", "qsl via buro")


SHAPES = ("fixed", "csv", "utf8", "ascii")
ACCENTED_NAME_EVERY = 10
ACCENTED_NAMES = {"utf8": "J\u00fcrgen", "ascii": "Jurgen"}


def converter_options(shape="fixed"):
    """The columns as quenlo-convert's options: ["--day", "0:2", ...], or for csv ["--source", "csv", "--day", "1",
    ...]."""
    if shape == "csv":
        return ["--source", "csv", *[text for number, (name, _, _) in enumerate(COLUMNS, 1)
                                     for text in (f"--{name}", str(number))]]
    return [text for name, start, end in COLUMNS for text in (f"--{name}", f"{start}:{end}")]


def contact(number, pick):
    """The field texts of contact number `number`, drawn with `pick` (a random.Random)."""
    band, khz = pick.choice(BANDS_KHZ)
    time = f"{pick.randint(0, 23):02d}{pick.randint(0, 59):02d}"
    if number % BAD_LINE_EVERY == 0:
        time = time[:2] + "x" + time[3:]
    return {
        "day": f"{pick.randint(1, 28):02d}", "month": pick.choice(MONTHS), "year": pick.choice(YEARS),
        "time": time, "call": f"K{pick.randint(0, 9)}ABC", "mode": pick.choice(MODES), "band": band,
        "freq": str(khz), "rst-sent": "599", "rst-rcvd": f"5{pick.randint(1, 9)}9", "name": pick.choice(NAMES),
        "qth": pick.choice(PLACES), "srx": f"{pick.randint(1, 999):03d}", "stx": f"{number % 1000:03d}",
        "comment": pick.choice(COMMENTS),
    }


def log_line(fields, shape="fixed"):
    """One line of the log: each text at the left of its column, or the texts separated by commas."""
    if shape == "csv":
        return ",".join(fields[name] for name, _, _ in COLUMNS).encode("ascii") + b"\r\n"
    line = [" "] * LINE_WIDTH  # characters: a UTF-8 letter takes one column
    for name, start, end in COLUMNS:
        text = fields[name]
        assert len(text) <= end - start, f"{name} {text!r} is wider than its column"
        line[start:start + len(text)] = text
    return "".join(line).rstrip(" ").encode("utf-8") + b"\r\n"


def main():
    if len(sys.argv) not in (3, 4) or not sys.argv[1].isdigit() or (len(sys.argv) == 4 and sys.argv[3] not in SHAPES):
        sys.exit(__doc__.split("\n\n")[1])
    lines, out = int(sys.argv[1]), sys.argv[2]
    shape = sys.argv[3] if len(sys.argv) == 4 else "fixed"
    pick = random.Random(SEED)
    with open(out, "wb") as log:
        for number in range(lines):
            fields = contact(number, pick)
            if shape in ACCENTED_NAMES and number % ACCENTED_NAME_EVERY == ACCENTED_NAME_EVERY // 2:
                fields["name"] = ACCENTED_NAMES[shape]
            log.write(log_line(fields, shape))


if __name__ == "__main__":
    main()
