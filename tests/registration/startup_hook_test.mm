#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "bridge/bridge.h"
#include "registration/registration_map.h"
#include "setup/launcher_setup.h"
#include "startup_state.h"

TEST(StartupHook, SettingsStartAtTheirInitialValues) {
    EXPECT_EQ(startup_state.before.marshal_objectivec_exception_mode, 0);
    EXPECT_EQ(startup_state.before.marshal_managed_exception_mode, 0);
    EXPECT_FALSE(startup_state.before.disable_lldb_attach);
    EXPECT_TRUE(startup_state.before.supports_dynamic_registration);
    EXPECT_FALSE(startup_state.before.modern_profile);
}

TEST(StartupHook, WritesTheApplicationSettingsAndReturnsZero) {
    EXPECT_EQ(startup_state.result, 0);
    EXPECT_EQ(startup_state.after.marshal_objectivec_exception_mode, 4);
    EXPECT_EQ(startup_state.after.marshal_managed_exception_mode, 0);
    EXPECT_TRUE(startup_state.after.disable_lldb_attach);
    EXPECT_TRUE(startup_state.after.supports_dynamic_registration);
    EXPECT_TRUE(startup_state.after.modern_profile);
}

TEST(StartupHook, ReplacesAnInheritedCollectorChoice) {
    ASSERT_EQ(startup_state.inherited_gc_params, "major=marksweep-conc");
    const char* value = getenv("MONO_GC_PARAMS");
    ASSERT_NE(value, nullptr);
    EXPECT_STREQ(value, "major=marksweep");
}

TEST(StartupHook, HandsTheCompleteTableToTheBridge) {
    EXPECT_EQ(bridge_startup_options.registration_map, &registration_map);
    EXPECT_EQ(bridge_startup_options.flags & STARTUP_FLAG_PARTIAL_REGISTRATION, 0u);
}

// The hook runs once per process, so a failing setenv is staged in a child of its own.
TEST(StartupHookDeathTest, ReturnsZeroWhenSetenvFails) {
    EXPECT_EXIT(
        {
            setenv("MONO_GC_PARAMS", "major=marksweep-conc", 1);
            // The child inherits the settings of the hook's run in main: start it from their
            // initial values, so that only this run can set them.
            marshal_objectivec_exception_mode = 0;
            disable_lldb_attach = false;
            modern_profile = false;
            setenv_should_fail = true;
            const int32_t result = launcher_setup();
            setenv_should_fail = false;
            const char* kept = getenv("MONO_GC_PARAMS");
            const bool inherited_value_kept = kept && std::string(kept) == "major=marksweep-conc";
            _exit(result == 0 && inherited_value_kept && modern_profile && disable_lldb_attach &&
                          marshal_objectivec_exception_mode == 4
                      ? 0
                      : 1);
        },
        testing::ExitedWithCode(0), "");
}
