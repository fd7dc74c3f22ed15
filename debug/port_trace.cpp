/*
 * Wraps each access to the second memory bank (ME1) so that, when a trace stream is given, the
 * real read or write happens and a banner naming the touched register goes to the stream.
 * PortMessage builds that name: the four UART addresses first, then the 16-address blocks of
 * kBlocks, where the address's low hex digit picks a text from RegisterText. TracedME1Read and
 * TracedME1Write send a few addresses to detail writers, which add bit tables, clock state or
 * plotter work bytes; every other address gets the plain banner. PortName and PortBitNames reuse
 * the same tables, so other views show the banners' own names.
 */
#include "debug/port_trace.h"

#include <iterator>
#include <mutex>

#include "debug/banner.h"
#include "machine/clock.h"
#include "machine/machine.h"
#include "machine/memory.h"
#include "machine/port.h"

namespace {

// The register blocks of the second bank and the chip each belongs to.
enum class Chip { CE153, CE150, CE158, MainUnit };

// A block spans first through first + 0xF, and chip is the index into the per-chip port text
// arrays.
struct Block {
    uint16_t first;
    Chip chip;
    const char* name;
};
// The Chip enumerators follow this order (CE153 = 0 up to MainUnit = 3), so a block's chip indexes
// kPortCTexts, kPortATexts and kPortBTexts at the same position.
constexpr Block kBlocks[] = {
    {0x8000, Chip::CE153, "CE153"},
    {0xB000, Chip::CE150, "CE150"},
    {0xD000, Chip::CE158, "CE158"},
    {0xF000, Chip::MainUnit, "Zelkor"},
};
// These four addresses lie outside the CE158 block (D000 to D00F), so PortMessage tests them first
// and gives them their own UART text instead of the generic address line.
constexpr uint16_t kUartFirst = 0xD200, kUartLast = 0xD203;

// Ports C, A and B (digits 8, E, F) in the order of kBlocks' chips.
constexpr const char* kPortCTexts[] = {
    "Port C : Key Strobe.",
    "Port C : PC0-PC3 = X Motor Control, PC4-PC7 = Y Motor Control.",
    "Port C : Baud Rate Select, Centronics DATA + STROBE + INIT.",
    "Port C : Timer control.",
};
// Like kPortCTexts, this array and kPortBTexts need one entry per Chip value, because RegisterText
// indexes them with the chip's enumerator.
constexpr const char* kPortATexts[] = {
    "Port A : Key Input Port.",
    "Port A : Remote 0 Control, Manual Print Mode assignment.",
    "Port A : RS232, Low Batt, Baud Rate Select.",
    "Port A : KEY STROBE.",
};
constexpr const char* kPortBTexts[] = {
    "Port B : Key Input Port, Key Strobe.",
    "Port B : Pen UP/DOWN, Color detection, Low Batt, Paper Feed Key.",
    "Port B : Centronics DATA + BUSY.",
    "Port B : Serial from cassette, timer control, ON key input.",
};

// Maps a register digit (the address's low nibble) to its text. Digits 4 to 7 and 9 to D read the
// same on every chip, 8, E and F depend on the chip, and 0 to 3 give "Do not use.". For example,
// 0xF00E falls in the MainUnit block, and digit 0xE gives kPortATexts[3], "Port A : KEY STROBE.".
const char* RegisterText(Chip chip, int digit) {
    const auto c = static_cast<size_t>(chip);
    switch (digit) {
        case 4: return "Divider Reset.";
        case 5: return "U register output.";
        case 6: return "Serial transfer.";
        case 7: return "Load divider to register F.";
        case 8: return kPortCTexts[c];
        case 9: return "G Register Input/Output.";
        case 0xA: return "MSK Register Input/Output.";
        case 0xB: return "IF Register Input/Output.";
        case 0xC: return "Specify Port A I/O Direction.";
        case 0xD: return "Specify Port B I/O Direction.";
        case 0xE: return kPortATexts[c];
        case 0xF: return kPortBTexts[c];
        default: return "Do not use.";
    }
}

// "Label %d" bit lines of the registers with details, bit 0 first.
constexpr const char* kPlotterPortBBits[] = {
    "*** Bit 0 : Pen UP/DOWN     ", "*** Bit 1 : Pen UP/DOWN     ", "*** Bit 2 : Color detection ",
    "*** Bit 3 :                 ", "*** Bit 4 :                 ", "*** Bit 5 :                 ",
    "*** Bit 6 : Low Batt        ", "*** Bit 7 : Paper Feed Key  ",
};
constexpr const char* kPlotterPortABits[] = {
    "*** Bit 0 :                              ", "*** Bit 1 : Remote 0 Control             ",
    "*** Bit 2 : Remote 0 Control             ", "*** Bit 3 : Remote 1 Control             ",
    "*** Bit 4 : Remote 1 Control             ", "*** Bit 5 : Manual Print Mode assignment ",
    "*** Bit 6 :                              ", "*** Bit 7 :                              ",
};
constexpr const char* kMotorBits[] = {
    "*** Bit 0 : X Motor Control A ", "*** Bit 1 :        =        C ", "*** Bit 2 :        =        B ",
    "*** Bit 3 :        =        D ", "*** Bit 4 : Y Motor Control A ", "*** Bit 5 :        =        C ",
    "*** Bit 6 :        =        B ", "*** Bit 7 :        =        D ",
};
// MotorPortWrite lists the motor bits a second time in this order. Bits 1 and 2 swap, and so do 5
// and 6, so each nibble reads in the label order A, B, C, D (bit 0 A, bit 2 B, bit 1 C, bit 3 D).
constexpr int kMotorCoilOrder[] = {0, 2, 1, 3, 4, 6, 5, 7};
// Each label ends in ": ", so BitLine's appended digit follows the colon; PortBitNames trims that
// trailing colon back off.
constexpr const char* kTimerPortBits[] = {
    "*** Bit 0 : Data In du timer.    : ", "*** Bit 1 : STB ??               : ", "*** Bit 2 : CLK ??               : ",
    "*** Bit 3 : C0 Commande du timer : ", "*** Bit 4 : C1 Commande du timer : ", "*** Bit 5 : C2 Commande du timer : ",
    "*** Bit 6 : Buzzer ???           : ", "*** Bit 7 : ???                  : ",
};

// Appends the chosen bit as the character '0' or '1'. For example, v = 0x05 and bit 2 append '1',
// while bit 1 appends '0'.
void BitLine(std::FILE* out, const Banner& b, const char* label, uint8_t v, int bit) {
    b.Framed(out, std::string(label) + static_cast<char>('0' + ((v >> bit) & 1)));
}

// The parameter is a reference to an array of exactly eight labels, so a table of any other length
// does not compile here.
void BitLines(std::FILE* out, const Banner& b, const char* const (&labels)[8], uint8_t v) {
    for (int bit = 0; bit < 8; ++bit) BitLine(out, b, labels[bit], v, bit);
}

// snprintf cuts the result at 127 characters, which bounds every framed line built from a format.
std::string Formatted(const char* format, int value) {
    char text[128];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The clock command as port trace lines write it.
void ClockCommandLine(std::FILE* out, uint32_t command) {
    // ClockCommandName gives null for commands without a name; the command is then printed as its
    // number.
    if (const char* name = ClockCommandName(command)) std::fprintf(out, "+++ CommandeClock : %s\n", name);
    else std::fprintf(out, "+++ CommandeClock : %d\n", command);
}

// --- Reads with details ------------------------------------------------------

// F00E: the key latch, written under the keyboard lock that the read then
// takes its byte under, so that the lines show the matrix it uses.
uint8_t TracedKeyboardRead(LH5801* m, uint16_t a, std::FILE* out) {
    // The banner is written before the latch check, so it appears whether or not the latch is in
    // use. When the latch is not in use, the value comes from a plain ME1Read.
    Banner(PortMessage(a, false)).Write(out);
    if (!KeyLatchInUse(m)) return ME1Read(m, a);
    // The lock is held to the end of the function, across the take of the latch and the final
    // read, so the printed matrix is the one the returned byte comes from.
    std::lock_guard<std::mutex> lock(HostOf(m).keyboardLock);
    // 0xFF in the first scan entry suppresses the key and matrix lines; the latch is still taken.
    if (m->ScanClavier[0] != 0xFF) {
        std::fprintf(out, "--> Touche lue            %d \n", m->ToucheLue);
        static constexpr const char* kStrobes[] = {"ff", "01", "02", "04", "08", "10", "20", "40", "80"};
        for (int k = 0; k < 9; ++k)
            std::fprintf(out, "--> Scan du clavier :  0x%s   %d (%d) \n", kStrobes[k], m->ScanClavier[k], k);
    }
    std::fflush(out);
    // After the latch is taken, the byte is read straight from the ME1 array rather than through
    // ME1Read.
    KeyboardPortTakeLatch(m);
    return m->ME1[a];
}

// F00F: the clock's data bit and the calendar.
uint8_t TracedClockRead(LH5801* m, uint16_t a, std::FILE* out) {
    // This is captured before ME1Read, so the bit 3 line shows the byte as it stood before the
    // read. The ClockData line uses bit 6 of the value actually returned.
    const uint8_t before = m->ME1[a];
    const uint8_t v = ME1Read(m, a);
    const Banner b(PortMessage(a, false));
    b.Open(out);
    b.Blank(out);
    // The cast to int comes before the subtraction, so a stored index of 0 prints -1 rather than
    // an unsigned wraparound.
    b.Framed(out, Formatted("*** IndiceClock : %2d  Read", static_cast<int>(m->IndiceClockR) - 1));
    b.Framed(out, Formatted("*** ClockData[] : %d", (v >> 6) & 1));
    b.Framed(out, Formatted("*** Machine Jap : %d", (before >> 3) & 1));
    std::fprintf(out, "Le %d%d/%d à %d%dh%d%dmn%d%d\n", m->DayTens, m->DayUnits, m->Month, m->HourTens, m->HourUnits,
                 m->MinTens, m->MinUnits, m->SecTens, m->SecUnits);
    // Every ClockData entry is printed as a number with no separator between entries.
    for (uint32_t bit : m->ClockData) std::fprintf(out, "%d", bit);
    Put(out, "\n");
    ClockCommandLine(out, m->CommandeClock);
    b.Blank(out);
    b.Close(out);
    return v;
}

// B00F: the plotter's pen, colour and battery bits.
uint8_t TracedPlotterPortBRead(LH5801* m, uint16_t a, std::FILE* out) {
    // The read happens before the banner, so the bit table shows exactly the value returned to the
    // caller.
    const uint8_t v = ME1Read(m, a);
    const Banner b(PortMessage(a, false));
    b.Open(out);
    BitLines(out, b, kPlotterPortBBits, v);
    b.Close(out);
    return v;
}

// --- Writes with details -----------------------------------------------------

// The plotter's work bytes in system RAM, as the B008 write lists them.
struct WorkByte {
    const char* label;
    uint16_t address;
};
constexpr WorkByte kPlotterWorkBytes[] = {
    {"User counter XH            ", 0x79E0}, {"User counter XL            ", 0x79E1},
    {"User counter YH            ", 0x79E2}, {"User counter YL            ", 0x79E3},
    {"Scissoring counter YH      ", 0x79E4}, {"Scissoring counter YL      ", 0x79E5},
    {"Compteur avance horizontale", 0x79E6}, {"Scissoring counter XH      ", 0x79E7},
    {"Scissoring counter XL      ", 0x79E8}, {"Line type                  ", 0x79EA},
    {"Dot line counter           ", 0x79EB}, {"Up / Down                  ", 0x79EC},
    {"X Motor hold counter       ", 0x79ED}, {"Port C                     ", 0x79EE},
    {"Y Motor hold counter       ", 0x79EF},
};

// The motor position (1-4) of a phase pattern: 3, 6, 12, 9; 0 for others.
int MotorPosition(int phase) {
    switch (phase) {
        case 3: return 1;
        case 6: return 2;
        case 12: return 3;
        case 9: return 4;
        default: return 0;
    }
}

// B008: the motor phases, the plotter's state, then both bit tables.
void MotorPortWrite(LH5801* m, uint16_t a, uint8_t v, std::FILE* out) {
    // The write happens first, so the motor fields and work bytes printed below show the state
    // after it.
    ME1Write(m, a, v);
    // The low nibble drives X and the high nibble drives Y. For example, v = 0x63 gives X position
    // 1 (pattern 3) and Y position 2 (pattern 6). Only the X branch also prints the motor fields.
    if (const int x = MotorPosition(v & 0x0F)) {
        std::fprintf(out, "--> Moteur X POS %d\n", x);
        std::fprintf(out, "--> Pos Moteur   %d\n", m->PosMoteur);
        std::fprintf(out, "--> Sens Moteur  %d\n", m->SensMoteur);
        std::fprintf(out, "--> Code Moteur  %d\n", m->CodeMoteur);
    }
    if (const int y = MotorPosition(v >> 4)) std::fprintf(out, "--> Moteur Y POS %d\n", y);
    // The work bytes are read through ME0Read from the first bank, not from ME1.
    for (const WorkByte& w : kPlotterWorkBytes)
        std::fprintf(out, "--> %s [0x%04X] 0x%02x \n", w.label, w.address, ME0Read(m, w.address));
    std::fprintf(out, "*** Valeur moteur 0x%02x ***\n", v);
    const Banner b(PortMessage(a, true));
    b.Open(out);
    b.Blank(out);
    BitLines(out, b, kMotorBits, v);
    b.Blank(out);
    // This second listing uses kMotorCoilOrder, so each motor's bits appear as A, B, C, D.
    for (int bit : kMotorCoilOrder) BitLine(out, b, kMotorBits[bit], v, bit);
    b.Blank(out);
    b.Close(out);
}

// B00E and B00F: the bits of the byte written between blank framed lines.
void FramedBitsWrite(LH5801* m, uint16_t a, uint8_t v, std::FILE* out, const char* const (&labels)[8]) {
    // As in MotorPortWrite, the write happens before the banner is opened.
    ME1Write(m, a, v);
    const Banner b(PortMessage(a, true));
    b.Open(out);
    b.Blank(out);
    BitLines(out, b, labels, v);
    b.Blank(out);
    b.Close(out);
}

// The ten digits a Time Set takes from the 40 register bits.
constexpr const char* kTimeSetDigits[] = {
    "-->     Secondes : %d \n", "--> Diz Secondes : %d \n", "-->     Minutes  : %d \n", "--> Diz Minutes  : %d \n",
    "-->     Heures   : %d \n", "--> Diz Heures   : %d \n", "-->     Jour     : %d \n", "--> Diz Jour     : %d \n",
    "-->     Jour/Sem : %d \n", "-->     Mois     : %d \n",
};

// Prints the first 40 ClockData entries in groups of four, then turns each group into one digit
// with the group's first entry as bit 0. For example, entries 1,0,0,1 give 9. Only bit 0 of each
// entry counts, and ClockData must hold at least 40 entries.
void TimeSetLines(std::FILE* out, const LH5801* m) {
    Put(out, "--> Mise à jour du timer  \n--> ");
    for (int k = 0; k < 40; ++k) {
        if (k > 0 && k % 4 == 0) Put(out, " ");
        std::fprintf(out, "%d", m->ClockData[k]);
    }
    Put(out, "\n");
    for (int g = 0; g < 10; ++g) {
        const uint32_t* w = &m->ClockData[4 * g];
        std::fprintf(out, kTimeSetDigits[g], (w[0] & 1) | (w[1] & 1) << 1 | (w[2] & 1) << 2 | (w[3] & 1) << 3);
    }
}

// F008: the timer and clock control bits, then what the clock chip did with
// them, read from its state before and after the write.
void TimerPortWrite(LH5801* m, uint16_t a, uint8_t v, std::FILE* out) {
    const Banner b(PortMessage(a, true));
    b.Open(out);
    b.Blank(out);
    b.Blank(out);
    BitLines(out, b, kTimerPortBits, v);

    // The command, both signals and the write index are sampled before ME1Write, because the lines
    // below compare against them. A rise means the bit is set in v while the stored signal was 0.
    const uint32_t commandBefore = m->CommandeClock;
    const bool strobeRises = (v & 0x02) && m->SignalSTB == 0;
    const bool clockRises = (v & 0x04) && m->SignalClock == 0;
    // On a strobe rise the index shown is 0 instead of the stored IndiceClockW.
    const uint32_t writeIndex = strobeRises ? 0 : m->IndiceClockW;
    ME1Write(m, a, v);

    // This line depends on the command as it stood before the write, not on the one the write
    // left.
    if (strobeRises && commandBefore == kClockTimeRead) Put(out, "+++ Initialisation de la lecture\n");
    ClockCommandLine(out, m->CommandeClock);
    // The bit line appears only on a clock rise under the shift command, and only while the index
    // stays below kClockBits.
    if (clockRises && m->CommandeClock == kClockRegisterShift && writeIndex < kClockBits)
        std::fprintf(out, "+++ %2d : %d\n", writeIndex, v & 1);
    if (m->CommandeClock == kClockTimeSet) TimeSetLines(out, m);
    b.Blank(out);
    b.Close(out);
}

}  // namespace

// Example: a read of 0xF00E gives "*** Lecture : F00E:Zelkor Port A : KEY STROBE. ***". Addresses
// outside the UART and the blocks print in lower-case hex after "Adresse : ". snprintf cuts any
// line at 159 characters.
std::string PortMessage(uint16_t a, bool write) {
    const char* verb = write ? "*** Ecriture: " : "*** Lecture : ";
    char text[160];
    if (a >= kUartFirst && a <= kUartLast) {
        std::snprintf(text, sizeof text, "%s%04X:CE158 UART.%s***", verb, a, write ? " " : "  ");
        return text;
    }
    for (const Block& block : kBlocks) {
        if (a >= block.first && a <= block.first + 0xF) {
            std::snprintf(text, sizeof text, "%s%04X:%s %s ***", verb, a, block.name, RegisterText(block.chip, a & 0xF));
            return text;
        }
    }
    std::snprintf(text, sizeof text, "%sAdresse : %04x. ***", verb, a);
    return text;
}

// With a null stream this is exactly the untraced read, with no banner.
uint8_t TracedME1Read(LH5801* m, uint16_t a, std::FILE* out) {
    if (!out) return ME1Read(m, a);
    switch (a) {
        case kPortA: return TracedKeyboardRead(m, a, out);
        case kPortB: return TracedClockRead(m, a, out);
        case 0xB00F: return TracedPlotterPortBRead(m, a, out);
        default: Banner(PortMessage(a, false)).Write(out); return ME1Read(m, a);
    }
}

// With a null stream this is exactly the untraced write. In the default branch the banner comes
// before the write, while the detail writers write first.
void TracedME1Write(LH5801* m, uint16_t a, uint8_t v, std::FILE* out) {
    if (!out) return ME1Write(m, a, v);
    switch (a) {
        case kCe150PortC: return MotorPortWrite(m, a, v, out);
        case 0xB00E: return FramedBitsWrite(m, a, v, out, kPlotterPortABits);
        case 0xB00F: return FramedBitsWrite(m, a, v, out, kPlotterPortBBits);
        case kPortC: return TimerPortWrite(m, a, v, out);
        default: Banner(PortMessage(a, true)).Write(out); ME1Write(m, a, v);
    }
}

// This searches only kBlocks, not the UART range, so D200 to D203 give an empty string here
// although PortMessage names them.
std::string PortName(uint16_t a) {
    for (const Block& block : kBlocks)
        if (a >= block.first && a <= block.first + 0xF)
            return std::string(block.name) + " " + RegisterText(block.chip, a & 0xF);
    return {};
}

// Picks the bit table the banners use for this address, then cleans each label into a name. The
// prefix "*** Bit n : " has the same length for every digit.
std::vector<std::string> PortBitNames(uint16_t a) {
    const char* const* labels = a == kPortC        ? kTimerPortBits
                                : a == kCe150PortC ? kMotorBits
                                : a == 0xB00E      ? kPlotterPortABits
                                : a == 0xB00F      ? kPlotterPortBBits
                                                   : nullptr;
    std::vector<std::string> names;
    if (!labels) return names;
    for (int bit = 0; bit < 8; ++bit) {
        // "*** Bit 3 : C0 Commande du timer : " gives "C0 Commande du timer".
        std::string text = std::string(labels[bit]).substr(std::string("*** Bit 0 : ").size());
        std::string name;
        // Leading spaces are dropped and runs of spaces shrink to one, then trailing spaces and
        // colons are trimmed. For example, motor bit 1 "*** Bit 1 :        =        C " gives "=
        // C", and an empty label gives "".
        for (char c : text)
            if (c != ' ' || (!name.empty() && name.back() != ' ')) name += c;
        while (!name.empty() && (name.back() == ' ' || name.back() == ':')) name.pop_back();
        names.push_back(name);
    }
    return names;
}
