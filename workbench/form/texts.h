// Every text the window shows: captions, hints, questions, dialog titles and
// file filters.
#pragma once

namespace texts {

// Used with the version in the window title.
inline constexpr const char* kProgram = "Sifter";

inline constexpr const char* kOn = "ON";
inline constexpr const char* kOff = "OFF";
inline constexpr const char* kClear = "CLEAR";
inline constexpr const char* kMode = "Mode";
// The hint lists the modes in the order NextMode cycles through them.
inline constexpr const char* kModeHint = "Change mode\n-CPU language\n-ROM source\n-Ram addresses";

inline constexpr const char* kLoad = "Load";
inline constexpr const char* kSaveAs = "Save as";
inline constexpr const char* kRom = "ROM";
inline constexpr const char* kSource = "SOURCE";
inline constexpr const char* kText = "TEXT";
inline constexpr const char* kLoadRomHint = "Load ROM file";
inline constexpr const char* kLoadSourceHint = "Load source file";
inline constexpr const char* kSaveSourceHint = "Save as source file";
inline constexpr const char* kSaveTextHint = "Save as text file";

inline constexpr const char* kLabelCaption = "LABEL";
inline constexpr const char* kAddrCaption = "ADDR";
inline constexpr const char* kFromCaption = "FROM";
inline constexpr const char* kToCaption = "TO";
inline constexpr const char* kDisassCaption = "Disass";
inline constexpr const char* kCleanCaption = "Clean";
inline constexpr const char* kLabelHint = "Change value to find label";
inline constexpr const char* kAddrHint = "Change value to find address";
inline constexpr const char* kStartHint = "Disassemble from this address";
inline constexpr const char* kEndHint = "Disassemble to this address";
inline constexpr const char* kGo = "GO";
inline constexpr const char* kGoHint = "Disassemble code";
inline constexpr const char* kPurgeHint = "Remove all blank lines";
// The starting text of the LABEL search field.
inline constexpr const char* kLabelInitial = "LABEL_0";
// Four digits, matching the four-character limit of the FROM and TO fields.
inline constexpr const char* kAddressInitial = "0000";
// Four hex digits, so it fits the FROM and TO fields' limit.
inline constexpr const char* kRomStartInitial = "C000";  // where the machines' ROM sits

inline constexpr const char* kCpuIndicator = "CPU";
inline constexpr const char* kRomIndicator = "ROM";
inline constexpr const char* kAddressIndicator = "ADDRESS";
inline constexpr const char* kBusy = "Busy";
// Tooltip of the busy mark; the click and Escape both lead to CancelCommand.
inline constexpr const char* kCancelHint = "Click here or press Escape to stop the command: the listing stays as it was";
// %1 is replaced by the progress number, so 42 shows as "42 %".
inline constexpr const char* kProgress = "%1 %";
inline constexpr const char* kCancelled = "Stopped: the listing is as it was";
// %1 is replaced by the saved file's name.
inline constexpr const char* kSaved = "Saved %1";

// The "?" and "!" in these questions are preceded by a space.
inline constexpr const char* kKeepRom = "Keep current ROM active ?";
inline constexpr const char* kLoadRomTitle = "Load Zelkor ROM image";
inline constexpr const char* kStartPrompt = "ROM start address";
inline constexpr const char* kInvalidAddress = "Invalid address !";
inline constexpr const char* kDeleteRow = "Delete this row ?";
inline constexpr const char* kUsePseudoZ80 = "Use pseudo Z80 mnemo instead of LH5801 ?";
inline constexpr const char* kDropListing = "The listing has changes that are not saved as a source. Drop them ?";
// Asked when closing with modified tables.
inline constexpr const char* kCloseAnyway = "Close anyway, and lose the changes of the tables that were not saved ?";

// Each filter names its extension in both cases: file names here are
// case-sensitive, and a listing saved elsewhere may be in lower case. An
// image may have any name.
inline constexpr const char* kRomFilter = "Rom image (*.rom *.ROM *.bin *.BIN);;All files (*)";
// Unlike the ROM filter, the source and text filters offer no "All files" choice.
inline constexpr const char* kAsmFilter = "ASM file (*.ASM *.asm)";
inline constexpr const char* kTxtFilter = "TXT file (*.TXT *.txt)";

}  // namespace texts
