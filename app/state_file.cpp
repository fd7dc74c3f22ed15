/*
 * Loads, probes and saves the machine record as a raw byte image of exactly kRecordSize bytes, and
 * keeps the chosen ROM item in a one-line text file beside it. LoadState checks the file with
 * fstat before reading, reads it into a buffer, and copies that over the record only after a full
 * read; a file of another size goes to KeepAside instead. StateFileMachine reads only the Machine
 * word at its offset in the record. Saving the record and saving the ROM item both go through
 * WriteBeside.
 */
#include "app/state_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/file_io.h"

namespace {

StateLoadResult Outcome(StateLoad outcome, std::string error = {}) {
    StateLoadResult result;
    result.outcome = outcome;
    result.error = std::move(error);
    return result;
}

std::string SystemError(const std::string& what, int error) { return what + ": " + std::strerror(error); }

// Reads exactly `size` bytes; false on a short read or an error.
bool ReadAll(int fd, uint8_t* bytes, size_t size) {
    // read may return fewer bytes than asked, so it loops. EINTR is retried. A return of 0 means
    // end of file before `size` bytes were read, and it fails like an error.
    while (size > 0) {
        const ssize_t n = read(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Renames the file aside to "<path>.bad", replacing an older one.
StateLoadResult KeepAside(const std::string& path, uint64_t size) {
    // The outcome stays WrongSize even when the rename fails; keptAs then stays empty and error
    // holds the reason.
    StateLoadResult result = Outcome(StateLoad::WrongSize);
    result.size = size;
    const std::string bad = path + kBadStateSuffix;
    if (std::rename(path.c_str(), bad.c_str()) == 0) result.keptAs = bad;
    else result.error = SystemError("cannot rename it to " + bad, errno);
    return result;
}

}  // namespace

StateLoadResult LoadState(LH5801* m, const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return Outcome(StateLoad::Missing);
        return Outcome(StateLoad::Unreadable, SystemError(path, errno));
    }
    struct stat info;
    if (fstat(fd, &info) != 0) {
        // errno is saved before close, which could overwrite it.
        const int error = errno;
        close(fd);
        return Outcome(StateLoad::Unreadable, SystemError(path, error));
    }
    if (!S_ISREG(info.st_mode)) {
        close(fd);
        return Outcome(StateLoad::Unreadable, path + ": not a file");
    }
    const uint64_t size = static_cast<uint64_t>(info.st_size);
    // The size is checked before any read, so a file of the wrong size never touches the record.
    if (size != kRecordSize) {
        close(fd);
        return KeepAside(path, size);
    }
    // Read into a buffer first: a read that fails halfway leaves the record as it was.
    std::vector<uint8_t> image(kRecordSize);
    const bool ok = ReadAll(fd, image.data(), image.size());
    // A short read at end of file sets no errno, so EIO is reported when the saved errno is 0.
    const int error = errno;
    close(fd);
    if (!ok) return Outcome(StateLoad::Unreadable, SystemError(path, error ? error : EIO));
    std::memcpy(static_cast<void*>(m), image.data(), kRecordSize);
    return Outcome(StateLoad::Loaded);
}

std::optional<uint32_t> StateFileMachine(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info;
    uint32_t machine = 0;
    // This makes the same regular-file and size checks as LoadState. pread fetches the four bytes
    // at the Machine field's offset without moving the file position, and must return exactly
    // sizeof machine.
    const bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<uint64_t>(info.st_size) == kRecordSize &&
                    pread(fd, &machine, sizeof machine, offsetof(LH5801, Machine)) == sizeof machine;
    close(fd);
    if (!ok) return std::nullopt;
    return machine;
}

namespace {

// The bytes written through WriteWholeFile, with the state file's messages.
bool WriteBeside(const std::string& path, const void* bytes, size_t size, std::string* error) {
    std::string why;
    bool created = true;
    if (WriteWholeFile(path, bytes, size, &why, &created)) return true;
    *error = (created ? "cannot write " : "cannot create a file beside ") + path + ": " + why;
    return false;
}

}  // namespace

bool SaveState(const LH5801& m, const std::string& path, std::string* error) {
    return WriteBeside(path, &m, kRecordSize, error);
}

std::string RomItemPath(const std::string& statePath) { return statePath + ".rom"; }

int ReadRomItem(const std::string& statePath) {
    FILE* file = std::fopen(RomItemPath(statePath).c_str(), "r");
    if (!file) return 0;
    int item = 0;
    // A file with no leading number gives 0, the same as a missing file.
    if (std::fscanf(file, "%d", &item) != 1) item = 0;
    std::fclose(file);
    return item;
}

bool WriteRomItem(const std::string& statePath, int item, std::string* error) {
    // For example, item 255 is written as the four bytes "255\n".
    const std::string line = std::to_string(item) + "\n";
    return WriteBeside(RomItemPath(statePath), line.data(), line.size(), error);
}
