// The application's start-up settings hook, called by the launcher before the runtime starts.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

int32_t launcher_setup(void);

#ifdef __cplusplus
}
#endif
