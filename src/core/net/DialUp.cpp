/*
 * Tells whether a point-to-point IPv4 link is up and reports its address as a status message.
 * InterfaceDialUpQuery keeps, from the lister given at construction, the interfaces that are up,
 * point-to-point and have an IPv4 address. connectionStatus first counts these, sends the request
 * only when there is at least one, then reads the list again for the first address. So the list is
 * read twice, and the link may drop in between.
 */
#include "net/DialUp.h"

#include "base/Errors.h"
#include "text/Messages.h"

#include <arpa/inet.h>
#include <cerrno>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace kestrum {

InterfaceDialUpQuery::InterfaceDialUpQuery(Lister lister) : lister_(std::move(lister)) {}

std::optional<std::vector<NetworkInterface>> InterfaceDialUpQuery::systemInterfaces() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return std::nullopt;
    std::vector<NetworkInterface> interfaces;
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // Only IPv4 entries are kept; an interface without an address, or with another family, is
        // skipped.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET)
            continue;
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(entry->ifa_addr)->sin_addr, text,
                  sizeof text);
        interfaces.push_back({entry->ifa_name, (entry->ifa_flags & IFF_UP) != 0,
                              (entry->ifa_flags & IFF_POINTOPOINT) != 0, text});
    }
    freeifaddrs(list);
    return interfaces;
}

std::vector<NetworkInterface> InterfaceDialUpQuery::activeConnections(int& errorCode) {
    std::vector<NetworkInterface> active;
    auto interfaces = lister_();
    // A failed listing reports errno, or 1 when errno is zero, so that a failure is never read as
    // success.
    errorCode = interfaces ? 0 : (errno ? errno : 1);
    if (interfaces)
        for (auto& i : *interfaces)
            if (i.up && i.pointToPoint && !i.ipv4.empty())
                active.push_back(i);
    return active;
}

int InterfaceDialUpQuery::activeConnectionCount() {
    int errorCode;
    return static_cast<int>(activeConnections(errorCode).size());
}

DialUpQuery::Projection InterfaceDialUpQuery::firstConnectionAddress() {
    int errorCode;
    auto active = activeConnections(errorCode);
    if (errorCode)
        return {errorCode, {}};
    if (active.empty())
        return {ENODEV, {}}; // the connection went down since it was counted
    return {0, active.front().ipv4};
}

std::optional<std::string> connectionStatus(DialUpQuery& dialUp,
                                            const std::function<void()>& sendRequest) {
    // With no connection, the request is never sent and no message is returned.
    if (dialUp.activeConnectionCount() == 0)
        return std::nullopt;
    sendRequest();
    auto projection = dialUp.firstConnectionAddress();
    // The error code is shown as its decimal number.
    if (projection.errorCode != 0)
        return formatMessage(Messages::tr("读取IP错误:%s"), std::to_string(projection.errorCode));
    return formatMessage(Messages::tr("你的IP是:%s"), projection.ip);
}

} // namespace kestrum
