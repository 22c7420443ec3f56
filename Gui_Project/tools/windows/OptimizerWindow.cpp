/*
 * Applies or removes the connection values, clears the browser cache and remembers the chosen
 * connection type in the settings. The three action handlers share one course: disable the
 * buttons, do the work, run the progress display, report the result, then restore the pointer and
 * buttons. The work is finished before the display starts, so its outcome is held in a local until
 * the message. Handlers run inside LoggingErrors, and loading_ keeps Form_Load from saving what it
 * has just read.
 */
#include "tools/windows/OptimizerWindow.h"

#include <string>

#include "foundation/Error.h"
#include "foundation/Handlers.h"
#include "foundation/ProgramVersion.h"
#include "foundation/Settings.h"
#include "tools/CacheWipe.h"
#include "tools/ConnectionValues.h"
#include "ui/Driver.h"
#include "ui/Pointer.h"

namespace tools {
namespace {

// Form_Load reads and SaveChoice writes under this section and the three keys below, so renaming
// one orphans the choices already stored.
const char kSection[] = "frmoptimizer";
const char kDialUp[] = "DialUpInternetAccess";
const char kCable[] = "CableInternetAccess";
const char kDsl[] = "DSL";
// Serves both as the handler's own log text and as the one passed to WriteConnectionValues.
const char kOptimizeText[] = "cmdOptimize_Click of frmSpeedIntenetConnection";

// A setting as a truth value: "True" or "False" in any case, or a number
// (0 is false); anything else is a type mismatch.
bool ToBoolean(const std::string& text)
{
    // The loop casts to unsigned char because std::toupper is undefined for negative values, which
    // bytes above 127 can be as plain char.
    std::string upper;
    for (char c : text)
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper == "TRUE")
        return true;
    if (upper == "FALSE")
        return false;
    return foundation::ToRegistryNumber(text) != 0;
}

// A setting as a 16-bit integer.
int ToInteger(const std::string& text)
{
    std::int32_t number = foundation::ToRegistryNumber(text);
    // Both limits are accepted: 32767 passes, while 32768 raises error 6.
    if (number < -32768 || number > 32767)
        foundation::Raise(6, "Overflow");
    return number;
}

void Inform(const std::string& text, HWND owner)
{
    ui::MsgBox(text, MB_OK | MB_ICONINFORMATION, foundation::App().ProductName, owner);
}

}  // namespace

FrmOptimizer& frmoptimizer()
{
    return ui::Instance<FrmOptimizer>();
}

void OpenOptimizerWindow()
{
    frmoptimizer().ShowModal();
}

FrmOptimizer::FrmOptimizer() : ToolWindow("frmoptimizer", 6750, 6015)
{
    SetShowInTaskbar(false);
    SetPicture(pictures::kToolBackground);

    lbloptimizewindows.SetCaption("Optimize Windows for your Connection");
    lbloptimizewindows.SetFont({"Tahoma", 9.75, true});
    lbloptimizewindows.SetAutoSize(true);
    optdialupinternetaccess.SetCaption("Dial Up Internet access");
    optcableinternetaccess.SetCaption("Cable Internet access");
    optdsl.SetCaption("DSL(Digital Subscriber Line)");
    lblclearingcache.SetCaption("Clearing Cache will increase overall Internet Speed");
    lblclearingcache.SetFont({"Tahoma", 9.75, true});
    lblclearingcache.SetAutoSize(true);
    lblpercentage.SetFont({"Arial", 8.25, true});
    lblpercentage.SetForeColor(RGB(255, 250, 229));
    lblpercentage.SetAutoSize(true);

    On(optdialupinternetaccess.Click, &FrmOptimizer::optdialupinternetaccess_Click);
    On(optcableinternetaccess.Click, &FrmOptimizer::optcableinternetaccess_Click);
    On(optdsl.Click, &FrmOptimizer::optdsl_Click);
    On(imgoptimize.Click, &FrmOptimizer::imgoptimize_Click);
    On(imgsetdefault.Click, &FrmOptimizer::imgsetdefault_Click);
    On(imgclearcache.Click, &FrmOptimizer::imgclearcache_Click);
    Hovering({&imgoptimize, &imgsetdefault, &imgclearcache});
    CloseWith(imgexit);
}

