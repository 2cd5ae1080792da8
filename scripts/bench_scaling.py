"""Prints the scaling table, or the runs it needs.

Usage: bench_scaling.py runs SCALING_TSV
         one "program<TAB>variable<TAB>size<TAB>filter" line per run
       bench_scaling.py table SCALING_TSV RESULTS_FOLDER
         the table from RESULTS_FOLDER/<program>@<size>.json and .err (the run's stderr, where
         the program prints its "[PEAK] resident N MiB")
"""
import json
import pathlib
import re
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
from bench_table import figure, short_name, value  # noqa: E402

PEAK = re.compile(r"^\[PEAK\] resident ([0-9.]+) MiB", re.MULTILINE)


def rows(path):
    for line in pathlib.Path(path).read_text().splitlines():
        if line.strip() and not line.startswith("#"):
            yield line.split("\t")


def runs(path):
    seen = []
    for program, variable, sizes, filter_, *_ in rows(path):
        for size in sizes.split(","):
            if (program, variable, size, filter_) not in seen:
                seen.append((program, variable, size, filter_))
    for run in seen:
        print("\t".join(run))


def load(folder, program, size):
    stem = folder / f"{program}@{size}"
    err = stem.with_suffix(".err")
    peak = PEAK.findall(err.read_text()) if err.exists() else []
    try:
        document = json.loads(stem.with_suffix(".json").read_text())
    except (OSError, ValueError):
        return None, peak[-1] if peak else None
    results = {short_name(run["name"]): run for run in document.get("benchmarks", [])
               if run.get("run_type", "iteration") == "iteration"}
    return results, peak[-1] if peak else None


def verdict(goal, number, base):
    if goal == "-":
        return "-"
    subject, _, limit = goal.partition(" <= ")
    if subject == "ratio":
        measured = number / base if number is not None and base else None
    elif subject == "excess":
        measured = number - base if number is not None and base is not None else None
    else:
        measured = number
    if measured is None:
        return f"{goal}: not measured"
    return f"{goal}: {'met' if measured <= float(limit) else 'NOT met'}"


def table(path, folder):
    out = [("measure", "size", "figure", "baseline", "ratio", "peak RSS MiB", "goal", "note")]
    for program, variable, sizes, _, measure, name, field, base_name, base_field, goal in rows(path):
        for size in sizes.split(","):
            results, peak = load(folder, program, size)
            if results is None:
                out.append((measure, f"{int(size):,}", "-", "-", "-", peak or "-",
                            verdict(goal, None, None), "no results"))
                continue
            number, note = value(results.get(name), field)
            base, base_note = (None, None)
            if base_name != "-":
                base, base_note = value(results.get(base_name), base_field)
            ratio = f"{number / base:.2f}x" if number is not None and base else "-"
            notes = "; ".join(n for n in (note, base_note and "baseline: " + base_note) if n)
            out.append((measure, f"{int(size):,}", figure(number), figure(base), ratio,
                        peak or "-", verdict(goal, number, base), notes))
    widths = [max(len(row[i]) for row in out) for i in range(len(out[0]))]
    for index, row in enumerate(out):
        print("| " + " | ".join(cell.ljust(widths[i]) for i, cell in enumerate(row)) + " |")
        if index == 0:
            print("|" + "|".join("-" * (w + 2) for w in widths) + "|")


if sys.argv[1] == "runs":
    runs(sys.argv[2])
else:
    table(sys.argv[2], pathlib.Path(sys.argv[3]))
