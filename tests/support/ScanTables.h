// The controls a window hands the scan engine, free-standing (no screen),
// with the columns the scan windows give them, and a fixture that runs the
// engine on them with the scripted driver and a program folder of its own
// (for the error log).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "registryscan/ScanTarget.h"
#include "support/ProgramFixture.h"
#include "ui/Label.h"
#include "ui/ListView.h"

namespace support {

struct ScanTables {
    ScanTables();

    ui::ListView problems;  // lvwErrors
    ui::ListView sections;  // lvwRegistryvaluesScan
    ui::ListView progress;  // lvwResultProgress
    ui::Label keyLabel;     // lblRegistryScan
    ui::Label valueLabel;   // lblRegistryFilesScan
    ui::Label totalLabel;   // lblTotalErrors
    ui::Label statusLabel;  // lblstatus (one-click window)
    ui::Control cancelImage;  // imgcancel (one-click window): its names walk runs while it is enabled
    // What the windows' Cancel and close set (StopScanning): the targets'
    // stop request.
    bool stopped = false;

    registryscan::ScanTarget ScanWindow();
    registryscan::ScanTarget OneClickWindow();

    // Each problem row as its six texts, in column order.
    std::vector<std::vector<std::string>> ProblemRows() const;
    // Each row of a table as its texts (row text, then sub-items 1..n).
    static std::vector<std::vector<std::string>> Rows(const ui::ListView& table, int columns);
};

class ScanEngineTest : public ::testing::Test, public ProgramFixture {
protected:
    // The lines of "ErrorLogFile.txt" (none when it was never written).
    std::vector<std::string> LogLines() const;
    // The fixed texts of the logged records, in order.
    std::vector<std::string> LoggedTexts() const;
    // Asks the run to stop (tables.stopped) at the first pump at which
    // `when` holds.
    void StopWhen(std::function<bool()> when);
    // Asks the run to stop at the Nth pump from now.
    void StopAtYield(int n);

    ScanTables tables;
    registryscan::ScanTarget scanWindow = tables.ScanWindow();
    registryscan::ScanTarget oneClick = tables.OneClickWindow();
};

}  // namespace support
