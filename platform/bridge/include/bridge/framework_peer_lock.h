// The framework-peer lock as a BasicLockable, for std::lock_guard: bridge_peer_lock and
// bridge_peer_unlock underneath. A managed exception unwinds past a guard without unlocking:
// hold one only where no managed code can raise one.
#pragma once

#include "bridge/bridge.h"

namespace bridge {

struct FrameworkPeerLock {
    void lock() { bridge_peer_lock(); }
    void unlock() { bridge_peer_unlock(); }
};

inline FrameworkPeerLock framework_peer_lock;

}  // namespace bridge
