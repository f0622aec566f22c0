// Run-based connected-component labelling of bad-pixel maps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace fusionlib {

// The allocator the labelling's run stack grows with (realloc's contract).
// Tests pass one that fails to reach the growth failure path.
using Reallocate = void* (*)(void* block, std::size_t bytes);

// Labels the runs of map (width * height words; a run starts at a pixel equal
// to 1 and goes on over the following non-zero pixels) joined with
// connectivity 4 or 8. Writes every pixel of labels (width * height words,
// 0 background, 1..N per component) and returns N. -1 with its line for
// another connectivity, a null pointer or a failed allocation (labels may be
// partly written then). A width or height below 1 gives 0, nothing written.
int labelRegions(const uint32_t* map, uint32_t* labels, int width, int height, int connectivity,
                 Reallocate grow = std::realloc);

}  // namespace fusionlib
