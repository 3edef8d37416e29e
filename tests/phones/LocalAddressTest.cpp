/*
 * Checks which network interface is picked from the text of a Linux routing table, and that this
 * machine's own address can be found.
 */
#include "platform/net/LocalAddress.h"

#include <gtest/gtest.h>

#include <regex>

TEST(LocalAddress, TheDefaultRoutesInterfaceIsReadOffTheRoutingTable)
{
    const std::string heading =
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    // The default route is the row whose destination and mask are all zeros. Its flags must
    // include 1, which means up: 0003 is up with a gateway and counts, 0002 has a gateway but is
    // down and gives an empty answer, as a table that can't be read does.
    const struct {
        const char* what;
        std::string table;
        std::string interface;
    } cases[] = {
        {"Wi-Fi with a default route",
         heading + "wlp2s0\t0000A8C0\t00000000\t0001\t0\t0\t600\t00FFFFFF\t0\t0\t0\n"
                   "wlp2s0\t00000000\t0100A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n",
         "wlp2s0"},
        {"the default route after others, on a cable",
         heading + "docker0\t000011AC\t00000000\t0001\t0\t0\t0\t0000FFFF\t0\t0\t0\n"
                   "enp3s0\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n",
         "enp3s0"},
        {"a default route that is down",
         heading + "eth0\t00000000\t0101A8C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n", ""},
        {"no default route", heading + "lo\t0000007F\t00000000\t0001\t0\t0\t0\t000000FF\t0\t0\t0\n",
         ""},
        {"an empty table", "", ""},
        {"garbage", "no such\nfile here at all", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LocalAddress::DefaultRouteInterface(c.table), c.interface) << c.what;
}

TEST(LocalAddress, FindsAnIPv4AddressOfThisMachine)
{
    // The address differs between machines, so its shape is checked and not its value.
    const std::string found = LocalAddress::Find();
    EXPECT_TRUE(std::regex_match(found, std::regex(R"(\d{1,3}\.\d{1,3}\.\d{1,3}\.\d{1,3})")))
        << found;
}
