// What the bridge asks of the runtime's threads: the handle switch and the deallocation notice
// attach the calling thread; a release that requested a switch, and every deallocation notice,
// end with the exiting-thread check; the weak handle tracks resurrection.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include <mono/metadata/appdomain.h>

#import "fixture_classes.h"
#import "probed_classes.h"
#include "bridge_test_host.h"
#include "runtime_call_census.h"

namespace bridge_tests {
namespace {

constexpr uint32_t kMask = 0x3fffffffu;
constexpr uint32_t kWeak = 0x40000000u;
constexpr uint32_t kManagedRef = 0x80000000u;

struct ThreadReport {
    bool attached_before = false;
    bool attached_after = false;
    RuntimeCallCensus calls;  // made by the work alone
};

bool attached_to_the_runtime() { return mono_domain_get() == mono_get_root_domain(); }

// Runs `work` on a new thread that the runtime has never seen. The thread ends attached if the
// work attached it, as an application's threads do.
ThreadReport on_unattached_thread(const std::function<void()>& work) {
    ThreadReport report;
    std::thread([&] {
        report.attached_before = mono_domain_get() != nullptr;
        work();
        report.attached_after = attached_to_the_runtime();
        report.calls = this_thread_runtime_calls();
    }).join();
    return report;
}

enum class Message { retain, release };

// A ProbedUser with a managed peer behind a handle with bit 31 set, and `retain_count` owners.
class PeerOwner {
public:
    PeerOwner(bool weak, int retain_count) {
        peer_ = mono_object_new(mono_domain_get(), fixture_class("UserObject"));
        keep_alive_ = mono_gchandle_new(peer_, false);
        const uint32_t handle = weak ? mono_gchandle_new_weakref(peer_, true) : mono_gchandle_new(peer_, false);
        instance = [[ProbedUser alloc] init];
        for (int i = 1; i < retain_count; ++i) [instance retain];
        instance->handle_word = static_cast<int32_t>(handle | kManagedRef | (weak ? kWeak : 0));
    }
    ~PeerOwner() {
        mono_gchandle_free(static_cast<uint32_t>(instance->handle_word) & kMask);
        instance->handle_word = 0;
        while ([instance retainCount] > 1) [instance release];
        [instance release];
        mono_gchandle_free(keep_alive_);
    }
    void send(Message message) {
        if (message == Message::retain) [instance retain];
        else [instance release];
    }
    MonoObject* peer() const { return peer_; }

    ProbedUser* instance = nil;

private:
    MonoObject* peer_ = nullptr;
    uint32_t keep_alive_ = 0;
};

struct SwitchCase {
    const char* name;
    Message message;
    bool weak;
    int retain_count;  // before the message
    bool switches;
};

void PrintTo(const SwitchCase& c, std::ostream* out) { *out << c.name; }

const SwitchCase switch_cases[] = {
    {"ReleaseAtTwoTurnsWeak", Message::release, false, 2, true},
    {"RetainOfWeakTurnsStrong", Message::retain, true, 1, true},
    {"ReleaseAtThreeKeepsStrong", Message::release, false, 3, false},
    {"RetainOfStrongKeepsStrong", Message::retain, false, 2, false},
};

class BridgeThreadAttachment : public ::testing::TestWithParam<SwitchCase> {
protected:
    void SetUp() override { host(); }
};

TEST_P(BridgeThreadAttachment, TheHandleSwitchAttachesTheThreadThatMakesIt) {
    const SwitchCase& c = GetParam();
    PeerOwner owner(c.weak, c.retain_count);
    const uint32_t before = static_cast<uint32_t>(owner.instance->handle_word);
    const ThreadReport report = on_unattached_thread([&] { owner.send(c.message); });
    EXPECT_FALSE(report.attached_before);
    EXPECT_EQ(report.attached_after, c.switches);
    const uint32_t after = static_cast<uint32_t>(owner.instance->handle_word);
    EXPECT_EQ(after != before, c.switches);
    EXPECT_EQ(mono_gchandle_get_target(after & kMask), owner.peer());
}

TEST_P(BridgeThreadAttachment, OnlyAReleaseThatSwitchedChecksForAnExitingThreadAfterwards) {
    const SwitchCase& c = GetParam();
    PeerOwner owner(c.weak, c.retain_count);
    uint64_t inherited_release = 0;
    probes().inherited_release = [&](id receiver) {
        if (receiver == owner.instance) inherited_release = next_call_sequence();
    };
    const RuntimeCallCensus before = this_thread_runtime_calls();
    owner.send(c.message);
    probes().inherited_release = nullptr;
    const RuntimeCallCensus& after = this_thread_runtime_calls();

    const bool checks = c.switches && c.message == Message::release;
    EXPECT_EQ(after.detach_checks - before.detach_checks, checks ? 1 : 0);
    if (checks) {
        ASSERT_NE(inherited_release, 0u);
        EXPECT_GT(after.last_detach_check, inherited_release) << "checked before the inherited release ran";
    }
}

TEST_P(BridgeThreadAttachment, ASwitchToWeakMakesAHandleThatTracksResurrection) {
    const SwitchCase& c = GetParam();
    PeerOwner owner(c.weak, c.retain_count);
    const RuntimeCallCensus before = this_thread_runtime_calls();
    owner.send(c.message);
    const RuntimeCallCensus& after = this_thread_runtime_calls();
    const bool turns_weak = c.switches && c.message == Message::release;
    ASSERT_EQ(after.weak_handles - before.weak_handles, turns_weak ? 1 : 0);
    if (turns_weak) {
        EXPECT_TRUE(after.last_weak_handle_tracks_resurrection);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BridgeThreadAttachment, ::testing::ValuesIn(switch_cases),
                         [](const ::testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

// The deallocation notice, for a slot with a handle and for one that never had one: both
// attach the thread and end with the exiting-thread check.
TEST(BridgeDeallocationThread, EveryNoticeAttachesAndChecksForAnExitingThread) {
    host();
    MonoObject* managed = call_probe("NewUserObject()", nullptr);
    BridgeUserObject* instance = static_cast<BridgeUserObject*>(bridge_get_native_handle(managed));
    ASSERT_NE(instance, nil);
    ASSERT_NE(instance->__monoObjectGCHandle.gc_handle & kMask, 0);

    // Slots of their own (calloc: no destructor runs a second notice), as deallocation_test does.
    const struct {
        const char* name;
        id native_object;
        int32_t gc_handle;
    } cases[] = {
        {"bound", instance, instance->__monoObjectGCHandle.gc_handle},
        {"empty", nil, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ManagedPeerSlot* slot = static_cast<ManagedPeerSlot*>(calloc(1, sizeof(ManagedPeerSlot)));
        slot->native_object = c.native_object;
        slot->gc_handle = c.gc_handle;
        const ThreadReport report = on_unattached_thread([&] { peer_slot_release(slot); });
        EXPECT_FALSE(report.attached_before);
        EXPECT_TRUE(report.attached_after);
        EXPECT_EQ(report.calls.detach_checks, 1);
        EXPECT_EQ(slot->native_object, nil);
        EXPECT_EQ(slot->gc_handle, 0);
        free(slot);
    }
    EXPECT_EQ(bridge_get_native_handle(managed), nil);
}

}  // namespace
}  // namespace bridge_tests
