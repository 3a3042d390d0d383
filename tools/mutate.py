#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Puts one-line faults into the program, one at a time, and checks that the tests catch each.

The faults are listed in tools/mutate-faults.toml. For each one the tool copies the source tree
to a scratch folder (only files that changed are rewritten, so the scratch build stays
incremental), writes the fault into the copy, rebuilds, runs the headless tests (and the window
tests too for a fault in src/platform/sdl/), puts the file back and reports:

  killed       a test failed, as it should
  survived     every test passed with the fault in place: a gap in the tests
  equivalent   survived, and the catalogue says why the fault cannot be seen
  not-found    the original text is no longer in the file (or not once): mend the entry
  no-build     the faulty program does not compile: mend the entry

The source files of the tree it is run from are never written to; only --mend (the catalogue)
and --doc (the file it names) write there. Run it on demand; it is not part of CI.

  tools/mutate.py                      every fault
  tools/mutate.py chooser-scroll ...   the faults with these ids
  tools/mutate.py --folder src/ops     the faults in files under a folder
  tools/mutate.py --check              only check that every original text is still found
  tools/mutate.py --check --mend       and point entries whose text moved to another file there
  tools/mutate.py --doc docs/testing.md   also write the result table into that file
"""

import argparse
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import tomllib
from pathlib import Path

REPO = Path(__file__).resolve().parent.parent
CATALOGUE = Path(__file__).resolve().parent / "mutate-faults.toml"
WINDOW_FOLDER = "src/platform/sdl/"
# A fault that makes the program hang is caught by the tests' own timeouts; this is the cap
# beyond them for one mutant's whole test run.
TEST_RUN_SECONDS = 900
DOC_BEGIN = "<!-- mutation results: written by tools/mutate.py --doc -->"
DOC_END = "<!-- end of mutation results -->"


def load_catalogue(path):
    try:
        with open(path, "rb") as file:
            entries = tomllib.load(file).get("fault", [])
    except tomllib.TOMLDecodeError as error:
        sys.exit(f"mutate: {path.name} cannot be read: {error}")
    seen = set()
    for entry in entries:
        for key in ("id", "file", "kind", "was", "now"):
            if key not in entry:
                sys.exit(f"mutate: an entry in {path.name} lacks '{key}': {entry}")
        if entry["id"] in seen:
            sys.exit(f"mutate: the id {entry['id']} is used twice in {path.name}")
        if entry["was"] == entry["now"]:
            sys.exit(f"mutate: {entry['id']} changes nothing")
        seen.add(entry["id"])
    return entries


def source_files(repo):
    """The files of the working tree as git sees them: tracked and new, not ignored."""
    listing = subprocess.run(
        ["git", "-C", str(repo), "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
        check=True, capture_output=True).stdout
    return sorted({name for name in listing.decode().split("\0") if name and (repo / name).is_file()})


def sync_tree(repo, tree):
    """Makes tree a copy of the working tree, rewriting only the files whose bytes differ."""
    names = source_files(repo)
    wanted = set(names)
    changed = 0
    for name in names:
        source, target = repo / name, tree / name
        data = source.read_bytes()
        if target.is_file() and target.read_bytes() == data:
            continue
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_bytes(data)
        shutil.copymode(source, target)
        changed += 1
    for path in sorted(tree.rglob("*"), reverse=True):
        name = path.relative_to(tree).as_posix()
        if path.is_file() and name not in wanted:
            path.unlink()
            changed += 1
        elif path.is_dir() and not any(path.iterdir()):
            path.rmdir()
    return changed


def run(command, log, timeout=None):
    """Runs a command in its own process group, appending its output to log; returns its status."""
    with open(log, "a") as out:
        out.write(f"$ {' '.join(command)}\n")
        out.flush()
        process = subprocess.Popen(command, stdout=out, stderr=subprocess.STDOUT, start_new_session=True)
        try:
            return process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()
            out.write(f"mutate: stopped after {timeout} s\n")
            return "timeout"


def configure(tree, build, log):
    if (build / "CMakeCache.txt").is_file():
        return True
    command = ["cmake", "-S", str(tree), "-B", str(build), "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
               "-DVORPEL_BENCHMARKS=OFF"]
    if shutil.which("ninja"):
        command += ["-G", "Ninja"]
    if shutil.which("ccache"):
        command += ["-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"]
    return run(command, log) == 0


def build_tree(build, jobs, log):
    return run(["cmake", "--build", str(build), "-j", str(jobs)], log) == 0


def short_test_name(name):
    """A test's name without the printed value of its parameter."""
    name = name.split("  # GetParam()")[0]
    return re.sub(r"/\d+-byte object .*", "", name).strip()


