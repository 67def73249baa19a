#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#import <AppKit/AppKit.h>
#include <gtest/gtest.h>
#include <objc/runtime.h>

#include "bridge/bridge.h"
#include "registration/registration_map.h"

namespace {

struct StoredRow {
    int row;
    const char* name;
    uint32_t type;
    uint32_t flags;
    bool application_class;
};

// The table as written, before create_classes filled and the bridge sorted it.
const StoredRow stored_rows[] = {
#define REGISTRATION_CLASS(row, objc_name, type, flags) {row, objc_name, type, flags, false},
#define REGISTRATION_APPLICATION_CLASS(row, objc_name, type, flags) {row, objc_name, type, flags, true},
#include "registration/registration_table.def"
};

uint32_t assembly_index(uint32_t token) { return (token >> 1) & 0x7f; }
uint32_t metadata_row(uint32_t token) { return token >> 8; }

// Which mapping of the process holds an address, from /proc/self/maps.
std::string permissions_of(const void* address) {
    FILE* maps = fopen("/proc/self/maps", "r");
    if (maps == nullptr) return "";
    char line[512];
    std::string found;
    const uintptr_t wanted = reinterpret_cast<uintptr_t>(address);
    while (fgets(line, sizeof line, maps)) {
        uintptr_t low = 0, high = 0;
        char perms[5] = {};
        if (sscanf(line, "%lx-%lx %4s", &low, &high, perms) == 3 && wanted >= low && wanted < high) {
            found = perms;
            break;
        }
    }
    fclose(maps);
    return found;
}

// Installs another table (or none) in the bridge for one test, and puts the real one back.
class InstalledTable {
public:
    InstalledTable(const RegistrationMap* map, bool partial) : saved_(bridge_startup_options) {
        bridge_startup_options.registration_map = map;
        bridge_startup_options.flags = partial ? STARTUP_FLAG_PARTIAL_REGISTRATION : 0;
    }
    ~InstalledTable() { bridge_startup_options = saved_; }

private:
    BridgeStartupOptions saved_;
};

void ignore_handle(id, SEL, int32_t) {}

// A class that answers setGCHandle: but has no row in the table.
Class slot_owner_without_row() {
    static Class made = [] {
        Class klass = objc_allocateClassPair(objc_getClass("NSObject"), "UnregisteredSlotOwner", 0);
        class_addMethod(klass, sel_registerName("setGCHandle:"), reinterpret_cast<IMP>(reinterpret_cast<void (*)()>(ignore_handle)), "v20@0:8i16");
        objc_registerClassPair(klass);
        return klass;
    }();
    return made;
}

// A bare instance: no initialiser runs, so nothing reaches the bridge or the managed runtime.
struct RawInstance {
    explicit RawInstance(Class klass) : object(class_createInstance(klass, 0)) {}
    ~RawInstance() { object_dispose(object); }
    id object;
};

}  // namespace

TEST(RegistrationTable, HasTheFixedCountsAndAssemblies) {
    EXPECT_EQ(registration_map.assemblies, registration_assemblies);
    EXPECT_EQ(registration_map.class_map, class_map);
    EXPECT_EQ(registration_map.protocol_wrapper_map, protocol_wrapper_map);
    EXPECT_EQ(registration_map.assembly_count, 8);
    EXPECT_EQ(registration_map.class_map_count, 91);
    EXPECT_EQ(registration_map.protocol_wrapper_count, 30);
    for (const void* unused : {registration_map.reserved_table_1, registration_map.reserved_table_2,
                               registration_map.reserved_table_3, registration_map.reserved_table_4}) {
        EXPECT_EQ(unused, nullptr);
    }
    EXPECT_EQ(registration_map.reserved_count_1, 0);
    EXPECT_EQ(registration_map.reserved_count_2, 0);
    EXPECT_EQ(registration_map.reserved_count_3, 0);

    const std::vector<std::string> expected = {"mscorlib",   "System.Core",     "System",
                                               "Mono.Security", "System.Xml",   "PlatformBinding",
                                               "System.Net.Http", "Kestavo"};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(registration_assemblies[i], expected[i]) << i;
}

