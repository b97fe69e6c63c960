#pragma once
#include <cstdint>

namespace config {

struct ConfigState {
};

}  // namespace config
