// A recursive mutex for short critical sections on hot paths: one compare-and-swap to take it,
// one exchange to give it back, inline; a thread that already holds it only counts. Waiters
// sleep on a futex. Constant-initialised, so it works from process start. BasicLockable: take it
// with std::lock_guard. The bridge's locks and their order: locks.h.
#pragma once

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>

namespace bridge {

class RecursiveLock {
public:
    constexpr RecursiveLock() = default;
    RecursiveLock(const RecursiveLock&) = delete;
    RecursiveLock& operator=(const RecursiveLock&) = delete;

    void lock() {
        const uintptr_t me = current_thread();
        // Only this thread ever stores its own identity here, so a match means it holds the lock.
        if (owner_.load(std::memory_order_relaxed) == me) {
            ++depth_;
            return;
        }
        uint32_t state = kFree;
        if (!state_.compare_exchange_strong(state, kLocked, std::memory_order_acquire, std::memory_order_relaxed)) {
            wait_for_lock(state);
        }
        owner_.store(me, std::memory_order_relaxed);
        depth_ = 1;
    }

    void unlock() {
        if (--depth_ != 0) return;
        owner_.store(0, std::memory_order_relaxed);
        if (state_.exchange(kFree, std::memory_order_release) == kContended) wake_one();
    }

private:
    static constexpr uint32_t kFree = 0;
    static constexpr uint32_t kLocked = 1;
    static constexpr uint32_t kContended = 2;  // locked, and a thread may be sleeping on it

    static uintptr_t current_thread() {
        static thread_local char identity;
        return reinterpret_cast<uintptr_t>(&identity);
    }

    void wait_for_lock(uint32_t state) {
        if (state != kContended) state = state_.exchange(kContended, std::memory_order_acquire);
        while (state != kFree) {
            syscall(SYS_futex, reinterpret_cast<uint32_t*>(&state_), FUTEX_WAIT_PRIVATE, kContended, nullptr,
                    nullptr, 0);
            state = state_.exchange(kContended, std::memory_order_acquire);
        }
    }

    void wake_one() {
        syscall(SYS_futex, reinterpret_cast<uint32_t*>(&state_), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
    }

    std::atomic<uint32_t> state_{kFree};
    std::atomic<uintptr_t> owner_{0};
    uint32_t depth_ = 0;  // read and written only by the holder
};

static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t), "the futex word is the atomic itself");

}  // namespace bridge
