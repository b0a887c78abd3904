/*
 * Keeps the first and end channel of the range in one atomic word and signals when either changes.
 * Values come in as messages through EntrypointMessage or through the setters; both paths go by
 * ExchangeFirst or ExchangeEnd, which report whether the stored bound changed. The start is
 * 1-based in messages and signals but stored 0-based, while the end needs no shift.
 */
#include "TouchScreen/Forms/Routing/VirtualSoundCheckRangeNetObject.h"

#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Core/NetObjectLinks.h"

#include <string>

namespace
{
constexpr const char* kChannelMapperName = "Channel Mapper";
constexpr nTouchScreenLinks::sLink kLinks[] = {
    {kChannelMapperName, cVirtualSoundCheckRangeNetObject::kMapperStartParameter,
        cVirtualSoundCheckRangeNetObject::kStartMethod, true, true},
    {kChannelMapperName, cVirtualSoundCheckRangeNetObject::kMapperEndParameter,
        cVirtualSoundCheckRangeNetObject::kEndMethod, true, true},
};
} // namespace

// Until a bound is set the range is 0 to 128, so inRange holds for 0 to 127.
cVirtualSoundCheckRangeNetObject::cVirtualSoundCheckRangeNetObject(QObject* parent)
    : QObject(parent), cNetObject(kName, kNumberOfParameters, false, false), mRange(Pack(0, kInitialEnd))
{
    CreateAssignments();
}

cVirtualSoundCheckRangeNetObject::~cVirtualSoundCheckRangeNetObject()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

bool cVirtualSoundCheckRangeNetObject::CreateAssignments()
{
    const std::string prefix = nDiscoveryPrefixes::StageBox();
    bool queued = true;
    for (const nTouchScreenLinks::sLink& link : kLinks)
    {
        // The call stands left of && so that a failed first link does not keep the second from
        // being queued.
        queued = nTouchScreenLinks::QueueLink(prefix.c_str(), link, kName) && queued;
    }
    return queued;
}

void cVirtualSoundCheckRangeNetObject::DestroyDrivers()
{
    // The entry point runs under this lock, so no message is being handled while the object
    // unregisters.
    cSyscallMessagesPollLocker pollLock;
    if (IsRegistered())
    {
        Unregister();
    }
}

bool cVirtualSoundCheckRangeNetObject::ReadValue(const cJVNetMessage& message, UWORD& value)
{
    if (message.GetLength() < 2)
    {
        DEBUG_ERR_TRACE("%s: method 0x%04X needs 2 bytes, got %u", kName, unsigned(message.mMethod),
                        unsigned(message.GetLength()));
        return false;
    }
    value = message.GetDataBufferUWORD(0);
    return true;
}

void cVirtualSoundCheckRangeNetObject::EntrypointMessage(cJVNetMessage& message)
{
    UWORD value = 0;
    switch (message.mMethod)
    {
    case kStartMethod:
        if (!ReadValue(message, value))
        {
            return;
        }
        // Start 33 is stored as first 32.
        if (ExchangeFirst(int(value) - 1))
        {
            const int start = value;
            // The value travels in the lambda, since mRange may have moved on when the queued call
            // runs.
            EmitOnOwnThread([this, start] {
                emit startChanged(start);
                emit rangeChanged();
            });
        }
        // Passed on even when the bound was unchanged; a message that is too short does not get
        // here.
        InformOtherObjects(message);
        return;
    case kEndMethod:
        if (!ReadValue(message, value))
        {
            return;
        }
        // The 1-based last channel equals the 0-based end: 64 covers indices up to 63.
        if (ExchangeEnd(value))
        {
            const int end = value;
            EmitOnOwnThread([this, end] {
                emit endChanged(end);
                emit rangeChanged();
            });
        }
        InformOtherObjects(message);
        return;
    default:
        cNetObject::EntrypointMessage(message);
    }
}

bool cVirtualSoundCheckRangeNetObject::ExchangeFirst(int first)
{
    // A failed exchange reloads range, so the retry keeps an end stored meanwhile: setting first
    // 32 while another thread sets end 64 leaves 32 to 64.
    uint64_t range = mRange.load();
    do
    {
        if (First(range) == first)
        {
            return false;
        }
    } while (!mRange.compare_exchange_weak(range, Pack(first, End(range))));
    return true;
}

bool cVirtualSoundCheckRangeNetObject::ExchangeEnd(int end)
{
    uint64_t range = mRange.load();
    do
    {
        if (End(range) == end)
        {
            return false;
        }
    } while (!mRange.compare_exchange_weak(range, Pack(First(range), end)));
    return true;
}

void cVirtualSoundCheckRangeNetObject::setStart(int start)
{
    if (ExchangeFirst(start))
    {
        // setStart(32) emits 33, as a message with 33 does. The signal is emitted directly, so
        // call this on the object's own thread.
        emit startChanged(start + 1);
        emit rangeChanged();
    }
}

void cVirtualSoundCheckRangeNetObject::setEnd(int end)
{
    if (ExchangeEnd(end))
    {
        emit endChanged(end);
        emit rangeChanged();
    }
}
