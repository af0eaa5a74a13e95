// Whether the device looks connected to a network, for services that wait rather than fail
// while offline. Never makes a network call.
#pragma once

struct ifaddrs;

namespace tw {

enum class Reachability {
    Detect = 0,       // look at the network interfaces (the default)
    Reachable = 1,    // always reachable: tests, headless runs
    Unreachable = 2,  // always unreachable: tests of the offline paths
};

// Detect: true when some interface other than loopback is up and running with an IPv4 or IPv6
// address. The forced settings answer as they say.
bool isNetworkReachable();

void setReachability(Reachability mode);
Reachability reachability();

// The Detect rule applied to a getifaddrs() list (which may be null).
bool hasExternalInterface(const ifaddrs* interfaces);

}  // namespace tw
