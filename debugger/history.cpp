/*
 * Keeps the History ring: Record overwrites the entry at next_ and advances next_ with wraparound,
 * so once count_ reaches kHistorySize the oldest entry is lost; DropFrom steps next_ back to
 * forget the newest entries.
 */
#include "debugger/history.h"

#include "cpu/opcodes.h"
#include "machine/memory.h"

void History::Record(const LH5801* m, uint64_t step) {
    HistoryEntry& e = ring_[next_];
    e.p = m->P;
    e.a = static_cast<uint8_t>(m->A);
    e.x = m->X;
    e.y = m->Y;
    e.u = m->U;
    e.s = m->S;
    e.flags = static_cast<uint8_t>((m->C ? 1 : 0) | (m->Z ? 2 : 0) | (m->V ? 4 : 0) | (m->H ? 8 : 0) | (m->IE ? 16 : 0));
    const uint8_t first = ME0Read(m, m->P);
    // An FD prefix picks the second half of the opcode facts: FD 2A uses kOpcodes[256 + 0x2A] and
    // its length.
    const int index = first == 0xFD ? 256 + ME0Read(m, static_cast<uint16_t>(m->P + 1)) : first;
    e.length = kOpcodes[index].length;
    for (int i = 0; i < e.length; ++i) e.bytes[i] = ME0Read(m, static_cast<uint16_t>(m->P + i));
    e.step = step;
    next_ = next_ + 1 == kHistorySize ? 0 : next_ + 1;
    if (count_ < kHistorySize) ++count_;
}

void History::DropFrom(uint64_t step) {
    while (count_ > 0 && Newest(0).step >= step) {
        next_ = next_ == 0 ? kHistorySize - 1 : next_ - 1;
        --count_;
    }
}
