#pragma once

#include <cstdint>
#include <string>

// How the asset package is run. Only Offline initialises it: the package is
// the local folder the game ships with.
enum ResourceMode : std::int32_t {
    EditorSimulate = 0,
    Offline = 1,
    HostPlay = 2,
    WebPlay = 3,
};

// The mode's name for messages ("Offline"); "ResourceMode(7)" for a value
// outside the enumeration.
std::string ResourceModeName(ResourceMode mode);
