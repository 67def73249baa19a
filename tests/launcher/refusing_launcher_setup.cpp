// A start-up hook that refuses to start the application.
#include "setup/launcher_setup.h"

extern "C" int32_t launcher_setup(void) { return 7; }
