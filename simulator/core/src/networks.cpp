// The network table: every network type of the window, in the order of its list.
#include "simcore/networks.h"

namespace simcore {

namespace {
const NetworkType* const kNetworkTypes[] = {&kTnsNetwork, &kTncNetwork, &kTtNetwork, &kItNetwork};
}  // namespace

std::span<const NetworkType* const> NetworkTypes() { return kNetworkTypes; }

const NetworkType* FindNetworkType(std::string_view code) {
    for (const NetworkType* type : kNetworkTypes) {
        if (code == type->item) return type;
    }
    return nullptr;
}

}  // namespace simcore
