/*
 * Reads a Windows executable image from disk and extracts its machine type, whether it is PE32+
 * (64-bit), the names it exports and the names of the libraries it imports. read loads the whole
 * file into memory under a size cap and hands the bytes to parse. parse walks the DOS header, PE
 * signature, optional header, data directories and section table in that order. The
 * anonymous-namespace helpers do the bounds checking: every read goes through has, and every RVA
 * goes through rvaToOffset before any byte is touched. read resets all members on any failure.
 */
#include "CPeImage.hpp"

#include "FileCause.hpp"

#include <cstring>
#include <fstream>

namespace
{
// Plug-in DLLs are a few megabytes; anything past this is not worth reading whole.
constexpr uint64_t kMaxFileSize = uint64_t(512) << 20;
// Caps the characters readText collects for one name, so a long run of non-zero bytes cannot grow
// a string to the size of the file.
constexpr size_t kMaxNameLength = 4096;
// Optional header magic values from the PE format, one for PE32 images and one for PE32+ (64-bit)
// images.
constexpr uint16_t kMagicPe32 = 0x10B;
constexpr uint16_t kMagicPe32Plus = 0x20B;
// Indexes into the data directory array: entry 0 is the export table and entry 1 the import table.
constexpr uint32_t kExportDirectory = 0;
constexpr uint32_t kImportDirectory = 1;
// Fixed sizes from the PE format: each section header is 40 bytes and each import descriptor is
// 20.
constexpr uint64_t kSectionHeaderSize = 40;
constexpr uint64_t kImportDescriptorSize = 20;

// Holds only the three section header fields that rvaToOffset needs.
struct SSection
{
    uint32_t virtualAddress;
    uint32_t rawSize;
    uint32_t rawOffset;
};

// True when length bytes starting at offset lie inside bytes. It subtracts instead of adding
// offset + length, so a huge offset or length cannot wrap around: with 100 bytes, offset 98 and
// length 4 give 98 <= 100 but 4 > 2, so the result is false.
bool has(const std::vector<uint8_t>& bytes, uint64_t offset, uint64_t length)
{
    return offset <= bytes.size() && length <= bytes.size() - offset;
}

bool readU16(const std::vector<uint8_t>& bytes, uint64_t offset, uint16_t& value)
{
    if (!has(bytes, offset, 2))
        return false;
    // PE fields are little-endian: the bytes 0x34 0x12 give 0x1234.
    value = static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
    return true;
}

bool readU32(const std::vector<uint8_t>& bytes, uint64_t offset, uint32_t& value)
{
    if (!has(bytes, offset, 4))
        return false;
    value = static_cast<uint32_t>(bytes[offset]) | (static_cast<uint32_t>(bytes[offset + 1]) << 8) |
            (static_cast<uint32_t>(bytes[offset + 2]) << 16) | (static_cast<uint32_t>(bytes[offset + 3]) << 24);
    return true;
}

// False when the terminator is missing before the end of the file or the length limit.
bool readText(const std::vector<uint8_t>& bytes, uint64_t offset, std::string& value)
{
    value.clear();
    // Stops at the first zero byte, at the end of the vector, or once the text passes the name
    // limit. An offset at or past the end skips the loop and returns false with value empty.
    for (uint64_t i = offset; i < bytes.size() && value.size() <= kMaxNameLength; ++i)
    {
        if (bytes[i] == 0)
            return true;
        value += static_cast<char>(bytes[i]);
    }
    return false;
}

// Maps an address of the loaded image back to the file through the section table.
bool rvaToOffset(uint32_t headerSize, const std::vector<SSection>& sections, uint64_t rva, uint64_t& offset)
{
    // Addresses below SizeOfHeaders point into the headers, which have the same offset in the file
    // as in memory. The result is not bounds-checked here, so every caller checks it with has or
    // readU32 before reading.
    if (rva < headerSize)
    {
        offset = rva;
        return true;
    }
    for (const SSection& section : sections)
    {
        // The subtraction keeps this test from overflowing. For example, a section at 0x1000 with
        // 0x200 raw bytes at file offset 0x400 maps RVA 0x1010 to 0x410, while RVA 0x1200 lies
        // past its raw data and falls through. The first matching section wins.
        if (rva >= section.virtualAddress && rva - section.virtualAddress < section.rawSize)
        {
            offset = static_cast<uint64_t>(section.rawOffset) + (rva - section.virtualAddress);
            return true;
        }
    }
    return false;
}

// Produces upper-case hex with a 0x prefix and no padding, for error texts: 0 gives 0x0 and 60
// gives 0x3C. The do-while makes sure zero still yields one digit.
std::string hex(uint64_t value)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    do
    {
        text.insert(text.begin(), digits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    return "0x" + text;
}
} // namespace

// Clears the results first, so a failed open or read leaves nothing behind from a previous image.
bool CPeImage::read(const std::string& path, std::string& error)
{
    m_is64Bit = false;
    m_machine = 0;
    m_exports.clear();
    m_imports.clear();

    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        const std::string cause = fileCause(path, false);
        error = "cannot open '" + path + "'" + (cause.empty() ? "" : ": " + cause);
        return false;
    }
    // The size comes from seeking to the end. tellg reports -1 on failure, and the next test
    // rejects that along with files over the cap.
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    if (size < 0 || static_cast<uint64_t>(size) > kMaxFileSize)
    {
        error = "'" + path + "': unreadable or too large for a plug-in image";
        return false;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    file.seekg(0, std::ios::beg);
    // An empty file skips the read. parse then rejects it because it has fewer than 64 bytes.
    if (!bytes.empty() && !file.read(reinterpret_cast<char*>(bytes.data()), size))
    {
        error = "'" + path + "': read error";
        return false;
    }
    // parse writes its message without the path and may have filled some exports or imports before
    // it failed. So the path is prefixed here and every result is reset.
    if (!parse(bytes, error))
    {
        error = "'" + path + "': " + error;
        m_is64Bit = false;
        m_machine = 0;
        m_exports.clear();
        m_imports.clear();
        return false;
    }
    return true;
}

// Each header is found from the one before it. e_lfanew at 0x3C of the DOS header gives the PE
// signature, the 20-byte COFF header follows the signature, and the optional header starts 24
// bytes after it.
bool CPeImage::parse(const std::vector<uint8_t>& bytes, std::string& error)
{
    uint32_t peOffset = 0;
    if (bytes.size() < 64 || bytes[0] != 'M' || bytes[1] != 'Z' || !readU32(bytes, 0x3C, peOffset))
    {
        error = "no DOS header";
        return false;
    }
    // The 24 bytes checked here cover the signature and the COFF header, which is why the three
    // readU16 calls below need no result check.
    if (!has(bytes, peOffset, 24) || std::memcmp(bytes.data() + peOffset, "PE\0\0", 4) != 0)
    {
        error = "no PE signature at " + hex(peOffset);
        return false;
    }

    uint16_t sectionCount = 0;
    uint16_t optionalSize = 0;
    // Machine is at +4 from the signature, NumberOfSections at +6 and SizeOfOptionalHeader at +20.
    readU16(bytes, peOffset + 4, m_machine);
    readU16(bytes, peOffset + 6, sectionCount);
    readU16(bytes, peOffset + 20, optionalSize);
    const uint64_t optional = static_cast<uint64_t>(peOffset) + 24;
    uint16_t magic = 0;
    // The whole declared optional header must lie inside the file, not only its magic.
    if (!has(bytes, optional, optionalSize) || !readU16(bytes, optional, magic))
    {
        error = "optional header runs past the end of the file";
        return false;
    }
    if (magic != kMagicPe32 && magic != kMagicPe32Plus)
    {
        error = "unknown optional header magic " + hex(magic);
        return false;
    }
    m_is64Bit = magic == kMagicPe32Plus;
    // NumberOfRvaAndSizes sits at 92 in PE32 and at 108 in PE32+, because PE32+ widens several
    // fields to 8 bytes. The directory array follows it. SizeOfHeaders is at 60 in both layouts.
    const uint64_t directoryCountField = m_is64Bit ? 108 : 92;
    const uint64_t directoriesField = directoryCountField + 4;
    uint32_t headerSize = 0;
    uint32_t directoryCount = 0;
    if (optionalSize < directoriesField || !readU32(bytes, optional + 60, headerSize) ||
        !readU32(bytes, optional + directoryCountField, directoryCount))
    {
        error = "optional header too small (" + std::to_string(optionalSize) + " bytes)";
        return false;
    }
    // Only the entries that fit inside the declared optional header are real.
    const uint64_t fittingDirectories = (optionalSize - directoriesField) / 8;
    if (directoryCount > fittingDirectories)
        directoryCount = static_cast<uint32_t>(fittingDirectories);

    const uint64_t sectionTable = optional + optionalSize;
    // sectionCount is at most 65535, so this product cannot overflow.
    if (!has(bytes, sectionTable, sectionCount * kSectionHeaderSize))
    {
        error = "section table runs past the end of the file";
        return false;
    }
    std::vector<SSection> sections;
    for (uint64_t i = 0; i < sectionCount; ++i)
    {
        const uint64_t entry = sectionTable + i * kSectionHeaderSize;
        SSection section{};
        // VirtualAddress is at +12 of each 40-byte header, SizeOfRawData at +16 and
        // PointerToRawData at +20. The has check above covers all three.
        readU32(bytes, entry + 12, section.virtualAddress);
        readU32(bytes, entry + 16, section.rawSize);
        readU32(bytes, entry + 20, section.rawOffset);
        sections.push_back(section);
    }

    // Every directory reference is resolved and checked before it is read.
    auto directory = [&](uint32_t index, uint32_t& rva) {
        // A directory index past the trimmed count reads as RVA 0, which the callers treat as an
        // absent directory.
        rva = 0;
        if (index < directoryCount)
            readU32(bytes, optional + directoriesField + index * 8, rva);
    };
    // Both readers resolve the RVA first and then bounds-check the file offset, so an address
    // outside every section fails instead of reading.
    auto readU32At = [&](uint64_t rva, uint32_t& value) {
        uint64_t offset = 0;
        return rvaToOffset(headerSize, sections, rva, offset) && readU32(bytes, offset, value);
    };
    auto readNameAt = [&](uint64_t rva, std::string& value) {
        uint64_t offset = 0;
        return rvaToOffset(headerSize, sections, rva, offset) && readText(bytes, offset, value);
    };

    uint32_t exportRva = 0;
    directory(kExportDirectory, exportRva);
    if (exportRva != 0)
    {
        uint32_t nameCount = 0;
        uint32_t namesRva = 0;
        // NumberOfNames is 24 bytes into the export directory and AddressOfNames is 32 bytes into
        // it.
        if (!readU32At(uint64_t(exportRva) + 24, nameCount) || !readU32At(uint64_t(exportRva) + 32, namesRva))
        {
            error = "export directory at RVA " + hex(exportRva) + " is outside the file";
            return false;
        }
        // Each name needs a 4-byte pointer somewhere in the file, so a count above a quarter of
        // the file size cannot fit. This check bounds the loop before any name is read.
        if (nameCount > bytes.size() / 4)
        {
            error = "export directory claims " + std::to_string(nameCount) + " names";
            return false;
        }
        for (uint32_t i = 0; i < nameCount; ++i)
        {
            uint32_t nameRva = 0;
            std::string name;
            // Names are collected in the order of the name pointer table.
            if (!readU32At(uint64_t(namesRva) + uint64_t(i) * 4, nameRva) || !readNameAt(nameRva, name))
            {
                error = "export name " + std::to_string(i) + " is outside the file or unterminated";
                return false;
            }
            m_exports.push_back(name);
        }
    }

    uint32_t importRva = 0;
    directory(kImportDirectory, importRva);
    if (importRva != 0)
    {
        // The loop has no bound of its own. It stops at the terminating descriptor, or fails as
        // soon as an entry leaves the mapped sections or the file.
        for (uint64_t entry = importRva;; entry += kImportDescriptorSize)
        {
            uint64_t offset = 0;
            if (!rvaToOffset(headerSize, sections, entry, offset) || !has(bytes, offset, kImportDescriptorSize))
            {
                error = "import directory at RVA " + hex(importRva) + " runs outside the file";
                return false;
            }
            // An all-zero descriptor ends the directory.
            bool isEnd = true;
            for (uint64_t i = 0; i < kImportDescriptorSize; ++i)
                isEnd = isEnd && bytes[offset + i] == 0;
            if (isEnd)
                break;
            uint32_t nameRva = 0;
            std::string name;
            // This reads the Name field at +12 of the descriptor, which the has check above
            // covers.
            readU32(bytes, offset + 12, nameRva);
            if (nameRva == 0 || !readNameAt(nameRva, name))
            {
                error = "import name at RVA " + hex(nameRva) + " is outside the file or unterminated";
                return false;
            }
            m_imports.push_back(name);
        }
    }
    return true;
}
