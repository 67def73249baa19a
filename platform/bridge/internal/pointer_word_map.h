// A map from non-null pointers to nonzero 32-bit words whose readers take no lock: trampolines
// look up every converted argument here, while entries come and go only with managed peers.
// Writers are serialised by the caller (one at a time); readers run a sequence lock, retrying
// when a write overlapped them. No fences (ThreadSanitizer does not model them): a reader's slot
// loads are acquires and a writer's slot stores releases, so a reader that sees a written slot
// also sees the odd sequence before it and retries. Open addressing with linear probing and backward-shift removal,
// so there are no tombstones. A grown array replaces the old one, which is kept because a reader
// may still be inside it: together the old arrays are smaller than the current one.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <atomic>
#include <memory>
#include <vector>

namespace bridge {

class PointerWordMap {
public:
    PointerWordMap() : array_(make_array(kInitialCapacity)) { arrays_.emplace_back(array_.load()); }
    PointerWordMap(const PointerWordMap&) = delete;
    PointerWordMap& operator=(const PointerWordMap&) = delete;

    // The word of `key`, or 0. Safe against one concurrent writer.
    uint32_t find(const void* key) const {
        const uintptr_t wanted = reinterpret_cast<uintptr_t>(key);
        for (;;) {
            const uint64_t before = sequence_.load(std::memory_order_acquire);
            if ((before & 1) == 0) {
                const Array* array = array_.load(std::memory_order_acquire);
                uint32_t word = 0;
                size_t index = home(array, wanted);
                for (size_t probe = 0; probe <= array->mask; ++probe, index = (index + 1) & array->mask) {
                    const uintptr_t present = array->slots[index].key.load(std::memory_order_acquire);
                    if (present == 0) break;
                    if (present == wanted) {
                        word = array->slots[index].word.load(std::memory_order_acquire);
                        break;
                    }
                }
                if (sequence_.load(std::memory_order_relaxed) == before) return word;
            }
        }
    }

    // Writers only. Stores `word` (nonzero) for `key`; answers the word it replaced, or 0.
    uint32_t store(const void* key, uint32_t word) {
        const uintptr_t wanted = reinterpret_cast<uintptr_t>(key);
        Array* array = array_.load(std::memory_order_relaxed);
        if (Slot* slot = find_slot(array, wanted)) {
            const uint32_t replaced = slot->word.load(std::memory_order_relaxed);
            WriteSection section(sequence_);
            slot->word.store(word, std::memory_order_release);
            return replaced;
        }
        if ((count_ + 1) * 2 > array->mask + 1) array = grow(array);
        WriteSection section(sequence_);
        size_t index = home(array, wanted);
        while (array->slots[index].key.load(std::memory_order_relaxed) != 0) index = (index + 1) & array->mask;
        array->slots[index].word.store(word, std::memory_order_release);
        array->slots[index].key.store(wanted, std::memory_order_release);
        ++count_;
        return 0;
    }

    // Writers only. Removes `key`; answers the word it had, or 0 when absent.
    uint32_t remove(const void* key) {
        Array* array = array_.load(std::memory_order_relaxed);
        Slot* slot = find_slot(array, reinterpret_cast<uintptr_t>(key));
        if (slot == nullptr) return 0;
        const uint32_t removed = slot->word.load(std::memory_order_relaxed);
        WriteSection section(sequence_);
        size_t hole = static_cast<size_t>(slot - array->slots.get());
        // Backward shift: move later entries of the run into the hole when their home allows it.
        for (size_t index = (hole + 1) & array->mask;; index = (index + 1) & array->mask) {
            const uintptr_t moving = array->slots[index].key.load(std::memory_order_relaxed);
            if (moving == 0) break;
            const size_t moving_home = home(array, moving);
            const bool stays = ((index - moving_home) & array->mask) < ((index - hole) & array->mask);
            if (stays) continue;
            array->slots[hole].key.store(moving, std::memory_order_release);
            array->slots[hole].word.store(array->slots[index].word.load(std::memory_order_relaxed),
                                          std::memory_order_release);
            hole = index;
        }
        array->slots[hole].key.store(0, std::memory_order_release);
        array->slots[hole].word.store(0, std::memory_order_release);
        --count_;
        return removed;
    }

private:
    static constexpr size_t kInitialCapacity = 256;

    struct Slot {
        std::atomic<uintptr_t> key{0};
        std::atomic<uint32_t> word{0};
    };

    struct Array {
        size_t mask;
        std::unique_ptr<Slot[]> slots;
    };

    // Odd while a write is in progress.
    class WriteSection {
    public:
        explicit WriteSection(std::atomic<uint64_t>& sequence) : sequence_(sequence) {
            sequence_.store(sequence_.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
        }
        ~WriteSection() { sequence_.store(sequence_.load(std::memory_order_relaxed) + 1, std::memory_order_release); }
        WriteSection(const WriteSection&) = delete;
        WriteSection& operator=(const WriteSection&) = delete;

    private:
        std::atomic<uint64_t>& sequence_;
    };

    static Array* make_array(size_t capacity) { return new Array{capacity - 1, std::make_unique<Slot[]>(capacity)}; }

    static size_t home(const Array* array, uintptr_t key) {
        return static_cast<size_t>(((key >> 4) * 0x9E3779B97F4A7C15ull) >> 32) & array->mask;
    }

    static Slot* find_slot(Array* array, uintptr_t key) {
        for (size_t index = home(array, key);; index = (index + 1) & array->mask) {
            const uintptr_t present = array->slots[index].key.load(std::memory_order_relaxed);
            if (present == 0) return nullptr;
            if (present == key) return &array->slots[index];
        }
    }

    Array* grow(Array* old) {
        Array* bigger = make_array((old->mask + 1) * 2);
        for (size_t index = 0; index <= old->mask; ++index) {
            const uintptr_t key = old->slots[index].key.load(std::memory_order_relaxed);
            if (key == 0) continue;
            size_t target = home(bigger, key);
            while (bigger->slots[target].key.load(std::memory_order_relaxed) != 0) target = (target + 1) & bigger->mask;
            bigger->slots[target].word.store(old->slots[index].word.load(std::memory_order_relaxed),
                                             std::memory_order_relaxed);
            bigger->slots[target].key.store(key, std::memory_order_relaxed);
        }
        arrays_.emplace_back(bigger);
        array_.store(bigger, std::memory_order_release);
        return bigger;
    }

    std::atomic<uint64_t> sequence_{0};
    std::atomic<Array*> array_;
    std::vector<std::unique_ptr<Array>> arrays_;  // every array made, the current one last
    size_t count_ = 0;
};

}  // namespace bridge
