#!/usr/bin/python3
"""Checks that the includes of brindoll.exe's sources point down its layers.

Usage: check_layers.py SOURCE_ROOT

SOURCE_ROOT is the folder that holds the layers (Gui_Project). Each file
belongs to the layer of its folder: foundation, zip, ui, resources, shell, or a
feature, whose engine is its folder and whose windows are its windows/
folder (registryscan and registryscan/windows). The rules:

  foundation      includes foundation and resources only
  zip             includes foundation and zip only
  ui              includes foundation, ui and resources only
  a feature       includes foundation, zip, ui, resources and its own engine;
  engine          never a window header, never the shell
  a feature's     includes what its engine may, and its own windows;
  windows         never the shell
  shell           the hub: includes any layer; nothing else includes it

Features stand side by side: one includes another only where BUILT_ON below
says it is built on it, and then only that feature's engine; a feature's
windows include another's windows only where BUILT_ON says they are built on
them. What a window of one feature opens of another's, the shell hands it.
Prints every include that breaks a rule and exits with 1 when there is one.
"""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
BASE = {"foundation", "zip", "ui", "resources"}
ALLOWED_BASE = {
    "foundation": {"foundation", "resources"},
    "zip": {"foundation", "zip"},
    "ui": {"foundation", "ui", "resources"},
    "resources": {"resources"},
}

# The features built on another feature's engine, and the windows built on
# another feature's windows, and why. The libraries' links in
# Gui_Project/CMakeLists.txt follow this table.
BUILT_ON = {
    # The one-click run scans and repairs the registry as the scan window does.
    "cleaner": {"registryscan"},
    # The one-click window shows its run in the scan window's views
    # (registryscan/windows/ScanViews.h).
    "cleaner/windows": {"registryscan/windows"},
}


def layer_of(parts):
    """The layer of a path given as its parts below the source root."""
    if len(parts) < 2:
        return None  # a file of the root itself: the program's entry
    top = parts[0]
    if top in BASE or top == "shell":
        return top
    if len(parts) > 2 and parts[1] == "windows":
        return top + "/windows"
    return top


def feature(layer):
    return layer.split("/")[0]


def is_windows(layer):
    return layer.endswith("/windows")


def breach(source, target):
    """Why an include from layer `source` of layer `target` is refused, or None."""
    if source is None or source == target or source == "shell":
        return None
    if source in ALLOWED_BASE:
        if target in ALLOWED_BASE[source]:
            return None
        return f"{source} may include only {', '.join(sorted(ALLOWED_BASE[source]))}"
    if target in BASE:
        return None
    if target == "shell":
        return "only the shell includes the shell"
    if feature(target) == feature(source):
        if is_windows(target) and not is_windows(source):
            return "an engine may not include a window header"
        return None
    if is_windows(target):
        if target in BUILT_ON.get(source, ()):
            return None
        return "a feature may not include another feature's windows: the shell hands it their opener"
    if feature(target) in BUILT_ON.get(feature(source), ()):
        return None
    return f"{feature(source)} may not include the feature {feature(target)} (check_layers.py BUILT_ON)"


def check(root):
    problems = []
    for folder, _, files in os.walk(root):
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            source = layer_of(rel.split("/"))
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            for included in INCLUDE.findall(text):
                parts = included.split("/")
                if len(parts) < 2 or not os.path.exists(os.path.join(root, included)):
                    continue  # a system or generated header
                why = breach(source, layer_of(parts))
                if why:
                    problems.append(f"{rel} includes {included}: {why}")
    return problems


def main(argv):
    if len(argv) != 2:
        print(__doc__.splitlines()[2], file=sys.stderr)
        return 2
    problems = check(argv[1])
    for p in problems:
        print(f"layers: {p}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
