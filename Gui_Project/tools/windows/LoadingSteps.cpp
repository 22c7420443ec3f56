/*
 * Passes each step to foundation::Trapping, whose handler reads the current error's number; goesOn
 * starts true for each step, so an earlier tolerated failure has no effect later.
 */
#include "tools/windows/LoadingSteps.h"

#include "foundation/Error.h"
#include "foundation/Handlers.h"

namespace tools {

bool RunLoadingSteps(std::initializer_list<std::function<void()>> steps)
{
    for (const auto& step : steps) {
        bool goesOn = true;
        foundation::Trapping(step, [&] {
            std::int32_t number = foundation::CurrentError().Number();
            goesOn = number == foundation::kErrInvalidUseOfNull || number == foundation::kErrDiskNotReady;
        });
        if (!goesOn)
            return false;
    }
    return true;
}

}  // namespace tools
