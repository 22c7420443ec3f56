#include "support/ScanTables.h"

#include "registryscan/ScanState.h"
#include "registryscan/Sections.h"
#include "registryscan/WindowTargets.h"
#include "support/ErrorLog.h"

namespace support {

ScanTables::ScanTables()
{
    registryscan::DesignScanTables({.problems = problems, .sections = sections, .progress = progress});
    statusLabel.SetVisible(false);
}

registryscan::ScanTarget ScanTables::ScanWindow()
{
    return registryscan::ScanWindowTarget({
        .problems = problems,
        .sections = sections,
        .progress = progress,
        .valueLabel = valueLabel,
        .keyLabel = keyLabel,
        .totalLabel = totalLabel,
    });
}

registryscan::ScanTarget ScanTables::OneClickWindow()
{
    return registryscan::OneClickTarget({
        .problems = problems,
        .sections = sections,
        .progress = progress,
        .valueLabel = valueLabel,
        .statusLabel = statusLabel,
        .cancelImage = cancelImage,
    });
}

std::vector<std::vector<std::string>> ScanTables::Rows(const ui::ListView& table, int columns)
{
    std::vector<std::vector<std::string>> rows;
    for (int row = 0; row < table.Count(); ++row) {
        std::vector<std::string> texts{table.Text(row)};
        for (int k = 1; k < columns; ++k)
            texts.push_back(table.SubItem(row, k));
        rows.push_back(std::move(texts));
    }
    return rows;
}

std::vector<std::vector<std::string>> ScanTables::ProblemRows() const
{
    return Rows(problems, 6);
}

ScanEngineTest::ScanEngineTest()
{
    registryscan::StopScanning = false;
    registryscan::ScanType.clear();
}

ScanEngineTest::~ScanEngineTest()
{
    registryscan::StopScanning = false;
    registryscan::ScanType.clear();
}

std::vector<std::string> ScanEngineTest::LogLines() const
{
    return ErrorLogLines(programFolder.Path());
}

std::vector<std::string> ScanEngineTest::LoggedTexts() const
{
    return support::LoggedTexts(programFolder.Path());
}

void ScanEngineTest::StopWhen(std::function<bool()> when)
{
    driver.AtYield(1, [this, when] {
        if (when())
            registryscan::StopScanning = true;
        else
            StopWhen(when);
    });
}

void ScanEngineTest::StopAtYield(int n)
{
    driver.AtYield(n, [] { registryscan::StopScanning = true; });
}

}  // namespace support
