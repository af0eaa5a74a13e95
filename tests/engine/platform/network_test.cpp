/*
 * Checks the reachability answer when it is forced, and the detection rule over hand-made
 * interface lists, so the results do not depend on the machine's own network. An interface counts
 * when it is up and running, is not loopback and has an IPv4 or IPv6 address.
 */
#include "engine/platform/network.h"

#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <vector>

namespace tw {
namespace {

TEST(Network, ForcedReachabilityAnswersAsSet) {
    EXPECT_EQ(reachability(), Reachability::Detect);
    setReachability(Reachability::Unreachable);
    EXPECT_FALSE(isNetworkReachable());
    setReachability(Reachability::Reachable);
    EXPECT_TRUE(isNetworkReachable());
    // The setting outlives the test, so it goes back to the value found at the start.
    setReachability(Reachability::Detect);
}

// One entry of a getifaddrs() list, built by hand.
struct Interface {
    const char* name;
    int family;  // AF_UNSPEC: no address
    unsigned flags;
};

TEST(Network, DetectionWantsAnInterfaceBeyondLoopbackThatIsUpWithAnAddress) {
    const unsigned live = IFF_UP | IFF_RUNNING;
    struct Case {
        const char* name;
        std::vector<Interface> interfaces;
        bool reachable;
    };
    // Each of the last four rows breaks one condition on an otherwise live eth0.
    const Case cases[] = {
        {"no interfaces", {}, false},
        {"loopback only",
         {{"lo", AF_INET, live | IFF_LOOPBACK}, {"lo", AF_INET6, live | IFF_LOOPBACK}},
         false},
        {"ethernet with IPv4",
         {{"lo", AF_INET, live | IFF_LOOPBACK}, {"eth0", AF_INET, live}},
         true},
        {"wireless with IPv6 only", {{"wlan0", AF_INET6, live}}, true},
        {"ethernet down", {{"eth0", AF_INET, IFF_RUNNING}}, false},
        {"ethernet up without a link", {{"eth0", AF_INET, IFF_UP}}, false},
        {"link-layer entry only", {{"eth0", AF_PACKET, live}}, false},
        {"entry without an address", {{"eth0", AF_UNSPEC, live}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both vectors get their final size before pointers into them are taken; growing them
        // later would leave ifa_next and ifa_addr dangling.
        std::vector<sockaddr_storage> addresses(c.interfaces.size());
        std::vector<ifaddrs> list(c.interfaces.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            addresses[i].ss_family = static_cast<sa_family_t>(c.interfaces[i].family);
            list[i].ifa_next = i + 1 < list.size() ? &list[i + 1] : nullptr;
            list[i].ifa_name = const_cast<char*>(c.interfaces[i].name);
            list[i].ifa_flags = c.interfaces[i].flags;
            list[i].ifa_addr = c.interfaces[i].family == AF_UNSPEC
                                   ? nullptr
                                   : reinterpret_cast<sockaddr*>(&addresses[i]);
        }
        // An empty list is passed as a null pointer, since there is no first entry to point to.
        EXPECT_EQ(hasExternalInterface(list.empty() ? nullptr : list.data()), c.reachable);
    }
}

}  // namespace
}  // namespace tw
