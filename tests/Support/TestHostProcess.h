#pragma once

// The test's end of a helper program that plays the far unit: it reports by
// whole lines on its standard error (its standard output is left to the trace
// functions), begins with a line "READY ...", takes commands one a line on its
// standard input, and writes "STOPPED" as it ends in order. Main thread only:
// the lines are read as the wait runs the event loop.
#include "tests/Support/EventLoopWait.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <signal.h>
#include <sys/types.h>

#include <algorithm>
#include <string>
#include <vector>

class cTestHostProcess
{
public:
    ~cTestHostProcess() { Kill(); }

    // Starts the program and waits for its "READY" line: while the program lives, as long as a
    // sanitized program's start may take beside a loaded suite (a start once printed nothing in 15 s
    // at three programs a core), and no longer once it has ended.
    bool Start(const QString& program, const QStringList& arguments = QStringList())
    {
        mProcess.setProgram(program);
        mProcess.setArguments(arguments);
        mProcess.setProcessChannelMode(QProcess::SeparateChannels);
        mProcess.setReadChannel(QProcess::StandardError);
        mProcess.start();
        if (!mProcess.waitForStarted(kEventLoopTimeOutMilliseconds))
        {
            return false;
        }
        WaitUntil([&] { return !LineStartingWith("READY ").empty() || mProcess.state() == QProcess::NotRunning; },
                  kStandInReadyTimeOutMilliseconds);
        return !LineStartingWith("READY ").empty();
    }
    qint64 Pid() const { return mProcess.processId(); }

    // Every line so far, read from the pipe without waiting.
    const std::vector<std::string>& Lines()
    {
        mPartial += mProcess.readAllStandardError().toStdString();
        size_t end;
        while ((end = mPartial.find('\n')) != std::string::npos)
        {
            mLines.push_back(mPartial.substr(0, end));
            mPartial.erase(0, end + 1);
        }
        return mLines;
    }
    int Count(const std::string& line)
    {
        const std::vector<std::string>& lines = Lines();
        return int(std::count(lines.begin(), lines.end(), line));
    }
    std::vector<std::string> LinesStartingWith(const std::string& prefix)
    {
        std::vector<std::string> found;
        for (const std::string& line : Lines())
        {
            if (line.rfind(prefix, 0) == 0)
            {
                found.push_back(line);
            }
        }
        return found;
    }
    // The first line so far that starts with the prefix, or an empty one. Error traces of the
    // program's other threads may come before its first own line.
    std::string LineStartingWith(const std::string& prefix)
    {
        const std::vector<std::string> found = LinesStartingWith(prefix);
        return found.empty() ? std::string() : found.front();
    }
    bool WaitForLine(const std::string& line, int times = 1)
    {
        return WaitUntil([&] { return Count(line) >= times; });
    }
    bool WaitForLineStartingWith(const std::string& prefix)
    {
        return WaitUntil([&] { return !LineStartingWith(prefix).empty(); });
    }
    // Its lines and its traces, for a failure message.
    std::string Dump()
    {
        std::string text = "host output:\n";
        for (const std::string& line : Lines())
        {
            text += "  " + line + "\n";
        }
        return text + "host traces:\n" + mProcess.readAllStandardOutput().toStdString();
    }

    void Send(const std::string& line) { mProcess.write((line + "\n").c_str()); }
    void Signal(int signal) { ::kill(pid_t(mProcess.processId()), signal); }

    // Closes its input (unless told not to), which ends it in order; true when it then exits
    // with 0 by itself, having said "STOPPED" once.
    bool Finish(bool closeInput = true)
    {
        if (closeInput)
        {
            mProcess.closeWriteChannel();
        }
        const bool finished = WaitUntil([this] { return mProcess.state() == QProcess::NotRunning; });
        return finished && mProcess.exitStatus() == QProcess::NormalExit && mProcess.exitCode() == 0 &&
               Count("STOPPED") == 1;
    }
    // Closes its input and lets it end in order; kills it if it does not.
    void Stop()
    {
        if (mProcess.state() == QProcess::NotRunning)
        {
            return;
        }
        mProcess.closeWriteChannel();
        if (!mProcess.waitForFinished(kEventLoopTimeOutMilliseconds))
        {
            Kill();
        }
    }
    // Kills it at once, waking it first in case a test stopped it.
    void Kill()
    {
        if (mProcess.state() != QProcess::NotRunning)
        {
            ::kill(pid_t(mProcess.processId()), SIGCONT);
            mProcess.kill();
            mProcess.waitForFinished(kEventLoopTimeOutMilliseconds);
        }
    }

private:
    QProcess mProcess;
    std::string mPartial;
    std::vector<std::string> mLines;
};
