/*
 * Publishes page and LED values by sending one-byte messages to its own handle and forwarding them
 * to the linked objects when they arrive. Colours are stored before sending, while the page is
 * stored only on arrival, when SoftRotaryPage is queued as well. Peak and in-switch values are not
 * kept here. An object that links to a colour method is answered directly with the stored colour.
 */
#include "TouchScreen/Core/TFTSoftRotaryManager.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

cTFTSoftRotaryManager::cTFTSoftRotaryManager(nTouchScreen::ePosition position)
    : QObject(nullptr), cNetObject(position == nTouchScreen::Left ? kLeftName : kOtherName, kNumberOfParameters),
      mPosition(position)
{
}

cTFTSoftRotaryManager::~cTFTSoftRotaryManager()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cTFTSoftRotaryManager::DestroyDrivers()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cTFTSoftRotaryManager::SendToSelf(UWORD method, UBYTE value)
{
    // Source and destination are both this object's handle, so the message comes back through
    // EntrypointMessage, which does the forwarding.
    cJVNetMessage message(1);
    message.SetDataBufferUBYTE(value, 0);
    message.mConnectionId = kLocalConnection;
    message.mDestination = GetHandle();
    message.mSource = GetHandle();
    message.mMethod = method;
    SyscallSendMessage(message);
}

void cTFTSoftRotaryManager::SetRotaryLEDColour(bool first, UBYTE index, eRGBLEDColours colour)
{
    if (index != 0)
    {
        // Another index would land on the peak or in-switch LED's method.
        DEBUG_ERR_TRACE("LED index %d out of range for %s", int(index), GetName());
        return;
    }
    std::atomic<UBYTE>& stored = first ? mFirstColour : mSecondColour;
    // Storing and comparing in one atomic step means that setting the same colour again sends
    // nothing; SendRotaryLEDState sends it regardless.
    if (stored.exchange(UBYTE(colour)) != UBYTE(colour))
    {
        SendRotaryLEDState(first, index);
    }
}

void cTFTSoftRotaryManager::SendRotaryLEDState(bool first, UBYTE index)
{
    if (index != 0)
    {
        DEBUG_ERR_TRACE("LED index %d out of range for %s", int(index), GetName());
        return;
    }
    SendToSelf(UWORD((first ? kFirstColourMethod : kSecondColourMethod) + index),
               (first ? mFirstColour : mSecondColour).load());
}

void cTFTSoftRotaryManager::TurnOffInSwitchLED(bool first)
{
    SendToSelf(first ? kFirstInSwitchMethod : kSecondInSwitchMethod, 0);
}

void cTFTSoftRotaryManager::TurnOffPeakLED(bool first)
{
    // No peak state is stored to compare with, so each call sends a 0, even if the LED is off
    // already.
    SendToSelf(first ? kFirstPeakMethod : kSecondPeakMethod, 0);
}

void cTFTSoftRotaryManager::SetCurrentPage(UBYTE page)
{
    // The stored page changes only when the message arrives. With page 0 stored, two quick calls
    // for page 3 can therefore both send.
    if (page != mCurrentPage.load())
    {
        SendToSelf(kPageMethod, page);
    }
}

void cTFTSoftRotaryManager::EntrypointMessage(cJVNetMessage& message)
{
    // The page method 0x1003 lies just below the forwarded range 0x1004 to 0x1015, so it needs its
    // own test.
    const bool page = message.mMethod == kPageMethod;
    if (!page && (message.mMethod < kFirstForwardedMethod || message.mMethod > kLastForwardedMethod))
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("Empty message 0x%X for %s refused", int(message.mMethod), GetName());
        return;
    }
    if (page)
    {
        const UBYTE number = message.GetDataBufferUBYTE(0);
        mCurrentPage.store(number);
        // Told on the GUI thread, outside the delivery lock.
        QMetaObject::invokeMethod(this, [this, number] { emit SoftRotaryPage(number); }, Qt::QueuedConnection);
    }
    // The page and the LED methods alike go on to the linked objects; a colour arriving here does
    // not alter the stored one.
    InformOtherObjects(message);
}

void cTFTSoftRotaryManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                            UWORD sourceMethod)
{
    if (sourceMethod != kFirstColourMethod && sourceMethod != kSecondColourMethod)
    {
        DEBUG_ERR_TRACE("Method undefined at this level");
        return;
    }
    mReplyMessage.SetLength(1);
    mReplyMessage.SetDataBufferUBYTE((sourceMethod == kFirstColourMethod ? mFirstColour : mSecondColour).load(), 0);
    mReplyMessage.mConnectionId = connectionId;
    mReplyMessage.mDestination = handle;
    mReplyMessage.mSource = GetHandle();
    // The reply carries the method the new object gave for its own end of the link, not the colour
    // method it linked to.
    mReplyMessage.mMethod = destinationMethod;
    SyscallSendMessage(mReplyMessage);
}
