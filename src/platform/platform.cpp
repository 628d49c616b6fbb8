#include "platform/platform.h"

#include <cstdio>

namespace dravnik::platform {

// Without a regional format to ask, times read as Russian Windows writes
// them: 7:05:09 and 16.11.2012.
std::string TimeService::LongTimeText(const LocalTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d:%02d", t.hour, t.minute, t.second);
    return buf;
}

std::string TimeService::ShortDateText(const LocalTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", t.day, t.month, t.year);
    return buf;
}

NullPlatform::NullPlatform() {
    platform_.windows = &windows_;
    platform_.input = &input_;
    platform_.screen = &screen_;
    platform_.processes = &processes_;
    platform_.registry = &registry_;
    platform_.clipboard = &clipboard_;
    platform_.atoms = &atoms_;
    platform_.sound = &sound_;
    platform_.files = &files_;
    platform_.time = &time_;
    platform_.journal = &journal_;
    platform_.libraries = &libraries_;
}

}  // namespace dravnik::platform
