// A stand-in for the user-profile library, which Wine lacks: its
// DeleteProfileA records what it was given and answers as a test told it.
#include <windows.h>

#include <string>

namespace {

BOOL answer = TRUE;
int calls = 0;
std::string lastSid, lastPath, lastComputer;

}  // namespace

extern "C" __declspec(dllexport) BOOL WINAPI DeleteProfileA(LPCSTR sid, LPCSTR path, LPCSTR computer)
{
    ++calls;
    lastSid = sid ? sid : "(null)";
    lastPath = path ? path : "(null)";
    lastComputer = computer ? computer : "(null)";
    if (!answer)
        SetLastError(ERROR_ACCESS_DENIED);
    return answer;
}

// Sets what the next calls answer and forgets the calls so far.
extern "C" __declspec(dllexport) void StandInReset(BOOL nextAnswer)
{
    answer = nextAnswer;
    calls = 0;
    lastSid.clear();
    lastPath.clear();
    lastComputer.clear();
}

// The number of calls since the last reset, and the arguments of the last.
extern "C" __declspec(dllexport) int StandInCalls(const char** sid, const char** path, const char** computer)
{
    *sid = lastSid.c_str();
    *path = lastPath.c_str();
    *computer = lastComputer.c_str();
    return calls;
}
