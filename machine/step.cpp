#include "machine/step.h"

#include <cstring>

int Step(LH5801* m) {
    NullTracer plain;
    return StepWith(m, plain);
}

uint64_t RunSteps(LH5801* m, uint64_t limit) {
    NullTracer plain;
    uint64_t asked = 0;  // stop() is asked before every step, the one found off included
    RunLoop(m, plain, [&] { return asked++ == limit; });
    return asked - 1;
}

void HardReset(LH5801* m) {
    CpuReset(m);
    std::memset(m->BufferVideo, 0, sizeof m->BufferVideo);
    std::memset(&m->Busy, 0, sizeof(uint32_t) * kAnnunciatorFlags);
    std::memset(m->Dots, 0, sizeof m->Dots);
}
