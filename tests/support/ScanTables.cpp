#include "support/ScanTables.h"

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
        .stopRequested = [this] { return stopped; },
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
        .stopRequested = [this] { return stopped; },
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
            tables.stopped = true;
        else
            StopWhen(when);
    });
}

void ScanEngineTest::StopAtYield(int n)
{
    driver.AtYield(n, [this] { tables.stopped = true; });
}

}  // namespace support
