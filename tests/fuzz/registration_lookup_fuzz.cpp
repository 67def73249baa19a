// The bridge's searches of the registration table, over arbitrary tables: the class map that the
// hand-over sorts and the user-type test searches, and the protocol-wrapper map.
//
// Input: byte 0 holds options (bit 0: hand the protocol map over sorted, as the table promises;
// bit 1: mark the class map partial); byte 1 the number of class rows (at most 64), each 8 bytes
// (2 for the class, 2 for the type, 4 for the flags); then protocol rows of 8 bytes (two uint32).
// Class pointers are made-up values from a small range so that rows share classes, spread over
// both halves of the address space so that the signed order matters. They are never dereferenced:
// only classes that have a row are looked up.
#include <string.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "bridge/bridge.h"
#include "fuzz_target.h"

namespace {

constexpr uint32_t kNotFound = 0xFFFFFFFFu;

struct Reader {
    const uint8_t* data;
    size_t size;
    size_t offset = 0;
    bool has(size_t bytes) const { return size - offset >= bytes; }
    template <typename T>
    T take() {
        T value;
        memcpy(&value, data + offset, sizeof value);
        offset += sizeof value;
        return value;
    }
};

Class made_up_class(uint16_t number) {
    const uintptr_t half = (number & 1) ? static_cast<uintptr_t>(INTPTR_MIN) : 0;
    return reinterpret_cast<Class>(half | (static_cast<uintptr_t>(number % 40) << 4) | 0x1000);
}

intptr_t signed_address(Class klass) { return reinterpret_cast<intptr_t>(klass); }

std::tuple<intptr_t, uint32_t, uint32_t> row_key(const ClassMapEntry& row) {
    return {signed_address(row.klass), row.type.packed, row.flags};
}

bool row_before(const ClassMapEntry& a, const ClassMapEntry& b) { return row_key(a) < row_key(b); }
bool same_row(const ClassMapEntry& a, const ClassMapEntry& b) { return row_key(a) == row_key(b); }

void check_class_map(const std::vector<ClassMapEntry>& given, ClassMapEntry* handed_over, int32_t count) {
    for (int32_t i = 1; i < count; ++i) {
        FUZZ_CHECK(signed_address(handed_over[i - 1].klass) <= signed_address(handed_over[i].klass),
                   "the hand-over sorts the class map by signed class pointer");
    }
    std::vector<ClassMapEntry> sorted_given = given;
    std::vector<ClassMapEntry> sorted_handed(handed_over, handed_over + count);
    std::sort(sorted_given.begin(), sorted_given.end(), row_before);
    std::sort(sorted_handed.begin(), sorted_handed.end(), row_before);
    FUZZ_CHECK(std::equal(sorted_given.begin(), sorted_given.end(), sorted_handed.begin(), sorted_handed.end(), same_row),
               "sorting keeps every row");
    for (const ClassMapEntry& row : given) {
        bool can_be_user = false, can_be_other = false;
        for (const ClassMapEntry& other : given) {
            if (other.klass != row.klass) continue;
            ((other.flags & CLASS_MAP_FLAG_USER_TYPE) ? can_be_user : can_be_other) = true;
        }
        const bool user = bridge_class_is_user_type(row.klass);
        FUZZ_CHECK(user ? can_be_user : can_be_other, "a listed class answers from one of its rows");
    }
}

uint32_t search_key_variant(const ProtocolWrapperEntry& row, int which) {
    return which == 0 ? row.protocol_type.packed : row.protocol_type.packed + (which == 1 ? 1u : -1u);
}

void check_protocol_map(const std::vector<ProtocolWrapperEntry>& rows, bool sorted) {
    for (const ProtocolWrapperEntry& row : rows) {
        for (int which = 0; which < 3; ++which) {
            const uint32_t wanted = search_key_variant(row, which);
            const uint32_t found = bridge_find_protocol_wrapper_type(wanted);
            bool listed = false, matches = false;
            for (const ProtocolWrapperEntry& other : rows) {
                if (other.protocol_type.packed != wanted) continue;
                listed = true;
                matches = matches || other.wrapper_type.packed == found;
            }
            if (found != kNotFound) FUZZ_CHECK(matches, "a wrapper found belongs to a row of that protocol");
            if (sorted && listed) FUZZ_CHECK(matches, "a sorted map finds every listed protocol");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Reader in{data, size};
    if (!in.has(2)) return 0;
    const uint8_t options = in.take<uint8_t>();
    const size_t wanted_rows = std::min<size_t>(in.take<uint8_t>(), 64);
    std::vector<ClassMapEntry> classes;
    while (classes.size() < wanted_rows && in.has(8)) {
        const uint16_t klass = in.take<uint16_t>();
        const uint16_t type = in.take<uint16_t>();
        classes.push_back({made_up_class(klass), TypeDefReference{type}, in.take<uint32_t>()});
    }
    std::vector<ProtocolWrapperEntry> protocols;
    while (in.has(8)) {
        const uint32_t protocol_type = in.take<uint32_t>();
        protocols.push_back({TypeDefReference{protocol_type}, TypeDefReference{in.take<uint32_t>()}});
    }
    const bool sorted = options & 1;
    if (sorted) {
        std::stable_sort(protocols.begin(), protocols.end(),
                         [](const ProtocolWrapperEntry& a, const ProtocolWrapperEntry& b) {
                             return a.protocol_type.packed < b.protocol_type.packed;
                         });
    }

    std::vector<ClassMapEntry> handed_over = classes;
    static const char* const kAssemblies[] = {"mscorlib"};
    RegistrationMap map{};
    map.assemblies = kAssemblies;
    map.assembly_count = 1;
    map.class_map = handed_over.data();
    map.class_map_count = static_cast<int32_t>(handed_over.size());
    map.protocol_wrapper_map = protocols.data();
    map.protocol_wrapper_count = static_cast<int32_t>(protocols.size());
    bridge_startup_options.flags = 0;
    bridge_add_registration_map(&map, options & 2);

    check_class_map(classes, handed_over.data(), map.class_map_count);
    check_protocol_map(protocols, sorted);
    if (protocols.empty()) FUZZ_CHECK(bridge_find_protocol_wrapper_type(0) == kNotFound, "an empty map finds nothing");

    bridge_startup_options.registration_map = nullptr;
    bridge_startup_options.flags = 0;
    return 0;
}
