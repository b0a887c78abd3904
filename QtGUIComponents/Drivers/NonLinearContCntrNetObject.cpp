/*
 * Keeps one recorded value and one recorded position, and works by comparing them with the driver.
 * On a tick, a word that differs from its record is stored and sent to the linked objects. A value
 * or position arriving from the network goes through the driver first, and what the driver returns
 * becomes the new record. The two records are kept apart, so a message for one leaves the other to
 * the next tick's comparison.
 */
#include "QtGUIComponents/Drivers/NonLinearContCntrNetObject.h"

#include "QtGUIComponents/Drivers/NonLinearContCntrDriver.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

cNonLinearContCntrNetObject::cNonLinearContCntrNetObject(const char* name, cNonLinearContCntrDriver* driver,
                                                         UWORD numberOfParameters)
    : cNetObject(name, numberOfParameters, true, false), mDriver(driver)
{
    // Where the control stands when its object is made is the start, not a change; a page move
    // made before the first tick is one, and that tick sends it.
    if (mDriver != nullptr)
    {
        mValue = mDriver->GetNonLinearValue();
        mPosition = mDriver->GetLinearValue();
    }
}

cNonLinearContCntrNetObject::~cNonLinearContCntrNetObject()
{
    Unregister();
}

void cNonLinearContCntrNetObject::InformWord(UWORD method, UWORD word)
{
    // The same message object serves every send, and the appends below add to its data, so the old
    // bytes must go first.
    mReplyMessage.SetLength(0);
    mReplyMessage.mMethod = method;
    mReplyMessage.AppendDataBufferUWORD(word);
    // No subscriber has connection 0xFFFF, so none is skipped as the originator.
    mReplyMessage.mConnectionId = kNoConnection;
    mReplyMessage.mDestination = kNoHandle;
    InformOtherObjects(mReplyMessage);
}

void cNonLinearContCntrNetObject::InformObjectsOfNewControllerValue()
{
    InformWord(M_NON_LINEAR_VALUE, mValue);
}

void cNonLinearContCntrNetObject::InformObjectsOfNewLinearValue()
{
    InformWord(M_NON_LINEAR_POSITION, mPosition);
}

void cNonLinearContCntrNetObject::ActionTick()
{
    // Must come before the comparisons, which read the driver's state as this call leaves it.
    mDriver->SyncControl();
    // Several moves between two ticks go out as one message with the latest value; a move that
    // returns to the recorded value sends nothing.
    if (mDriver->GetNonLinearValue() != mValue)
    {
        mValue = mDriver->GetNonLinearValue();
        InformObjectsOfNewControllerValue();
    }
    if (mDriver->GetLinearValue() != mPosition)
    {
        mPosition = mDriver->GetLinearValue();
        InformObjectsOfNewLinearValue();
    }
}

void cNonLinearContCntrNetObject::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_NON_LINEAR_VALUE:
        if (cAudioDriver::HasPayload(message, kValueLength, GetName()))
        {
            // The record takes the driver's result, while the subscribers get the message as it
            // came in. If the driver's position moved along with the value, the next tick finds it
            // different from mPosition and sends it.
            mValue = mDriver->SetAndFlushNonLinearValueToLinearValue(message.GetDataBufferUWORD(0));
            InformOtherObjects(message);
        }
        break;
    case M_NON_LINEAR_POSITION:
        if (cAudioDriver::HasPayload(message, kValueLength, GetName()))
        {
            mPosition = mDriver->SetAndFlushLinearValueToNonLinearValue(message.GetDataBufferUWORD(0));
            InformOtherObjects(message);
        }
        break;
    case M_NON_LINEAR_TOUCHED:
        DEBUG_ERR_TRACE("M_CONTINUOUS_CONTROLLER_TOUCHED - is read only");
        break;
    // These pass straight on to the subscribers; neither the driver nor the records change.
    case M_NON_LINEAR_RANGE:
    case M_NON_LINEAR_FADER_NULL:
    case M_NON_LINEAR_LINEAR_RANGE:
        InformOtherObjects(message);
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

// Always adds five bytes: limits 0 and 127 give 00 00 00 7F 00.
void cNonLinearContCntrNetObject::AppendRange(cJVNetMessage& message, UWORD lower, UWORD upper)
{
    message.AppendDataBufferUWORD(lower);
    message.AppendDataBufferUWORD(upper);
    message.AppendDataBufferUBYTE(0);
}

// Answers one object with the current state of the parameter sourceMethod, sent under the number
// the receiver knows it by, destinationMethod.
void cNonLinearContCntrNetObject::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                                  UWORD sourceMethod)
{
    mInformMessage.SetLength(0);
    switch (sourceMethod)
    {
    case M_NON_LINEAR_VALUE:
        // Sends the recorded word, not a fresh read of the driver, so a change not yet ticked
        // follows with the next tick.
        mInformMessage.AppendDataBufferUWORD(mValue);
        break;
    case M_NON_LINEAR_TOUCHED:
        mInformMessage.AppendDataBufferUBYTE(0);
        break;
    case M_NON_LINEAR_RANGE:
        AppendRange(mInformMessage, mDriver->GetControllerRangeLower(), mDriver->GetControllerRangeUpper());
        break;
    case M_NON_LINEAR_POSITION:
        mInformMessage.AppendDataBufferUWORD(mPosition);
        break;
    case M_NON_LINEAR_LINEAR_RANGE:
        AppendRange(mInformMessage, mDriver->GetLinearRangeLower(), mDriver->GetLinearRangeUpper());
        break;
    default:
        // The base class deals with this case in full; returning here keeps the send below from
        // going out with no data.
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    mInformMessage.mConnectionId = connectionId;
    mInformMessage.mDestination = handle;
    mInformMessage.mSource = mHandle;
    mInformMessage.mMethod = destinationMethod;
    SyscallSendMessage(mInformMessage);
}
