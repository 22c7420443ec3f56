// The controls of the window that runs a scan. The engine (section loaders,
// walkers, checks, shortcut scan, scan loop) writes only these, so the scan
// window and the one-click window each run it on their own controls, and
// tests run it on free-standing ones.
#pragma once

#include <string>

#include "registryscan/PacedLabel.h"

namespace ui {
class Label;
class ListView;
}

namespace registryscan {

// Which window runs the scan: it decides the loop's numbering, the labels it
// writes and the texts its counter logs.
enum class ScanWindow { Scan, OneClick };

class ScanTarget {
public:
    // frmscan: lvwErrors, lvwRegistryvaluesScan, lvwResultProgress,
    // lblRegistryScan, lblRegistryFilesScan, lblTotalErrors.
    static ScanTarget ForScanWindow(ui::ListView& problems, ui::ListView& sections, ui::ListView& progress,
                                    ui::Label& keyLabel, ui::Label& valueLabel, ui::Label& totalLabel);
    // frmkelmar: lvwErrors, lvwRegistryvaluesScan, lvwResultProgress,
    // lblRegistryFilesScan, lblstatus. Its walkers show no key names.
    static ScanTarget ForOneClickWindow(ui::ListView& problems, ui::ListView& sections, ui::ListView& progress,
                                        ui::Label& valueLabel, ui::Label& statusLabel);

    ScanWindow Window() const { return window_; }
    // "frmscan" or "frmkelmar", as the window's own handlers name it.
    std::string WindowName() const;

    ui::ListView& Problems() const { return problems_; }
    ui::ListView& Sections() const { return sections_; }
    ui::ListView& Progress() const { return progress_; }
    ui::Label* KeyLabel() const { return keyLabel_; }
    ui::Label& ValueLabel() const { return valueLabel_; }
    ui::Label* TotalLabel() const { return totalLabel_; }
    ui::Label* StatusLabel() const { return statusLabel_; }

    // A subkey's name in the key label (scan window only), a value's text or
    // a file's path in the value label; repainted at most every 30 ms.
    void ShowKey(const std::string& name) { keyShown_.Show(name); }
    void ShowValue(const std::string& text) { valueShown_.Show(text); }
    // Puts the latest texts on the labels.
    void FlushLabels();

    // Held by every walk while it runs: when the outermost walk ends, the
    // labels get their latest texts (a walk inside another does not repaint).
    class Walking {
    public:
        explicit Walking(ScanTarget& target) : target_(target) { ++target_.walkDepth_; }
        ~Walking()
        {
            if (--target_.walkDepth_ == 0)
                target_.FlushLabels();
        }
        Walking(const Walking&) = delete;
        Walking& operator=(const Walking&) = delete;

    private:
        ScanTarget& target_;
    };

private:
    ScanTarget(ScanWindow window, ui::ListView& problems, ui::ListView& sections, ui::ListView& progress,
               ui::Label* keyLabel, ui::Label& valueLabel, ui::Label* totalLabel, ui::Label* statusLabel);

    ScanWindow window_;
    ui::ListView& problems_;
    ui::ListView& sections_;
    ui::ListView& progress_;
    ui::Label* keyLabel_;
    ui::Label& valueLabel_;
    ui::Label* totalLabel_;
    ui::Label* statusLabel_;
    PacedLabel keyShown_;
    PacedLabel valueShown_;
    int walkDepth_ = 0;
};

}  // namespace registryscan
