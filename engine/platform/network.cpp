/*
 * Answers whether the machine looks online, from a forced mode if one is set and otherwise from
 * the system's list of network interfaces. The mode is one atomic shared by the whole process.
 */
#include "engine/platform/network.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <atomic>

namespace tw {

namespace {
std::atomic<Reachability> gMode{Reachability::Detect};
}

bool hasExternalInterface(const ifaddrs* interfaces) {
    for (const ifaddrs* at = interfaces; at != nullptr; at = at->ifa_next) {
        if (at->ifa_addr == nullptr) continue;
        const int family = at->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = at->ifa_flags;
        if ((flags & IFF_LOOPBACK) != 0) continue;
        if ((flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0) return true;
    }
    return false;
}

bool isNetworkReachable() {
    switch (gMode.load(std::memory_order_relaxed)) {
        case Reachability::Reachable:
            return true;
        case Reachability::Unreachable:
            return false;
        case Reachability::Detect:
            break;
    }
    ifaddrs* interfaces = nullptr;
    // A failed query counts as offline, and there is then no list to free.
    if (getifaddrs(&interfaces) != 0) return false;
    const bool reachable = hasExternalInterface(interfaces);
    freeifaddrs(interfaces);
    return reachable;
}

void setReachability(Reachability mode) {
    gMode.store(mode, std::memory_order_relaxed);
}

Reachability reachability() {
    return gMode.load(std::memory_order_relaxed);
}

}  // namespace tw
