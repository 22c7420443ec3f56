/*
 * Fills a scoped drive with small files in two levels of folders and remembers the paths of the
 * junk ones, so a benchmark can compare them with what a search finds. The constructor does all
 * the building; the two static helpers need no tree.
 */
#include "JunkTree.h"

#include <windows.h>

#include <cstdio>

#include "foundation/Handles.h"

namespace bench {
namespace {

std::string Numbered(const char* format, int i)
{
    char text[64];
    std::snprintf(text, sizeof text, format, i);
    return text;
}

}  // namespace

JunkTree::JunkTree(char letter) : drive_(letter)
{
    for (int f = 0; f < kFolders; ++f) {
        std::string top = drive_.Root() + Numbered("Folder%03d", f) + "\\";
        CreateDirectoryA(top.c_str(), nullptr);
        for (int s = 0; s < kSubfolders; ++s) {
            std::string sub = top + Numbered("Sub%02d", s) + "\\";
            CreateDirectoryA(sub.c_str(), nullptr);
            for (int i = 0; i < kFilesPerFolder; ++i) {
                // Files 0, 20, 40, 60 and 80 of each subfolder are junk, so 5 * 10 * 100 = 5,000
                // paths are kept in all.
                bool isJunk = i % 20 == 0;
                std::string path = sub + Numbered(isJunk ? "file%03d.tmp" : "file%03d.txt", i);
                MakeFile(path);
                if (isJunk)
                    junk_.push_back(path);
            }
        }
    }
}

void JunkTree::MakeFile(const std::string& path)
{
    foundation::FileHandle file(
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    WriteFile(file.get(), "junk", 4, &written, nullptr);
}

// An existing copy is overwritten, and the result of the copy is not reported.
void JunkTree::CopyVeskInto(const std::string& programFolder)
{
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string selfFolder(self);
    selfFolder.resize(selfFolder.find_last_of('\\'));
    CopyFileA((selfFolder + "\\vesk.dll").c_str(), (programFolder + "\\vesk.dll").c_str(), FALSE);
}

}  // namespace bench
