// How often this machine holds a process up, over a period: the line that
// bench/program_cpu.sh prints beside the program's CPU.
//
//   stall_probe [--seconds S]   (default 30)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "StallProbe.h"

int main(int argc, char** argv)
{
    double seconds = 30;
    if (argc == 3 && std::strcmp(argv[1], "--seconds") == 0) {
        seconds = std::atof(argv[2]);
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: stall_probe [--seconds S]\n");
        return 2;
    }
    if (seconds <= 0) {
        std::fprintf(stderr, "stall_probe: --seconds must be positive\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    StallProbe probe;
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    probe.stop();
    const double probed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s\n", probe.summary(probed).c_str());
    return 0;
}
