/*
 * Derives locations from the executable's resolved path. PREFIX is the parent of the program's
 * directory, and a PREFIX subdirectory is used only when it exists, else the program's own
 * directory.
 */
#include "host/paths.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// The error_code overload returns false for a missing or unreadable path instead of throwing.
bool IsDirectory(const std::string& path) {
    std::error_code failed;
    return std::filesystem::is_directory(path, failed);
}

// PREFIX/`relative` for a program in PREFIX/bin, when that directory exists.
std::string InstalledDirectory(const char* relative) {
    const std::string program = ProgramDirectory();
    const size_t slash = program.rfind('/');
    if (slash == std::string::npos) return "";
    // For example, /usr/bin gives /usr/lib/zelkor or /usr/share/zelkor.
    const std::string candidate = program.substr(0, slash) + "/" + relative;
    return IsDirectory(candidate) ? candidate : "";
}

std::string InstalledOrBeside(const char* relative) {
    std::string installed = InstalledDirectory(relative);
    return installed.empty() ? ProgramDirectory() : installed;
}

}  // namespace

std::string ProgramDirectory() {
    char path[PATH_MAX];
    // readlink adds no terminating zero, so the length n bounds the string.
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return ".";
    const std::string program(path, static_cast<size_t>(n));
    const size_t slash = program.rfind('/');
    if (slash == std::string::npos) return ".";
    // A program in / gets "/" rather than an empty string.
    return slash == 0 ? "/" : program.substr(0, slash);
}

std::string LibraryDirectory() { return InstalledOrBeside("lib/zelkor"); }

std::string DataDirectory() { return InstalledOrBeside("share/zelkor"); }

bool RunningInstalled() { return !InstalledDirectory("share/zelkor").empty(); }

std::string UserDataDirectory() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && data[0] == '/') return std::string(data) + "/zelkor";
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) return "";
    return std::string(home) + "/.local/share/zelkor";
}

bool MakeDirectories(const std::string& directory, std::string* error) {
    std::error_code failed;
    std::filesystem::create_directories(directory, failed);
    // Success is judged by the result, so a directory that already existed counts.
    if (IsDirectory(directory)) return true;
    if (error) *error = directory + ": " + (failed ? failed.message() : "not a directory");
    return false;
}
