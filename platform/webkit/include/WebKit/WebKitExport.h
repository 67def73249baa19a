// Linkage of the stand-in's exported constants: plain C symbols, so that native code in either
// language and managed code (by symbol name) find them.
#pragma once

#ifdef __cplusplus
#define WEBKIT_EXTERN extern "C"
#else
#define WEBKIT_EXTERN extern
#endif
