// What the connected camera is: one that measures temperatures or an
// observation camera. The camera layer answers a type query that failed
// with 0, the answer of an observation camera, and keeps no error for it; so
// a 0 is asked again before it is believed, and a camera that once said it
// measures is kept as measuring for the run (by its serial number): a
// camera does not change its type, and a failed query must not switch off
// its temperature controls or drop its rules.
//
// GUI thread and any other: the kept serial numbers are under a lock.
#pragma once

class CameraType {
public:
    // The open camera measures temperatures: a 1 from any of a few queries,
    // or its serial number was seen measuring before. False without a camera.
    static bool measures();
    // The open camera answered 0 to every query and was never seen
    // measuring: an observation camera, as far as it can be told.
    static bool observation();
};
