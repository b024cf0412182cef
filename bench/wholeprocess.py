#!/usr/bin/python3
"""Whole processes of kurumi-cli against the floor, timed in one run.

Each case runs a kurumi-cli command and a floor command in turn (A B, then
B A, ...), so both meet the same load on a shared machine, and reports the
medians of the pair-by-pair ratios of wall time and of CPU time (user +
system of the finished process, from the kernel's accounting).

The floor writes the bytes the command writes, with dd and a sync to disk
(conv=fsync): the least any safe save of them costs. It skips the temporary
file and the rename of a safe save, so it is a stricter floor than one.

    bench/wholeprocess.py [--bin build/bin] [--runs 15] [CASE ...]

Cases: generate (the full project: 100 scenarios of 30 entries, 32 pictures,
a page of about 2 MB), generate8 (the same with replies long enough for
eight times the page), export, import, and start: `kurumi-cli --version`
against a bare QtCore program printing its version (barecore), the cost of
what every command loads before it does anything. Without CASE, all of them.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

# The targets: the largest ratio of wall time each case may take.
GOALS = {"generate": 3.0, "generate8": 3.0, "export": 3.0, "import": 3.0, "start": 1.25}


def run(argv, cwd):
    """Runs argv to its end in cwd; returns (wall seconds, CPU seconds)."""
    start = time.perf_counter()
    process = subprocess.Popen(argv, cwd=cwd, stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.perf_counter() - start
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        sys.exit("failed (%d): %s" % (process.returncode, " ".join(argv)))
    return wall, usage.ru_utime + usage.ru_stime


def dd(source, target):
    return ["/usr/bin/dd", "if=" + source, "of=" + target, "bs=1M", "conv=fsync", "status=none"]


def compare(name, command, floor, cwd, runs):
    """Times the command against the floor; prints one row, returns the wall ratio."""
    run(command, cwd)  # warm-up: caches, and the pictures already in place
    run(floor, cwd)
    walls, cpus, a_walls, b_walls = [], [], [], []
    for i in range(runs):
        order = [command, floor] if i % 2 == 0 else [floor, command]
        got = {}
        for argv in order:
            got[id(argv)] = run(argv, cwd)
        (aw, ac), (bw, bc) = got[id(command)], got[id(floor)]
        walls.append(aw / bw)
        cpus.append(ac / bc if bc > 0 else float("inf"))
        a_walls.append(aw)
        b_walls.append(bw)
    wall = statistics.median(walls)
    print("%-10s %9.1f %9.1f %8.2fx %8.2fx %6.2fx  %.2f-%.2fx"
          % (name, 1000 * statistics.median(a_walls), 1000 * statistics.median(b_walls), wall,
             statistics.median(cpus), GOALS[name], min(walls), max(walls)), flush=True)
    return wall


def make_project(bin_dir, folder, letters):
    run([os.path.join(bin_dir, "makefullproject"), folder, str(letters)], None)
    return os.path.join(folder, "full.mct")


def page_size(cli, folder):
    run([cli, "generate", "full.mct", "-o", "out"], folder)
    return os.path.getsize(os.path.join(folder, "out", "mascot.htm"))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bin", default=os.path.join(os.path.dirname(__file__), "..", "build", "bin"))
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("cases", nargs="*", default=list(GOALS))
    args = parser.parse_args()
    unknown = [c for c in args.cases if c not in GOALS]
    if unknown:
        parser.error("unknown case: " + ", ".join(unknown))
    bin_dir = os.path.abspath(args.bin)
    cli = os.path.join(bin_dir, "kurumi-cli")

    with tempfile.TemporaryDirectory(prefix="kurumi-bench-") as work:
        print("load average at the start: %s" % open("/proc/loadavg").read().split()[0])
        print("%-10s %9s %9s %9s %9s %7s  %s"
              % ("case", "cli ms", "floor ms", "wall", "cpu", "goal", "wall min-max"))
        full = os.path.join(work, "full")
        make_project(bin_dir, full, 200)
        floor_dir = os.path.join(work, "floor")
        os.mkdir(floor_dir)
        floor_target = os.path.join(floor_dir, "bytes")
        failed = []

        def check(name, ratio):
            if ratio > GOALS[name]:
                failed.append(name)

        if "generate" in args.cases:
            page_size(cli, full)
            page = os.path.join(full, "out", "mascot.htm")
            check("generate", compare("generate", [cli, "generate", "full.mct", "-o", "out"],
                                      dd(page, floor_target), full, args.runs))
        if "generate8" in args.cases:
            # The page grows linearly with the reply length: two probes give
            # the length for eight times the full project's page.
            probe = os.path.join(work, "probe")
            make_project(bin_dir, probe, 200)
            at200 = page_size(cli, probe)
            make_project(bin_dir, probe, 400)
            at400 = page_size(cli, probe)
            letters = 200 + (8 * at200 - at200) * 200 // (at400 - at200)
            big = os.path.join(work, "big")
            make_project(bin_dir, big, letters)
            print("generate8: %d reply letters, page %.1f MB" % (letters, page_size(cli, big) / 1e6))
            check("generate8", compare("generate8", [cli, "generate", "full.mct", "-o", "out"],
                                       dd(os.path.join(big, "out", "mascot.htm"), floor_target), big,
                                       args.runs))
        json_file = os.path.join(work, "full.json")
        if "export" in args.cases or "import" in args.cases:
            run([cli, "export", "full.mct", "-o", json_file], full)
        if "export" in args.cases:
            check("export", compare("export", [cli, "export", "full.mct", "-o", json_file],
                                    dd(json_file, floor_target), full, args.runs))
        if "import" in args.cases:
            imported = os.path.join(work, "imported.mct")
            run([cli, "import", json_file, "-o", imported], full)
            check("import", compare("import", [cli, "import", json_file, "-o", imported],
                                    dd(imported, floor_target), full, args.runs))
        if "start" in args.cases:
            check("start", compare("start", [cli, "--version"], [os.path.join(bin_dir, "barecore")], work,
                                   args.runs))
        print("load average at the end: %s" % open("/proc/loadavg").read().split()[0])
        if failed:
            print("over the goal: " + ", ".join(failed))


if __name__ == "__main__":
    main()
