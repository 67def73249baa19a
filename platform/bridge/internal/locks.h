// Every lock of the bridge: what each guards, who takes it, and the order in which they nest.
// A new lock belongs in this list; a function that expects one held ends in `_locked`.
//
// Order, outermost first. A thread that holds one of them may take only those to its right:
//
//   Mono's GC lock  ->  framework-peer lock  ->  reference-count lock
//   framework table's mutex                        (nests with none of them)
//
// - The collector takes the framework-peer lock with Mono's GC lock held, before it stops the
//   world.
// - A trampoline retains a native object that a managed method returned under the
//   framework-peer lock, and a slot instance's retain takes the reference-count lock.
// - The framework table's mutex is taken under neither of the bridge's other locks, and
//   neither is taken under it.
//
// The framework-peer lock (peer_lock.cpp: framework_peer_mutex)
//   A recursive pthread mutex, reached through bridge_peer_lock / bridge_peer_unlock (bridge.h)
//   or, for std::lock_guard, bridge::framework_peer_lock (bridge/framework_peer_lock.h).
//   Guards: the collector's view of native objects and their peers. The collector holds it
//   from before it stops the world until after it restarts it (install_collector_peer_lock),
//   so code that holds it sees no collection half done: the retain of a returned native object
//   completes before the collector can decide about its peer.
//   A collector on another thread may be waiting for it with the GC lock held, so a holder
//   must not wait for a collection: it allocates no managed object and runs no managed code.
//   Mono's handle calls are fine: a weak handle's read waits only for the GC's bridge
//   processing, which this runtime never sets up.
//
// The reference-count lock (reference_counting.mm: reference_count_lock)
//   A RecursiveLock (recursive_lock.h): inline and constant-initialised, taken twice per
//   retain+release pair of every slot instance, and usable before anything else of the bridge
//   has run. Taken with std::lock_guard.
//   Guards: the handle word in the slot of every user-type instance while retain and release
//   decide about it: the retain-count test, the managed-reference bit test, and the switch of
//   the handle between strong and weak (switch_handle_locked). The slot's own methods take no
//   lock; the other writers of the word (the first handle, the cleared managed-reference bit,
//   the word freed at deallocation) run outside it.
//   Released before the inherited retain or release runs, so deallocation, the slot's
//   destructor and its notice into managed code never run under it. Under it run only the
//   retainCount and handle messages, Mono's handle calls and the thread's attachment.
//
// The framework table's mutex (peer_handles.mm: framework_table_mutex)
//   A std::mutex, taken with std::lock_guard.
//   Guards: the framework-peer table (PointerWordMap), one writer at a time; its readers take
//   no lock and retry when a write overlapped them. A leaf: under it run only the table's own
//   operations and Mono's handle calls. It is not the framework-peer lock, so that the table's
//   writers never wait behind a collection.
//
// Not locks in this sense: the once-flag of bridge_runtime_initialize and the guards of
// function-local statics (taken once, at first use), and the lock-free InsertOnlyCache.
#pragma once
