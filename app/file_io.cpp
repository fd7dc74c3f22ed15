/*
 * Reads whole files under a byte limit, and writes whole files through a temporary file beside the
 * target. CreateTemporaryBeside makes that file, WriteAll fills it, and fsync, close and rename
 * put it in place. Every failure turns errno into the caller's `why` through Reason.
 */
#include "app/file_io.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace {

struct Closer {
    // unique_ptr never calls its deleter on null, so a failed fopen needs no special case.
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, Closer>;

// The system's reason for the last failure (a write that stopped short sets none).
std::string Reason() { return std::strerror(errno != 0 ? errno : EIO); }

// The temporary file gets a name no other file has (O_EXCL), so a file the
// user keeps beside the target is never overwritten, and the mode of any
// new file (0666 less the umask).
int CreateTemporaryBeside(const std::string& path, std::string* temporary) {
    // It is shared by every call, so two writes in the same process, even at once, try different
    // names: for example "a.bin.4211-0.part", then "a.bin.4211-1.part".
    static std::atomic<unsigned> serial{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        *temporary = path + "." + std::to_string(getpid()) + "-" + std::to_string(serial++) + ".part";
        const int fd = open(temporary->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name clash is retried; any other open error returns -1 at once, leaving errno for
        // Reason.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool WriteAll(int fd, const char* bytes, size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes leaves errno untouched, which is why the caller clears it first
        // and Reason falls back to EIO.
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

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
        // The check comes before appending, so `bytes` never grows past `limit`; a file of exactly
        // `limit` bytes is accepted.
        if (bytes->size() + n > limit) return *why = "longer than " + std::to_string(limit) + " bytes", false;
        bytes->append(buffer, n);
        // A short read means end of file or an error; ferror below tells which.
        if (n < sizeof buffer) break;
    }
    if (std::ferror(file.get())) return *why = Reason(), false;
    return true;
}

bool WriteWholeFile(const std::string& path, const void* data, size_t size, std::string* why, bool* created) {
    std::string temporary;
    const int fd = CreateTemporaryBeside(path, &temporary);
    if (created) *created = fd >= 0;
    if (fd < 0) return *why = Reason(), false;
    errno = 0;
    bool ok = WriteAll(fd, static_cast<const char*>(data), size) && fsync(fd) == 0;
    int failure = errno;
    // A close error counts only if every step before it succeeded, so the first failure's errno is
    // the one reported.
    if (close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        failure = errno;
    }
    if (ok) return true;
    std::remove(temporary.c_str());
    // Restored because remove may have changed errno.
    errno = failure;
    *why = Reason();
    return false;
}
