#!/usr/bin/env python3
"""Fails on an #include that runs against the folder arrows of docs/layers.md.

Reads the ```layers block of that page, follows its arrows to every folder each one may reach,
and walks the #include "..." lines of engine/, game/, platform/ and app/. Prints file:line for
each include that goes against them and exits 1; prints a one-line summary and exits 0 otherwise.
"""
import os
import re
import sys

LAYERS = ("engine", "game", "platform", "app")
SOURCE_ENDINGS = (".cpp", ".h", ".inl")
INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)"')

# Includes allowed against the arrows until their reason is gone (also listed in docs/layers.md).
EXCEPTIONS = {}


def folder_of(path):
    """engine/ui/Text.h -> engine/ui; engine/Engine.h -> engine; game/sdk/core/X.h -> game/sdk."""
    parts = path.split("/")
    return "/".join(parts[:2]) if len(parts) > 2 else parts[0]


def read_table(doc):
    text = open(doc, encoding="utf-8").read()
    block = re.search(r"```layers\n(.*?)```", text, re.S)
    if not block:
        sys.exit(f"{doc}: no ```layers block")
    direct = {}
    for number, line in enumerate(block.group(1).splitlines(), 1):
        line = line.strip()
        if not line:
            continue
        name, sep, rest = line.partition(":")
        if not sep:
            sys.exit(f"{doc}: layers line {number} has no ':': {line}")
        direct[name.strip()] = rest.split()
    return direct


def reachable(direct):
    """Every folder each folder may include: its own arrows followed to the end."""
    every = {layer: [f for f in direct if f == layer or f.startswith(layer + "/")] for layer in LAYERS}

    def expand(names):
        return [f for n in names for f in (every[n] if n in LAYERS else [n])]

    reach = {}
    for start in direct:
        seen, todo = set(), expand(direct[start])
        while todo:
            f = todo.pop()
            if f in seen:
                continue
            seen.add(f)
            todo.extend(expand(direct.get(f, [])))
        reach[start] = seen
    return reach


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    direct = read_table(os.path.join(root, "docs", "layers.md"))
    for name, targets in direct.items():
        for t in targets:
            if t not in direct and t not in LAYERS:
                sys.exit(f"docs/layers.md: {name} names {t}, which has no line of its own")
    reach = reachable(direct)
    problems, checked, used = [], 0, set()
    for layer in LAYERS:
        for directory, _, files in sorted(os.walk(os.path.join(root, layer))):
            for name in sorted(files):
                if not name.endswith(SOURCE_ENDINGS):
                    continue
                rel = os.path.relpath(os.path.join(directory, name), root).replace(os.sep, "/")
                source = folder_of(rel)
                with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m or m.group(1).split("/")[0] not in LAYERS:
                            continue
                        checked += 1
                        target = folder_of(m.group(1))
                        if target == source:
                            continue
                        if source not in direct:
                            problems.append(f"{rel}:{number}: folder {source} has no line in docs/layers.md")
                        elif target not in reach[source]:
                            if (rel, m.group(1)) in EXCEPTIONS:
                                used.add((rel, m.group(1)))
                                continue
                            problems.append(f'{rel}:{number}: includes "{m.group(1)}": {source} may not include {target}')
    for stale in sorted(set(EXCEPTIONS) - used):
        problems.append(f"scripts/check_layers.py: the exception for {stale[0]} -> {stale[1]} is no longer needed")
    if problems:
        print("\n".join(problems), file=sys.stderr)
        print(f"{len(problems)} include(s) against docs/layers.md", file=sys.stderr)
        return 1
    print(f"includes follow docs/layers.md: {checked} checked across {len(direct)} folders")
    return 0


if __name__ == "__main__":
    sys.exit(main())
