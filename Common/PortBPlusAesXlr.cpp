/*
 * Steps an AES/XLR card through a numbered setup sequence and keeps its settings in a net object
 * backed by non-volatile storage. USBSetup decides whether the current state has a step to do, and
 * USBReturn moves on by one state until kStateRunning is reached. Settings changed by message or
 * by call are stored under mLock and raise a pending flag; the running card sees the flag, drops
 * back to state 6 and climbs to running again. Until CreateNetObjects has run there are no
 * settings: the mode reads as mode 0 and the setters do nothing.
 */
#include "Common/PortBPlusAesXlr.h"

#include "Common/CardSceneMethods.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>

// ---------------------------------------------------------------- the card

cPortBPlusAesXlr::cPortBPlusAesXlr(cUSBManager* usb, UBYTE programmingDevice, UBYTE cardDevice, bool newHardware)
    : cOptionCardDriverBase(usb, cardDevice), mProgrammingDevice(programmingDevice), mNewHardware(newHardware)
{
    AddDriver(kUSBAddress, 0, USB_DRIVER_PORT_B_PLUS_AES_XLR);
}

cPortBPlusAesXlr::~cPortBPlusAesXlr()
{
    // The net object was given a pointer to this card, so it goes first, while the card is still
    // whole and registered.
    mNetObject.reset();
    RemoveDriver();
}

void cPortBPlusAesXlr::CreateNetObjects(cNonVolatileStorageManager& storage, UBYTE index)
{
    char name[64];
    std::snprintf(name, sizeof(name), cPortBPlusAESXLRNetObject::kNameFormat, int(index) + 1);
    mNetObject = std::make_unique<cPortBPlusAESXLRNetObject>(name, storage, mNewHardware, this);
}

cNetObject* cPortBPlusAesXlr::GetNetObject()
{
    return mNetObject.get();
}

void cPortBPlusAesXlr::SetRecallFilter(bool filter)
{
    if (mNetObject != nullptr)
    {
        mNetObject->SetRecallFilter(filter);
    }
}

ePortBPlusAESXlrMode cPortBPlusAesXlr::GetDigiOutMode() const
{
    return mNetObject != nullptr ? mNetObject->GetDigiOutMode() : PORT_B_AES_XLR_MODE_0;
}

void cPortBPlusAesXlr::SetDigiOutMode(ePortBPlusAESXlrMode mode)
{
    if (mNetObject != nullptr)
    {
        mNetObject->SetDigiOutMode(mode);
    }
}

// Releases the card from state 1, where USBSetup otherwise holds it. In another state the call has
// no effect, so it cannot restart a running card.
void cPortBPlusAesXlr::StartSetup()
{
    if (mSetupState == 1)
    {
        mSetupState = 2;
    }
}

bool cPortBPlusAesXlr::USBSetup()
{
    // The deadline set in state 3 is checked ahead of every state, so nothing goes on until it has
    // passed.
    if (std::chrono::steady_clock::now() < mWaitUntil)
    {
        return false;
    }
    switch (mSetupState)
    {
    case 1:
        return false;
    case 3:
        // The settling time runs before the next step.
        mWaitUntil = std::chrono::steady_clock::now() + kSettle;
        return true;
    case 6:
    case 7:
        if (mNetObject != nullptr)
        {
            // Clears the flag that brought the card back here. Left set, it would send the card
            // round again each time it reached running.
            mNetObject->TakeHardwareUpdate();
        }
        return true;
    case kStateRunning:
        if (mNetObject != nullptr && mNetObject->IsHardwareUpdatePending())
        {
            // This call still returns false; the step for state 6 starts with the next call.
            mSetupState = 6;
        }
        return false;
    default:
        return mSetupState >= 0 && mSetupState < kStateRunning;
    }
}

void cPortBPlusAesXlr::USBReturn()
{
    // State 1 is refused as well, because counting on from it would skip the wait for StartSetup.
    // In the running state there is no further step to move to.
    if (mSetupState < 0 || mSetupState >= kStateRunning || mSetupState == 1)
    {
        DEBUG_ERR_TRACE("Unhandled state, mSetupState = %d", int(mSetupState));
        return;
    }
    mSetupState = mSetupState + 1;
}

