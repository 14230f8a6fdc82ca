/*
 * Gives the region text that TapTapAccount::Init puts in the call record.
 */
#include "sdk/taptap/account_types.h"

namespace sdk::taptap {

const char* RegionName(Region region) {
    return region == Region::CN ? "CN" : "Global";
}

} // namespace sdk::taptap
