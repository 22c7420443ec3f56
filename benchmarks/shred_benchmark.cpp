// The shredding module against a bare loop of the same work.
//
// Shreds a 200 MB file with method 2 (one pass of random bytes, written
// through and read back), then runs on a second file of the same size a
// bare loop that makes the same random bytes and writes and reads back each
// block of 1 MB with WriteFile and ReadFile, and deletes the file; three
// rounds in turn. Prints the best time of each and their ratio. Run it through scripts/benchmark.sh.
#include <windows.h>
#include <ntsecapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "foundation/Handles.h"
#include "foundation/ListedFile.h"
#include "support/Files.h"
#include "tools/Shredder.h"
#include "Timing.h"

namespace {

constexpr DWORD kBlock = 1 << 20;
constexpr int kBlocks = 200;

using bench::Seconds;

void MakeFile(const std::string& path)
{
    foundation::FileHandle file(
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    std::vector<char> block(kBlock, 'x');
    DWORD done = 0;
    for (int i = 0; i < kBlocks; ++i)
        WriteFile(file.get(), block.data(), kBlock, &done, nullptr);
}

void BareLoop(const std::string& path)
{
    foundation::FileHandle file(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                            FILE_FLAG_WRITE_THROUGH, nullptr));
    std::vector<unsigned char> block(kBlock), check(kBlock);
    DWORD done = 0;
    for (int i = 0; i < kBlocks; ++i) {
        LARGE_INTEGER at;
        at.QuadPart = static_cast<LONGLONG>(i) * kBlock;
        RtlGenRandom(block.data(), kBlock);
        SetFilePointerEx(file.get(), at, nullptr, FILE_BEGIN);
        WriteFile(file.get(), block.data(), kBlock, &done, nullptr);
        SetFilePointerEx(file.get(), at, nullptr, FILE_BEGIN);
        ReadFile(file.get(), check.data(), kBlock, &done, nullptr);
        if (memcmp(block.data(), check.data(), kBlock) != 0)
            std::printf("bare loop: block %d differs\n", i);
    }
    FlushFileBuffers(file.get());
    file.reset();
    DeleteFileA(path.c_str());
}

}  // namespace

int main()
{
    support::TempFolder folder;
    std::string shredded = folder / "shredded.bin", bare = folder / "bare.bin";
    DWORD result = 0;
    double shred = 1e9, loop = 1e9;
    // Three rounds, in turn, each timing kept at its best.
    for (int round = 0; round < 3; ++round) {
        MakeFile(shredded);
        MakeFile(bare);
        // Its place is kept when its row is added, before the run.
        const std::string place = foundation::FilePlace(shredded);
        shred = std::min(shred, Seconds([&] { result |= tools::ShredFile(shredded, place, tools::kShredRandom); }));
        loop = std::min(loop, Seconds([&] { BareLoop(bare); }));
    }
    std::printf("shred 200 MB, method 2, best of 3: %.2f s (result %lu); bare loop %.2f s; ratio %.2f\n", shred,
                static_cast<unsigned long>(result), loop, shred / loop);
    return result == 0 ? 0 : 1;
}
