#pragma once
// Every allocation made through operator new in this program is counted, so a benchmark
// can show that a frame or a mixing pass allocates nothing.

#include <cstdint>

namespace tarblaze {

uint64_t allocationCount();

}  // namespace tarblaze
