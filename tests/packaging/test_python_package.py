#!/usr/bin/env python3
"""The Python package as a user installs it: built by pip from the source
tree offline (--no-build-isolation: Debian's setuptools) into a wheel,
installed into a fresh venv that takes numpy from the system, imported
there; its version against the project's, its types against the module
(mypy's stubtest) and the Python examples of README.md and docs/python.md
checked by mypy against those types.

With --isolated, the other offline way instead: `pip install` in pip's own
isolated build environment, its setuptools and wheel from Debian's wheels
(/usr/share/python-wheels, python3-setuptools-whl and python3-wheel-whl);
the package is then imported and its version checked.

Usage: test_python_package.py [--isolated] SOURCE_DIR PROJECT_VERSION [PYTHON]
"""
import pathlib
import re
import subprocess
import sys
import tempfile

DEBIAN_WHEELS = "/usr/share/python-wheels"
FENCE = re.compile(r"^```(\S*)(.*)$")
EXAMPLE_DOCUMENTS = ("README.md", "docs/python.md")
# The README's first conversion, as the window shows it.
CHECK = """
import importlib.metadata, sys
import orbconv
print(orbconv.__version__)
print(importlib.metadata.version("orbconv"))
print(orbconv.__file__)
ask = orbconv.elements_to_state([6778.137, 0.001, 51.6, 30.0, 10.0, 45.0])
gvsk = orbconv.ask_to_gvsk("2000-12-19", ask, earth_radius=6371.0)
print(" ".join(f"{x:.4f}" for x in gvsk[6:]))
"""


def run(command, **kwargs):
    print("+", " ".join(map(str, command)), flush=True)
    return subprocess.run(command, check=True, **kwargs)


def python_blocks(text):
    """The Python blocks of a Markdown text: (line, code)."""
    blocks, block, start = [], None, 0
    for number, line in enumerate(text.splitlines(), 1):
        match = FENCE.match(line)
        if match and block is None and match.group(1) == "python":
            block, start = [], number
        elif match and block is not None and not match.group(1):
            blocks.append((start, "\n".join(block) + "\n"))
            block = None
        elif block is not None:
            block.append(line)
    return blocks


def main(argv):
    isolated = "--isolated" in argv
    argv = [a for a in argv if a != "--isolated"]
    source, version = pathlib.Path(argv[1]).resolve(), argv[2]
    python = argv[3] if len(argv) > 3 else sys.executable
    with tempfile.TemporaryDirectory(prefix="orbconv-pip-") as tmp:
        tmp = pathlib.Path(tmp)
        venv = tmp / "venv"
        run([python, "-m", "venv", "--system-site-packages", venv])
        pip = [venv / "bin" / "python", "-m", "pip", "--disable-pip-version-check", "--no-input"]
        env = {"ORBCONV_BUILD_BASE": str(tmp / "build"), "PATH": "/usr/bin:/bin", "HOME": str(tmp)}
        if isolated:
            run(pip + ["install", "--no-index", "--find-links", DEBIAN_WHEELS, source], env=env)
        else:
            run(pip + ["wheel", "--no-build-isolation", "--no-index", "--no-deps", "-w", tmp / "wheels", source],
                env=env)
            wheels = sorted((tmp / "wheels").glob("orbconv-*.whl"))
            assert len(wheels) == 1, f"one wheel expected, got {wheels}"
            run(pip + ["install", "--no-index", "--no-deps", wheels[0]], env=env)

        # Outside the source tree, so that only the installed package is found.
        out = run([venv / "bin" / "python", "-c", CHECK], cwd=tmp, capture_output=True, text=True, env=env).stdout
        print(out)
        module_version, metadata_version, path, place = out.splitlines()
        assert module_version == version, f"orbconv.__version__ {module_version!r}, project {version!r}"
        assert metadata_version == version, f"importlib.metadata.version {metadata_version!r}, project {version!r}"
        assert pathlib.Path(path).is_relative_to(venv), f"orbconv imported from {path}, not from the venv"
        assert place == "39.9384 -16.3254 400.4616", place
        package = pathlib.Path(path).parent
        if isolated:
            return
        for name in ("py.typed", "__init__.pyi", "_iau.pyi", "_tle.pyi", "_odm.pyi"):
            assert (package / name).is_file(), f"{name} not installed"

        # The types against the module: every public name, every argument.
        run([venv / "bin" / "python", "-m", "mypy.stubtest", "orbconv"], cwd=tmp, env=env)
        # The examples a user copies, checked as a user's editor would.
        examples = tmp / "examples"
        examples.mkdir()
        for document in EXAMPLE_DOCUMENTS:
            for line, code in python_blocks((source / document).read_text(encoding="utf-8")):
                name = f"{pathlib.Path(document).stem.replace('.', '_')}_line{line}.py"
                (examples / name).write_text(code, encoding="utf-8")
        files = sorted(examples.glob("*.py"))
        assert files, "no Python example found"
        run([venv / "bin" / "python", "-m", "mypy", "--ignore-missing-imports", "--check-untyped-defs",
             "--cache-dir", tmp / "mypy-cache"] + files, cwd=tmp, env=env)
        # ... against the package's types, not past a package mypy cannot see.
        wrong = examples / "wrong.py"
        wrong.write_text('import orbconv\norbconv.ask_to_j2000("2024-03-01", [0.0] * 6, errors="drop")\n')
        refused = subprocess.run([venv / "bin" / "python", "-m", "mypy", "--cache-dir", tmp / "mypy-cache", wrong],
                                 cwd=tmp, env=env, capture_output=True, text=True)
        print(refused.stdout)
        assert refused.returncode == 1 and "call-overload" in refused.stdout, "mypy took errors=\"drop\""


if __name__ == "__main__":
    main(sys.argv)
