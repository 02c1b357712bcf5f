#!/usr/bin/env python3
"""Fails when a source file includes a header of a layer above its own, or
when drawing takes numbers from the game's random sequence.

The layers and the directions they may include are read from the table in
README.md (the rows whose Folder column names a folder under src/), so the
table a reader sees is the rule the build enforces. The view and the front
end draw; a draw from randomInt there would make the game depend on how many
frames are drawn, so they use the view's own generator.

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


DRAWING_LAYERS = ("view", "front")
GAME_RANDOM = re.compile(r"\b(randomInt|std::rand|rand)\s*\(")


def random_in_drawing(root):
    found = []
    for layer in DRAWING_LAYERS:
        for path in sorted((root / "src" / layer).glob("*.cpp")):
            for number, text in enumerate(path.read_text().splitlines(), 1):
                code = text.split("//")[0]
                if GAME_RANDOM.search(code):
                    found.append(f"{path.relative_to(root)}:{number}: drawing takes the game's "
                                 f"random numbers ({text.strip()})")
    return found


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    allowed = read_layers(root / "README.md")
    if not allowed:
        print("layers: no layer table found in README.md")
        return 1
    found = violations(root, allowed) + random_in_drawing(root)
    for line in found:
        print(line)
    if found:
        print(f"layers: {len(found)} fault(s) in the shape of the code")
        return 1
    print(f"layers: {len(allowed)} layers, every include points down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
