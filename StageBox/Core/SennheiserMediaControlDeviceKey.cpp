// The media-control registry's record of one slot: every change goes to the
// slot as a queued message from and to the slot's own handle, so the slot's
// forwarding reaches all its subscribers, and the record changes with it.
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Syscall.h"
#include "StageBox/Core/SennheiserMediaControlDevice.h"
#include "StageBox/Core/SennheiserMediaControlManager.h"

#include <cstring>

// Shortens the definitions below. The constructor still has to carry the struct's real name after
// the alias.
typedef cSennheiserMediaControlManager::sSennheiserMediaControlDeviceKey tKey;

namespace
{
// Sets the number as well as the type, so that two cleared targets compare equal in SameTarget.
sAudioTarget NoTarget()
{
    sAudioTarget target;
    target.mTargetType = cSennheiserMediaControlManager::kNoTarget;
    target.mTargetNumber = 0;
    return target;
}

bool SameTarget(const sAudioTarget& a, const sAudioTarget& b)
{
    return a.mTargetType == b.mTargetType && a.mTargetNumber == b.mTargetNumber;
}
} // namespace

// Takes over the given values without sending anything. The id must not be null; it is cut at
// kInitIdLength, and mInitId needs one byte more for the terminator.
tKey::sSennheiserMediaControlDeviceKey(int slotIndex, UWORD handle, const char* initId, const sAudioSource& source,
                                       const sAudioTarget& left, const sAudioTarget& right)
    : mSlotIndex(slotIndex), mSlotHandle(handle), mAudioSource(source), mAudioTargetLeft(left),
      mAudioTargetRight(right)
{
    const size_t length = strnlen(initId, cSennheiserMediaControlManager::kInitIdLength);
    memcpy(mInitId, initId, length);
    mInitId[length] = '\0';
}

// Expects the payload to be in the message already and adds only the addressing. The record
// changes at once but the slot only when it handles the message, so the two can differ for a
// while.
void tKey::Transmit(cJVNetMessage& message, UWORD method) const
{
    message.mConnectionId = 0;
    message.mDestination = mSlotHandle;
    message.mSource = mSlotHandle;
    message.mMethod = method;
    SyscallSendMessage(message);
}

// This and the typed senders below must match the width the slot demands for the method, two bytes
// for DeviceType or four for Frequency for example. The slot drops a payload that is too short,
// while the record would already have changed.
void tKey::TransmitUBYTE(UBYTE value, UWORD method) const
{
    cJVNetMessage message;
    message.AppendDataBufferUBYTE(value);
    Transmit(message, method);
}

void tKey::TransmitSBYTE(SBYTE value, UWORD method) const
{
    cJVNetMessage message;
    message.AppendDataBufferSBYTE(value);
    Transmit(message, method);
}

void tKey::TransmitUWORD(UWORD value, UWORD method) const
{
    cJVNetMessage message;
    message.AppendDataBufferUWORD(value);
    Transmit(message, method);
}

void tKey::TransmitSWORD(SWORD value, UWORD method) const
{
    cJVNetMessage message;
    message.AppendDataBufferSWORD(value);
    Transmit(message, method);
}

void tKey::TransmitULONG(ULONG value, UWORD method) const
{
    cJVNetMessage message;
    message.AppendDataBufferULONG(value);
    Transmit(message, method);
}

void tKey::TransmitSLONG(SLONG value, UWORD method) const
{
    cJVNetMessage message;
    message.AppendDataBufferSLONG(value);
    Transmit(message, method);
}

void tKey::TransmitString(const char* text, UWORD method) const
{
    cJVNetMessage message;
    message.AppendDataBufferString(text);
    Transmit(message, method);
}

// The order is fixed by the slot, which reads peak, hold and clip from bytes 0, 1 and 2.
void tKey::TransmitMeter(UBYTE peak, UBYTE hold, bool clip, UWORD method) const
{
    cJVNetMessage message;
    message.AppendDataBufferUBYTE(peak);
    message.AppendDataBufferUBYTE(hold);
    message.AppendDataBufferUBYTE(BoolToUBYTE(clip));
    Transmit(message, method);
}

// Sent even when the id is unchanged. A newly set id counts as not connected until
// UpdateConnected(true) is called, and an empty one makes the slot clear all its values on
// receipt.
void tKey::SetDeviceInitId(const char* initId)
{
    const size_t length = strnlen(initId, cSennheiserMediaControlManager::kInitIdLength);
    memcpy(mInitId, initId, length);
    mInitId[length] = '\0';
    TransmitString(mInitId, cSennheiserMediaControlDevice::InitId);
    UpdateConnected(false);
}

void tKey::UpdateConnected(bool connected)
{
    // Only a change is sent, so repeated reports of the same state cause no traffic.
    if (connected != mConnected)
    {
        mConnected = connected;
        TransmitUBYTE(BoolToUBYTE(connected), cSennheiserMediaControlDevice::Connected);
    }
}