TEST(RegistrationTable, RowsNameTheBindingOrTheApplication) {
    std::map<uint32_t, int> flag_counts;
    std::vector<uint32_t> types;
    for (const StoredRow& row : stored_rows) {
        ++flag_counts[row.flags];
        types.push_back(row.type);
        EXPECT_EQ(row.type & 1u, 0u) << row.name;
        if (row.application_class) {
            EXPECT_EQ(assembly_index(row.type), 7u) << row.name;
            EXPECT_EQ(metadata_row(row.type), static_cast<uint32_t>(row.row - 84)) << row.name;
            EXPECT_EQ(row.flags, 3u) << row.name;
        } else {
            EXPECT_EQ(assembly_index(row.type), 5u) << row.name;
            EXPECT_GE(metadata_row(row.type), 0xa2u) << row.name;
            EXPECT_LE(metadata_row(row.type), 0x17eu) << row.name;
        }
    }
    EXPECT_EQ(flag_counts, (std::map<uint32_t, int>{{0, 70}, {2, 5}, {3, 16}}));
    std::sort(types.begin(), types.end());
    EXPECT_EQ(std::adjacent_find(types.begin(), types.end()), types.end()) << "two rows name one type";
}

TEST(RegistrationTable, ProtocolWrappersAreStoredSortedInReadOnlyData) {
    for (int i = 0; i < PROTOCOL_WRAPPER_COUNT; ++i) {
        const ProtocolWrapperEntry& entry = protocol_wrapper_map[i];
        if (i > 0) {
            EXPECT_LT(protocol_wrapper_map[i - 1].protocol_type.packed, entry.protocol_type.packed) << i;
        }
        EXPECT_EQ(assembly_index(entry.protocol_type.packed), 5u);
        EXPECT_EQ(assembly_index(entry.wrapper_type.packed), 5u);
        for (const StoredRow& row : stored_rows) {
            EXPECT_NE(row.type, entry.protocol_type.packed);
            EXPECT_NE(row.type, entry.wrapper_type.packed);
        }
    }
    const std::string map_permissions = permissions_of(protocol_wrapper_map);
    ASSERT_EQ(map_permissions.size(), 4u);
    EXPECT_EQ(map_permissions[1], '-') << "the protocol-wrapper map must not be writable";
    const std::string class_map_permissions = permissions_of(class_map);
    ASSERT_EQ(class_map_permissions.size(), 4u);
    EXPECT_EQ(class_map_permissions[1], 'w') << "the class map is filled and sorted in place";
}

// Real class addresses on x86-64 are all below 2^63, where signed and unsigned order agree:
// this shows the sort ran, not its sign (ClassMapHandOver does).
TEST(ClassMapAfterStartup, AscendsWithNilRowsFirst) {
    bool seen_class = false;
    for (int i = 0; i < CLASS_MAP_COUNT; ++i) {
        if (i > 0) {
            EXPECT_LE(reinterpret_cast<intptr_t>(class_map[i - 1].klass),
                      reinterpret_cast<intptr_t>(class_map[i].klass))
                << "row " << i;
        }
        if (class_map[i].klass != nullptr) seen_class = true;
        else EXPECT_FALSE(seen_class) << "nil row " << i << " after a class";
    }
}

// The rows that the shell's classes and the application's code name, with the values they
// must carry, written out here rather than read from the table under test.
TEST(ClassMapAfterStartup, RowsTheShellAndTheApplicationDependOn) {
    struct Row {
        const char* name;
        uint32_t type;
        uint32_t flags;
    };
    const Row rows[] = {
        {"NSObject", 0x14c0a, 0},
        {"NSResponder", 0xc40a, 0},
        {"NSApplication", 0xaf0a, 0},
        {"NSWindow", 0xc50a, 0},
        {"NSView", 0xf80a, 0},
        {"NSWindowController", 0xf90a, 0},
        {"NSCoder", 0x11e0a, 0},
        {"NSDictionary", 0x1250a, 0},
        {"NSURLRequest", 0x12e0a, 0},
        {"NSNotification", 0x1640a, 0},
        {"NSString", 0x1320a, 0},
        {"NSURL", 0x1330a, 0},
        {"WebView", 0xa60a, 0},
        {"WebFrame", 0xa30a, 0},
        {"WebPolicyDelegate", 0xa50a, 0},
        {"NSApplicationDelegate", 0xb00a, 0},
        {"MainWindow", 0x30e, 3},
        {"MainWindowController", 0x40e, 3},
        {"AppDelegate", 0x50e, 3},
        {"Kestavo_LocalOnlyWebPolicyDelegate", 0x60e, 3},
    };
    for (const Row& expected : rows) {
        SCOPED_TRACE(expected.name);
        Class klass = objc_getClass(expected.name);
        ASSERT_NE(klass, nullptr);
        const ClassMapEntry* row = std::find_if(std::begin(class_map), std::end(class_map),
                                                [&](const ClassMapEntry& e) { return e.klass == klass; });
        ASSERT_NE(row, std::end(class_map));
        EXPECT_EQ(row->type.packed, expected.type) << std::hex << row->type.packed;
        EXPECT_EQ(row->flags, expected.flags);
    }
}

