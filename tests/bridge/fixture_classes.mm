#import "fixture_classes.h"

#include "bridge/bridge.h"

FixtureLog& fixture_log() {
    static FixtureLog log;
    return log;
}

void FixtureLog::clear() {
    std::lock_guard<std::mutex> guard(mutex_);
    entries_.clear();
}

void FixtureLog::record_base_init(id receiver) {
    std::lock_guard<std::mutex> guard(mutex_);
    entries_.push_back({Entry::base_init, receiver, 0});
}

void FixtureLog::record_get_handle(id receiver) {
    std::lock_guard<std::mutex> guard(mutex_);
    entries_.push_back({Entry::get_handle, receiver, 0});
}

void FixtureLog::record_set_handle(id receiver, int32_t word) {
    std::lock_guard<std::mutex> guard(mutex_);
    entries_.push_back({Entry::set_handle, receiver, word});
}

void FixtureLog::record_deallocation(id receiver) {
    std::lock_guard<std::mutex> guard(mutex_);
    entries_.push_back({Entry::deallocation, receiver, 0});
}

std::vector<FixtureLog::Entry> FixtureLog::matching(Entry::Kind kind, id receiver) const {
    std::lock_guard<std::mutex> guard(mutex_);
    std::vector<Entry> found;
    for (const Entry& entry : entries_) {
        if (entry.kind == kind && entry.receiver == receiver) found.push_back(entry);
    }
    return found;
}

int FixtureLog::base_init_calls(id receiver) const {
    return static_cast<int>(matching(Entry::base_init, receiver).size());
}

int FixtureLog::get_handle_calls(id receiver) const {
    return static_cast<int>(matching(Entry::get_handle, receiver).size());
}

std::vector<int32_t> FixtureLog::set_handle_words(id receiver) const {
    std::vector<int32_t> words;
    for (const Entry& entry : matching(Entry::set_handle, receiver)) words.push_back(entry.word);
    return words;
}

bool FixtureLog::deallocated(id receiver) const {
    return !matching(Entry::deallocation, receiver).empty();
}

@implementation BridgeNativeBase
- (id)init {
    fixture_log().record_base_init(self);
    return [super init];
}
@end

@implementation BridgeUserObject
- (void)release {
    bridge_release_trampoline(self, _cmd);
}

- (id)retain {
    return bridge_retain_trampoline(self, _cmd);
}

- (int)getGCHandle {
    fixture_log().record_get_handle(self);
    return __monoObjectGCHandle.gc_handle;
}

- (void)setGCHandle:(int)word {
    fixture_log().record_set_handle(self, word);
    __monoObjectGCHandle.gc_handle = word;
    __monoObjectGCHandle.native_object = self;
}

- (id)init {
    uint32_t exception_gchandle = 0;
    if (bridge_has_managed_peer(self, &exception_gchandle)) return [super init];
    return self;
}

- (void)dealloc {
    fixture_log().record_deallocation(self);
    [super dealloc];
}
@end

@implementation BridgeUserSubObject
@end

@implementation BridgeUserWithoutHandleConstructor
@end

@implementation BridgeFrameworkObject
@end

@implementation BridgeProtocolAdopter
@end
