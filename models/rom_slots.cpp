/*
 * Finds and loads the file a user may supply for a ROM slot. RomSlotDirectory picks where to look,
 * LoadRomSlot lays in the bundled image and then reads the file over it when one exists, and
 * CheckRomSlotFile repeats that search and read into a scratch buffer so a refused file can be
 * reported without touching emulated memory.
 */
#include "models/rom_slots.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "host/paths.h"
#include "models/rom_file.h"
#include "models/tables.h"

std::string RomSlotFileName(std::string_view library, int slot) {
    return std::string(library) + "-rom" + std::to_string(slot) + ".bin";
}

namespace {

bool Exists(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

void Refuse(const std::string& path, const std::string& why) {
    std::fprintf(stderr, "%s: %s; the bundled ROM image is used instead\n", path.c_str(), why.c_str());
}

}  // namespace

// The library's directory is tried before the user's. When neither holds the file, the library's
// directory is returned anyway, so LoadRomSlot finds no file there and keeps the bundled image.
std::string RomSlotDirectory(const std::string& libraryDirectory, std::string_view library, int slot) {
    const std::string file = "/" + RomSlotFileName(library, slot);
    if (!libraryDirectory.empty() && Exists(libraryDirectory + file)) return libraryDirectory;
    const std::string user = UserDataDirectory();
    if (!user.empty() && Exists(user + "/roms" + file)) return user + "/roms";
    return libraryDirectory;
}

void LoadRomSlot(const std::string& directory, std::string_view library, int slot,
                 const uint8_t* bundled, size_t bundledSize, uint8_t* dest) {
    // The bundled copy goes in first and is capped at the slot size. A shorter one is padded with
    // 0xFF: 10000 bundled bytes leave the last kRomSize - 10000 bytes at FF.
    const size_t bundledBytes = bundledSize < kRomSize ? bundledSize : kRomSize;
    std::memcpy(dest, bundled, bundledBytes);
    std::memset(dest + bundledBytes, 0xFF, kRomSize - bundledBytes);
    if (directory.empty()) return;
    const std::string path = directory + "/" + RomSlotFileName(library, slot);
    if (!Exists(path)) return;  // no file: the bundled image
    std::string why;
    if (!ReadRomFile(path, dest, &why)) Refuse(path, why);
}

RomSlotRefusal CheckRomSlotFile(const std::string& libraryDirectory, std::string_view library, int slot) {
    const std::string directory = RomSlotDirectory(libraryDirectory, library, slot);
    if (directory.empty()) return {};
    const std::string path = directory + "/" + RomSlotFileName(library, slot);
    if (!Exists(path)) return {};
    std::vector<uint8_t> image(kRomSize);
    std::string why;
    if (ReadRomFile(path, image.data(), &why)) return {};
    return {path, why};
}

std::string DirectoryOfAddress(const void* address) {
    Dl_info info;
    // For "/opt/z/libA.so" this gives "/opt/z", a bare "libA.so" gives ".", and "/libA.so" gives
    // "/".
    if (::dladdr(address, &info) == 0 || !info.dli_fname) return "";
    std::string path = info.dli_fname;
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}