TEST(ClassMapAfterStartup, EachRowKeepsItsOwnTypeAndFlags) {
    std::map<std::string, std::pair<uint32_t, uint32_t>> by_name;
    std::multiset<std::pair<uint32_t, uint32_t>> expected_nil_rows;
    for (const StoredRow& row : stored_rows) {
        by_name[row.name] = {row.type, row.flags};
        if (objc_getClass(row.name) == nullptr) expected_nil_rows.insert({row.type, row.flags});
    }
    std::multiset<std::pair<uint32_t, uint32_t>> nil_rows;
    for (const ClassMapEntry& entry : class_map) {
        if (entry.klass == nullptr) {
            nil_rows.insert({entry.type.packed, entry.flags});
            continue;
        }
        const char* name = class_getName(entry.klass);
        ASSERT_EQ(by_name.count(name), 1u) << name;
        EXPECT_EQ(by_name[name], std::make_pair(entry.type.packed, entry.flags)) << name;
    }
    EXPECT_EQ(nil_rows, expected_nil_rows);
}

TEST(ClassMapAfterStartup, ApplicationClassesAreFilledAndMissingSystemClassesStayNil) {
    const std::pair<const char*, uint32_t> application_rows[] = {
        {"MainWindow", 0x30e}, {"MainWindowController", 0x40e}, {"AppDelegate", 0x50e},
        {"Kestavo_LocalOnlyWebPolicyDelegate", 0x60e}};
    for (const auto& [name, type] : application_rows) {
        Class klass = objc_getClass(name);
        ASSERT_NE(klass, nullptr) << name;
        const ClassMapEntry* row = std::find_if(std::begin(class_map), std::end(class_map),
                                                [&](const ClassMapEntry& e) { return e.klass == klass; });
        ASSERT_NE(row, std::end(class_map)) << name;
        EXPECT_EQ(row->type.packed, type) << name;
        EXPECT_EQ(row->flags, 3u) << name;
    }
    // GNUstep has no CloudKit: the row stays in the table with no class, and start-up went on.
    ASSERT_EQ(objc_getClass("CKShareMetadata"), nullptr);
    const ClassMapEntry* cloudkit_row = std::find_if(std::begin(class_map), std::end(class_map),
                                                     [](const ClassMapEntry& e) { return e.type.packed == 0xa20a; });
    ASSERT_NE(cloudkit_row, std::end(class_map));
    EXPECT_EQ(cloudkit_row->klass, nullptr);
    EXPECT_EQ(cloudkit_row->flags, 0u);
}

static Class fake_class(uintptr_t address) { return reinterpret_cast<Class>(address); }

// Addresses above 2^63 order differently as signed and as unsigned numbers. The hand-over and
// the lookup compare them only; nothing follows them.
TEST(ClassMapHandOver, SortsAndSearchesAsSignedPointers) {
    ClassMapEntry rows[] = {
        {fake_class(0x00007f0000001000), 0x10a, 2},
        {fake_class(0xffff800000002000), 0x20a, 2},
        {nullptr, 0x30a, 0},
        {fake_class(0x8000000000000010), 0x40a, 2},
        {fake_class(0x0000550000003000), 0x50a, 2},
        {fake_class(0xc000000000000000), 0x60a, 0},
    };
    RegistrationMap map = registration_map;
    map.class_map = rows;
    map.class_map_count = 6;
    InstalledTable installed(nullptr, false);  // restores the real table afterwards
    bridge_add_registration_map(&map, false);

    std::vector<uint32_t> order;
    for (const ClassMapEntry& row : rows) order.push_back(row.type.packed);
    EXPECT_EQ(order, (std::vector<uint32_t>{0x40a, 0x60a, 0x20a, 0x30a, 0x50a, 0x10a}));

    const std::pair<uintptr_t, bool> answers[] = {
        {0x00007f0000001000, true}, {0xffff800000002000, true}, {0x8000000000000010, true},
        {0x0000550000003000, true}, {0xc000000000000000, false},
        {0x9000000000000000, false},  // no row: false under a complete table, without a look at the class
    };
    for (const auto& [address, user_type] : answers) {
        EXPECT_EQ(bridge_class_is_user_type(fake_class(address)), user_type) << std::hex << address;
    }
}

