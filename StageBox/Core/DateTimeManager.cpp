/*
 * Takes new times from messages, checks them and queues them in the RTC driver it owns. When the
 * driver reports a changed clock, possibly on another thread, the object posts a message to
 * itself, and handling that message informs the subscribers.
 */
#include "StageBox/Core/DateTimeManager.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <QDateTime>

cDateTimeManager::cDateTimeManager(const char* name, cUSBManager* usb)
    : cNetObject(name, kNumberOfParameters, false, false), mDriver(std::make_unique<cDateTimeUSBDriver>(usb))
{
    mDriver->SetCallback(this);
}

cDateTimeManager::~cDateTimeManager()
{
    // Unregistering comes first, so that no message can reach NewDateTime once the driver is gone.
    if (IsRegistered())
    {
        Unregister();
    }
    mDriver.reset();
}

void cDateTimeManager::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case NEW_DATE_TIME:
        NewDateTime(message);
        break;
    case DATE_TIME_CHANGED:
        InformOtherObjects(message);
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cDateTimeManager::NewDateTime(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 4, GetName()))
    {
        return;
    }
    const ULONG time = message.GetDataBufferULONG(0);
    // The year is judged in local time because the driver writes local time to the RTC; near New
    // Year it can differ from the UTC year.
    const int year = QDateTime::fromSecsSinceEpoch(qint64(time), Qt::LocalTime).date().year();
    if (year < kFirstYear || year > kLastYear)
    {
        DEBUG_ERR_TRACE("%s: new time %u falls in %d, outside %d to %d: refused", GetName(), unsigned(time), year,
                        kFirstYear, kLastYear);
        return;
    }
    mDriver->SetPendingDateTime(time);
}

void cDateTimeManager::DateTimeHasChanged()
{
    cJVNetMessage notice;
    notice.mConnectionId = kLocalConnection;
    notice.mDestination = GetHandle();
    notice.mSource = GetHandle();
    notice.mMethod = DATE_TIME_CHANGED;
    SyscallSendMessage(notice);
}
