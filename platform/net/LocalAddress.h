// The machine's address on the local network, as phones on the same Wi-Fi reach it.
#pragma once

#include <string>

class LocalAddress {
  public:
    // The IPv4 address of the interface that the default route leaves by (/proc/net/route);
    // without one, the first interface's that is up and not loopback; "127.0.0.1" at the last.
    static std::string Find();
    // The interface named in the default route of a routing table in /proc/net/route's form;
    // "" when it has none.
    static std::string DefaultRouteInterface(const std::string& routeTable);
};
