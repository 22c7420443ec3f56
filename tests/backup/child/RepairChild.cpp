// A repair that the process does not live through: it runs the repair of
// the rows a test wrote down and ends the process at once, without any
// cleanup, at the Nth pump, as the tray's Exit ends the program.
//
//     backup_repair_child.exe <job file> <N>
//
// The job file: the folder of the pair, the time text of its name, then
// one ticked problem row per line, its six texts separated by tabs.
#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "foundation/ProgramFolder.h"
#include "registryscan/BackupName.h"
#include "registryscan/Repair.h"
#include "registryscan/Sections.h"
#include "support/ScriptedDriver.h"
#include "ui/Label.h"
#include "ui/ListView.h"
#include "ui/ProgressBar.h"

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    std::ifstream job(argv[1], std::ios::binary);
    std::string folder, timeText, line;
    std::getline(job, folder);
    std::getline(job, timeText);

    support::ScriptedDriver driver;
    driver.AtYield(std::atoi(argv[2]), [] { TerminateProcess(GetCurrentProcess(), 99); });
    foundation::ScopedProgramFolder program(folder);
    ui::ListView problems;
    for (const char* column : registryscan::kProblemColumns)
        problems.AddColumn(column);
    problems.SetCheckboxes(true);
    while (std::getline(job, line)) {
        std::vector<std::string> texts;
        for (std::size_t at = 0;;) {
            std::size_t tab = line.find('\t', at);
            texts.push_back(line.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
            if (tab == std::string::npos)
                break;
            at = tab + 1;
        }
        problems.SetChecked(problems.AddRow(texts), true);
    }
    ui::ProgressBar progress;
    ui::Label status;
    registryscan::RepairProblems({
        .problems = problems,
        .progress = progress,
        .status = status,
        .marker = registryscan::kMarkerRegistry,
        .takeBackup = true,
        .folder = folder,
        .timeText = timeText,
    });
    return 0;
}
