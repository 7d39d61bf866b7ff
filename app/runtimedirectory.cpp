#include "runtimedirectory.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <cstring>

#include <unistd.h>

namespace
{

// The directory's path, for the signal handler, which may only read what is already in place.
char removedOnSignal[4096];
volatile std::sig_atomic_t armed = 0;

extern "C" void removeAndEnd(int signal)
{
    // Empty, as Qt leaves it; rmdir is safe in a signal handler where removing a tree is not.
    if (armed)
        rmdir(removedOnSignal);
    // The handler was reset as it was called: the signal now ends the program as it would have.
    std::raise(signal);
}

// The signals that end a program from outside, where nothing else handles them.
void removeOnTerminatingSignals()
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        struct sigaction handling {
        };
        sigaction(signal, nullptr, &handling);
        // An ignored signal, as under nohup, stays ignored.
        if (handling.sa_handler != SIG_DFL)
            continue;
        handling.sa_handler = removeAndEnd;
        handling.sa_flags = SA_RESETHAND;
        sigemptyset(&handling.sa_mask);
        sigaction(signal, &handling, nullptr);
    }
}

} // namespace

PrivateRuntimeDirectory::PrivateRuntimeDirectory()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    directory_.emplace(QDir::temp().filePath(QStringLiteral("wavedemo-runtime-XXXXXX")));
    const QByteArray path = QFile::encodeName(directory_->path());
    if (!directory_->isValid() || std::size_t(path.size()) >= sizeof removedOnSignal)
        return;
    qputenv("XDG_RUNTIME_DIR", path);
    std::memcpy(removedOnSignal, path.constData(), std::size_t(path.size()) + 1);
    armed = 1;
    removeOnTerminatingSignals();
}

PrivateRuntimeDirectory::~PrivateRuntimeDirectory()
{
    armed = 0;
}
