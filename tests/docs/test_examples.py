#!/usr/bin/env python3
"""Runs the examples of README.md and docs/*.md as a reader would.

A fenced block of shell or Python names its kind after its language:

    ```sh example       run by bash (errors and failed pipes stop it)
    ```python example   run by the Python the module was built for
    ```output           what the example just before it writes on standard
                        output, compared exactly
    ```sh window        not run: needs the window on a display
    ```sh setup         not run: installs, builds or changes the shell
    ```sh cluster       not run: needs other machines
    ```sh bench         not run: a benchmark, minutes long

An example may add `needs=PROGRAM`: it runs when PROGRAM is on PATH and is
reported as skipped otherwise. Each example runs alone, in a new folder
holding a copy of docs/examples/, with the build's programs first on PATH and
the build's module on PYTHONPATH; none may lean on another. A sh or python
block without a known kind is an error, so that no example is left untested
by oversight.

Usage: test_examples.py --source DIR --kind sh|python [--path DIR]...
                        [--python PYTHON] [--pythonpath DIR]
Prints each failure with its file and line; exits with status 1 when there
is one.
"""
import argparse
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

RUN = "example"
OUTPUT = "output"
NOT_RUN = {"window", "setup", "cluster", "bench"}
LANGUAGES = {"sh", "python"}
FENCE = re.compile(r"^```(.*)$")
# An example's longest run: the Dask one starts a cluster of processes.
TIMEOUT_SECONDS = 240


class Block:
    def __init__(self, path, line, language, words, text):
        self.path, self.line, self.language, self.words, self.text = path, line, language, words, text
        self.expected = None  # the output block that follows it, if any

    @property
    def where(self):
        return f"{self.path}:{self.line}"

    @property
    def kind(self):
        return next((w for w in self.words if "=" not in w), None)

    @property
    def needs(self):
        return [w.split("=", 1)[1] for w in self.words if w.startswith("needs=")]


def blocks_of(path, shown):
    """The fenced blocks of one Markdown file, each output block attached to
    the block it follows (blank lines between them allowed)."""
    blocks, lines = [], path.read_text(encoding="utf-8").splitlines()
    k, previous = 0, None
    while k < len(lines):
        fence = FENCE.match(lines[k])
        if not fence:
            if lines[k].strip():
                previous = None
            k += 1
            continue
        start, info = k + 1, fence.group(1).split()
        k += 1
        body = []
        while k < len(lines) and not lines[k].startswith("```"):
            body.append(lines[k])
            k += 1
        k += 1
        text = "".join(line + "\n" for line in body)
        language, words = (info[0], info[1:]) if info else ("", [])
        if language == OUTPUT and previous is not None:
            previous.expected = text
            previous = None
            continue
        block = Block(shown / path.name if shown else path.name, start, language, words, text)
        blocks.append(block)
        previous = block
    return blocks


def documents(source):
    yield source / "README.md", None
    for path in sorted((source / "docs").glob("*.md")):
        yield path, pathlib.Path("docs")


def run(block, args, examples):
    """None when the example ran as shown, else what went wrong."""
    with tempfile.TemporaryDirectory(prefix="orbconv-docs-") as scratch:
        folder = pathlib.Path(scratch) / "examples"
        shutil.copytree(examples, folder, symlinks=False)
        env = dict(os.environ)
        env["PATH"] = os.pathsep.join(args.path + [env.get("PATH", "")])
        if args.pythonpath:
            env["PYTHONPATH"] = args.pythonpath
        env["PYTHONDONTWRITEBYTECODE"] = "1"
        if block.language == "sh":
            command = ["bash", "-e", "-o", "pipefail", "-c", block.text]
        else:
            # As a script of its own, as a reader would save it: worker
            # processes (Dask's) import it again.
            script = folder / "example.py"
            script.write_text(block.text, encoding="utf-8")
            command = [args.python, script.name]
        try:
            done = subprocess.run(command, cwd=folder, env=env, capture_output=True, text=True,
                                  timeout=TIMEOUT_SECONDS)
        except subprocess.TimeoutExpired:
            return f"still running after {TIMEOUT_SECONDS} s"
        if done.returncode != 0:
            return f"exit status {done.returncode}\n{done.stdout}{done.stderr}"
        if block.expected is not None and done.stdout != block.expected:
            return f"standard output differs\n--- shown\n{block.expected}--- written\n{done.stdout}"
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", type=pathlib.Path, required=True)
    parser.add_argument("--kind", choices=sorted(LANGUAGES), required=True)
    parser.add_argument("--path", action="append", default=[])
    parser.add_argument("--python", default=sys.executable)
    parser.add_argument("--pythonpath")
    args = parser.parse_args()
    # The examples run in a folder of their own.
    args.path = [str(pathlib.Path(p).resolve()) for p in args.path]
    if args.pythonpath:
        args.pythonpath = str(pathlib.Path(args.pythonpath).resolve())

    faults, ran = [], 0
    search = os.pathsep.join(args.path + [os.environ.get("PATH", "")])
    for path, shown in documents(args.source):
        for block in blocks_of(path, shown):
            if block.language not in LANGUAGES:
                continue
            if block.kind not in NOT_RUN | {RUN}:
                faults.append(f"{block.where}: a {block.language} block without a kind "
                              f"({', '.join(sorted(NOT_RUN | {RUN}))})")
                continue
            if block.kind != RUN and block.expected is not None:
                faults.append(f"{block.where}: an output block after a block that is not run")
            if block.kind != RUN or block.language != args.kind:
                continue
            missing = [p for p in block.needs if shutil.which(p, path=search) is None]
            if missing:
                print(f"{block.where}: skipped, needs {', '.join(missing)}")
                continue
            fault = run(block, args, args.source / "docs" / "examples")
            ran += 1
            if fault:
                faults.append(f"{block.where}: {fault}")
    for fault in faults:
        print(fault)
    if ran == 0:
        print(f"no {args.kind} example found")
        return 1
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