// ---------------------------------------------------------------- the net object

cPortBPlusAESXLRNetObject::cPortBPlusAESXLRNetObject(const char* name, cNonVolatileStorageManager& storage,
                                                     bool newHardware, cPortBPlusAesXlr* card)
    : cNetObject(name, kNumberOfParameters, false, false), mCard(card)
{
    // When the stored block cannot be taken over, it is filled with defaults: mode 1 on new
    // hardware and mode 0 otherwise, the default sample rate, and the three flags at 0. The guards
    // are written last, once all the fields hold a value.
    if (!mStored.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()))
    {
        mStored.Get<0>().Write(newHardware ? PORT_B_AES_XLR_MODE_1 : PORT_B_AES_XLR_MODE_0);
        mStored.Get<1>().Write(PORT_B_AES_XLR_SAMPLE_RATE_DEFAULT);
        mStored.Get<2>() = 0;
        mStored.Get<3>() = 0;
        mStored.Get<4>() = 0;
        mStored.WriteGuards();
    }
}

cPortBPlusAESXLRNetObject::~cPortBPlusAESXLRNetObject()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

ePortBPlusAESXlrMode cPortBPlusAESXLRNetObject::GetDigiOutMode() const
{
    std::lock_guard<std::mutex> lock(mLock);
    return ePortBPlusAESXlrMode(mStored.Get<0>().Read());
}

SLONG cPortBPlusAESXLRNetObject::GetSampleRate() const
{
    std::lock_guard<std::mutex> lock(mLock);
    return mStored.Get<1>().Read();
}

bool cPortBPlusAESXLRNetObject::GetSRCBypass(UBYTE input) const
{
    // The range test comes first, because ParameterValue answers a number it does not list with
    // the output mode. Input 2 reads parameter 3, which is kept in stored field 4.
    return input < kNumberOfInputs && ParameterValue(UWORD(1 + input)) != 0;
}

bool cPortBPlusAESXLRNetObject::IsHardwareUpdatePending() const
{
    std::lock_guard<std::mutex> lock(mLock);
    return mHardwareUpdatePending;
}

// Reads and clears under one lock, so a change made by another thread cannot slip in between and
// be lost.
bool cPortBPlusAESXLRNetObject::TakeHardwareUpdate()
{
    std::lock_guard<std::mutex> lock(mLock);
    const bool was = mHardwareUpdatePending;
    mHardwareUpdatePending = false;
    return was;
}

// Parameter numbers and stored fields are in a different order: parameter 0, the sample rate, is
// field 1, parameters 1 to 3 are fields 2 to 4, and other numbers give the output mode in field 0.
// StoreParameter must keep the same mapping.
UBYTE cPortBPlusAESXLRNetObject::ParameterValue(UWORD parameter) const
{
    std::lock_guard<std::mutex> lock(mLock);
    switch (parameter)
    {
    case 0:
        return UBYTE(mStored.Get<1>().Read());
    case 1:
        return mStored.Get<2>();
    case 2:
        return mStored.Get<3>();
    case 3:
        return mStored.Get<4>();
    default:
        return UBYTE(mStored.Get<0>().Read());
    }
}

// Raises the pending flag even when the value is the same as before; a caller that wants to spare
// the hardware compares first, as SetStatus does.
void cPortBPlusAESXLRNetObject::StoreParameter(UWORD parameter, UBYTE value)
{
    std::lock_guard<std::mutex> lock(mLock);
    switch (parameter)
    {
    case 0:
        mStored.Get<1>().Write(value);
        break;
    case 1:
        // The trip through bool reduces the byte to one of two values, the form SetStatus compares
        // with.
        mStored.Get<2>() = BoolToUBYTE(UBYTEToBool(value));
        break;
    case 2:
        mStored.Get<3>() = BoolToUBYTE(UBYTEToBool(value));
        break;
    case 3:
        mStored.Get<4>() = BoolToUBYTE(UBYTEToBool(value));
        break;
    default:
        mStored.Get<0>().Write(value);
        break;
    }
    mHardwareUpdatePending = true;
}

