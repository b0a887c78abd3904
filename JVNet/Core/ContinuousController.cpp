#include "JVNet/Core/ContinuousController.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/ContinuousControllerDriver.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <algorithm>

cContinuousController::cContinuousController(const char* name, cContinuousControllerDriver* driver,
                                             UWORD numberOfParameters)
    : cNetObject(name, numberOfParameters, true, false), mDriver(driver)
{
    if (mDriver == nullptr)
    {
        DEBUG_ERR_TRACE("Controller object \"%s\" created without a driver", GetName());
    }
}

cContinuousController::~cContinuousController()
{
    Unregister();
}

void cContinuousController::FirstRead()
{
    mFirstTick = false;
    mValue = mDriver->ReadControllerValue();
    mTouched = mDriver->ReadControllerTouched();
}

void cContinuousController::ActionTick()
{
    if (mDriver == nullptr)
    {
        return;
    }
    if (mFirstTick)
    {
        FirstRead();
        return;
    }
    // Both read before either is compared, so one tick sees one moment of the control.
    const UWORD value = mDriver->ReadControllerValue();
    const UBYTE touched = mDriver->ReadControllerTouched();
    if (value != mValue)
    {
        mValue = value;
        InformObjectsOfNewControllerValue();
    }
    if (touched != mTouched)
    {
        mTouched = touched;
        InformObjectsOfNewControllerTouched();
    }
}

void cContinuousController::InformWithReplyMessage()
{
    // No subscriber has connection 0xFFFF, so none is skipped as the originator.
    mReplyMessage.mConnectionId = kNoConnection;
    mReplyMessage.mDestination = kNoHandle;
    InformOtherObjects(mReplyMessage);
}

void cContinuousController::InformObjectsOfNewControllerValue()
{
    mReplyMessage.SetLength(0);
    mReplyMessage.mMethod = M_CONTINUOUS_CONTROLLER_VALUE;
    mReplyMessage.AppendDataBufferUWORD(mValue);
    InformWithReplyMessage();
}

void cContinuousController::InformObjectsOfNewControllerTouched()
{
    mReplyMessage.SetLength(0);
    mReplyMessage.mMethod = M_CONTINUOUS_CONTROLLER_TOUCHED;
    mReplyMessage.AppendDataBufferUBYTE(mTouched);
    InformWithReplyMessage();
}

void cContinuousController::PostContinuousControllerValue(int value)
{
    if (mDriver == nullptr)
    {
        return;
    }
    const int minimum = mDriver->GetMinimum();
    const int maximum = mDriver->GetMaximum();
    if (value > maximum)
    {
        DEBUG_ERR_TRACE("PostCCValue provided out of range value. Min:%d, Max:%d, Val:%d, \"%s\"", minimum, maximum,
                        value, GetName());
        value = maximum;
    }
    if (value < minimum)
    {
        DEBUG_ERR_TRACE("PostCCValue provided out of range value. Min:%d, Max:%d, Val:%d, \"%s\"", minimum, maximum,
                        value, GetName());
        value = minimum;
    }
    // A message of its own: the caller may be on any thread.
    cJVNetMessage message(kValueLength);
    message.mConnectionId = kLocalConnection;
    message.mDestination = mHandle;
    message.mSource = mHandle;
    message.mMethod = M_CONTINUOUS_CONTROLLER_VALUE;
    message.SetDataBufferUWORD(UWORD(value), 0);
    SyscallSendMessage(message);
}

void cContinuousController::PostContinuousControllerRangeAndValue(UWORD minimum, UWORD maximum, int value)
{
    if (mDriver == nullptr)
    {
        return;
    }
    if (value > maximum)
    {
        DEBUG_ERR_TRACE("PostContinuousControllerRangeAndValue provided out of range values. Min:%d, Max:%d, Val:%d",
                        minimum, maximum, value);
        value = maximum;
    }
    if (value < minimum)
    {
        DEBUG_ERR_TRACE("PostContinuousControllerRangeAndValue provided out of range values. Min:%d, Max:%d, Val:%d",
                        minimum, maximum, value);
        value = minimum;
    }
    cJVNetMessage message(kRangeAndValueLength);
    message.mConnectionId = kLocalConnection;
    message.mDestination = mHandle;
    message.mSource = mHandle;
    message.mMethod = M_CONTINUOUS_CONTROLLER_RANGE;
    message.SetDataBufferUWORD(minimum, 0);
    message.SetDataBufferUWORD(maximum, 2);
    message.SetDataBufferUBYTE(mDriver->GetLevelType() ? kLevelTypeTrue : UBYTE(0), 4);
    message.SetDataBufferUWORD(UWORD(value), 5);
    // One message: a second one with the value would be handled later, and on a busy machine after
    // the user's first moves of the control, which it would put back. Its handler tells the
    // subscribers of the value as well.
    SyscallSendMessage(message);
}

