/*
 * Picks the machine's IPv4 address. Find reads the kernel's routing table, has
 * DefaultRouteInterface name the interface of the default route, then walks the system's interface
 * addresses once and keeps both that interface's address and the first usable one as a fallback.
 */
#include "platform/net/LocalAddress.h"

#include "platform/system/File.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cstdlib>
#include <sstream>

std::string LocalAddress::DefaultRouteInterface(const std::string& routeTable)
{
    // Iface Destination Gateway Flags ...: the default route's destination is 00000000.
    std::istringstream lines(routeTable);
    std::string line;
    std::getline(lines, line); // the heading
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway, flags;
        if (!(fields >> iface >> destination >> gateway >> flags)) continue;
        // The flags column is hexadecimal: "0003" reads as 3, whose lowest bit is set, so the
        // route is up.
        const unsigned long up = std::strtoul(flags.c_str(), nullptr, 16) & 0x1; // RTF_UP
        if (destination == "00000000" && up) return iface;
    }
    return {};
}

std::string LocalAddress::Find()
{
    // A routing table is a few lines per route; no machine has a megabyte of them.
    auto table = File::ReadAllBytes("/proc/net/route", nullptr, size_t{1} << 20);
    // With the table unreadable the wanted name is empty, no interface matches it and the fallback
    // decides.
    const std::string wanted =
        table ? DefaultRouteInterface(std::string(table->begin(), table->end())) : std::string();
    ifaddrs* all = nullptr;
    if (getifaddrs(&all) != 0) return "127.0.0.1";
    std::string chosen, fallback;
    for (ifaddrs* a = all; a; a = a->ifa_next) {
        // An interface may be listed without an address.
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET) continue;
        if (!(a->ifa_flags & IFF_UP) || (a->ifa_flags & IFF_LOOPBACK)) continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* in = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
        if (!inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) continue;
        if (chosen.empty() && a->ifa_name == wanted) chosen = text;
        if (fallback.empty()) fallback = text;
    }
    freeifaddrs(all);
    if (!chosen.empty()) return chosen;
    return fallback.empty() ? "127.0.0.1" : fallback;
}
