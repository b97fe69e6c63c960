#pragma once
#include <cstdint>

namespace params {

struct ParamState {
};

}  // namespace params
