#include "receiver_recorder.h"

#include <mutex>
#include <vector>

namespace integration {
namespace {

struct Recording {
    std::mutex lock;
    IMP original = nullptr;
    std::vector<id> receivers;
};

Recording& recording(Signature signature) {
    static Recording no_argument;
    static Recording one_object;
    return signature == Signature::NoArgument ? no_argument : one_object;
}

IMP take(Signature signature, id self) {
    Recording& r = recording(signature);
    std::lock_guard<std::mutex> guard(r.lock);
    r.receivers.push_back(self);
    return r.original;
}

id record_no_argument(id self, SEL selector) {
    IMP original = take(Signature::NoArgument, self);
    return reinterpret_cast<id (*)(id, SEL)>(reinterpret_cast<void (*)(void)>(original))(self, selector);
}

id record_one_object(id self, SEL selector, id argument) {
    IMP original = take(Signature::OneObject, self);
    return reinterpret_cast<id (*)(id, SEL, id)>(reinterpret_cast<void (*)(void)>(original))(self, selector, argument);
}

bool defines_itself(Class klass, SEL selector) {
    unsigned int count = 0;
    Method* methods = class_copyMethodList(klass, &count);
    bool found = false;
    for (unsigned int i = 0; i < count && !found; ++i) found = sel_isEqual(method_getName(methods[i]), selector);
    free(methods);
    return found;
}

}  // namespace

ReceiverRecorder::ReceiverRecorder(Class klass, SEL selector, Signature signature) : signature_(signature) {
    if (!defines_itself(klass, selector)) return;
    Recording& r = recording(signature);
    std::lock_guard<std::mutex> guard(r.lock);
    r.receivers.clear();
    method_ = class_getInstanceMethod(klass, selector);
    IMP replacement = signature == Signature::NoArgument
                          ? reinterpret_cast<IMP>(reinterpret_cast<void (*)(void)>(record_no_argument))
                          : reinterpret_cast<IMP>(reinterpret_cast<void (*)(void)>(record_one_object));
    r.original = method_getImplementation(method_);
    original_ = r.original;
    method_setImplementation(method_, replacement);
}

ReceiverRecorder::~ReceiverRecorder() {
    if (method_ != nullptr) method_setImplementation(method_, original_);
}

size_t ReceiverRecorder::count_for(id receiver) const {
    Recording& r = recording(signature_);
    std::lock_guard<std::mutex> guard(r.lock);
    size_t count = 0;
    for (id seen : r.receivers) count += seen == receiver;
    return count;
}

size_t ReceiverRecorder::total() const {
    Recording& r = recording(signature_);
    std::lock_guard<std::mutex> guard(r.lock);
    return r.receivers.size();
}

}  // namespace integration
