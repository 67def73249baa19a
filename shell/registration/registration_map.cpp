/*
 * Builds the static registration table that the bridge reads: assembly names, a class map and
 * protocol-wrapper pairs, all generated from registration_table.def, plus the 80-byte record that
 * points at them. Each class-map row's type token and flags are fixed at compile time, but its
 * class pointer starts null. At start-up create_classes looks each class up by name, stores it in
 * its row, and only then hands the whole record to the bridge. Compile-time checks tie the
 * generated rows to their stored positions and require the application classes to form a non-empty
 * tail.
 */
#include "registration_map.h"

#include <objc/runtime.h>

#include "objc_send/objc_send.h"

// The managed runtime reads these records by their 64-bit layout.
static_assert(sizeof(void*) == 8, "the table's layout is fixed for 64-bit targets");
// Any change to the field order or field types of these records must keep these sizes and offsets,
// or the build stops here.
static_assert(sizeof(RegistrationMap) == 80, "RegistrationMap is 80 bytes");
static_assert(offsetof(RegistrationMap, assemblies) == 0);
static_assert(offsetof(RegistrationMap, class_map) == 8);
static_assert(offsetof(RegistrationMap, reserved_table_1) == 16);
static_assert(offsetof(RegistrationMap, reserved_table_2) == 24);
static_assert(offsetof(RegistrationMap, protocol_wrapper_map) == 32);
static_assert(offsetof(RegistrationMap, reserved_table_3) == 40);
static_assert(offsetof(RegistrationMap, reserved_table_4) == 48);
static_assert(offsetof(RegistrationMap, assembly_count) == 56);
static_assert(offsetof(RegistrationMap, class_map_count) == 60);
static_assert(offsetof(RegistrationMap, reserved_count_1) == 64);
static_assert(offsetof(RegistrationMap, reserved_count_2) == 68);
static_assert(offsetof(RegistrationMap, protocol_wrapper_count) == 72);
static_assert(offsetof(RegistrationMap, reserved_count_3) == 76);
static_assert(sizeof(ClassMapEntry) == 16, "ClassMapEntry is 16 bytes");
static_assert(offsetof(ClassMapEntry, klass) == 0);
static_assert(offsetof(ClassMapEntry, type) == 8);
static_assert(offsetof(ClassMapEntry, flags) == 12);
static_assert(sizeof(ProtocolWrapperEntry) == 8, "ProtocolWrapperEntry is 8 bytes");
static_assert(offsetof(ProtocolWrapperEntry, protocol_type) == 0);
static_assert(offsetof(ProtocolWrapperEntry, wrapper_type) == 4);

extern "C" {

const char* const registration_assemblies[REGISTRATION_ASSEMBLY_COUNT] = {
#define REGISTRATION_ASSEMBLY(index, name) name,
#include "registration_table.def"
};

// klass starts null in every row and is written only by create_classes, so the bridge must not
// read this table before that call.
ClassMapEntry class_map[CLASS_MAP_COUNT] = {
#define REGISTRATION_CLASS(row, objc_name, type, flags) {nullptr, TypeDefReference{type}, flags},
#define REGISTRATION_APPLICATION_CLASS(row, objc_name, type, flags) {nullptr, TypeDefReference{type}, flags},
#include "registration_table.def"
};

const ProtocolWrapperEntry protocol_wrapper_map[PROTOCOL_WRAPPER_COUNT] = {
#define REGISTRATION_PROTOCOL_WRAPPER(entry, protocol_type, wrapper_type) \
    {TypeDefReference{protocol_type}, TypeDefReference{wrapper_type}},
#include "registration_table.def"
};

// Initialised by position in field order: the three tables unused here stay null and their counts
// stay 0.
RegistrationMap registration_map = {
    registration_assemblies,
    class_map,
    nullptr,
    nullptr,
    protocol_wrapper_map,
    nullptr,
    nullptr,
    REGISTRATION_ASSEMBLY_COUNT,
    CLASS_MAP_COUNT,
    0,
    0,
    PROTOCOL_WRAPPER_COUNT,
    0,
};

}  // extern "C"

namespace {

// One row's source as the .def lists it, kept only for filling class pointers and for the
// compile-time checks below.
struct ClassRowSource {
    int row;
    const char* name;
    bool is_application_class;
};

constexpr ClassRowSource class_row_sources[] = {
#define REGISTRATION_CLASS(row, objc_name, type, flags) {row, objc_name, false},
#define REGISTRATION_APPLICATION_CLASS(row, objc_name, type, flags) {row, objc_name, true},
#include "registration_table.def"
};

constexpr int protocol_wrapper_entry_numbers[] = {
#define REGISTRATION_PROTOCOL_WRAPPER(entry, protocol_type, wrapper_type) entry,
#include "registration_table.def"
};

// Row 0 must be listed first, row 1 second, and so on. class_map is filled in listing order, but
// create_classes writes class_map[source.row], so a gap or a swap in the numbering fails the
// build.
constexpr bool rows_are_in_stored_order() {
    for (int i = 0; i < CLASS_MAP_COUNT; ++i) {
        if (class_row_sources[i].row != i) return false;
    }
    for (int i = 0; i < PROTOCOL_WRAPPER_COUNT; ++i) {
        if (protocol_wrapper_entry_numbers[i] != i) return false;
    }
    return true;
}

// The application classes are filled after every class looked up by name.
constexpr bool application_classes_come_last() {
    bool seen_application_class = false;
    for (const ClassRowSource& source : class_row_sources) {
        if (seen_application_class && !source.is_application_class) return false;
        seen_application_class |= source.is_application_class;
    }
    // Also returns false when no application class is listed at all, so the table needs at least
    // one.
    return seen_application_class;
}

static_assert(sizeof(class_row_sources) / sizeof(class_row_sources[0]) == CLASS_MAP_COUNT);
static_assert(sizeof(protocol_wrapper_entry_numbers) / sizeof(int) == PROTOCOL_WRAPPER_COUNT);
static_assert(rows_are_in_stored_order(), "the table's rows must be numbered in stored order");
static_assert(application_classes_come_last());

}  // namespace

extern "C" void create_classes(void) {
    // Rows are addressed by stored position, so every row is filled before the bridge sorts.
    const SEL class_selector = sel_registerName("class");
    for (const ClassRowSource& source : class_row_sources) {
        Class klass = objc_getClass(source.name);
        if (source.is_application_class) {
            // The first message an application class receives: the runtime initialises it here.
            klass = objc_send<Class>(reinterpret_cast<id>(klass), class_selector);
        }
        class_map[source.row].klass = klass;
    }
    // Called only after the loop: the bridge sorts the class map, after which a row's position no
    // longer matches source.row.
    bridge_add_registration_map(&registration_map, false);
}
