#include "registryscan/ScanTarget.h"

namespace registryscan {

ScanTarget::ScanTarget(ScanWindow window, ui::ListView& problems, ui::ListView& sections, ui::ListView& progress,
                       ui::Label* keyLabel, ui::Label& valueLabel, ui::Label* totalLabel, ui::Label* statusLabel)
    : window_(window),
      problems_(problems),
      sections_(sections),
      progress_(progress),
      keyLabel_(keyLabel),
      valueLabel_(valueLabel),
      totalLabel_(totalLabel),
      statusLabel_(statusLabel),
      keyShown_(keyLabel),
      valueShown_(&valueLabel)
{
}

ScanTarget ScanTarget::ForScanWindow(ui::ListView& problems, ui::ListView& sections, ui::ListView& progress,
                                     ui::Label& keyLabel, ui::Label& valueLabel, ui::Label& totalLabel)
{
    return ScanTarget(ScanWindow::Scan, problems, sections, progress, &keyLabel, valueLabel, &totalLabel, nullptr);
}

ScanTarget ScanTarget::ForOneClickWindow(ui::ListView& problems, ui::ListView& sections, ui::ListView& progress,
                                         ui::Label& valueLabel, ui::Label& statusLabel)
{
    return ScanTarget(ScanWindow::OneClick, problems, sections, progress, nullptr, valueLabel, nullptr,
                      &statusLabel);
}

std::string ScanTarget::WindowName() const
{
    return window_ == ScanWindow::Scan ? "frmscan" : "frmkelmar";
}

void ScanTarget::FlushLabels()
{
    keyShown_.Flush();
    valueShown_.Flush();
}

}  // namespace registryscan