void FrmOptimizer::Form_Load()
{
    // Setting an option button may fire its Click handler. While this is true SaveChoice returns
    // at once, so a half-loaded set of choices is not written back.
    loading_ = true;
    foundation::LoggingErrors("Form_Load of frmSpeedIntenetConnection", [&] {
        imgclearcache.SetEnabled(true);
        picProgressBar.SetVisible(false);
        struct Choice {
            ui::OptionButton& button;
            const char* key;
            const char* fallback;
        } choices[] = {
            {optdialupinternetaccess, kDialUp, "True"},
            {optcableinternetaccess, kCable, "False"},
            {optdsl, kDsl, "False"},
        };
        // With nothing stored the fallbacks select dial-up. Text that ToBoolean rejects ends the
        // loop, leaving the remaining buttons as they were.
        for (auto& choice : choices)
            choice.button.SetValue(ToBoolean(foundation::GetSetting(kSection, choice.key, choice.fallback)));
    });
    // Stands after the logged block, not inside it, so that an error raised while reading does not
    // skip it and block later saves.
    loading_ = false;
}

// A choice is stored with the other two turned off, so that the next
// opening shows it.
void FrmOptimizer::SaveChoice(const char* key, const char* logText)
{
    if (loading_)
        return;
    foundation::LoggingErrors(logText, [&] {
        // The comparison is by text, not by pointer. Choosing cable, for example, stores False,
        // True and False in this order.
        for (const char* each : {kDialUp, kCable, kDsl})
            foundation::SaveSetting(kSection, each, std::string(each) == key ? "True" : "False");
    });
}

void FrmOptimizer::optdialupinternetaccess_Click()
{
    SaveChoice(kDialUp, "optDialUpInternetAccess_Click of frmSpeedIntenetConnection");
}

void FrmOptimizer::optcableinternetaccess_Click()
{
    SaveChoice(kCable, "optCableInternetAccess_Click of frmSpeedIntenetConnection");
}

void FrmOptimizer::optdsl_Click()
{
    SaveChoice(kDsl, "optDSL_Click of frmSpeedIntenetConnection");
}

// The handlers switch the buttons off before ProgressBar, which yields in its loop, so that a
// second click cannot start another run meanwhile.
void FrmOptimizer::SetButtonsEnabled(bool enabled)
{
    imgoptimize.SetEnabled(enabled);
    imgclearcache.SetEnabled(enabled);
    imgsetdefault.SetEnabled(enabled);
}

void FrmOptimizer::imgoptimize_Click()
{
    foundation::LoggingErrors(kOptimizeText, [&] {
        ui::SetScreenMousePointer(ui::kPointerHourglass);
        SetButtonsEnabled(false);
        // With no kind of connection chosen nothing is written, and nothing failed.
        bool chosen = optdialupinternetaccess.Value() || optcableinternetaccess.Value() || optdsl.Value();
        // Only the dial-up state is passed on, so cable and DSL both reach WriteConnectionValues
        // as false and get the same treatment.
        bool written = !chosen || WriteConnectionValues(tcpRoot, optdialupinternetaccess.Value(), kOptimizeText) ==
                                      ERROR_SUCCESS;
        if (written) {
            SYSTEMTIME now;
            ::GetLocalTime(&now);
            // Starts empty, so a failed GetDateFormatA stores "" as the time. The stored text
            // follows the user's short date format, so it cannot be parsed without knowing that
            // locale.
            char date[80] = "";
            ::GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &now, nullptr, date, sizeof date);
            foundation::SaveSetting("Optimization", "LastTime", date);
        }
        picProgressBar.SetVisible(true);
        ProgressBar();
        Inform(written ? "For the changes to take effect, you must restart your computer."
                       : "The connection settings could not be written.",
               Hwnd());
        ui::SetScreenMousePointer(ui::kPointerDefault);
        picProgressBar.SetVisible(false);
        // Comes after the message box, so the buttons stay disabled until the user has closed it.
        // This also enables Clear Cache again.
        SetButtonsEnabled(true);
    });
}

