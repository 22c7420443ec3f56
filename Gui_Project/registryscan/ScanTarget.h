// The controls of the window that runs a scan. The engine (section loaders,
// walkers, checks, shortcut scan, scan loop) writes only these, so the scan
// window and the one-click window each run it on their own controls, and
// tests run it on free-standing ones.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "registryscan/PacedLabel.h"

namespace ui {
class Label;
class ListView;
}

namespace registryscan {

// A label that the loop writes a fixed text on at one point of a run.
struct LabelText {
    std::reference_wrapper<ui::Label> label;
    std::string text;
    bool reveal = false;  // made visible first (a status line hidden until then)
};

using OptionalLabel = std::optional<std::reference_wrapper<ui::Label>>;

// What a window hands the engine: its controls, and the values in which
// the windows' runs differ. Written with designated initializers, so that
// no two controls can be swapped:
//
//     ScanTarget target({.problems = lvwErrors, .sections = lvwRegistryvaluesScan, ...});
struct ScanTargetSetup {
    ui::ListView& problems;  // lvwErrors: one row per problem found
    ui::ListView& sections;  // lvwRegistryvaluesScan: the section table
    ui::ListView& progress;  // lvwResultProgress: one row per section run
    ui::Label& valueLabel;   // the value or file being looked at
    OptionalLabel keyLabel = {};    // the subkey being walked, if shown
    OptionalLabel totalLabel = {};  // "System Problems: " and the count, after each row
    // The window's name in the engine's log texts ("GetProblemsinActiveEx
    // of frmscan").
    std::string windowName;
    // Added to a row's position to give its step when the run's kind is
    // "Hard Disk" (a window that runs hard-disk scans on their own table
    // numbers their rows from step 13 on); 0 numbers every row by position.
    int hardDiskStepOffset = 0;
    // The registry section table also lists the fixed drives.
    bool registryTableListsDrives = false;
    std::optional<LabelText> registryStarted = {};  // written at step 1
    std::optional<LabelText> drivesStarted = {};    // written at each drive step
    // True once the user has asked the run to stop (the window's Cancel or
    // close): every walk and the loop end at their next test of it. None:
    // the run is never stopped.
    std::function<bool()> stopRequested = {};
    // The names walk (EnumerateRegKeyNames) ends at this instead (the
    // one-click window's goes on while its Cancel image is enabled, which
    // Cancel hides but never disables); none: at stopRequested.
    std::function<bool()> namesWalkStopRequested = {};
    // The text a failed names walk is logged with.
    std::string namesWalkLogText = "EnumerateRegKeyNames";
};

class ScanTarget {
public:
    explicit ScanTarget(ScanTargetSetup setup);

    const ScanTargetSetup& Setup() const { return setup_; }
    ui::ListView& Problems() const { return setup_.problems; }
    ui::ListView& Sections() const { return setup_.sections; }
    ui::ListView& Progress() const { return setup_.progress; }
    ui::Label& ValueLabel() const { return setup_.valueLabel; }
    const std::string& WindowName() const { return setup_.windowName; }

    // The kind of the run under way ("Registry", "Hard Disk", "Kelmar"):
    // set by the window before each run.
    const std::string& ScanKind() const { return scanKind_; }
    void SetScanKind(std::string kind) { scanKind_ = std::move(kind); }

    // The window's stop requests, as its setup gives them.
    bool StopRequested() const;
    bool NamesWalkStopRequested() const;

    // A subkey's name in the key label (if the window shows one), a value's
    // text or a file's path in the value label; repainted at most every 30 ms.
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
    ScanTargetSetup setup_;
    std::string scanKind_;
    PacedLabel keyShown_;
    PacedLabel valueShown_;
    int walkDepth_ = 0;
};

// Writes `text` on its label (revealing it first when asked).
void Write(const LabelText& text);

}  // namespace registryscan
