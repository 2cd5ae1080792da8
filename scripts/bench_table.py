"""Prints one table of benchmark figures and ratios from Google Benchmark JSON files.

Usage: bench_table.py FIGURES_TSV RESULTS_FOLDER
The rows come from FIGURES_TSV; a program with results but no rows has every figure printed.
"""
import json
import pathlib
import re
import sys

TO_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
SETTINGS = re.compile(r"^(iterations|repeats|min_time|threads):|^(manual_time|real_time)$")


def short_name(full):
    return "/".join(part for part in full.split("/") if not SETTINGS.match(part))


def load(folder):
    """program -> benchmark -> run; the reason for a program that did not finish."""
    runs, failures = {}, {}
    for path in sorted(folder.glob("*.json")):
        try:
            document = json.loads(path.read_text())
        except ValueError:
            failures[path.stem] = "no results (it stopped before writing them)"
            continue
        runs[path.stem] = {
            short_name(run["name"]): run
            for run in document.get("benchmarks", [])
            if run.get("run_type", "iteration") == "iteration"
        }
    for path in sorted(folder.glob("*.failed")):
        failures[path.stem] = path.read_text().strip()
    return runs, failures


def value(run, field):
    if run is None:
        return None, "not run"
    if run.get("error_occurred"):
        return None, run.get("error_message", "error")
    if field == "real_time":
        return run["real_time"] * TO_MS[run.get("time_unit", "ns")], None
    if field in run:
        return float(run[field]), None
    return None, f"no {field}"


def figure(number):
    return "-" if number is None else (f"{number:.3f}" if number < 10 else f"{number:.1f}")


def verdict(goal, number, ratio):
    if goal == "-":
        return "-"
    subject, _, limit = goal.partition(" <= ")
    measured = ratio if subject == "ratio" else number
    if measured is None:
        return f"{goal}: not measured"
    return f"{goal}: {'met' if measured <= float(limit) else 'NOT met'}"


def main():
    rows_file, folder = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    runs, failures = load(folder)
    table = [("measure", "figure", "baseline", "ratio", "goal", "note")]
    described = set()
    for line in rows_file.read_text().splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        program, measure, name, field, base_name, base_field, goal = line.split("\t")
        described.add(program)
        if program not in runs:
            table.append((measure, "-", "-", "-", verdict(goal, None, None),
                          failures.get(program, "not built or not run")))
            continue
        number, note = value(runs[program].get(name), field)
        base, base_note = (None, None)
        if base_name != "-":
            base, base_note = value(runs[program].get(base_name), base_field)
        ratio = number / base if number is not None and base else None
        notes = "; ".join(n for n in (note, base_note and "baseline: " + base_note) if n)
        table.append((measure, figure(number), figure(base),
                      "-" if ratio is None else f"{ratio:.2f}x", verdict(goal, number, ratio),
                      notes))
    for program in sorted(set(runs) - described):
        for name, run in runs[program].items():
            number, note = value(run, "real_time")
            counters = ", ".join(
                f"{key} {figure(float(run[key]))}" for key in run
                if key not in {"name", "run_name", "run_type", "family_index",
                               "per_family_instance_index", "repetitions", "repetition_index",
                               "threads", "iterations", "real_time", "cpu_time", "time_unit",
                               "error_occurred", "error_message", "aggregate_name",
                               "aggregate_unit"}
                and isinstance(run[key], (int, float)))
            table.append((f"{program} {name}, ms", figure(number), "-", "-", "-",
                          "; ".join(n for n in (note, counters) if n)))
    for program in sorted(set(failures) - described - set(runs)):
        table.append((program, "-", "-", "-", "-", failures[program]))

    widths = [max(len(row[i]) for row in table) for i in range(len(table[0]))]
    for index, row in enumerate(table):
        print("| " + " | ".join(cell.ljust(widths[i]) for i, cell in enumerate(row)) + " |")
        if index == 0:
            print("|" + "|".join("-" * (w + 2) for w in widths) + "|")


if __name__ == "__main__":
    main()