void FrmOptimizer::imgsetdefault_Click()
{
    foundation::LoggingErrors("cmdsetdefault_Click  of frmSpeedIntenetConnection", [&] {
        ui::SetScreenMousePointer(ui::kPointerHourglass);
        SetButtonsEnabled(false);
        // The removal happens here, before the display; gone only selects the message afterwards.
        bool gone = RemoveConnectionValues(tcpRoot);
        picProgressBar.SetVisible(true);
        ProgressBar();
        Inform(gone ? "Default Values Loaded. You will need to restart to changes to take effect."
                    : "The default values could not be restored.",
               Hwnd());
        ui::SetScreenMousePointer(ui::kPointerDefault);
        picProgressBar.SetVisible(false);
        SetButtonsEnabled(true);
    });
}

void FrmOptimizer::imgclearcache_Click()
{
    foundation::LoggingErrors("cmdClearCache_Click of frmSpeedIntenetConnection", [&] {
        // Removes the percentage left by an earlier run, which would otherwise show until
        // ProgressBar writes its first one.
        lblpercentage.SetCaption("");
        SetButtonsEnabled(false);
        DWORD platform = versionQuery();
        // Any other platform value skips the wipe and its message, and just gets the pointer and
        // the two buttons back below.
        if (platform == 1 || platform == 2) {
            ui::SetScreenMousePointer(ui::kPointerHourglass);
            picProgressBar.SetVisible(true);
            Wipe wipe = EraseIEFiles();
            ProgressBar();
            Inform(wipe == Wipe::Done  ? "All Cache Files have been cleared sucessfully."
                   : wipe == Wipe::Off ? "Nothing was cleared: the cache wipe is turned off."
                                       : "The cache could not be cleared.",
                   Hwnd());
            ui::SetScreenMousePointer(ui::kPointerDefault);
            picProgressBar.SetVisible(false);
        }
        ui::SetScreenMousePointer(ui::kPointerDefault);
        // SetButtonsEnabled(true) is not used here because Clear Cache is to stay disabled after
        // its run. Form_Load enables it again, and so does a completed Optimize or Set Default.
        imgoptimize.SetEnabled(true);
        imgsetdefault.SetEnabled(true);
    });
}

FrmOptimizer::Wipe FrmOptimizer::EraseIEFiles()
{
    // The starting value is what the caller gets when an error ends the block early, for instance
    // a Cache setting that is not a number.
    Wipe wipe = Wipe::Failed;
    foundation::LoggingErrors("EraseIEFiles of frmSpeedIntenetConnection", [&] {
        // A missing setting counts as 1, so the wipe is on by default. Any other valid number
        // gives Off before the cache is touched.
        if (ToInteger(foundation::GetSetting("IESettings", "Cache", "1")) != 1)
            wipe = Wipe::Off;
        else
            wipe = GetCacheURLList(KeepListPath()) ? Wipe::Done : Wipe::Failed;
    });
    return wipe;
}

// The display shows 0 to 100 % once; it follows no work.
void FrmOptimizer::ProgressBar()
{
    foundation::LoggingErrors("ProgressBar of frmSpeedIntenetConnection", [&] {
        picProgressBar.SetBackColor(RGB(255, 255, 0));
        picProgressBar.SetForeColor(RGB(255, 255, 255));
        // Exclusive-or of the two colours gives the bar's: yellow (255, 255, 0) with white (255,
        // 255, 255) leaves blue (0, 0, 255). Changing either colour therefore changes the bar.
        const COLORREF bar = picProgressBar.BackColor() ^ picProgressBar.ForeColor();
        for (int p = 0; p <= 100; ++p) {
            lblpercentage.SetCaption(std::to_string(p) + "%");
            SIZE scale = picProgressBar.ScaleSize();
            picProgressBar.Cls();
            // Multiplying before dividing keeps the integer arithmetic useful: a width of 210 at
            // 33 % gives 6930 / 100 = 69, whereas 33 / 100 first would give 0.
            picProgressBar.FillBox({0, 0, scale.cx * p / 100, scale.cy}, bar);
            picProgressBar.Refresh();
            ui::SetScreenMousePointer(ui::kPointerHourglass);
            ::Sleep(2);
            ui::Yield();
        }
    });
}

}  // namespace tools