TEST(UserTypeTest, AnswersFromTheInstalledTable) {
    struct Case {
        const char* class_name;
        bool expected;
    };
    const Case cases[] = {
        {"MainWindow", true},
        {"MainWindowController", true},
        {"AppDelegate", true},
        {"Kestavo_LocalOnlyWebPolicyDelegate", true},
        {"NSWindow", false},
        {"NSObject", false},
        {"UnregisteredSlotOwner", false},  // a slot setter does not count under a complete table
    };
    slot_owner_without_row();
    for (const Case& c : cases) {
        RawInstance instance(objc_getClass(c.class_name));
        EXPECT_EQ(bridge_is_user_type(instance.object), c.expected) << c.class_name;
    }
}

TEST(UserTypeTest, FallsBackToTheSlotSetterOnlyWithoutACompleteTable) {
    RawInstance slot_owner(slot_owner_without_row());
    RawInstance window(objc_getClass("NSWindow"));
    RawInstance main_window(objc_getClass("MainWindow"));

    RegistrationMap empty = registration_map;
    empty.class_map_count = 0;
    const struct {
        const char* situation;
        const RegistrationMap* map;
        bool partial;
    } situations[] = {
        {"no table", nullptr, false},
        {"empty class map", &empty, false},
        {"partial table without a row", &registration_map, true},
    };
    for (const auto& s : situations) {
        InstalledTable installed(s.map, s.partial);
        EXPECT_TRUE(bridge_is_user_type(slot_owner.object)) << s.situation;
        EXPECT_FALSE(bridge_is_user_type(window.object)) << s.situation;
        EXPECT_TRUE(bridge_is_user_type(main_window.object)) << s.situation;
    }
    // A partial table still answers from a row it has.
    InstalledTable partial(&registration_map, true);
    RawInstance delegate(objc_getClass("AppDelegate"));
    EXPECT_TRUE(bridge_is_user_type(delegate.object));
}

TEST(ProtocolWrapperLookup, FindsWrappersByProtocolType) {
    const std::pair<uint32_t, uint32_t> cases[] = {
        {0x970a, 0x980a},      {0x16f0a, 0x1710a},    {0x17a0a, 0x17c0a},
        {0xa00a, 0xa10a},      {0x980a, 0xFFFFFFFFu},  // a wrapper type is not a key
        {0, 0xFFFFFFFFu},      {0xFFFFFFFFu, 0xFFFFFFFFu}, {0x14c0a, 0xFFFFFFFFu},  // a class-map type
    };
    for (const auto& [protocol_type, wrapper_type] : cases) {
        EXPECT_EQ(bridge_find_protocol_wrapper_type(protocol_type), wrapper_type) << std::hex << protocol_type;
    }
    for (const ProtocolWrapperEntry& entry : protocol_wrapper_map) {
        EXPECT_EQ(bridge_find_protocol_wrapper_type(entry.protocol_type.packed), entry.wrapper_type.packed);
    }
}

// Keys above 2^31 are negative as signed 32-bit numbers: the map is sorted as unsigned.
TEST(ProtocolWrapperLookup, ComparesKeysAsUnsigned) {
    const ProtocolWrapperEntry entries[] = {
        {0x0000010a, 0x0000020a}, {0x7fffff0a, 0x7ffffe0a}, {0x8000000a, 0x8000010a}, {0xffffff0a, 0xfffffe0a}};
    RegistrationMap map = registration_map;
    map.protocol_wrapper_map = entries;
    map.protocol_wrapper_count = 4;
    InstalledTable installed(&map, false);
    for (const ProtocolWrapperEntry& entry : entries) {
        EXPECT_EQ(bridge_find_protocol_wrapper_type(entry.protocol_type.packed), entry.wrapper_type.packed)
            << std::hex << entry.protocol_type.packed;
    }
    EXPECT_EQ(bridge_find_protocol_wrapper_type(0x9000000au), 0xFFFFFFFFu);
}

TEST(ProtocolWrapperLookup, AnswersNotFoundWithoutATable) {
    RegistrationMap without_protocols = registration_map;
    without_protocols.protocol_wrapper_map = nullptr;
    for (const RegistrationMap* map : {static_cast<const RegistrationMap*>(nullptr),
                                       static_cast<const RegistrationMap*>(&without_protocols)}) {
        InstalledTable installed(map, false);
        EXPECT_EQ(bridge_find_protocol_wrapper_type(0x970a), 0xFFFFFFFFu);
    }
}
