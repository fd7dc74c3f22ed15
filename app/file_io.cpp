#include "app/file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace {

struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, Closer>;

std::string Reason() { return std::strerror(errno); }

}  // namespace

bool ReadWholeFile(const std::string& path, std::string* bytes, size_t limit, std::string* why) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return *why = "a folder, not a file", false;
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) return *why = Reason(), false;
    bytes->clear();
    char buffer[65536];
    for (;;) {
        const size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
        if (bytes->size() + n > limit) return *why = "longer than " + std::to_string(limit) + " bytes", false;
        bytes->append(buffer, n);
        if (n < sizeof buffer) break;
    }
    if (std::ferror(file.get())) return *why = Reason(), false;
    return true;
}

bool WriteWholeFile(const std::string& path, const void* data, size_t size, std::string* why) {
    const std::string temporary = path + ".part";
    File file(std::fopen(temporary.c_str(), "wb"));
    if (!file) return *why = Reason(), false;
    const bool written = std::fwrite(data, 1, size, file.get()) == size && std::fflush(file.get()) == 0;
    if (!written) *why = Reason();
    file.reset();
    if (written && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    if (written) *why = Reason();
    std::remove(temporary.c_str());
    return false;
}
