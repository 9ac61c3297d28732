#!/usr/bin/env python3
"""Which tests of a build folder need to run again, and what passed.

A test's inputs are its command, its environment, every file those name (a named folder counts by
its files: the tracked ones inside this checkout, all of them in a folder git ignores and elsewhere,
none of a build folder's root, which holds everything), the files its REQUIRED_FILES property lists (another program a test
starts through a path compiled into it) and the files of the folder whose CMakeLists.txt defines it
(its sources, scripts and reference data). A test whose inputs hash as they did when it last passed
in this build folder has nothing new to show.

  testpick.py pick BUILD      prints the names of the tests to run, one a line
  testpick.py record BUILD JUNIT
                              remembers the inputs of every test the JUnit file shows passed
"""
import hashlib
import json
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

RECORD = "Testing/kv-passed.json"


class Hasher:
    def __init__(self):
        self.files = {}
        self.folders = {}

    def file(self, path):
        if path not in self.files:
            h = hashlib.sha1()
            try:
                with open(path, "rb") as f:
                    for block in iter(lambda: f.read(1 << 20), b""):
                        h.update(block)
            except OSError:
                h.update(b"missing")
            self.files[path] = h.hexdigest()
        return self.files[path]

    def folder_files(self, folder):
        # Many tests share a folder: git is asked once a folder.
        if folder not in self.folders:
            self.folders[folder] = self._folder_files(folder)
        return self.folders[folder]

    def _folder_files(self, folder):
        if os.path.exists(os.path.join(folder, "CMakeCache.txt")):
            return []
        try:
            top = subprocess.run(["git", "-C", folder, "rev-parse", "--show-toplevel"], capture_output=True,
                                 text=True, check=True).stdout.strip()
        except (OSError, subprocess.CalledProcessError):
            top = ""
        # A folder git ignores (build output, such as the program folder a road copies) has no tracked
        # files: all of its files count.
        ignored = bool(top) and subprocess.run(["git", "-C", top, "check-ignore", "-q", folder]).returncode == 0
        if top and not ignored:
            out = subprocess.run(["git", "-C", folder, "ls-files", "-z", "."], capture_output=True,
                                 check=True).stdout
            return sorted(os.path.join(folder, p.decode()) for p in out.split(b"\0") if p)
        found = []
        for base, dirs, names in os.walk(folder):
            dirs.sort()
            found.extend(os.path.join(base, n) for n in sorted(names))
        return found

    def path(self, path, into):
        if os.path.isdir(path):
            for f in self.folder_files(path):
                into.update(f.encode() + b"\0" + self.file(f).encode())
        elif os.path.isfile(path):
            into.update(path.encode() + b"\0" + self.file(path).encode())


def named_paths(text):
    """Absolute paths in a command argument or an environment value (NAME=a;b:c)."""
    for part in re.split(r"[=;:,\s]", text):
        if part.startswith("/") and os.path.exists(part):
            yield part


def tests_of(build):
    out = subprocess.run(["ctest", "--show-only=json-v1"], cwd=build, capture_output=True, check=True).stdout
    data = json.loads(out)
    graph = data["backtraceGraph"]
    for test in data["tests"]:
        props = {p["name"]: p["value"] for p in test.get("properties", [])}
        # The deepest folder on the way from the root CMakeLists.txt to the add_test: the test's own,
        # not that of a function that wraps add_test.
        folders, index = [], test["backtrace"]
        while index is not None:
            node = graph["nodes"][index]
            folders.append(os.path.dirname(graph["files"][node["file"]]))
            index = node.get("parent")
        yield test["name"], test.get("command", []), props, max(folders, key=len)


def fingerprints(build):
    hasher = Hasher()
    result = {}
    for name, command, props, folder in tests_of(build):
        h = hashlib.sha1(json.dumps([name, command, props], sort_keys=True).encode())
        for text in command + list(props.get("ENVIRONMENT", [])):
            for path in named_paths(text):
                hasher.path(path, h)
        for path in props.get("REQUIRED_FILES", []):
            hasher.path(path, h)
        hasher.path(folder, h)
        result[name] = h.hexdigest()
    return result


def load(build):
    try:
        with open(os.path.join(build, RECORD)) as f:
            return json.load(f)
    except (OSError, ValueError):
        return {}


def main(argv):
    if len(argv) >= 3 and argv[1] == "pick":
        build = argv[2]
        passed = load(build)
        for name, print_ in fingerprints(build).items():
            if passed.get(name) != print_:
                print(name)
        return 0
    if len(argv) >= 4 and argv[1] == "record":
        build, junit = argv[2], argv[3]
        passed = load(build)
        now = fingerprints(build)
        for case in ET.parse(junit).getroot().iter("testcase"):
            name = case.get("name")
            if case.get("status") == "run" and name in now:
                passed[name] = now[name]
            else:
                passed.pop(name, None)
        os.makedirs(os.path.dirname(os.path.join(build, RECORD)), exist_ok=True)
        with open(os.path.join(build, RECORD), "w") as f:
            json.dump(passed, f, indent=1, sort_keys=True)
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
