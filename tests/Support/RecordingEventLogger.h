#pragma once

// Shared by the tests that read back what the trace functions report: a logger
// that keeps every text it is handed, by kind. Traces come from any thread
// (connection, lost-comms and syscall threads), so every read and write takes
// its lock; a test may wait on it for a text another thread is yet to trace.
#include "JVNet/Core/EventLoggerInterface.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

class cRecordingEventLogger : public cEventLoggerInterface
{
public:
    void EventLoggerReportEvent(const char* text) override { Add(mEvents, text); }
    void EventLoggerReportNotification(const char* text) override { Add(mNotifications, text); }
    void EventLoggerReportErrorEvent(const char* text) override { Add(mErrors, text); }
    void EventLoggerReportHistory(const char* text) override { Add(mHistory, text); }

    void Clear()
    {
        std::lock_guard<std::mutex> guard(mLock);
        mEvents.clear();
        mNotifications.clear();
        mErrors.clear();
        mHistory.clear();
    }

    std::vector<std::string> Errors() const { return Copy(mErrors); }
    std::vector<std::string> History() const { return Copy(mHistory); }
    size_t ErrorCount() const { return SizeOf(mErrors); }
    size_t HistoryCount() const { return SizeOf(mHistory); }

    // How many texts of any kind hold part.
    size_t Count(const std::string& part) const
    {
        std::lock_guard<std::mutex> guard(mLock);
        size_t count = 0;
        for (const std::vector<std::string>* texts : {&mEvents, &mNotifications, &mErrors, &mHistory})
        {
            count += size_t(std::count_if(texts->begin(), texts->end(), [&](const std::string& text)
                                          { return text.find(part) != std::string::npos; }));
        }
        return count;
    }
    // An error line is "ERROR: " + message + "\t(file:///" + location; counts those of this message.
    int CountErrors(const std::string& message) const
    {
        const std::string start = "ERROR: " + message + "\t(file:///";
        std::lock_guard<std::mutex> guard(mLock);
        return int(std::count_if(mErrors.begin(), mErrors.end(),
                                 [&](const std::string& line) { return line.rfind(start, 0) == 0; }));
    }
    bool HasErrorContaining(const std::string& part) const
    {
        std::lock_guard<std::mutex> guard(mLock);
        return std::any_of(mErrors.begin(), mErrors.end(),
                           [&](const std::string& error) { return error.find(part) != std::string::npos; });
    }
    // Events and history entries are compared whole.
    int CountEvents(const std::string& text) const
    {
        std::lock_guard<std::mutex> guard(mLock);
        return int(std::count(mEvents.begin(), mEvents.end(), text));
    }
    bool HasHistory(const std::string& text) const
    {
        std::lock_guard<std::mutex> guard(mLock);
        return std::find(mHistory.begin(), mHistory.end(), text) != mHistory.end();
    }
    // Waits until the history holds text; false when the time-out passes first.
    bool WaitForHistory(const std::string& text, std::chrono::milliseconds limit = std::chrono::seconds(10))
    {
        std::unique_lock<std::mutex> guard(mLock);
        return mChanged.wait_for(guard, limit,
                                 [&] { return std::find(mHistory.begin(), mHistory.end(), text) != mHistory.end(); });
    }

private:
    void Add(std::vector<std::string>& texts, const char* text)
    {
        {
            std::lock_guard<std::mutex> guard(mLock);
            texts.emplace_back(text != nullptr ? text : "");
        }
        mChanged.notify_all();
    }
    std::vector<std::string> Copy(const std::vector<std::string>& texts) const
    {
        std::lock_guard<std::mutex> guard(mLock);
        return texts;
    }
    size_t SizeOf(const std::vector<std::string>& texts) const
    {
        std::lock_guard<std::mutex> guard(mLock);
        return texts.size();
    }

    mutable std::mutex mLock;
    std::condition_variable mChanged;
    std::vector<std::string> mEvents;
    std::vector<std::string> mNotifications;
    std::vector<std::string> mErrors;
    std::vector<std::string> mHistory;
};
