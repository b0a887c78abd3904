#pragma once

// Shared by the TCP and UDP connection tests: a logger that keeps every trace
// text, frame builders and a wait that runs this thread's events.
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/QT/ConnectionBaseQt.h"

#include <QByteArray>
#include <QCoreApplication>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace nConnectionTest
{
typedef std::vector<UBYTE> tBytes;

// Keeps every text the trace functions hand over, from any thread.
class cRecordingLogger : public cEventLoggerInterface
{
public:
    void EventLoggerReportEvent(const char* text) override { Add(text); }
    void EventLoggerReportNotification(const char* text) override { Add(text); }
    void EventLoggerReportErrorEvent(const char* text) override { Add(text); }
    void EventLoggerReportHistory(const char* text) override { Add(text); }

    void Clear()
    {
        std::lock_guard<std::mutex> guard(mMutex);
        mTexts.clear();
    }
    size_t Count(const std::string& part) const
    {
        std::lock_guard<std::mutex> guard(mMutex);
        size_t count = 0;
        for (const std::string& text : mTexts)
        {
            count += text.find(part) != std::string::npos ? 1 : 0;
        }
        return count;
    }

private:
    void Add(const char* text)
    {
        std::lock_guard<std::mutex> guard(mMutex);
        mTexts.emplace_back(text != nullptr ? text : "");
    }

    mutable std::mutex mMutex;
    std::vector<std::string> mTexts;
};

cRecordingLogger& Logger()
{
    static cRecordingLogger logger;
    return logger;
}


// Polls a condition, running this thread's events, until it holds or the time is up.
template <typename tCondition>
bool WaitUntil(tCondition condition, std::chrono::milliseconds limit = std::chrono::seconds(20))
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;)
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (condition())
        {
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline)
        {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

QByteArray ToByteArray(const cConnectionBaseQt::tTransmitItem& item)
{
    QByteArray bytes(reinterpret_cast<const char*>(item.first), static_cast<int>(item.second));
    delete[] item.first;
    return bytes;
}

QByteArray Frame(const cJVNetMessage& message)
{
    return ToByteArray(cConnectionBaseQt::PackageMessage(message));
}

QByteArray UtilFrame(const tBytes& payload)
{
    return ToByteArray(cConnectionBaseQt::PackageMessage(payload.data(), static_cast<UWORD>(payload.size())));
}

QByteArray Bytes(const tBytes& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
}
} // namespace nConnectionTest
