// A lock-free, insert-only map from pointers to facts about them that never change (a method's
// signature types, a type's class), for keys that live as long as the process. Readers take no
// lock; two threads that add the same key at once keep one entry and drop the other.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <atomic>

namespace bridge {

// The hash of a pointer key. Keys of other types supply their own `cache_hash`, found by
// argument-dependent lookup, and an `==`.
template <typename Pointee>
uint64_t cache_hash(Pointee* key) {
    return (reinterpret_cast<uintptr_t>(key) >> 4) * 0x9E3779B97F4A7C15ull;
}

// Entry must have a public `key` member of type Key.
template <typename Key, typename Entry, unsigned SlotBits = 10>
class InsertOnlyCache {
public:
    // The entry of `key`, made by `make(key)` (a new Entry, or null for "none") when it is
    // missing. Null when `make` answers null, or when the table is full (then the caller owns
    // nothing and should compute the answer itself).
    template <typename Make>
    const Entry* find_or_add(const Key& key, Make make) {
        const size_t start = cache_hash(key) >> (64 - SlotBits);
        const Entry* made = nullptr;
        for (size_t probe = 0; probe < kSlotCount; ++probe) {
            std::atomic<const Entry*>& slot = slots_[(start + probe) & (kSlotCount - 1)];
            const Entry* entry = slot.load(std::memory_order_acquire);
            if (entry == nullptr) {
                if (made == nullptr) made = make(key);
                if (made == nullptr) return nullptr;
                if (slot.compare_exchange_strong(entry, made, std::memory_order_acq_rel)) return made;
                // Another thread filled the slot first; `entry` now holds what it stored.
            }
            if (entry->key == key) {
                delete made;
                return entry;
            }
        }
        delete made;
        return nullptr;
    }

private:
    static constexpr size_t kSlotCount = size_t{1} << SlotBits;
    std::atomic<const Entry*> slots_[kSlotCount] = {};
};

}  // namespace bridge
