#include "system_info.h"

namespace gastrovia {

Json os_info_record(const OsInfo& info) {
    Json record = Json::object();
    record["platform"] = info.platform;
    record["arch"] = info.arch;
    record["hostname"] = info.hostname;
    record["release"] = info.release;
    record["total_memory"] = info.total_memory;
    record["free_memory"] = info.free_memory;
    record["cpu_cores"] = info.cpu_cores;
    return record;
}

Json network_record(const std::vector<NetworkInterface>& interfaces) {
    for (const auto& candidate : interfaces) {
        const InterfaceAddress* first_ipv4 = nullptr;
        for (const auto& address : candidate.addresses) {
            if (address.family == InterfaceAddress::Family::IPv4) {
                first_ipv4 = &address;
                break;
            }
        }
        // Only the first IPv4 address counts: an interface that starts with a loopback
        // address is a loopback interface whatever else it carries.
        if (first_ipv4 == nullptr || first_ipv4->text.starts_with("127")) {
            continue;
        }
        Json record = Json::object();
        record["name"] = candidate.name;
        record["addr"] = first_ipv4->text;
        record["mac"] = candidate.mac.value_or("N/A");
        return record;
    }
    return nullptr;
}

} // namespace gastrovia
