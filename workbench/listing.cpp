/*
 * Builds the ROM table from raw images and moves it to and from files. LoadRomImage reads the
 * image in 64 KiB chunks, and MakeImageRows turns each byte that still has an address into a row,
 * named from the ADDR table. Only after the whole read does the batch go into the table through
 * AppendRows, after a Clear unless the old rows are kept. SaveSource and LoadSource wrap SaveTable
 * and LoadTable and keep the modified flag in step, and SaveListing joins ListingLine texts with
 * CR LF.
 */
#include "workbench/listing.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>

#include "workbench/hex.h"
#include "workbench/table_file.h"

namespace {

// Counts rows over the whole load, not per chunk: a 1000-byte image reports at 256, 512 and 768,
// never at 1000.
constexpr size_t kProgressEvery = 256;

void AppendPadded(std::string& line, const std::string& value, size_t width) {
    line += value;
    if (value.size() < width) line.append(width - value.size(), ' ');
}

// Makes the rows of `bytes`, loaded at `start`, into `rows`; returns false if
// the progress callback cancelled the load.
bool MakeImageRows(const Workbench& wb, std::string_view bytes, uint32_t start, size_t total,
                   std::vector<Table::Row>& rows, const Progress& progress) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        Table::Row row = wb.rom.NewRow();
        row[RomField::ADDRESS] = HexText(start + static_cast<uint32_t>(i), 4);
        // Texts are compared exactly, so an ADDR row names this byte only when it holds the same
        // four upper-case digits, e.g. "C010" for start C000 and i 0x10.
        const size_t named = wb.addr.Find(AddrField::ADDRESS, row[RomField::ADDRESS]);
        if (named != Table::npos) {
            row[RomField::LABEL] = wb.addr.at(named, AddrField::LABEL);
            row[RomField::COMMENT] = wb.addr.at(named, AddrField::COMMENT);
        }
        row[RomField::CODE] = HexText(static_cast<unsigned char>(bytes[i]), 2);
        rows.push_back(std::move(row));
        // `total` only scales the report; a false answer stops at once, and the caller then
        // discards every row made so far.
        if (progress && rows.size() % kProgressEvery == 0 && !progress(rows.size(), total)) return false;
    }
    return true;
}

}  // namespace

RomLoadResult LoadRomImage(Workbench& wb, const std::filesystem::path& file, std::string_view startText,
                           bool keepCurrent, const Progress& progress) {
    RomLoadResult result;
    const std::optional<uint32_t> start = ParseHex(startText);
    if (!start || *start > 0xFFFF) {
        result.error = kInvalidAddress;
        return result;
    }
    std::ifstream in(file, std::ios::binary);
    std::error_code ignored;
    if (!in || std::filesystem::is_directory(file, ignored)) {
        result.error = "Cannot open " + file.string();
        return result;
    }

    // The rows are made apart from the table and go into it at the end, so
    // that a cancel or a failure leaves the listing as it was.
    const size_t room = 0x10000 - *start;  // bytes that still have an address
    std::error_code unsized;
    const uintmax_t size = std::filesystem::file_size(file, unsized);
    const size_t fileSize = unsized ? 0 : static_cast<size_t>(size);
    const size_t total = unsized ? room : std::min(room, fileSize);
    std::vector<Table::Row> rows;
    rows.reserve(total);
    std::string chunk(0x10000, '\0');
    size_t offset = 0;
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const size_t got = static_cast<size_t>(in.gcount());
        if (got == 0) break;
        // Bytes of this chunk that still fit below 10000; the rest count as dropped. Start C000
        // with a 0x5000-byte file: room 0x4000, kept 0x4000, dropped 0x1000.
        const size_t kept = offset < room ? std::min(got, room - offset) : 0;
        if (!MakeImageRows(wb, std::string_view(chunk).substr(0, kept), *start + static_cast<uint32_t>(offset), total,
                           rows, progress)) {
            result.cancelled = true;
            return result;
        }
        result.dropped += got - kept;
        offset += got;
        // With start 0 and a 0x30000-byte file, the first chunk fills the room and the other
        // 0x20000 bytes are counted without being read.
        if (offset >= room && fileSize > offset) {  // the rest has no address: count it unread
            result.dropped += fileSize - offset;
            break;
        }
    }
    result.rows = rows.size();
    // A listing replaced by an image holds nothing unsaved; one the image
    // joins keeps its mark.
    if (!keepCurrent) {
        // Clear leaves the modified flag alone, hence the reset; AppendRows never sets it either,
        // so a kept listing keeps its old mark.
        wb.rom.Clear();
        wb.rom.SetModified(false);
    }
    wb.rom.AppendRows(std::move(rows));
    if (result.dropped > 0)
        result.note = "The image runs past FFFF: " + std::to_string(result.dropped) + " bytes were dropped";
    return result;
}

std::string SaveSource(Workbench& wb, const std::filesystem::path& file) {
    std::string error = SaveTable(wb.rom, file);
    if (error.empty()) wb.rom.SetModified(false);
    return error;
}

std::string LoadSource(Workbench& wb, const std::filesystem::path& file) {
    // ReadTable reaches Replace, and so moves the layout revision, even when it stops at a bad
    // line; a file that cannot be opened or names no field leaves both table and flag untouched.
    const uint64_t before = wb.rom.layoutRevision();
    std::string error = LoadTable(wb.rom, file);
    if (wb.rom.layoutRevision() != before) wb.rom.SetModified(false);  // the listing is the file's now
    return error;
}

std::string ListingLine(const Table::Row& row) {
    std::string line;
    line.reserve(64 + row[RomField::COMMENT].size());
    AppendPadded(line, row[RomField::LABEL], 12);
    line += row[RomField::ADDRESS];
    line += ":  ";
    AppendPadded(line, row[RomField::HEXA], 14);
    AppendPadded(line, row[RomField::MNEMO], 20);
    line += row[RomField::COMMENT];
    return line;
}

std::string SaveListing(const Workbench& wb, const std::filesystem::path& file) {
    std::string text;
    for (size_t i = 0; i < wb.rom.size(); ++i) {
        text += ListingLine(wb.rom.row(i));
        text += "\r\n";
    }
    return WriteFileBytes(file, text);
}

std::string WithExtension(std::string name, std::string_view extension) {
    // The comparison is case-blind through unsigned char, so "ROM.txt" stays as it is for ".TXT"
    // and "rom" becomes "rom.TXT".
    auto lower = [](unsigned char c) { return std::tolower(c); };
    const bool has = name.size() >= extension.size() &&
                     std::equal(extension.begin(), extension.end(), name.end() - static_cast<std::ptrdiff_t>(extension.size()),
                                [&](char a, char b) { return lower(a) == lower(b); });
    if (!has) name += extension;
    return name;
}
