/*
 * Names each advert event in lower-case words; a value outside the enum gives a question mark.
 */
#include "sdk/topon/ad_notice.h"

namespace sdk::topon {

const char* AdEventName(AdEvent event) {
    switch (event) {
    case AdEvent::Loaded:
        return "loaded";
    case AdEvent::LoadFailed:
        return "load failed";
    case AdEvent::Reward:
        return "reward";
    case AdEvent::Closed:
        return "closed";
    }
    return "?";
}

} // namespace sdk::topon