def test_run(build, jobs, with_window, log):
    """Runs the tests once; returns (passed, the names of the tests that failed)."""
    start = log.stat().st_size if log.exists() else 0
    command = ["ctest", "--test-dir", str(build), "-j", str(jobs), "--no-tests=error", "--stop-on-failure",
               "--output-on-failure"]
    if not with_window:
        command += ["-LE", "window"]
    status = run(command, log, timeout=TEST_RUN_SECONDS)
    with open(log) as out:
        out.seek(start)
        text = out.read()
    failed = list(dict.fromkeys(
        short_test_name(name) for name in re.findall(r"^\s*\d+ - (.*) \([^()]*\)$", text, re.MULTILINE)))
    if status == "timeout":
        return False, failed or ["(the test run timed out)"]
    return status == 0, failed


def run_tests(build, jobs, with_window, log):
    """Runs the tests, and once more after a failure: a fault fails the same way every time, while
    a window test may fail once on a loaded machine (a window that took too long to appear)."""
    passed, failed = test_run(build, jobs, with_window, log)
    if passed:
        return True, []
    again, failed_again = test_run(build, jobs, with_window, log)
    if again:
        print(f"mutate: {', '.join(failed)} failed once and passed when run again", flush=True)
        return True, []
    return False, failed_again or failed


def try_fault(entry, tree, build, jobs, logs):
    path = tree / entry["file"]
    if not path.is_file():
        return "not-found", "the file is gone"
    original = path.read_bytes()
    text = original.decode()
    count = text.count(entry["was"])
    if count != 1:
        return "not-found", "the original text is not in the file" if count == 0 else f"the original text is there {count} times"
    log = logs / f"{entry['id']}.log"
    log.unlink(missing_ok=True)
    try:
        path.write_text(text.replace(entry["was"], entry["now"]))
        if not build_tree(build, jobs, log):
            # The build runs the program itself too (the converter makes the icons); a fault that
            # compiles but breaks such a step is caught by the build.
            if re.search(r"\berror:", log.read_text(errors="replace")):
                return "no-build", f"see {log}"
            return "killed", "the build's own run of the program fails"
        passed, failed = run_tests(build, jobs, entry["file"].startswith(WINDOW_FOLDER), log)
    finally:
        path.write_bytes(original)
    if not passed:
        detail = ", ".join(failed[:2]) + (" ..." if len(failed) > 2 else "")
        if "equivalent" in entry:
            detail += " (marked equivalent: mend the entry)"
        return "killed", detail
    if "equivalent" in entry:
        return "equivalent", entry["equivalent"]
    return "survived", ""


def chosen_entries(entries, ids, folders):
    if ids:
        known = {entry["id"] for entry in entries}
        unknown = [name for name in ids if name not in known]
        if unknown:
            sys.exit(f"mutate: no fault with the id {', '.join(unknown)}")
        entries = [entry for entry in entries if entry["id"] in ids]
    if folders:
        prefixes = [folder.rstrip("/") + "/" for folder in folders]
        entries = [entry for entry in entries if any(entry["file"].startswith(p) for p in prefixes)]
    return entries


def where_now(entry, repo):
    """The source files that hold an entry's original text once, for mending it after a move."""
    files = []
    for path in sorted((repo / "src").rglob("*")):
        if path.is_file() and path.suffix in (".cpp", ".h"):
            if path.read_text(errors="replace").count(entry["was"]) == 1:
                files.append(path.relative_to(repo).as_posix())
    return files


def mend_file_names(moves):
    """Points the catalogue's entries at the files their texts moved to: {id: new file}."""
    text = CATALOGUE.read_text()
    for fault_id, new_file in moves.items():
        pattern = re.compile(r'(id = "' + re.escape(fault_id) + r'"\n(?:(?!\[\[fault\]\]).*\n)*?file = )"[^"]*"')
        text = pattern.sub(lambda match: match.group(1) + '"' + new_file + '"', text, count=1)
    CATALOGUE.write_text(text)


def check_only(entries, repo, mend):
    problems = 0
    moves = {}
    for entry in entries:
        path = repo / entry["file"]
        count = path.read_text().count(entry["was"]) if path.is_file() else 0
        if count == 1:
            continue
        problems += 1
        if not path.is_file():
            where = "the file is gone"
        else:
            where = "the original text is " + ("not in the file" if count == 0 else f"there {count} times")
        found = where_now(entry, repo) if count == 0 else []
        hint = f"; it is now in {', '.join(found)}" if found else ""
        if mend and len(found) == 1:
            moves[entry["id"]] = found[0]
            hint += " (mended)"
        print(f"{entry['id']:28} not-found   {entry['file']}: {where}{hint}")
    if moves:
        mend_file_names(moves)
    print(f"{len(entries)} faults, {problems - len(moves)} to mend")
    return 1 if problems > len(moves) else 0


def fault_cell(entry):
    def code(text):
        # A text of more than one line is shown with its lines' indentation left out, joined by ⏎.
        lines = [line.strip() for line in text.strip("\n").split("\n")]
        shown = " ⏎ ".join(line for line in lines if line)
        return "`" + shown.replace("|", "\\|") + "`" if shown else "(nothing)"
    return f"{entry['kind']}: {code(entry['was'])} → {code(entry['now'])}"


