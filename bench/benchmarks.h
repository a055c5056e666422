#pragma once
// Each file of benchmarks registers its benchmarks and the figures made of them.

namespace tarblaze {

void registerFrameBenchmarks();
void registerMixerBenchmarks();
void registerLoadBenchmarks();

}  // namespace tarblaze
