// Counts the messages that reach one native implementation, by receiver: the test swaps a
// recording implementation in for the original, which it still calls, and restores it after.
#pragma once

#import <Foundation/Foundation.h>

#include <objc/runtime.h>

#include <cstddef>

namespace integration {

enum class Signature { NoArgument, OneObject };  // id (id, SEL) and id (id, SEL, id)

class ReceiverRecorder {
public:
    // `klass` must implement `selector` itself, not inherit it. One recorder per signature at a time.
    ReceiverRecorder(Class klass, SEL selector, Signature signature);
    ~ReceiverRecorder();
    ReceiverRecorder(const ReceiverRecorder&) = delete;
    ReceiverRecorder& operator=(const ReceiverRecorder&) = delete;

    bool installed() const { return method_ != nullptr; }
    // How many of the messages since installation reached the original with this receiver.
    size_t count_for(id receiver) const;
    size_t total() const;

private:
    Method method_ = nullptr;
    IMP original_ = nullptr;
    Signature signature_;
};

}  // namespace integration
