// The system-information window's loading runs its steps in order: a step
// that fails with an invalid use of null (94) or a drive not ready (71) is
// passed over, any other failure ends the loading there, silently.
#pragma once

#include <functional>
#include <initializer_list>

namespace tools {

// False when a failure ended the loading before its last step.
bool RunLoadingSteps(std::initializer_list<std::function<void()>> steps);

}  // namespace tools
