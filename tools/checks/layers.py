#!/usr/bin/env python3
"""Fails when a source file includes a header of a layer above its own.

The layers and the directions they may include are read from the table in
README.md (the rows whose Folder column names a folder under src/), so the
table a reader sees is the rule the build enforces.

usage: layers.py [repository root]
"""
import pathlib
import re
import sys


def read_layers(readme):
    """{layer: set of layers it may include}, from the README's layer table."""
    allowed = {}
    for line in readme.read_text().splitlines():
        cells = [c.strip().strip("`") for c in line.strip().strip("|").split("|")]
        if len(cells) < 4 or not cells[1].startswith("src/"):
            continue
        layer = cells[1][len("src/"):].rstrip("/")
        below = {w.strip().strip("`") for w in cells[3].split(",") if w.strip() not in ("", "-")}
        allowed[layer] = below | {layer}
    return allowed


def violations(root, allowed):
    found = []
    include = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/[^"]+"')
    for path in sorted((root / "src").rglob("*")):
        if path.suffix not in (".cpp", ".h"):
            continue
        layer = path.relative_to(root / "src").parts[0]
        if layer not in allowed:
            found.append(f"{path.relative_to(root)}: folder src/{layer} is not in the layer table")
            continue
        for number, text in enumerate(path.read_text().splitlines(), 1):
            match = include.match(text)
            if match and match.group(1) not in allowed[layer]:
                found.append(f"{path.relative_to(root)}:{number}: {layer} may not include "
                             f"{match.group(1)}/ ({text.strip()})")
    return found


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    allowed = read_layers(root / "README.md")
    if not allowed:
        print("layers: no layer table found in README.md")
        return 1
    found = violations(root, allowed)
    for line in found:
        print(line)
    if found:
        print(f"layers: {len(found)} include(s) against the direction of the layers")
        return 1
    print(f"layers: {len(allowed)} layers, every include points down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
