#include "workbench/art/face_art.h"

#include "workbench/art/face_colours.h"
#include "workbench/art/face_layout.h"

namespace {

using face::Box;

Rect R(Box b) { return {b.x, b.y, b.width, b.height}; }

constexpr Rgb kKeyDark = 0x45484D;  // command keys
constexpr Rgb kKeyRed = 0xB8403A;   // ON and CLEAR
constexpr Rgb kKeyGrey = 0x5F636A;  // OFF and Mode
constexpr Rgb kKeyGo = 0x3C6E8F;    // the two GO keys

Box Grown(Box b, int by) { return {b.x - by, b.y - by, b.width + 2 * by, b.height + 2 * by}; }

void DrawBody(Canvas& r) {
    const Box all{0, 0, face::kWidth, face::kHeight};
    r.VerticalGradient(R(all), face::kBody, face::kBodyLow);
    r.Brush(R(all), 6, 0x51F7);
    r.Bevel(R(all), Lighter(face::kBody, 60), Darker(face::kBody, 110));
    r.Bevel(R(Grown(all, -1)), Lighter(face::kBody, 24), Darker(face::kBody, 50));
}

// The bezel around the glass, the glass itself, and the shadow the bezel
// casts on it.
void DrawDisplay(Canvas& r) {
    r.FillRounded(R(Grown(face::kBezel, 1)), 3, Darker(face::kBody, 80));
    r.FillRounded(R(face::kBezel), 3, 0x3E4247);
    r.VerticalGradient(R(Grown(face::kBezel, -2)), 0x44484E, 0x393C41);
    r.Bevel(R(Grown(face::kBezel, -1)), 0x5A5F66, 0x2A2C30);
    r.Bevel(R(Grown(face::kGlass, 1)), 0x1E2023, 0x54585E);
    r.FillRect(R(face::kGlass), face::kGlassColour);
    r.FillRect(R({face::kGlass.x, face::kGlass.y, face::kGlass.width, 1}), Darker(face::kGlassColour, 60));
    r.FillRect(R({face::kGlass.x, face::kGlass.y, 1, face::kGlass.height}), Darker(face::kGlassColour, 60));
    r.FillRect(R({face::kGlass.x + 1, face::kGlass.y + 1, face::kGlass.width - 1, 1}), Darker(face::kGlassColour, 25));
}

// A key: a dark well, a rounded face with a lit top edge and a shadow below.
// The legend is the form's label, drawn on the flat middle of the face.
void DrawKey(Canvas& r, Box key, Rgb colour) {
    r.FillRounded(R(Grown(key, 1)), 3, Darker(face::kBody, 90));
    r.FillRounded(R(key), 2, Darker(colour, 70));
    const Box top{key.x, key.y, key.width, key.height - 2};
    r.FillRounded(R(top), 2, colour);
    r.FillRect(R({key.x + 2, key.y, key.width - 4, 1}), Lighter(colour, 70));
    r.FillRect(R({key.x + 1, key.y + 1, 1, key.height - 4}), Lighter(colour, 30));
}

// A field of the bottom row: a recessed window of the glass colour.
void DrawFieldWell(Canvas& r, Box field) {
    r.Bevel(R(Grown(field, 2)), Darker(face::kBody, 90), Lighter(face::kBody, 50));
    r.Bevel(R(Grown(field, 1)), 0x1E2023, 0x54585E);
    r.FillRect(R(field), face::kGlassColour);
}

// A thin rule below a caption row, the way key groups are marked on a case.
void DrawGroupRule(Canvas& r, int x, int y, int width) {
    r.FillRect(R({x, y, width, 1}), Darker(face::kCaption, 140));
}

void DrawCommands(Canvas& r) {
    DrawKey(r, face::kOn, kKeyRed);
    DrawKey(r, face::kOff, kKeyGrey);
    DrawKey(r, face::kClear, kKeyRed);
    DrawKey(r, face::kMode, kKeyGrey);
    for (Box key : {face::kLoadRom, face::kLoadSource, face::kSaveSource, face::kSaveText}) DrawKey(r, key, kKeyDark);
    DrawGroupRule(r, face::kLoadCaption.x, face::kLoadCaption.bottom() + 1, face::kLoadCaption.width);
    DrawGroupRule(r, face::kSaveCaption.x, face::kSaveCaption.bottom() + 1, face::kSaveCaption.width);
}

void DrawBottomRow(Canvas& r) {
    for (Box field : {face::kLabelInput, face::kAddrInput, face::kFromInput, face::kToInput}) DrawFieldWell(r, field);
    DrawKey(r, face::kGoKey, kKeyGo);
    DrawKey(r, face::kPurgeKey, kKeyGo);
}

// The name plate: the program's name, what it does, and a speaker grille.
void DrawNamePlate(Canvas& r) {
    const Box plate = face::kNamePlate;
    r.FillRounded(R(plate), 3, Darker(face::kBody, 30));
    r.Bevel(R(plate), Darker(face::kBody, 90), Lighter(face::kBody, 40));
    const Box name{plate.x, plate.y + 16, plate.width, 21};
    r.TextCentred(R({name.x + 1, name.y + 1, name.width, name.height}), "SIFTER", Darker(face::kBody, 120), {.scale = 3});
    r.TextCentred(R(name), "SIFTER", 0xD8DAD2, {.scale = 3});
    r.TextCentred(R({plate.x, plate.y + 46, plate.width, 9}), "ROM WORKBENCH", face::kCaption);
    r.TextCentred(R({plate.x, plate.y + 60, plate.width, 9}), "LH5801", Darker(face::kCaption, 70));
    // Grille: rows of slots, darker inside, a lit lower lip.
    for (int row = 0; row < 9; ++row) {
        const Box slot{plate.x + 22, plate.y + 92 + row * 11, plate.width - 44, 4};
        r.FillRounded(R(slot), 1, Darker(face::kBody, 140));
        r.FillRect(R({slot.x + 1, slot.bottom() + 1, slot.width - 2, 1}), Lighter(face::kBody, 30));
    }
}

// The printed line along the foot of the case.
void DrawFoot(Canvas& r) {
    const int y = face::kRowFieldY + face::kRowFieldHeight + 12;
    r.FillRect(R({10, y, face::kWidth - 20, 1}), Darker(face::kBody, 70));
    r.FillRect(R({10, y + 1, face::kWidth - 20, 1}), Lighter(face::kBody, 20));
    r.Text(12, y + 10, "LH5801 ROM DISASSEMBLER WORKBENCH", Darker(face::kCaption, 110));
}

}  // namespace

Canvas DrawFace() {
    Canvas r(face::kWidth, face::kHeight, face::kBody);
    DrawBody(r);
    DrawDisplay(r);
    DrawCommands(r);
    DrawBottomRow(r);
    DrawNamePlate(r);
    DrawFoot(r);
    return r;
}
