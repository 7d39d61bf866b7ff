#pragma once

#include <QTemporaryDir>

#include <optional>

// Where the session gives the program no runtime directory (as root, under su, over ssh), Qt
// warns at every start, which a teacher reads as an error. The program then has a private one,
// only the user's (0700), removed as it ends, also when a signal ends it (Ctrl+C, a logout, a
// kill). Made before any QGuiApplication, and kept until the last has ended.
class PrivateRuntimeDirectory
{
public:
    // Sets XDG_RUNTIME_DIR to a new directory where it is not set, and otherwise does nothing.
    PrivateRuntimeDirectory();
    ~PrivateRuntimeDirectory();
    PrivateRuntimeDirectory(const PrivateRuntimeDirectory &) = delete;
    PrivateRuntimeDirectory &operator=(const PrivateRuntimeDirectory &) = delete;

private:
    std::optional<QTemporaryDir> directory_;
};
