// The length of a fragmented recording, told in its index up front. That
// index (moov) is written before the first frame, so it says nothing of how
// long the file lasts; players that take the length from the index alone
// (rather than walking every fragment) would show none. As fragments reach
// the file, and once the last one is out, the length goes into the movie and
// track headers and into a movie-extends header (mehd), the box that says how
// long the fragments last together.
#pragma once

#include <cstddef>
#include <cstdint>

// Rewrites the moov box at `moov` (`size` bytes, the whole box) in place for
// a file of `durationUs` microseconds; its size stays the same. A missing
// mehd box takes room from the user-data box that follows the movie-extends
// box (libavformat writes the encoder's name there); without that room only
// the headers are set. False when the bytes are no moov box.
bool setMoovDuration(uint8_t* moov, size_t size, int64_t durationUs);
