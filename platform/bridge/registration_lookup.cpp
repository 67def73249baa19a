// The bridge's share of the registration table: hand-over, the user-type test and the
// protocol-wrapper lookup.
#include <stdlib.h>

#include <objc/runtime.h>

#include "bridge/bridge.h"

namespace {

// Orders rows by class pointer read as a signed intptr_t, the same order find_class_row bisects
// in. Comparing the pointers as unsigned values would place addresses with the top bit set at the
// other end, and the search would then miss them.
int compare_class_pointers(const void* a, const void* b) {
    const intptr_t left = reinterpret_cast<intptr_t>(static_cast<const ClassMapEntry*>(a)->klass);
    const intptr_t right = reinterpret_cast<intptr_t>(static_cast<const ClassMapEntry*>(b)->klass);
    if (left < right) return -1;
    return left > right ? 1 : 0;
}

// Comparator for bsearch: the key is a pointer to a packed protocol type, and each entry is a
// ProtocolWrapperEntry. The wrapper table must already be sorted ascending by
// protocol_type.packed, because only the class map is sorted here.
int compare_protocol_types(const void* key, const void* entry) {
    const uint32_t wanted = *static_cast<const uint32_t*>(key);
    const uint32_t candidate = static_cast<const ProtocolWrapperEntry*>(entry)->protocol_type.packed;
    if (wanted < candidate) return -1;
    return wanted > candidate ? 1 : 0;
}

// Binary search over the rows sorted by signed class pointer, as the managed runtime does it.
const ClassMapEntry* find_class_row(const ClassMapEntry* map, Class klass, int64_t low, int64_t high) {
    // An empty range means no row holds the class. Each call halves the range, so the recursion
    // depth grows with the logarithm of the row count.
    if (high < low) return nullptr;
    const int64_t mid = low + (high - low) / 2;
    if (map[mid].klass == klass) return &map[mid];
    if (reinterpret_cast<intptr_t>(map[mid].klass) > reinterpret_cast<intptr_t>(klass)) {
        return find_class_row(map, klass, low, mid - 1);
    }
    return find_class_row(map, klass, mid + 1, high);
}

}  // namespace

// Installs the map as the process-wide table and sorts its class rows in place, so later lookups
// can bisect them. The partial flag is only ever set here, never cleared. A count of zero skips
// the sort.
extern "C" void bridge_add_registration_map(RegistrationMap* map, bool partial) {
    bridge_startup_options.registration_map = map;
    if (partial) bridge_startup_options.flags |= STARTUP_FLAG_PARTIAL_REGISTRATION;
    const int64_t count = static_cast<int64_t>(map->class_map_count);
    if (count > 0) qsort(map->class_map, static_cast<size_t>(count), sizeof(ClassMapEntry), compare_class_pointers);
}

extern "C" bool bridge_is_user_type(id object) {
    return bridge_class_is_user_type(object_getClass(object));
}

extern "C" bool bridge_class_is_user_type(Class klass) {
    const RegistrationMap* map = bridge_startup_options.registration_map;
    // A missing map is treated as an empty table.
    const int64_t count = map ? static_cast<int64_t>(map->class_map_count) : 0;
    if (count > 0) {
        if (const ClassMapEntry* row = find_class_row(map->class_map, klass, 0, count - 1)) {
            return (row->flags & CLASS_MAP_FLAG_USER_TYPE) != 0;
        }
        // A complete table is taken as the whole truth, so a class missing from it is not a user
        // type. Only a partial table falls through to the selector test below.
        if (!(bridge_startup_options.flags & STARTUP_FLAG_PARTIAL_REGISTRATION)) return false;
    }
    // Only without a table, or under a partial one: a slot setter is the sign of a user type.
    return class_getInstanceMethod(klass, sel_registerName("setGCHandle:")) != nullptr;
}

// Yields the packed wrapper type for a packed protocol type. It yields 0xFFFFFFFF when there is no
// map, no wrapper table, no rows or no match.
extern "C" uint32_t bridge_find_protocol_wrapper_type(uint32_t protocol_type) {
    const RegistrationMap* map = bridge_startup_options.registration_map;
    if (map == nullptr || map->protocol_wrapper_map == nullptr) return 0xFFFFFFFFu;
    const int64_t count = static_cast<int64_t>(map->protocol_wrapper_count);
    if (count <= 0) return 0xFFFFFFFFu;
    const void* found = bsearch(&protocol_type, map->protocol_wrapper_map, static_cast<size_t>(count),
                                sizeof(ProtocolWrapperEntry), compare_protocol_types);
    return found ? static_cast<const ProtocolWrapperEntry*>(found)->wrapper_type.packed : 0xFFFFFFFFu;
}