def result_table(results, stamp):
    counts = {}
    for result in results:
        counts[result["result"]] = counts.get(result["result"], 0) + 1
    summary = ", ".join(f"{counts[name]} {name}" for name in
                        ("killed", "survived", "equivalent", "not-found", "no-build") if name in counts)
    lines = [DOC_BEGIN, "", f"{stamp}: {len(results)} faults, {summary}.", "",
             "| id | file | fault | result |", "|---|---|---|---|"]
    for result in results:
        cell = result["result"]
        if result["detail"] and result["result"] != "no-build":
            cell += f" ({result['detail']})".replace("|", "\\|")
        lines.append(f"| {result['id']} | {result['file']} | {result['fault']} | {cell} |")
    lines += ["", DOC_END]
    return "\n".join(lines)


def write_doc(doc, table):
    text = doc.read_text() if doc.exists() else ""
    if DOC_BEGIN in text and DOC_END in text:
        before, rest = text.split(DOC_BEGIN, 1)
        after = rest.split(DOC_END, 1)[1]
        text = before + table + after
    else:
        text = text.rstrip("\n") + "\n\n" + table + "\n"
    doc.write_text(text)


def main():
    parser = argparse.ArgumentParser(description="Checks that the tests catch the faults in " + CATALOGUE.name)
    parser.add_argument("ids", nargs="*", help="run only the faults with these ids")
    parser.add_argument("--folder", action="append", default=[], help="run only the faults under this folder")
    parser.add_argument("--check", action="store_true", help="only check that every original text is found")
    parser.add_argument("--mend", action="store_true",
                        help="with --check: point entries whose text moved to another file at that file")
    parser.add_argument("--list", action="store_true", help="list the chosen faults")
    parser.add_argument("--scratch", type=Path,
                        default=Path(tempfile.gettempdir()) / f"vorpel-mutate-{os.getuid()}",
                        help="folder for the copy of the tree and its build (default: %(default)s)")
    parser.add_argument("--jobs", type=int, default=8, help="build and test jobs (default: %(default)s)")
    parser.add_argument("--doc", type=Path, help="write the result table into this Markdown file")
    args = parser.parse_args()

    entries = chosen_entries(load_catalogue(CATALOGUE), args.ids, args.folder)
    if args.list:
        for entry in entries:
            print(f"{entry['id']:28} {entry['file']:36} {fault_cell(entry)}")
        return 0
    if args.check:
        return check_only(entries, REPO, args.mend)

    scratch = args.scratch.resolve()
    if scratch == REPO or REPO in scratch.parents:
        sys.exit("mutate: the scratch folder must lie outside the repository")
    tree, build, logs = scratch / "tree", scratch / "build", scratch / "logs"
    for folder in (tree, logs):
        folder.mkdir(parents=True, exist_ok=True)
    commit = subprocess.run(["git", "-C", str(REPO), "rev-parse", "--short", "HEAD"],
                            capture_output=True, text=True).stdout.strip()
    dirty = subprocess.run(["git", "-C", str(REPO), "status", "--porcelain", "--untracked-files=no"],
                           capture_output=True, text=True).stdout.strip()
    tree_described = f"commit {commit}" + (" with changes not yet committed" if dirty else "")
    changed = sync_tree(REPO, tree)
    print(f"mutate: scratch copy in {scratch} ({changed} files renewed)", flush=True)

    log = logs / "baseline.log"
    log.unlink(missing_ok=True)
    started = time.monotonic()
    if not configure(tree, build, log) or not build_tree(build, args.jobs, log):
        sys.exit(f"mutate: the unchanged tree does not build; see {log}")
    window_faults = any(entry["file"].startswith(WINDOW_FOLDER) for entry in entries)
    passed, failed = run_tests(build, args.jobs, window_faults, log)
    if not passed:
        sys.exit(f"mutate: the tests fail without any fault ({', '.join(failed)}); see {log}")
    print(f"mutate: the unchanged tree builds and passes ({time.monotonic() - started:.0f} s)", flush=True)

    results = []
    for number, entry in enumerate(entries, 1):
        started = time.monotonic()
        outcome, detail = try_fault(entry, tree, build, args.jobs, logs)
        results.append({"id": entry["id"], "file": entry["file"], "fault": fault_cell(entry),
                        "result": outcome, "detail": detail})
        print(f"[{number}/{len(entries)}] {entry['id']:28} {outcome:10} {detail} "
              f"({time.monotonic() - started:.0f} s)", flush=True)
    # Leave the scratch build matching the unchanged tree for the next run.
    build_tree(build, args.jobs, logs / "baseline.log")

    stamp = f"Run of {time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime())} on {tree_described}"
    (scratch / "results.json").write_text(json.dumps({"stamp": stamp, "results": results}, indent=1))
    table = result_table(results, stamp)
    print("\n" + table)
    if args.doc:
        write_doc(args.doc, table)
    bad = [r for r in results if r["result"] in ("survived", "not-found", "no-build")]
    bad += [r for r in results if r["result"] == "killed" and "marked equivalent" in r["detail"]]
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
