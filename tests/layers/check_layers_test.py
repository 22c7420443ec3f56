"""The build's include check, on trees made for each case."""

import os
import tempfile
import unittest

import check_layers


def make_tree(root, files):
    """files: path -> the headers it includes."""
    for path, includes in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.writelines(f'#include "{inc}"\n' for inc in includes)
            f.write("#include <windows.h>\n")


# Headers every case may include.
BASE_TREE = {
    "foundation/Error.h": [],
    "resources/Pictures.h": [],
    "zip/ZipReader.h": ["foundation/Error.h"],
    "ui/Form.h": ["foundation/Error.h"],
    "registryscan/ScanLoop.h": ["ui/Form.h", "zip/ZipReader.h"],
    "registryscan/windows/ScanWindow.h": ["registryscan/ScanLoop.h"],
    "cleaner/JunkSearch.h": ["registryscan/ScanLoop.h"],
    "cleaner/windows/HistoryWindow.h": ["cleaner/JunkSearch.h"],
    "tools/windows/FileHider.h": ["ui/Form.h"],
    "shell/windows/MainWindow.h": ["registryscan/windows/ScanWindow.h", "cleaner/windows/HistoryWindow.h"],
    "shell/PanelTable.cpp": ["shell/windows/MainWindow.h", "tools/windows/FileHider.h"],
    "brindoll.cpp": ["shell/windows/MainWindow.h"],
}

CASES = [
    # (what, the file added, its includes, the refusal expected or None)
    ("an engine includes a window header", "registryscan/Repair.cpp",
     ["registryscan/windows/ScanWindow.h"], "an engine may not include a window header"),
    ("an engine includes the shell", "cleaner/Deletion.cpp", ["shell/windows/MainWindow.h"],
     "only the shell includes the shell"),
    ("a window includes the shell", "tools/windows/Shredder.cpp", ["shell/PanelTable.cpp"],
     "only the shell includes the shell"),
    ("the toolkit includes a feature", "ui/ListView.cpp", ["registryscan/ScanLoop.h"],
     "ui may include only"),
    ("the zip layer includes the toolkit", "zip/ZipReader.cpp", ["ui/Form.h"], "zip may include only"),
    ("the foundation includes the toolkit", "foundation/Drives.cpp", ["ui/Form.h"],
     "foundation may include only"),
    ("two features' engines include each other", "registryscan/Walkers.cpp", ["cleaner/JunkSearch.h"],
     "registryscan may not include the feature cleaner"),
    ("an engine includes a feature it is not built on", "tools/Wipe.cpp", ["cleaner/JunkSearch.h"],
     "tools may not include the feature cleaner"),
    ("the tools include the scan engine (the shell hands them its stop)", "tools/StartupEntries.cpp",
     ["registryscan/ScanLoop.h"], "tools may not include the feature registryscan"),
    ("a window includes a feature its own is not built on", "liveupdate/windows/Notice.cpp",
     ["registryscan/ScanLoop.h"], "liveupdate may not include the feature registryscan"),
    ("a window includes the engine its feature is built on", "cleaner/windows/OneClick.cpp",
     ["registryscan/ScanLoop.h", "cleaner/JunkSearch.h"], None),
    ("a window includes another feature's window", "cleaner/windows/Hider.cpp",
     ["tools/windows/FileHider.h"], "a feature may not include another feature's windows"),
    ("a window includes the windows its own are built on", "cleaner/windows/Scan.cpp",
     ["registryscan/windows/ScanWindow.h"], None),
    ("a window includes the windows of a feature its own are not built on", "tools/windows/Startup.cpp",
     ["registryscan/windows/ScanWindow.h"], "a feature may not include another feature's windows"),
    ("an engine includes the windows its feature's windows are built on", "cleaner/Scan.cpp",
     ["registryscan/windows/ScanWindow.h"], "a feature may not include another feature's windows"),
    ("windows include the windows of a feature built on them", "registryscan/windows/Kelmar.cpp",
     ["cleaner/windows/HistoryWindow.h"], "a feature may not include another feature's windows"),
    ("the shell includes anything", "shell/Main.cpp", ["cleaner/JunkSearch.h", "ui/Form.h"], None),
    ("a system or generated header", "ui/Pointer.cpp", ["bitmaps/bitmaps.inc", "resources/Pictures.h"], None),
]


class CheckLayersTest(unittest.TestCase):
    def test_the_base_tree_passes(self):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, BASE_TREE)
            self.assertEqual(check_layers.check(root), [])

    def test_cases(self):
        for what, path, includes, refusal in CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as root:
                make_tree(root, {**BASE_TREE, path: includes})
                problems = check_layers.check(root)
                if refusal is None:
                    self.assertEqual(problems, [])
                else:
                    self.assertEqual(len(problems), 1, problems)
                    self.assertIn(refusal, problems[0])

    def test_the_program_passes(self):
        here = os.path.dirname(os.path.abspath(__file__))
        self.assertEqual(check_layers.check(os.path.join(here, "..", "..", "Gui_Project")), [])


if __name__ == "__main__":
    unittest.main()
