#pragma once
#include <cstdint>

namespace transfer {

struct TransferState {
};

}  // namespace transfer
