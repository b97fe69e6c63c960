#pragma once
#include <cstdint>

#include "design/screen_geometry.h"

namespace design {

struct DesignState {
    ScreenGeometry geometry;  // of the adaptor in force
};

}  // namespace design
