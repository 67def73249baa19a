// Native classes for the bridge tests: instances with and without a ManagedPeerSlot, with
// a log of what the bridge sends them.
#pragma once

#import <Foundation/Foundation.h>

#include <mutex>
#include <vector>

#include "bridge/managed_peer_slot.h"

// What the fixture classes were sent, by receiver: the collector's finalizer thread may be
// destroying other tests' instances at the same time.
class FixtureLog {
public:
    void clear();
    void record_base_init(id receiver);
    void record_get_handle(id receiver);
    void record_set_handle(id receiver, int32_t word);
    void record_deallocation(id receiver);

    int base_init_calls(id receiver) const;
    int get_handle_calls(id receiver) const;
    std::vector<int32_t> set_handle_words(id receiver) const;
    bool deallocated(id receiver) const;

private:
    struct Entry {
        enum Kind { base_init, get_handle, set_handle, deallocation } kind;
        id receiver;
        int32_t word;
    };
    std::vector<Entry> matching(Entry::Kind kind, id receiver) const;

    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
};

FixtureLog& fixture_log();

// No slot; its init is the native initialiser of the slot classes below.
@interface BridgeNativeBase : NSObject
@end

// A user type: the slot methods call the bridge as the application classes do; init takes the
// managed-first road (superclass init) when a managed peer exists.
@interface BridgeUserObject : BridgeNativeBase {
@public
    ManagedPeerSlot __monoObjectGCHandle;
}
- (int)getGCHandle;
- (void)setGCHandle:(int)word;
@end

// The bridge's default for objects without a slot.
@interface NSObject (BridgeDefaultHandle)
- (int)getGCHandle;
@end

// Inherits every slot method.
@interface BridgeUserSubObject : BridgeUserObject
@end

@interface BridgeUserWithoutHandleConstructor : BridgeUserObject
@end

// A framework class: no slot.
@interface BridgeFrameworkObject : NSObject
@end

@protocol BridgeFixtureProtocol
@end

@protocol BridgeUntabledProtocol
@end

@interface BridgeProtocolAdopter : NSObject <BridgeFixtureProtocol, BridgeUntabledProtocol>
@end