void cContinuousController::ContinuousControllerValue(cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, kValueLength, GetName()))
    {
        return;
    }
    // Read back, so that the next tick finds no change and sends nothing back. The value is
    // known now: a first tick after a move made meanwhile must send that move, not take it as
    // the starting value.
    mValue = mDriver->WriteAndReadBackControllerValue(message.GetDataBufferUWORD(0));
    mFirstTick = false;
    InformOtherObjects(message);
}

void cContinuousController::ContinuousControllerRange(cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, kRangeLength, GetName()))
    {
        return;
    }
    const UWORD minimum = message.GetDataBufferUWORD(0);
    const UWORD maximum = message.GetDataBufferUWORD(2);
    if (maximum < minimum)
    {
        DEBUG_ERR_TRACE("ControllerRangeUpper = %d, is lower than ControllerRangeLower = %d", maximum, minimum);
    }
    else
    {
        mDriver->WriteControllerRange(minimum, maximum, message.GetDataBufferUBYTE(4) != 0);
        const int value =
            message.GetLength() >= kRangeAndValueLength ? message.GetDataBufferUWORD(5) : int(mValue);
        const UWORD held = UWORD(std::clamp(value, int(minimum), int(maximum)));
        mValue = mDriver->WriteAndReadBackControllerValue(held);
        mFirstTick = false;
        const bool posted = message.GetLength() >= kRangeAndValueLength &&
                            message.mConnectionId == kLocalConnection && message.mSource == mHandle;
        InformOtherObjects(message);
        if (posted)
        {
            // Posted here: the value's subscribers hear it as if it had come on its own.
            message.SetLength(kValueLength);
            message.mMethod = M_CONTINUOUS_CONTROLLER_VALUE;
            message.SetDataBufferUWORD(held, 0);
            InformOtherObjects(message);
        }
        return;
    }
    InformOtherObjects(message);
}

void cContinuousController::ContinuousControllerFaderNULL(cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, kFaderNullLength, GetName()))
    {
        return;
    }
    mDriver->WriteControllerFaderNULL(message.GetDataBufferUBYTE(0) != 0);
    InformOtherObjects(message);
}

void cContinuousController::ContinuousControllerTouched(cJVNetMessage& message)
{
    if (message.GetLength() < kTouchedLength || !mDriver->WriteControllerTouched(message.GetDataBufferUBYTE(0)))
    {
        DEBUG_ERR_TRACE("M_CONTINUOUS_CONTROLLER_TOUCHED - is read only");
        return;
    }
    // Not stored here: the next tick reads the driver's touch and tells every subscriber, the sender too,
    // as it would a sensed one.
}

void cContinuousController::EntrypointMessage(cJVNetMessage& message)
{
    const bool ownParameter = message.mMethod >= M_CONTINUOUS_CONTROLLER_VALUE &&
                              message.mMethod <= M_CONTINUOUS_CONTROLLER_FADER_NULL;
    if (ownParameter && mDriver == nullptr)
    {
        DEBUG_ERR_TRACE("Message 0x%X for \"%s\" dropped: no driver", message.mMethod, GetName());
        return;
    }
    switch (message.mMethod)
    {
    case M_CONTINUOUS_CONTROLLER_VALUE:
        ContinuousControllerValue(message);
        break;
    case M_CONTINUOUS_CONTROLLER_TOUCHED:
        ContinuousControllerTouched(message);
        break;
    case M_CONTINUOUS_CONTROLLER_RANGE:
        ContinuousControllerRange(message);
        break;
    case M_CONTINUOUS_CONTROLLER_FADER_NULL:
        ContinuousControllerFaderNULL(message);
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cContinuousController::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                            UWORD sourceMethod)
{
    if (sourceMethod != M_CONTINUOUS_CONTROLLER_VALUE && sourceMethod != M_CONTINUOUS_CONTROLLER_TOUCHED &&
        sourceMethod != M_CONTINUOUS_CONTROLLER_RANGE)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    if (mDriver == nullptr)
    {
        DEBUG_ERR_TRACE("Sync-up of \"%s\" refused: no driver", GetName());
        return;
    }
    // Before the first tick the stored value is not yet the control's; the
    // first tick would then take the control's without telling anybody.
    if (mFirstTick)
    {
        FirstRead();
    }
    mInformMessage.SetLength(0);
    mInformMessage.mConnectionId = connectionId;
    mInformMessage.mDestination = handle;
    mInformMessage.mSource = mHandle;
    mInformMessage.mMethod = destinationMethod;
    switch (sourceMethod)
    {
    case M_CONTINUOUS_CONTROLLER_VALUE:
        mInformMessage.AppendDataBufferUWORD(mValue);
        break;
    case M_CONTINUOUS_CONTROLLER_TOUCHED:
        mInformMessage.AppendDataBufferUBYTE(mTouched);
        break;
    default:
        mInformMessage.AppendDataBufferUWORD(mDriver->GetMinimum());
        mInformMessage.AppendDataBufferUWORD(mDriver->GetMaximum());
        mInformMessage.AppendDataBufferUBYTE(mDriver->GetLevelType() ? kLevelTypeTrue : UBYTE(0));
        break;
    }
    SyscallSendMessage(mInformMessage);
}
