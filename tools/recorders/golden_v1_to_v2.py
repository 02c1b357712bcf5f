#!/usr/bin/env python3
"""Rewrites golden games of text version 1 as version 2, in place.

Version 1 kept keys as bits of its own layout of Allegro keys, only three of
the settings, the unlocks added to the arena's, and its own events ("choose
<action>", "ship <model>"). Version 2 is the text form of a recording: the
InputKey bits, every setting, the unlocked models and clicks as action and
direction. A ship pick becomes the ship page's "Next" clicks from model 1,
where every golden game's ship stands when the page opens. The hashes are
copied as they are, so the golden games test shows the same game."""
import sys

# Version 1's key bits, in order, as the program's reader maps the keys:
# up down left right w a s d 1 2 3 4 5 esc enter.
KEY_BITS = [1, 2, 4, 8, 1, 4, 2, 8, 16, 32, 64, 128, 256, 512, 1024]
SETTINGS = [("AbsoluteControl", 0), ("UseMouseWheel", 1), ("ParticleBlending", 1),
            ("SfxVolume", 128), ("MusicVolume", 128), ("Fullscreen", 1),
            ("ColourDepth", 32), ("ShowMembranes", 1), ("Difficulty", 2),
            ("LightFlashes", 1), ("WindowScale", 0), ("FrameLimit", 0)]
ACTION_SHIP_MODEL = 18


def keys(old):
    return sum(bit for i, bit in enumerate(KEY_BITS) if (old >> i) & 1)


def fields_of(line):
    """The fields of a version 1 input line, and its run length."""
    fields, run, i = {}, 1, 0
    while line != "=" and i < len(line):
        letter = line[i]
        j = i + 1
        if j < len(line) and line[j] == "-":
            j += 1
        while j < len(line) and line[j].isdigit():
            j += 1
        value = int(line[i + 1:j])
        if letter == "*":
            run = value
        elif letter != "=":
            fields[letter] = value
        i = j
    return fields, run


def input_lines(old_lines):
    """Every tick's row (keys, x, y, buttons, wheel, clock step), then the
    rows written again as version 2 writes them: W A S D held are the arrows'
    bits now, so runs that differed only there become one."""
    rows, row = [], [0, 0, 0, 0, 0, 0]
    for line in old_lines:
        fields, run = fields_of(line)
        row = list(row)
        if "k" in fields:
            row[0] = keys(fields["k"])
        row[1] += fields.get("x", 0)
        row[2] += fields.get("y", 0)
        if "b" in fields:
            row[3] = fields["b"]
        row[4] += fields.get("z", 0)
        if "c" in fields:
            row[5] = fields["c"]
        rows += [tuple(row)] * run
    out, before, i = [], (0, 0, 0, 0, 0, 0), 0
    while i < len(rows):
        end = i + 1
        while end < len(rows) and rows[end] == rows[i]:
            end += 1
        now = rows[i]
        text = ""
        if now[0] != before[0]:
            text += "k%d" % now[0]
        for letter, at in (("x", 1), ("y", 2)):
            if now[at] != before[at]:
                text += "%s%d" % (letter, now[at] - before[at])
        if now[3] != before[3]:
            text += "b%d" % now[3]
        if now[4] != before[4]:
            text += "w%d" % (now[4] - before[4])
        if now[5] != before[5]:
            text += "c%d" % now[5]
        text = text or "="
        if end - i > 1:
            text += "*%d" % (end - i)
        out.append(text)
        before, i = now, end
    return out


def convert(text):
    lines = text.split("\n")
    assert lines[0] == "quellbane-golden 1"
    header, section, out = {}, None, []
    inputs, clicks, hashes = [], [], []
    for line in lines[1:]:
        if not line or line.startswith("#"):
            continue
        if section is None:
            if line in ("input", "events", "hashes"):
                section = line
                continue
            word, _, rest = line.partition(" ")
            header[word] = rest
            continue
        if line == "end":
            section = None
            continue
        if section == "input":
            inputs.append(line)
        elif section == "events":
            tick, kind, value = line.split()
            if kind == "choose":
                clicks.append("%s %s 0" % (tick, value))
            else:
                clicks += ["%s %d 1" % (tick, ACTION_SHIP_MODEL)] * (int(value) - 1)
        else:
            hashes.append(line)
    settings = dict(SETTINGS)
    settings["Difficulty"] = int(header["difficulty"])
    settings["AbsoluteControl"] = int(header["absoluteControl"])
    settings["UseMouseWheel"] = int(header["useMouseWheel"])
    unlocked = sorted({1} | {int(m) for m in header["unlocked"].split() if m != "-"})
    out = ["quellbane-golden 2", "name " + header["name"], "mode " + header["mode"],
           "model " + header["model"], "seed " + header["seed"],
           "clockStart " + header["clockStart"]]
    out += ["%s %d" % (key, settings[key]) for key, _ in SETTINGS]
    out += ["unlocked " + " ".join(map(str, unlocked)), "ticks " + header["ticks"]]
    out.append("# k: InputKey bits, bit 0 first: up down left right 1 2 3 4 5 escape enter "
               "focus-lost")
    out += ["input"] + input_lines(inputs) + ["end", "# <tick> <action> <direction>", "clicks"] + clicks
    out += ["end", "hashes"] + hashes + ["end", ""]
    return "\n".join(out)


for path in sys.argv[1:]:
    with open(path) as f:
        converted = convert(f.read())
    with open(path, "w") as f:
        f.write(converted)
