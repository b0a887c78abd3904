#pragma once

// The helper program's end of the line protocol that cTestHostProcess reads:
// lines to the parent on standard error, commands from it on standard input.
#include <QCoreApplication>
#include <QObject>
#include <QSocketNotifier>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <utility>

// One whole line at a time, from any thread, so that the parent never reads half a line. On
// standard error: the trace functions write to standard output in pieces of their own.
inline void Say(const char* format, ...) __attribute__((format(printf, 1, 2)));
inline void Say(const char* format, ...)
{
    static std::mutex outputLock;
    char line[1024];
    va_list arguments;
    va_start(arguments, format);
    const int length = vsnprintf(line, sizeof(line) - 1, format, arguments);
    va_end(arguments);
    const size_t size = std::min(size_t(length < 0 ? 0 : length), sizeof(line) - 2);
    line[size] = '\n';
    std::lock_guard<std::mutex> guard(outputLock);
    const ssize_t written = write(STDERR_FILENO, line, size + 1);
    (void)written;
}

// Hands each whole line the parent writes to standard input to the handler, on the main
// thread's event loop; the end of the input quits the application.
class cParentCommands
{
public:
    explicit cParentCommands(std::function<void(const std::string&)> handler)
        : mHandler(std::move(handler)), mNotifier(STDIN_FILENO, QSocketNotifier::Read)
    {
        QObject::connect(&mNotifier, &QSocketNotifier::activated, [this] { Read(); });
    }

private:
    void Read()
    {
        char buffer[512];
        const ssize_t received = read(STDIN_FILENO, buffer, sizeof(buffer));
        if (received < 0 && (errno == EINTR || errno == EAGAIN))
        {
            // Interrupted, or nothing there after all: the input goes on.
            return;
        }
        if (received <= 0)
        {
            // Said, so that a parent that did not close the input sees why the program ended.
            Say("INPUT ENDED %s", received == 0 ? "at its end" : strerror(errno));
            mNotifier.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        mInput.append(buffer, size_t(received));
        size_t end;
        while ((end = mInput.find('\n')) != std::string::npos)
        {
            const std::string line = mInput.substr(0, end);
            mInput.erase(0, end + 1);
            mHandler(line);
        }
    }

    std::function<void(const std::string&)> mHandler;
    QSocketNotifier mNotifier;
    std::string mInput;
};
