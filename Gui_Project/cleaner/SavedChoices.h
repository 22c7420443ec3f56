// The search choices kept from one opening of a cleaner window to the next,
// in "vb.log" in the program folder: the exclusion list, then the values
// of the junk-type, folder and drive boxes as lines of digits.
//
//     line 1        N, the number of exclusion entries
//     lines 2..N+1  the entries
//     line N+2      twenty digits, junk-type boxes 0 to 19
//     line N+3      four digits, folder boxes 0 to 3
//     line N+4      D, the number of drive digits that follow
//     line N+5      D digits, drive boxes 0 to D-1 (empty when D is 0)
//
// ANSI text, every line ended by CR LF. D is the window's count of boxes up
// to the last removable or fixed drive, so every such drive's tick is kept.
#pragma once

#include <optional>
#include <string>

#include "ui/CheckBox.h"
#include "ui/ControlArray.h"
#include "ui/ListBox.h"

namespace cleaner {

// The controls that hold the choices, on the window that reads and saves
// them (written with designated initializers).
struct ChoiceBoxes {
    ui::ListBox& exclusionList;                  // List1
    ui::ControlArray<ui::CheckBox>& typeBoxes;   // Check1(0..19)
    ui::ControlArray<ui::CheckBox>& folderBoxes; // Check2(0..3)
    ui::ControlArray<ui::CheckBox>& driveBoxes;  // Check3, one per drive
};

// The file's full path.
std::string ChoicesFilePath();

// The file's bytes as they are now; nothing when there is none to read. A
// window that keeps what it read when it opened can tell at its close
// whether another window has saved choices since.
std::optional<std::string> ReadChoicesFile();

// Reads the file into the boxes and the exclusion list (appending its
// entries). A junk-type box set from the file sets its junk-type flag as a
// click on it does. The reading stops silently at the first failure (no
// file, a missing or damaged line, a digit that is no box value, a drive
// box that does not exist); what was set before it stays set.
void markcheck(const ChoiceBoxes& boxes);

// Writes the file anew from the boxes as they are, with `driveBoxes` drive
// digits. Raises the error that stops the writing.
void SaveChoices(const ChoiceBoxes& boxes, int driveBoxes);

}  // namespace cleaner
