// libFuzzer target for the number text of the parameter boxes: whatever bytes are typed must read
// as a number, and the text written for any number must read back as that number and stay put.

#include "core/numbertext.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace
{

// Aborts with the broken property and the text concerned; libFuzzer keeps the input as a crash
// file, so the failure can be replayed.
void require(bool holds, const char *property, std::string_view text)
{
    if (holds)
        return;
    std::fprintf(stderr, "%s: \"%.*s\"\n", property, int(text.size()), text.data());
    std::abort();
}

// The written text fits a box, has no exponent (that would read as 0), is not shown as unreadable,
// reads back within the writer's 15 significant digits and is written again unchanged.
void checkWritten(double value)
{
    const std::string text = wave::textOf(value);
    require(text.size() <= wave::kBoxMaxLength, "written text longer than a box holds", text);
    require(text.find_first_of("eE") == std::string::npos, "written text has an exponent", text);
    require(!wave::isUnreadable(text), "written text counts as unreadable", text);
    const double readBack = wave::numberOf(text);
    require(std::fabs(readBack - value) <= std::fabs(value) * 1e-14,
            "written text reads back as another number", text);
    require(wave::textOf(readBack) == text, "written text changes when read again", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const double value = wave::numberOf(input);
    require(std::isfinite(value), "input reads as no finite number", input);
    require(value == 0 || !wave::isUnreadable(input), "unreadable input reads as a number", input);
    checkWritten(value);

    // The writer is also given computed values, such as a stepped parameter: the first eight
    // bytes taken as a double reach every finite one directly.
    double bits;
    if (size >= sizeof bits) {
        std::memcpy(&bits, data, sizeof bits);
        if (std::isfinite(bits))
            checkWritten(bits);
    }
    return 0;
}
