#include "TouchScreen/Core/EventLogAggregator.h"

#include "JVNet/Core/Syscall.h"
#include "TouchScreen/Core/EventLogClient.h"

#include <string>

cEventLogAggregator::cEventLogAggregator(const char* prefix) : QObject(nullptr)
{
    RegisterEventLogMetaTypes();
    qRegisterMetaType<eEventLogSources>("eEventLogSources");
    const std::string name = std::string(prefix != nullptr ? prefix : "") + " " + kLocalTag + " Event Log Client";
    {
        cSyscallMessagesPollLocker pollLock;
        mLocalClient = std::make_unique<cEventLogClient>(name.c_str());
    }
    const QString tag = QString::fromLatin1(kLocalTag);
    // The client signals on the syscall thread; this object's thread hears it queued.
    connect(mLocalClient.get(), &cEventLogClient::EventOccurred, this, [this, tag](const sTraceEvent& event) {
        emit EventOccurredFromAggregator(event, EVENT_LOG_SOURCE_LOCAL, tag);
    });
    connect(mLocalClient.get(), &cEventLogClient::PriorEventsOccurred, this,
            [this, tag](const QList<sTraceEvent>& events, bool last) {
                emit PriorEventsOccurredFromAggregator(events, last, EVENT_LOG_SOURCE_LOCAL, tag);
            });
    connect(mLocalClient.get(), &cEventLogClient::EventLogsCleared, this,
            [this] { emit EventLogsCleared(EVENT_LOG_SOURCE_LOCAL); });
}

cEventLogAggregator::~cEventLogAggregator()
{
    cSyscallMessagesPollLocker pollLock;
    mLocalClient.reset();
}

bool cEventLogAggregator::Link(bool allPrior, bool copyControls)
{
    // The other units' logs are not collected: no client of theirs exists.
    mStageBoxNotLinked = true;
    mSurfaceNotLinked = true;
    return mLocalClient->LinkToServer(kServerName, allPrior, copyControls);
}

void cEventLogAggregator::DestroyDrivers()
{
    mLocalClient->DestroyDriver();
}

const char* cEventLogAggregator::GetLocalClientName() const
{
    return mLocalClient->GetName();
}

void cEventLogAggregator::RemoveAllEvents()
{
    mLocalClient->RemoveAllEvents();
}
