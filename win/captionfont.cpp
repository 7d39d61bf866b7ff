/*
 * Registers the font embedded in the executable with the system, then reads its family name
 * straight from the font's own bytes. loadCaptionFont finds the resource and passes one block of
 * memory first to the system and then to familyName, which walks the font's table directory to the
 * "name" table and its records. A failed step gives an empty string.
 */
#include "captionfont.h"

#include "resources.h"

#include <windows.h>

#include <cstdint>

namespace
{

// Each byte moves the earlier ones up by eight bits: 01 02 gives 1, then 256 + 2 = 258. Four bytes
// fill the result.
std::uint32_t bigEndian(const unsigned char *bytes, int count)
{
    std::uint32_t value = 0;
    for (int k = 0; k < count; ++k)
        value = value << 8 | bytes[k];
    return value;
}

// The family name (name id 1) of the font's Windows Unicode names, from its "name" table.
std::wstring familyName(const unsigned char *font, std::size_t size)
{
    constexpr std::uint32_t kNameTable = 0x6E616D65; // "name"
    constexpr std::uint32_t kWindowsPlatform = 3;
    constexpr std::uint32_t kFamilyNameId = 1;
    if (size < 12)
        return {};
    const std::uint32_t tables = bigEndian(font + 4, 2);
    // Entries of 16 bytes follow a 12-byte header. The second test ends the walk at the last entry
    // that fits, so 44 bytes hold at most two.
    for (std::uint32_t t = 0; t < tables && 12 + 16 * (t + 1) <= size; ++t) {
        const unsigned char *entry = font + 12 + 16 * t;
        if (bigEndian(entry, 4) != kNameTable)
            continue;
        const std::uint32_t offset = bigEndian(entry + 8, 4);
        if (offset + 6 > size)
            return {};
        const unsigned char *table = font + offset;
        const std::uint32_t records = bigEndian(table + 2, 2);
        // The place of the strings is counted from the start of this table, not of the file.
        const unsigned char *strings = table + bigEndian(table + 4, 2);
        for (std::uint32_t r = 0; r < records && offset + 6 + 12 * (r + 1) <= size; ++r) {
            const unsigned char *record = table + 6 + 12 * r;
            if (bigEndian(record, 2) != kWindowsPlatform ||
                bigEndian(record + 6, 2) != kFamilyNameId)
                continue;
            const std::uint32_t length = bigEndian(record + 8, 2);
            const unsigned char *name = strings + bigEndian(record + 10, 2);
            if (name + length > font + size)
                return {};
            std::wstring family;
            // The name is UTF-16, and wchar_t is one such unit on Windows. The last byte of an odd
            // length is left out.
            for (std::uint32_t k = 0; k + 1 < length; k += 2)
                family += wchar_t(bigEndian(name + k, 2));
            return family;
        }
    }
    return {};
}

} // namespace

std::wstring loadCaptionFont()
{
    const HRSRC resource =
        FindResourceW(nullptr, MAKEINTRESOURCEW(WAVEDEMO_CAPTIONS_FONT), RT_RCDATA);
    if (!resource)
        return {};
    const HGLOBAL loaded = LoadResource(nullptr, resource);
    const auto *font = static_cast<const unsigned char *>(LockResource(loaded));
    const DWORD size = SizeofResource(nullptr, resource);
    DWORD installed = 0;
    if (!font ||
        !AddFontMemResourceEx(const_cast<unsigned char *>(font), size, nullptr, &installed))
        return {};
    return familyName(font, size);
}
