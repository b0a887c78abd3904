#include "Common/TouchScreen/UIManagers/TouchScreenDateTimeClient.h"

#include "Common/EventLogger.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/QT/DateTimeNTPClient.h"

namespace
{
void SetEventLogClock(cDateTimeNTPClient* client)
{
    if (cBaseEventLogger* const logger = cBaseEventLogger::BaseEventLoggerInstance())
    {
        logger->SetDateTimeInterface(client);
    }
}
} // namespace

cDateTimeNTPClient* nTouchScreenDateTimeClient::Create(const std::string& stageBoxPrefix)
{
    cDateTimeNTPClient* client = nullptr;
    {
        cSyscallMessagesPollLocker pollLock;
        // The touch screen never sets the unit's clock: the engine's date/time manager keeps it.
        client = new cDateTimeNTPClient(kName, stageBoxPrefix.c_str(), false);
    }
    DEBUG_DIAGNOSTIC_TRACE("Switching to Internal Clock");
    SetEventLogClock(client);
    return client;
}

void nTouchScreenDateTimeClient::Delete(cDateTimeNTPClient* client)
{
    if (client == nullptr)
    {
        return;
    }
    // A time stamp being taken elsewhere must never reach a client that is going.
    SetEventLogClock(nullptr);
    {
        cSyscallMessagesPollLocker pollLock;
        client->DestroyDrivers();
    }
    client->deleteLater();
}