void cPortBPlusAESXLRNetObject::SetDigiOutMode(ePortBPlusAESXlrMode mode)
{
    // Compares before taking the lock, since GetDigiOutMode takes it too and a std::mutex must not
    // be locked twice by one thread.
    if (GetDigiOutMode() == mode)
    {
        return;
    }
    {
        // The inner block lets go of the lock before the linked objects are informed, so the lock
        // is not held during that call.
        std::lock_guard<std::mutex> lock(mLock);
        mStored.Get<0>().Write(mode);
        mHardwareUpdatePending = true;
    }
    InformParameterUBYTE(PARAM_OUTPUT_MODE, UBYTE(mode));
    mChanged = true;
}

void cPortBPlusAESXLRNetObject::EntrypointMessage(cJVNetMessage& message)
{
    // Parameter methods are handled here, the scene methods shared by the cards come next, and
    // what neither takes goes to the base class.
    if (message.mMethod >= PARAMETER_BASE && message.mMethod < PARAMETER_BASE + kNumberOfParameters)
    {
        HandleParameter(message);
        return;
    }
    if (!TakeCardSceneMethod(*this, message, mRecallFilter, mTrackingChanges, mChanged))
    {
        cNetObject::EntrypointMessage(message);
    }
}

void cPortBPlusAESXLRNetObject::HandleParameter(cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    // Stored before the others are told, so an object that asks back at once gets the new value.
    StoreParameter(UWORD(message.mMethod - PARAMETER_BASE), message.GetDataBufferUBYTE(0));
    mChanged = true;
    InformOtherObjects(message);
}

// Replies with the version byte, the sample rate and one bypass flag per input, the layout
// SetStatus reads back. Source and destination are swapped so that the reply returns to the asker.
void cPortBPlusAESXLRNetObject::AnswerStatus(const cJVNetMessage& request)
{
    cJVNetMessage reply;
    reply.mConnectionId = request.mConnectionId;
    reply.mDestination = request.mSource;
    reply.mSource = GetHandle();
    reply.mMethod = M_REPLY_OK;
    reply.AppendDataBufferUBYTE(kStatusVersion);
    // Runs up to and including kNumberOfInputs, because the sample rate stands at 0, ahead of the
    // flags.
    for (UWORD parameter = 0; parameter <= kNumberOfInputs; ++parameter)
    {
        reply.AppendDataBufferUBYTE(ParameterValue(parameter));
    }
    SyscallSendMessage(reply);
}

void cPortBPlusAESXLRNetObject::SetStatus(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, kStatusLength, GetName()))
    {
        return;
    }
    // Checked before anything is stored, so a status of another version changes no setting.
    if (message.GetDataBufferUBYTE(0) != kStatusVersion)
    {
        DEBUG_ERR_TRACE("Mismatched version numbers!");
        return;
    }
    for (UWORD parameter = 0; parameter <= kNumberOfInputs; ++parameter)
    {
        // The version takes byte 0, so parameter 2 is read from byte 3.
        UBYTE value = message.GetDataBufferUBYTE(UWORD(1 + parameter));
        // Parameter 0 is a number and stays as it is. The flags are normalised before the
        // comparison, so another non-zero byte for a set flag does not count as a change.
        if (parameter > 0)
        {
            value = BoolToUBYTE(UBYTEToBool(value));
        }
        // Recalling the values already in place therefore raises no hardware update and sends
        // nothing to linked objects.
        if (ParameterValue(parameter) != value)
        {
            StoreParameter(parameter, value);
            InformParameterUBYTE(UWORD(PARAMETER_BASE + parameter), value);
        }
    }
    mChanged = true;
}

// Sends a new object the current value of the parameter it asked for, addressed to the method it
// named, so that it need not wait for the next change. Methods outside the parameter range go to
// the base class.
void cPortBPlusAESXLRNetObject::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                                UWORD sourceMethod)
{
    if (sourceMethod < PARAMETER_BASE || sourceMethod >= PARAMETER_BASE + kNumberOfParameters)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    cJVNetMessage answer;
    answer.mConnectionId = connectionId;
    answer.mDestination = handle;
    answer.mSource = GetHandle();
    answer.mMethod = destinationMethod;
    answer.AppendDataBufferUBYTE(ParameterValue(UWORD(sourceMethod - PARAMETER_BASE)));
    SyscallSendMessage(answer);
}