void tKey::SetDeviceType(eSennheiserMCDeviceType type)
{
    // Unlike the setters around it, this one does not compare first, so every call sends a
    // message.
    mDeviceType = type;
    TransmitUWORD(UWORD(type), cSennheiserMediaControlDevice::DeviceType);
}

void tKey::SetDeviceTypeValid(bool valid)
{
    if (valid != mDeviceTypeValid)
    {
        mDeviceTypeValid = valid;
        TransmitUBYTE(BoolToUBYTE(valid), cSennheiserMediaControlDevice::DeviceTypeValid);
    }
}

void tKey::SetAudioSource(const sAudioSource& source)
{
    if (source == mAudioSource)
    {
        return;
    }
    // Recorded before sending, so a second call with the same source stops at the comparison above
    // even if the slot has not yet handled the first.
    mAudioSource = MakeAudioSource(source.mSourceType, source.mSourceNumber);
    cJVNetMessage message;
    message.AppendDataBufferUBYTE(source.mSourceType);
    message.AppendDataBufferUWORD(source.mSourceNumber);
    Transmit(message, cSennheiserMediaControlDevice::AudioSource);
}

void tKey::SetAudioTargetLeft(const sAudioTarget& target)
{
    if (SameTarget(target, mAudioTargetLeft))
    {
        return;
    }
    mAudioTargetLeft = target;
    cJVNetMessage message;
    // One byte of type and two of number make up the three bytes the slot requires for an
    // assignment.
    message.AppendDataBufferUBYTE(target.mTargetType);
    message.AppendDataBufferUWORD(target.mTargetNumber);
    Transmit(message, cSennheiserMediaControlDevice::AudioTargetLeft);
}

void tKey::SetAudioTargetRight(const sAudioTarget& target)
{
    if (SameTarget(target, mAudioTargetRight))
    {
        return;
    }
    mAudioTargetRight = target;
    cJVNetMessage message;
    message.AppendDataBufferUBYTE(target.mTargetType);
    message.AppendDataBufferUWORD(target.mTargetNumber);
    Transmit(message, cSennheiserMediaControlDevice::AudioTargetRight);
}

// Goes through the setters, so only what was assigned is sent. With just a left target set, one
// message goes out and the other two calls return early.
void tKey::UnassignAllChannels()
{
    SetAudioSource(MakeAudioSource(cSennheiserMediaControlManager::kNoSource, 0));
    SetAudioTargetLeft(NoTarget());
    SetAudioTargetRight(NoTarget());
}

// Clears the record without telling the slot. mConnected is not touched here; in Reset it is
// SetDeviceInitId that brings it to false.
void tKey::ResetKeyStateOnly()
{
    memset(mInitId, 0, sizeof(mInitId));
    mDeviceType = SENNHEISER_MC_NO_DEVICE;
    mDeviceTypeValid = true;
    mLastState.ResetState();
    mLastCyclic.ResetData();
    mSourceClip = mTargetLeftClip = mTargetRightClip = false;
    mAudioSource = MakeAudioSource(cSennheiserMediaControlManager::kNoSource, 0);
    mAudioTargetLeft = NoTarget();
    mAudioTargetRight = NoTarget();
}

void tKey::Reset()
{
    // The empty id makes the slot drop its name, assignments and live values by itself, so no
    // separate messages are sent for them.
    SetDeviceInitId("");
    SetDeviceType(SENNHEISER_MC_NO_DEVICE);
    SetDeviceTypeValid(true);
    // Has to come last: SetDeviceTypeValid compares with the record, and had that been cleared
    // first it would find true already there and send nothing.
    ResetKeyStateOnly();
}

// An exact, case-sensitive comparison. An empty id matches a record that has none, so it can find
// a free one.
bool tKey::MatchDeviceInitId(const char* initId) const
{
    return strcmp(mInitId, initId) == 0;
}

bool tKey::MatchDeviceInitIdAsQString(const QString& initId) const
{
    // The stored bytes are decoded as UTF-8 before comparing. A null QString equals an empty one,
    // so both match a record without an id.
    return initId == QString::fromUtf8(mInitId);
}

bool tKey::IsMutedWithNoTargetSet() const
{
    // Looks at the types only; a number left beside a cleared type makes no difference.
    return mAudioSource.mSourceType == cSennheiserMediaControlManager::kNoSource &&
           mAudioTargetLeft.mTargetType == cSennheiserMediaControlManager::kNoTarget &&
           mAudioTargetRight.mTargetType == cSennheiserMediaControlManager::kNoTarget;
}

bool tKey::IsThisAnUnconnectedDeviceOfType(eSennheiserMCDeviceType type) const
{
    // Answers from the record, not from the slot. After Reset a record is unconnected and has the
    // type SENNHEISER_MC_NO_DEVICE, so it matches when asked for that type.
    return mDeviceType == type && !mConnected;
}
