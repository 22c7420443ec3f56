// vesk.dll: the shell-folder helper.
#include <windows.h>
