#pragma once

#include <cstdio>
#include <string>

// The checks of a plain test program, for where Qt's test library is not built: each failure is
// printed as it happens, and the last line counts them as "N passed, N failed".
class Checks
{
public:
    void operator()(bool ok, const std::string &what)
    {
        ++(ok ? passed_ : failed_);
        if (!ok)
            std::printf("FAIL: %s\n", what.c_str());
    }
    // Prints the count; the program's exit status.
    int report() const
    {
        std::printf("%d passed, %d failed\n", passed_, failed_);
        return failed_ == 0 ? 0 : 1;
    }

private:
    int passed_ = 0;
    int failed_ = 0;
};
