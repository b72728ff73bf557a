#!/usr/bin/env python3
"""Measures quenlo-convert against the yardstick on generated logs.

  bench/compare.py [--build DIR] [--runs N] [--jobs N]

Builds the yardstick, quenlo-convert, the window's bench driver and the
engine benchmarks in release mode, generates logs of 10,000, 100,000 and
1,000,000 lines with genlog.py, counts the instructions per line of the
yardstick and of quenlo-convert on one thread on the 100,000-line log with
callgrind (a figure the clock's noise does not touch; with each rule set and
record form), runs the yardstick,
`cat` of the log, quenlo-convert (every column set) on one thread, with each
rule set on one thread pinned to the same core, on a thread per core and on
eight threads, and the window (opening the log, a
marker dragged over it, a run from "Go!") alternately and prints the median
times, their ratios, the user and system time and the peak memory of each,
measured by /usr/bin/time -v, and what the measured scaling from one thread
to a thread per core gives for more cores; then times quenlo-convert
--detect on the largest log and counts the columns it finds, and converts
the largest log written as CSV against fixed columns, and in UTF-8 against
ASCII.
`make bench` runs it.
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

import genlog

ROOT = Path(__file__).resolve().parent.parent
GENLOG = Path(genlog.__file__)
LINE_COUNTS = (10_000, 100_000, 1_000_000)
INSTRUCTIONS_LINES = 100_000  # the log whose instructions are counted
INSTRUCTIONS_TARGET = 0.6  # quenlo-convert's instructions per line on 1 thread, at most this many times the yardstick's
TIME_TARGET = 0.5  # quenlo-convert's time on a thread per core, at most this many times the yardstick's
MEMORY_TARGET_MB = 64  # quenlo-convert's peak memory on a thread per core (2 or more), under this whatever the log
MANY_THREADS = 8  # the thread count whose peak memory is shown beside
CORES = os.cpu_count() or 1
ONE_CORE = max(os.sched_getaffinity(0))  # where single-thread runs compared with each other are pinned
ON_ONE_CORE = ["taskset", "--cpu-list", str(ONE_CORE)]
WINDOW_OPEN_TARGET = 1.0  # opening a log in the window, at most this many times the yardstick's time
WINDOW_MEMORY_TARGET = 1.5  # the window's peak memory, at most this many times the log's size
WINDOW_RUN_TARGET = 1.2  # a run from "Go!", at most this many times quenlo-convert's time
MARKER_MOVE_TARGET = 0.016  # a marker dragged one step is painted again within one frame, in seconds
RULES_TARGET = 1.05  # the wide rules' time on 1 thread, at most this many times the classic rules'
DETECT_TARGET_S = 1.0  # quenlo-convert --detect on the largest log, in seconds
SHAPE_TARGET = 1.2  # a CSV log against fixed columns, a UTF-8 log against ASCII: at most this many times the time
# The pairs of log shapes compared (genlog.py's SHAPE), the second against the first.
SHAPE_PAIRS = (("fixed", "csv"), ("ascii", "utf8"))


def build(build_dir, jobs):
    print(f"Building in release mode in {build_dir} ...", flush=True)
    subprocess.run(["cmake", "-S", ROOT, "-B", build_dir, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                    "-DQUENLO_BUILD_WINDOW=ON"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build_dir, "--parallel", str(jobs), "--target",
                    "quenlo-convert", "yardstick", "engine_bench", "window_bench"], check=True, stdout=subprocess.DEVNULL)


def generate_logs(log_dir):
    log_dir.mkdir(parents=True, exist_ok=True)
    logs = {}
    for lines in LINE_COUNTS:
        path = log_dir / f"log-{lines}.txt"
        if not path.exists():
            print(f"Generating {path.name} ...", flush=True)
            partial = path.with_suffix(".part")
            subprocess.run([sys.executable, GENLOG, str(lines), partial], check=True)
            partial.rename(path)
        logs[lines] = path
    return logs


def generate_shape_logs(log_dir, lines):
    """The largest log in each shape of SHAPE_PAIRS."""
    logs = {}
    for shape in {shape for pair in SHAPE_PAIRS for shape in pair}:
        path = log_dir / f"log-{lines}-{shape}.txt"
        if not path.exists():
            print(f"Generating {path.name} ...", flush=True)
            partial = path.with_suffix(".part")
            subprocess.run([sys.executable, GENLOG, str(lines), partial, shape], check=True)
            partial.rename(path)
        logs[shape] = path
    return logs


def count_instructions(command, lines, outputs):
    """Instructions per line of one run under callgrind, whole process: a figure that, unlike the clock, does
    not change with what else the machine is doing."""
    for output in outputs:
        output.unlink(missing_ok=True)
    with tempfile.TemporaryDirectory() as folder:
        run = subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={folder}/callgrind.out",
                              *command], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if run.returncode != 0:
        sys.exit(f"callgrind of {command[0]} failed:\n{run.stderr}")
    for output in outputs:
        output.unlink(missing_ok=True)
    return int(re.search(r"Collected : (\d+)", run.stderr).group(1)) / lines


def measure(command, outputs):
    """Wall time in seconds, peak memory in MB (10^6 bytes), user and system time in seconds and standard output
    of one run, from fresh outputs. With outputs None the standard output goes to /dev/null."""
    for output in outputs or []:
        output.unlink(missing_ok=True)
    # The files earlier runs wrote are flushed first, so no run pays for another's writes.
    os.sync()
    start = time.perf_counter()
    run = subprocess.run(["/usr/bin/time", "-v", *command],
                         stdout=subprocess.PIPE if outputs is not None else subprocess.DEVNULL,
                         stderr=subprocess.PIPE, text=True)
    seconds = time.perf_counter() - start
    if run.returncode != 0:
        sys.exit(f"{command[0]} failed:\n{run.stderr}")
    peak_kb = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", run.stderr).group(1))
    user_s = float(re.search(r"User time \(seconds\): ([\d.]+)", run.stderr).group(1))
    system_s = float(re.search(r"System time \(seconds\): ([\d.]+)", run.stderr).group(1))
    faults = int(re.search(r"Minor \(reclaiming a frame\) page faults: (\d+)", run.stderr).group(1))
    return seconds, peak_kb * 1024 / 1e6, (user_s, system_s, faults), run.stdout or ""


def measure_log(build_dir, log, layout, runs):
    """Each program on one log, run alternately: median time, highest peak memory and, for the window's
    run from "Go!", the times it reports."""
    yardstick_out = log.with_suffix(".yardstick")
    outputs = [log.with_suffix(".adi"), log.with_suffix(".bad")]
    window = build_dir / "bench" / "window_bench"
    convert = [build_dir / "app" / "quenlo-convert", *genlog.converter_options()]
    programs = {
        "yardstick": ([build_dir / "bench" / "yardstick", log, yardstick_out], [yardstick_out]),
        "cat": (["cat", log], None),
        "convert 1": ([*convert, "--threads", "1", log], outputs),
        # The two rule sets on the same core: cores that differ in speed would swamp what they cost.
        "wide on one core": ([*ON_ONE_CORE, *convert, "--threads", "1", log], outputs),
        "classic on one core": ([*ON_ONE_CORE, *convert, "--rules", "classic", "--threads", "1", log], outputs),
        "convert": ([*convert, log], outputs),
        f"convert {MANY_THREADS}": ([*convert, "--threads", str(MANY_THREADS), log], outputs),
        "window open": ([window, log], []),
        "window go": ([window, log, layout], outputs),
    }
    results = {name: [] for name in programs}
    for run in range(runs + 1):
        for name, (command, fresh) in programs.items():
            result = measure(command, fresh)
            if run > 0:  # the first round only brings the log into the page cache
                results[name].append(result)
    for output in outputs + [yardstick_out]:
        output.unlink(missing_ok=True)

    summary = {name: (statistics.median(s for s, _, _, _ in r), max(mb for _, mb, _, _ in r),
                      statistics.median(cpu[0] for _, _, cpu, _ in r), statistics.median(cpu[1] for _, _, cpu, _ in r),
                      statistics.median(cpu[2] for _, _, cpu, _ in r))
               for name, r in results.items()}
    reported = [dict(zip(*[iter(out.split())] * 2)) for _, _, _, out in results["window go"]]
    summary["go"] = statistics.median(float(r["go"]) for r in reported)
    summary["scroll"] = max(float(r["scroll"]) for r in reported)
    # Each run reports the slowest step of one drag; the median of those.
    summary["marker"] = statistics.median(float(r["marker"]) for r in reported)
    return summary


def measure_shapes(build_dir, logs, runs):
    """Median time of quenlo-convert on each shape's log, on 1 thread and on a thread per core, the shapes of a
    pair run alternately."""
    convert = build_dir / "app" / "quenlo-convert"
    times = {}
    for pair in SHAPE_PAIRS:
        programs = {}
        for shape in pair:
            log = logs[shape]
            outputs = [log.with_suffix(".adi"), log.with_suffix(".bad")]
            for threads in ("1", None):
                command = [convert, *genlog.converter_options(shape), *(["--threads", threads] if threads else []), log]
                # One thread of each shape runs on the same core: the cores of a virtual machine may differ in speed
                # by half or more, which would swamp the difference between the shapes.
                if threads == "1":
                    command = [*ON_ONE_CORE, *command]
                programs[(shape, threads)] = (command, outputs)
        results = {key: [] for key in programs}
        for run in range(runs + 1):
            for key, (command, outputs) in programs.items():
                seconds, _, _, _ = measure(command, outputs)
                if run > 0:
                    results[key].append(seconds)
        for _, outputs in programs.values():
            for output in outputs:
                output.unlink(missing_ok=True)
        times.update({key: statistics.median(r) for key, r in results.items()})
    return times


def detected_columns(layout_text):
    """The column ranges of a layout file of fixed columns, by field key."""
    return {key: (int(start), int(end))
            for key, start, end in re.findall(r"^([a-z-]+) = \[(\d+), (\d+)\]$", layout_text, re.MULTILINE)}


def measure_detection(build_dir, log, runs):
    """Median time of quenlo-convert --detect on the log, and how many of genlog.py's columns the detected
    layout marks: a column counts when its range holds the same text as genlog.py's on the log's first lines."""
    command = [build_dir / "app" / "quenlo-convert", "--detect", log]
    times = []
    layout = ""
    for run in range(runs + 1):
        seconds, _, _, layout = measure(command, [])
        if run > 0:
            times.append(seconds)
    options = genlog.converter_options()
    truth = {option[2:]: tuple(int(n) for n in value.split(":")) for option, value in zip(options[::2], options[1::2])}
    detected = detected_columns(layout)
    with open(log, "rb") as f:
        lines = [line.rstrip(b"\r\n") for _, line in zip(range(2000), f)]
    found = sum(1 for key, (start, end) in truth.items() if key in detected and all(
        line[start:end].strip() == line[detected[key][0]:detected[key][1]].strip() for line in lines))
    return statistics.median(times), found, len(truth)


def verdict(met):
    return "met" if met else "NOT MET"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build-bench", help="build directory (default build-bench)")
    parser.add_argument("--runs", type=int, default=9, help="runs of each program per log (default 9)")
    parser.add_argument("--jobs", type=int, default=2, help="parallel build jobs (default 2)")
    args = parser.parse_args()
    if not Path("/usr/bin/time").exists():
        sys.exit("/usr/bin/time is missing: the benchmark needs GNU time (tools/install-deps installs it)")

    build_dir = (ROOT / args.build).resolve()
    build(build_dir, args.jobs)
    logs = generate_logs(build_dir / "bench-logs")
    layout = build_dir / "bench-logs" / "layout.toml"
    subprocess.run([build_dir / "app" / "quenlo-convert", *genlog.converter_options(), "--save-layout", layout],
                   check=True)

    print("\nEngine hot paths (Google Benchmark)", flush=True)
    subprocess.run([build_dir / "bench" / "engine_bench", "--benchmark_min_time=0.2"], check=True)

    counted_lines = INSTRUCTIONS_LINES
    counted_log = logs[counted_lines]
    print(f"\nInstructions per line on {counted_lines:,} lines, callgrind, whole process ...", flush=True)
    yardstick_out = counted_log.with_suffix(".yardstick")
    yard_instructions = count_instructions([build_dir / "bench" / "yardstick", counted_log, yardstick_out],
                                           counted_lines, [yardstick_out])
    # Every combination of rules and records; the defaults (wide rules, ADIF 3 records) first.
    instructions = {}
    for rules in ("wide", "classic"):
        for records in ("adif3", "classic"):
            instructions[(rules, records)] = count_instructions(
                [build_dir / "app" / "quenlo-convert", *genlog.converter_options(), "--rules", rules, "--adif", records,
                 "--threads", "1", counted_log],
                counted_lines, [counted_log.with_suffix(".adi"), counted_log.with_suffix(".bad")])
    convert_instructions = instructions[("wide", "adif3")]
    print(f"  yardstick {yard_instructions:,.0f}")
    for (rules, records), count in instructions.items():
        print(f"  quenlo-convert on 1 thread, {rules} rules, {records} records: {count:,.0f} "
              f"({count / yard_instructions:.2f}x)")
    rules_instructions = max(instructions[("wide", records)] / instructions[("classic", records)]
                             for records in ("adif3", "classic"))

    print(f"\nMedian of {args.runs} runs of each program, run alternately; peak memory from /usr/bin/time -v.")
    rows = {}
    for lines, log in logs.items():
        print(f"Measuring {lines:,} lines ...", flush=True)
        rows[lines] = measure_log(build_dir, log, layout, args.runs)
    sizes = {lines: log.stat().st_size / 1e6 for lines, log in logs.items()}

    print(f"\nCommand line: quenlo-convert with every column set on 1 thread, on a thread per core ({CORES}) and on "
          f"{MANY_THREADS}, against the yardstick and cat of the log")
    print(f"{'lines':>10} {'log':>8} | {'cat':>7} {'yardstick':>9} | {'1 thread':>8} {'ratio':>6} | "
          f"{str(CORES) + ' threads':>9} {'ratio':>6} {'/cat':>6} | {str(MANY_THREADS) + ' threads':>9}")
    for lines, row in rows.items():
        cat_s, yard_s = row["cat"][0], row["yardstick"][0]
        one_s, all_s, many_s = row["convert 1"][0], row["convert"][0], row[f"convert {MANY_THREADS}"][0]
        print(f"{lines:>10,} {sizes[lines]:>6.1f}MB | {cat_s:>6.3f}s {yard_s:>8.3f}s | {one_s:>7.3f}s {one_s / yard_s:>5.2f}x | "
              f"{all_s:>8.3f}s {all_s / yard_s:>5.2f}x {all_s / cat_s:>5.1f}x | {many_s:>8.3f}s")
    print(f"\nPeak memory{'':>9} | {'cat':>7} {'yardstick':>9} | {'1 thread':>8} {'':>6} | "
          f"{str(CORES) + ' threads':>9} {'':>6} {'':>6} | {str(MANY_THREADS) + ' threads':>9}")
    for lines, row in rows.items():
        print(f"{lines:>10,} {sizes[lines]:>6.1f}MB | {row['cat'][1]:>5.1f}MB {row['yardstick'][1]:>7.1f}MB | "
              f"{row['convert 1'][1]:>6.1f}MB {'':>6} | {row['convert'][1]:>7.1f}MB {'':>6} {'':>6} | "
              f"{row[f'convert {MANY_THREADS}'][1]:>7.1f}MB")

    print(f"\nRule sets: quenlo-convert on 1 thread with the classic rules and with the wide rules (the default), "
          f"both on core {ONE_CORE}")
    for lines, row in rows.items():
        classic_s, wide_s = row["classic on one core"][0], row["wide on one core"][0]
        print(f"{lines:>10,} {sizes[lines]:>6.1f}MB | classic {classic_s:>6.3f}s | wide {wide_s:>6.3f}s "
              f"({wide_s / classic_s:.2f}x)")
    print(f"\nUser and system time, page faults ({list(rows)[-1]:,} lines, median of the runs, /usr/bin/time -v)")
    for name in ("yardstick", "convert 1", "convert"):
        _, _, user_s, system_s, faults = rows[list(rows)[-1]][name]
        print(f"  {name:<10} user {user_s:.3f}s, system {system_s:.3f}s, {faults:,} page faults")

    # Amdahl's law with the parallel share measured between one thread and a thread per core.
    largest = rows[list(rows)[-1]]
    one_s, all_s = largest["convert 1"][0], largest["convert"][0]
    if CORES > 1:
        parallel = min(1.0, max(0.0, (1 - all_s / one_s) / (1 - 1 / CORES)))
        print(f"\nScaling ({list(rows)[-1]:,} lines): {one_s / all_s:.2f}x faster on {CORES} threads than on 1, so "
              f"{parallel:.0%} of a run's time is spread over the threads. With that share:")
        print("  " + ", ".join(f"{cores} cores {one_s * ((1 - parallel) + parallel / cores):.3f}s "
                               f"({one_s * ((1 - parallel) + parallel / cores) / largest['yardstick'][0]:.2f}x the yardstick)"
                               for cores in (2, 4, 8, 16)))

    print("\nWindow, offscreen: opening a log until its first lines are painted (whole process), a run from \"Go!\",")
    print("the slowest scroll step, the slowest step of a marker's drag until painted again (median of the runs)")
    print(f"{'lines':>10} {'log':>8} | {'open':>7} {'/yardstick':>10} | {'Go!':>7} {'/convert':>8} | "
          f"{'scroll':>7} {'marker':>7} | {'memory':>8} {'/log':>5}")
    for lines, row in rows.items():
        yard_s, conv_s, (open_s, open_mb) = row["yardstick"][0], row["convert"][0], row["window open"][:2]
        window_mb = max(open_mb, row["window go"][1])
        print(f"{lines:>10,} {sizes[lines]:>6.1f}MB | {open_s:>6.3f}s {open_s / yard_s:>9.2f}x | "
              f"{row['go']:>6.3f}s {row['go'] / conv_s:>7.2f}x | {row['scroll'] * 1e3:>5.1f}ms "
              f"{row['marker'] * 1e3:>5.1f}ms | "
              f"{window_mb:>6.1f}MB {window_mb / sizes[lines]:>4.2f}x")

    counts = list(rows)
    detect_s, detect_found, detect_fields = measure_detection(build_dir, logs[counts[-1]], args.runs)
    print(f"\nLayout detection: quenlo-convert --detect on {counts[-1]:,} lines: {detect_s:.3f}s, "
          f"{detect_found} of genlog.py's {detect_fields} columns found")

    shape_logs = generate_shape_logs(build_dir / "bench-logs", counts[-1])
    print(f"\nMeasuring the shapes of {counts[-1]:,} lines ...", flush=True)
    shape_times = measure_shapes(build_dir, shape_logs, args.runs)
    print(f"\nLog shapes ({counts[-1]:,} lines, the same contacts): quenlo-convert on 1 thread, both shapes on core "
          f"{ONE_CORE}, and on {CORES}")
    shape_ratios = []
    for base, other in SHAPE_PAIRS:
        cells = []
        for threads, label in (("1", "1 thread"), (None, f"{CORES} threads")):
            ratio = shape_times[(other, threads)] / shape_times[(base, threads)]
            shape_ratios.append(ratio)
            cells.append(f"{label} {shape_times[(base, threads)]:.3f}s -> {shape_times[(other, threads)]:.3f}s "
                         f"({ratio:.2f}x)")
        print(f"  {other} against {base}: " + ", ".join(cells))

    print("\nGrowth (every run has a fixed start-up cost; each further line costs the same):")
    for smaller, larger in zip(counts, counts[1:]):
        growth = []
        for name in ("convert 1", "window open"):
            (small_s, small_mb), (large_s, large_mb) = rows[smaller][name][:2], rows[larger][name][:2]
            growth.append(f"{name} {(large_s - small_s) / (larger - smaller) * 1e9:.0f} ns per further line, "
                          f"memory x{large_mb / small_mb:.2f}")
        print(f"  {smaller:>9,} -> {larger:>9,} lines: " + "; ".join(growth))

    largest = rows[counts[-1]]
    yard_s, conv_s = largest["yardstick"][0], largest["convert"][0]
    conv_mb = max(row["convert"][1] for row in rows.values())
    window_ratio = max(largest["window open"][1], largest["window go"][1]) / sizes[counts[-1]]
    rules_ratio = largest["wide on one core"][0] / largest["classic on one core"][0]
    one_s = largest["convert 1"][0]
    checks = [
        (f"wide rules on 1 thread, at most {RULES_TARGET:.2f}x the classic rules' time", f"{rules_ratio:.2f}x",
         rules_ratio <= RULES_TARGET),
        (f"wide rules' instructions, at most {RULES_TARGET:.2f}x the classic rules'", f"{rules_instructions:.3f}x",
         rules_instructions <= RULES_TARGET),
        (f"instructions per line on 1 thread, at most {INSTRUCTIONS_TARGET:.1f}x the yardstick's",
         f"{convert_instructions / yard_instructions:.2f}x", convert_instructions / yard_instructions <= INSTRUCTIONS_TARGET),
        ("quenlo-convert time on 1 thread, no more than the yardstick's", f"{one_s / yard_s:.2f}x", one_s <= yard_s),
        (f"quenlo-convert time on {CORES} threads, at most {TIME_TARGET:.1f}x the yardstick's",
         f"{conv_s / yard_s:.2f}x", conv_s / yard_s <= TIME_TARGET),
        (f"quenlo-convert peak memory at any size, under {MEMORY_TARGET_MB} MB", f"{conv_mb:.1f} MB",
         conv_mb < MEMORY_TARGET_MB),
        (f"window opening, at most {WINDOW_OPEN_TARGET:.1f}x the yardstick's time",
         f"{largest['window open'][0] / yard_s:.2f}x", largest["window open"][0] / yard_s <= WINDOW_OPEN_TARGET),
        (f"window memory, at most {WINDOW_MEMORY_TARGET:.1f}x the log's size", f"{window_ratio:.2f}x",
         window_ratio <= WINDOW_MEMORY_TARGET),
        (f"run from \"Go!\", at most {WINDOW_RUN_TARGET:.1f}x quenlo-convert's time",
         f"{largest['go'] / conv_s:.2f}x", largest["go"] / conv_s <= WINDOW_RUN_TARGET),
        (f"a marker moved is painted again within {MARKER_MOVE_TARGET * 1e3:.0f} ms",
         f"{largest['marker'] * 1e3:.1f} ms", largest["marker"] <= MARKER_MOVE_TARGET),
        (f"layout detection, under {DETECT_TARGET_S:.1f} s", f"{detect_s:.3f}s", detect_s < DETECT_TARGET_S),
        ("layout detection, every column of the log found", f"{detect_found} of {detect_fields}",
         detect_found == detect_fields),
        (f"CSV against fixed columns, at most {SHAPE_TARGET:.1f}x the time", f"{max(shape_ratios[0:2]):.2f}x",
         max(shape_ratios[0:2]) <= SHAPE_TARGET),
        (f"UTF-8 against ASCII, at most {SHAPE_TARGET:.1f}x the time", f"{max(shape_ratios[2:4]):.2f}x",
         max(shape_ratios[2:4]) <= SHAPE_TARGET),
    ]
    print(f"\nTargets ({counts[-1]:,} lines where not said otherwise):")
    for text, figure, met in checks:
        print(f"  {text + ':':<62} {figure:>8}  {verdict(met)}")


if __name__ == "__main__":
    main()
