// Each test of the live update starts with no product key but the site's
// address pointing at the test's own server, no update files in the system
// folder, a program folder of its own, windows kept in their state only, a
// tray object that keeps its icon from the shell, and the program's ending
// counted instead of done.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "foundation/Settings.h"
#include "foundation/Tray.h"
#include "liveupdate/windows/LiveUpdateWindow.h"
#include "support/ErrorLog.h"
#include "support/Files.h"
#include "support/HttpServer.h"
#include "support/ProgramFixture.h"
#include "support/RegistrySandbox.h"
#include "support/Waiting.h"
#include "ui/ProgramEnd.h"
#include "zip/ZipWriter.h"

inline constexpr char kPackagePath[] = "/tolvupdates/TQUpdates.zip";
inline constexpr char kVersionPath[] = "/tolvupdates/TQVersion.ini";

// An update package (a real zip archive) holding one file.
inline std::string ZipOf(const std::string& content)
{
    support::TempFolder folder;
    support::WriteFile(folder / "readme.txt", content);
    zip::ZipWriter writer;
    writer.SetArchiveFileName(folder / "package.zip");
    writer.Prepare();
    writer.AddFile(folder / "readme.txt");
    writer.Archive();
    return support::ReadFile(folder / "package.zip");
}

inline const std::string& ZipPackage()
{
    static const std::string bytes = ZipOf("The newest Vennacor Brindoll.");
    return bytes;
}

// One of 700 KB, its content stored (it does not compress).
inline const std::string& LargeZipPackage()
{
    static const std::string bytes = [] {
        std::string content(700 * 1024, '\0');
        unsigned state = 7;
        for (char& c : content) {
            state = state * 1103515245u + 12345u;
            c = static_cast<char>(state >> 24);
        }
        return ZipOf(content);
    }();
    return bytes;
}

inline std::string VersionIni(const std::string& version)
{
    return "[Vennacor Brindoll]\r\nApplication Version=" + version + "\r\n";
}

struct LiveUpdateFixture : ::testing::Test, support::ProgramFixture {
    support::HttpServer server;
    ui::ScopedProgramEnd ending;
    std::string product = foundation::ProductKeyPath();
    std::string package = liveupdate::SystemFolderFile(liveupdate::kUpdatePackage);
    std::string versionFile = liveupdate::SystemFolderFile(liveupdate::kVersionFile);

    LiveUpdateFixture() { Clear(); }
    ~LiveUpdateFixture() override
    {
        ui::DiscardAllForms();
        Clear();
        support::DeleteTree(HKEY_CURRENT_USER, product);
    }

    static BOOL WINAPI NoShell(DWORD, PNOTIFYICONDATAA) { return TRUE; }

    // Settings, update files and tray as at the start of a test.
    void Clear()
    {
        support::DeleteTree(HKEY_CURRENT_USER, product);
        foundation::SaveSetting("LiveUpdate", "SiteAddress", server.Address());
        for (const std::string& file : UpdateFiles()) {
            DeleteFileA(file.c_str());
            RemoveDirectoryA(file.c_str());
        }
        foundation::objTray.reset();
        *foundation::objTray = foundation::clsTray(NoShell);
    }

    std::vector<std::string> UpdateFiles() const
    {
        return {package, versionFile, package + ".part", versionFile + ".part"};
    }

    bool PartsLeft() const { return support::Exists(package + ".part") || support::Exists(versionFile + ".part"); }

    void Serve(const support::HttpAnswer& packageAnswer, const support::HttpAnswer& versionAnswer)
    {
        server.Answer(kPackagePath, packageAnswer);
        server.Answer(kVersionPath, versionAnswer);
    }

    std::string Stored(const std::string& section, const std::string& key) const
    {
        return foundation::GetSetting(section, key, "(absent)");
    }

    std::vector<std::string> Log() const
    {
        return support::ErrorLogLines(programFolder.Path());
    }

    static bool Idle(const liveupdate::FrmUpdateLive& window)
    {
        return window.imgdownload.Visible() && window.imgdownload.Enabled() && !window.imgcancel.Visible() &&
               !window.imgcancel.Enabled();
    }

    // Update, then the window's events until it is idle again (or the
    // program has ended).
    void UpdateToTheEnd(liveupdate::FrmUpdateLive& window, const ui::ScopedProgramEnd& end)
    {
        window.imgdownload.UserClick();
        ASSERT_TRUE(support::PumpUntil([&] { return Idle(window) || end.Endings() > 0; }));
    }

    // Update, then the window's events until the package's body arrives.
    void UpdateUntilDownloading(liveupdate::FrmUpdateLive& window)
    {
        window.imgdownload.UserClick();
        ASSERT_TRUE(support::PumpUntil([&] { return window.lblFTPStatus.Caption() == "Dowloading updates..."; }));
    }
};
