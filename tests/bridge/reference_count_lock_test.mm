// The reference-count lock seen from a second thread: it excludes others while the retain count
// is read, and it is free again before the inherited retain or release runs. The second thread
// ("contender") retains another slot instance; its getGCHandle runs only inside the lock.
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#import "probed_classes.h"
#include "bridge_test_host.h"

namespace bridge_tests {
namespace {

constexpr long kFutexSyscall = 202;  // x86-64

enum class Outcome { none, entered, blocked };

const char* describe(Outcome outcome) {
    switch (outcome) {
        case Outcome::entered: return "the contender went through the lock";
        case Outcome::blocked: return "the contender waits for the lock";
        case Outcome::none: break;
    }
    return "the contender did neither";
}

void PrintTo(Outcome outcome, std::ostream* out) { *out << describe(outcome); }

// A thread that retains `object` once told to; until then it spins, so that a futex wait seen
// afterwards is the lock's.
class Contender {
public:
    explicit Contender(ProbedUser* object) : object_(object) {
        probes().get_handle = [this](id receiver) {
            if (receiver == object_) entered_ = true;
        };
        thread_ = std::thread([this] {
            thread_id_ = static_cast<pid_t>(syscall(SYS_gettid));
            while (!go_) std::this_thread::yield();
            [object_ retain];
        });
        while (thread_id_ == 0) std::this_thread::yield();
    }
    ~Contender() {
        finish();
        probes().get_handle = nullptr;
    }

    // Lets it retain, and waits until it is either inside the lock or asleep on a futex.
    Outcome start_and_watch() {
        go_ = true;
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < give_up) {
            const bool asleep = asleep_on_futex();
            if (entered_) return Outcome::entered;
            if (asleep) return Outcome::blocked;
            std::this_thread::yield();
        }
        return Outcome::none;
    }

    void finish() {
        go_ = true;
        if (thread_.joinable()) thread_.join();
    }

private:
    bool asleep_on_futex() const {
        std::ifstream syscall_file("/proc/self/task/" + std::to_string(thread_id_.load()) + "/syscall");
        long number = -1;
        syscall_file >> number;
        return number == kFutexSyscall;
    }

    ProbedUser* object_;
    std::atomic<bool> go_{false};
    std::atomic<bool> entered_{false};
    std::atomic<pid_t> thread_id_{0};
    std::thread thread_;
};

class BridgeReferenceCountLock : public ::testing::Test {
protected:
    void SetUp() override {
        host();
        holder = [[ProbedUser alloc] init];
        contended = [[ProbedUser alloc] init];
        // The first messages fill the runtime's dispatch tables, which takes its lock.
        [contended retain];
        [contended release];
    }
    void TearDown() override {
        probes() = Probes{};
        [contended release];
        [holder release];
    }

    ProbedUser* holder = nil;
    ProbedUser* contended = nil;
};

TEST_F(BridgeReferenceCountLock, ExcludesOtherThreadsWhileTheRetainCountIsRead) {
    Outcome outcome = Outcome::none;
    [holder retain];  // the release under test must not deallocate it
    {
        Contender contender(contended);
        probes().retain_count = [&](id receiver) {
            if (receiver == holder) outcome = contender.start_and_watch();
        };
        [holder release];
        contender.finish();  // before the probes change: its retain reads them
        probes().retain_count = nullptr;
    }
    EXPECT_EQ(outcome, Outcome::blocked);
    [contended release];  // the contender's retain
}

struct InheritedMessage {
    const char* name;
    bool retain;
};

void PrintTo(const InheritedMessage& message, std::ostream* out) { *out << message.name; }

class BridgeReferenceCountLockInherited : public BridgeReferenceCountLock,
                                          public ::testing::WithParamInterface<InheritedMessage> {};

TEST_P(BridgeReferenceCountLockInherited, IsFreeWhileTheInheritedMethodRuns) {
    Outcome outcome = Outcome::none;
    [holder retain];  // the release under test must not deallocate it
    {
        Contender contender(contended);
        auto watch = [&](id receiver) {
            if (receiver == holder) outcome = contender.start_and_watch();
        };
        if (GetParam().retain) probes().inherited_retain = watch;
        else probes().inherited_release = watch;
        if (GetParam().retain) [holder retain];
        else [holder release];
        contender.finish();  // before the probes change: its retain reads them
        probes().inherited_retain = nullptr;
        probes().inherited_release = nullptr;
    }
    EXPECT_EQ(outcome, Outcome::entered);
    if (GetParam().retain) [holder release];
    [contended release];  // the contender's retain
}

const InheritedMessage inherited_messages[] = {{"Retain", true}, {"Release", false}};

INSTANTIATE_TEST_SUITE_P(Messages, BridgeReferenceCountLockInherited, ::testing::ValuesIn(inherited_messages),
                         [](const ::testing::TestParamInfo<InheritedMessage>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace bridge_tests
