// FullDevice: tests that need a destination whose every write fails use /dev/full, and only where it is the
// system's full device, a character device. Where it is missing or something else (a regular file a
// careless run as root left there), they skip with a message and write nothing.
#pragma once

#include <sys/stat.h>

namespace bmtest {

inline constexpr const char* FULL_DEVICE = "/dev/full";

// True when /dev/full is a character device.
inline bool fullDeviceAvailable()
{
    struct stat status { };
    return ::stat(FULL_DEVICE, &status) == 0 && S_ISCHR(status.st_mode);
}

}  // namespace bmtest

// First statement of a GoogleTest body that needs the full device: skips the test without it.
#define BM_REQUIRE_FULL_DEVICE()                                                                                       \
    if (!bmtest::fullDeviceAvailable())                                                                                \
    GTEST_SKIP() << bmtest::FULL_DEVICE << " is not a character device here; this test needs the full device"
