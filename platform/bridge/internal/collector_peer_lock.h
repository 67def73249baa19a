// Makes the collector take the framework-peer lock from before it stops the world until after
// it restarts it.
#pragma once

namespace bridge {
void install_collector_peer_lock();
}
