#!/usr/bin/env python3
"""Measures quenlo-convert against the yardstick on generated logs.

  bench/compare.py [--build DIR] [--runs N] [--jobs N]

Builds the yardstick, quenlo-convert and the engine benchmarks in release
mode, generates logs of 10,000, 100,000 and 1,000,000 lines with genlog.py,
runs the yardstick and quenlo-convert (every column set) alternately and
prints the median times, their ratio and the peak memory of each, measured by
/usr/bin/time -v. `make bench` runs it.

The yardstick and genlog.py live beside the project, in ../shared/bench.
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SHARED_BENCH = ROOT.parent / "shared" / "bench"
GENLOG = SHARED_BENCH / "genlog.py"
LINE_COUNTS = (10_000, 100_000, 1_000_000)
TIME_TARGET = 1.0  # quenlo-convert's time, at most this many times the yardstick's
MEMORY_TARGET_MB = 64  # quenlo-convert's peak memory, under this whatever the log


def converter_options():
    """The column options that genlog.py's header gives for its logs."""
    options = re.findall(r"--[a-z-]+ \d+:\d+", GENLOG.read_text())
    if not options:
        sys.exit(f"No column options found in the header of {GENLOG}")
    return " ".join(options).split()


def build(build_dir, jobs):
    print(f"Building in release mode in {build_dir} ...", flush=True)
    subprocess.run(["cmake", "-S", ROOT, "-B", build_dir, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release"],
                   check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build_dir, "--parallel", str(jobs), "--target",
                    "quenlo-convert", "yardstick", "engine_bench"], check=True, stdout=subprocess.DEVNULL)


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


def measure(command, outputs):
    """Wall time in seconds and peak memory in MB of one run, from fresh outputs."""
    for output in outputs:
        output.unlink(missing_ok=True)
    start = time.perf_counter()
    run = subprocess.run(["/usr/bin/time", "-v", *command], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                         text=True)
    seconds = time.perf_counter() - start
    if run.returncode != 0:
        sys.exit(f"{command[0]} failed:\n{run.stderr}")
    peak_kb = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", run.stderr).group(1))
    return seconds, peak_kb / 1024


def compare(build_dir, log, runs):
    """Medians of the yardstick and quenlo-convert on one log, run alternately."""
    yardstick_out = log.with_suffix(".yardstick")
    programs = {
        "yardstick": ([build_dir / "bench" / "yardstick", log, yardstick_out], [yardstick_out]),
        "quenlo-convert": ([build_dir / "app" / "quenlo-convert", *converter_options(), log],
                           [log.with_suffix(".adi"), log.with_suffix(".bad")]),
    }
    results = {name: [] for name in programs}
    for run in range(runs + 1):
        for name, (command, outputs) in programs.items():
            result = measure(command, outputs)
            if run > 0:  # the first round only brings the log into the page cache
                results[name].append(result)
    for _, outputs in programs.values():
        for output in outputs:
            output.unlink(missing_ok=True)
    return {name: (statistics.median(s for s, _ in r), max(mb for _, mb in r)) for name, r in results.items()}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build-bench", help="build directory (default build-bench)")
    parser.add_argument("--runs", type=int, default=7, help="runs of each program per log (default 7)")
    parser.add_argument("--jobs", type=int, default=2, help="parallel build jobs (default 2)")
    args = parser.parse_args()
    for needed in (GENLOG, SHARED_BENCH / "yardstick.cpp", Path("/usr/bin/time")):
        if not needed.exists():
            sys.exit(f"{needed} is missing: the benchmark needs ../shared/bench beside the project and GNU time "
                     "(tools/install-deps installs it)")

    build_dir = (ROOT / args.build).resolve()
    build(build_dir, args.jobs)
    logs = generate_logs(build_dir / "bench-logs")

    print("\nEngine hot paths (Google Benchmark)", flush=True)
    subprocess.run([build_dir / "bench" / "engine_bench", "--benchmark_min_time=0.2"], check=True)

    print(f"\nquenlo-convert with every column set against the yardstick: median of {args.runs} runs each, "
          "run alternately; peak memory from /usr/bin/time -v")
    print(f"{'lines':>10} {'log MB':>7} | {'yardstick':>10} {'convert':>10} {'ratio':>6} | "
          f"{'yardstick':>10} {'convert':>10} | {'convert per line':>16}")
    rows = {}
    for lines, log in logs.items():
        row = compare(build_dir, log, args.runs)
        rows[lines] = row
        (yard_s, yard_mb), (conv_s, conv_mb) = row["yardstick"], row["quenlo-convert"]
        print(f"{lines:>10,} {log.stat().st_size / 1e6:>7.1f} | {yard_s:>9.3f}s {conv_s:>9.3f}s "
              f"{conv_s / yard_s:>5.2f}x | {yard_mb:>8.1f}MB {conv_mb:>8.1f}MB | "
              f"{conv_s / lines * 1e9:>13.0f} ns", flush=True)

    counts = list(rows)
    print("\nGrowth of quenlo-convert (a fixed start-up cost is in every run; the cost of each further line is not):")
    for smaller, larger in zip(counts, counts[1:]):
        (small_s, small_mb), (large_s, large_mb) = rows[smaller]["quenlo-convert"], rows[larger]["quenlo-convert"]
        print(f"  {smaller:>9,} -> {larger:>9,} lines: time x{large_s / small_s:.1f}, "
              f"{(large_s - small_s) / (larger - smaller) * 1e9:.0f} ns per further line; "
              f"peak memory x{large_mb / small_mb:.2f}")

    (yard_s, _), (conv_s, conv_mb) = rows[counts[-1]]["yardstick"], rows[counts[-1]]["quenlo-convert"]
    ratio = conv_s / yard_s
    print(f"\nTargets at {counts[-1]:,} lines:")
    print(f"  time at most {TIME_TARGET:.1f}x the yardstick's: {ratio:.2f}x  {'met' if ratio <= TIME_TARGET else 'NOT MET'}")
    print(f"  peak memory under {MEMORY_TARGET_MB} MB: {conv_mb:.1f} MB  "
          f"{'met' if conv_mb < MEMORY_TARGET_MB else 'NOT MET'}")


if __name__ == "__main__":
    main()
