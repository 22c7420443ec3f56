#include "shell/Main.h"

#include <windows.h>

namespace shell {

int Main()
{
    return 0;
}

}  // namespace shell
