// The static registration table handed to the bridge at start-up.
#pragma once

#include <stddef.h>

#include "bridge/bridge.h"

#ifdef __cplusplus
extern "C" {
#endif

enum {
    REGISTRATION_ASSEMBLY_COUNT = 8,
    CLASS_MAP_COUNT = 91,
    PROTOCOL_WRAPPER_COUNT = 30,
};

extern const char* const registration_assemblies[REGISTRATION_ASSEMBLY_COUNT];
extern ClassMapEntry class_map[CLASS_MAP_COUNT];
extern const ProtocolWrapperEntry protocol_wrapper_map[PROTOCOL_WRAPPER_COUNT];
extern RegistrationMap registration_map;

// Fills the class pointers and hands the table to the bridge, which sorts the class map.
void create_classes(void);

#ifdef __cplusplus
}
#endif
