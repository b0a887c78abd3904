// The registry's net object: the touch screen's commands, the published
// flags, the stored system-active setting and the show status. Runs on the
// syscall thread; it never touches the lists: every change it asks for leaves
// as a queued signal for the worker.
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/DeviceRegistryMessages.h"
#include "StageBox/Core/ExternalDevice.h"
#include "StageBox/Core/ExternalDeviceManager.h"

#include <cstring>

using namespace nDeviceRegistryMessages;

namespace
{
// Reads three bytes: the type at the offset, then the 16-bit number in the two after it. Both
// callers check the message before coming here.
sAudioSource ReadSource(const cJVNetMessage& message, int offset)
{
    return MakeAudioSource(message.GetDataBufferUBYTE(offset), message.GetDataBufferUWORD(offset + 1));
}
} // namespace

// Turns commands into queued signals and flag messages into updates of the published copies.
// Subscribers can hear of an unassignment before the worker has carried it out, because the
// message is passed on as soon as the signal is emitted.
void cExternalDeviceManager::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    const bool flag = method == DevicesRegistered || method == DeviceCapacityExceeded || method == ShureSystemActive ||
                      method == SetSystemActive;
    // These four parameters are read at byte 0 below, so an empty one has to stop here. The
    // unassign and clear commands need no data and pass at any length.
    if (flag && message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("%s: parameter 0x%X without its boolean dropped", GetName(), method);
        return;
    }
    switch (method)
    {
    case UnassignAllChannelsParameter:
        emit UnassignAllChannels();
        InformOtherObjects(message);
        break;
    case UnassignAllUnconnectedChannelsParameter:
        emit UnassignAllUnconnectedChannels();
        InformOtherObjects(message);
        break;
    case ClearAllUnconnectedAndMutedDevicesParameter:
        emit ClearAllUnconnectedAndMutedDevices();
        InformOtherObjects(message);
        break;
    case AudioSourceRequest:
        HandleAudioSourceRequest(message);
        break;
    case Status:
        if (SetStatus(message))
        {
            InformOtherObjects(message);
        }
        break;
    case DevicesRegistered:
        // The published copy changes on the syscall thread, so SendCurrentValue can read it there
        // without touching the copy kept with the lists.
        mDevicesRegisteredPublished = UBYTEToBool(message.GetDataBufferUBYTE(0));
        InformOtherObjects(message);
        break;
    case DeviceCapacityExceeded:
        mCapacityExceededPublished = UBYTEToBool(message.GetDataBufferUBYTE(0));
        InformOtherObjects(message);
        break;
    case ShureSystemActive:
    {
        const bool on = UBYTEToBool(message.GetDataBufferUBYTE(0));
        // A repeat of the stored value starts nothing, so a second off does not unassign again.
        // The message itself already carries the value to the subscribers, hence no extra
        // announcement from ApplySystemActive.
        if (on != GetSystemActive())
        {
            ApplySystemActive(on, false);
        }
        InformOtherObjects(message);
        break;
    }
    case SetSystemActive:
    {
        const bool on = UBYTEToBool(message.GetDataBufferUBYTE(0));
        // The command is not passed on. Subscribers learn of a change through ShureSystemActive,
        // and hear nothing when the value stays the same.
        if (on != GetSystemActive())
        {
            ApplySystemActive(on, true);
        }
        break;
    }
    case M_ALL_SET_CURRENT_STORE:
        // A refused status is not passed on: the subscribers would show what was never applied.
        if (SetStatus(message))
        {
            message.mMethod = Status;
            InformOtherObjects(message);
        }
        break;
    case M_ALL_GET_CURRENT_STORE:
        GetStatus(message);
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

// Stores the setting before the signals go out, so a reader woken by them sees the new value. It
// does not compare old and new: callers must do that first, or a repeated off would clear again.
void cExternalDeviceManager::ApplySystemActive(bool on, bool announce)
{
    (*mStoredSettings)[kSystemActive] = BoolToUBYTE(on);
    emit SetShureSystemActive(on);
    if (!on)
    {
        // Queued signals reach one receiver in the order they were emitted, so the clean-up runs
        // after the channels are unassigned.
        emit UnassignAllChannels();
        emit ClearAllUnconnectedAndMutedDevices();
    }
    if (announce)
    {
        AnnounceFlag(ShureSystemActive, on);
    }
}

void cExternalDeviceManager::HandleAudioSourceRequest(cJVNetMessage& message)
{
    char name[kNodeNameField];
    // The 13 bytes are the name field at 0 to 8, the channel at 9, the source type at 10 and its
    // number at 11 and 12.
    if (message.GetLength() < kAudioSourceRequestLength || !ReadTextField(message, 0, name))
    {
        DEBUG_ERR_TRACE("%s: an audio source request of %u bytes without a node name and source dropped", GetName(),
                        unsigned(message.GetLength()));
        return;
    }
    const UBYTE channel = message.GetDataBufferUBYTE(9);
    emit DeviceSetAudioSourceRequested(QString::fromLatin1(name), channel, ReadSource(message, 10));
    InformOtherObjects(message);
}

void cExternalDeviceManager::AnnounceFlag(UWORD parameter, bool value)
{
    if (!HasSubscribers(parameter))
    {
        return;
    }
    FillFlag(mReplyMessage, value);
    AddressToSubscribers(mReplyMessage, GetHandle());
    mReplyMessage.mMethod = parameter;
    InformOtherObjects(mReplyMessage);
}

// ---------------------------------------------------------------- status

void cExternalDeviceManager::FillMessageWithGetStatus()
{
    // Reads the slots, not the registry's records, which belong to other threads. A change still
    // queued for a slot is therefore missing from the status until the slot has handled it.
    cJVNetMessage& message = mReplyMessage;
    FillStatus(
        message, kStatusVersion, GetSystemActive(), mSlots, kStatusHeaderLength, kStatusRecordLength,
        [](const cExternalDevice& slot) { return slot.IsNodeNameSetWithAssignments(); },
        [&message](const cExternalDevice& slot, int offset) {
            message.SetDataBufferString(slot.GetNodeName(), offset);
            message.SetDataBufferUBYTE(UBYTE(slot.GetCategory()), offset + 9);
            message.SetDataBufferUBYTE(slot.GetChannelCount(), offset + 10);
            message.SetDataBufferUBYTE(slot.GetQuadversityMode(), offset + 11);
            for (int channel = 0; channel < kChannels; ++channel)
            {
                // The sources fill the record exactly: channel 3 has its type at 12 + 9 = 21 and
                // its number at 22 and 23, the last of 24 bytes. SetStatus reads the same offsets,
                // so both must change together.
                const sAudioSource source = slot.GetAudioSource(channel);
                message.SetDataBufferUBYTE(source.mSourceType, offset + 12 + 3 * channel);
                message.SetDataBufferUWORD(source.mSourceNumber, offset + 13 + 3 * channel);
            }
        });
}

void cExternalDeviceManager::GetStatus(const cJVNetMessage& request)
{
    FillMessageWithGetStatus();
    SendTo(mReplyMessage, request.mConnectionId, request.mSource, GetHandle(), M_REPLY_OK);
}

bool cExternalDeviceManager::SetStatus(const cJVNetMessage& message)
{
    if (!StatusHasHeader(message, GetName(), kStatusHeaderLength))
    {
        return false;
    }
    if (message.GetDataBufferUBYTE(0) != kStatusVersion)
    {
        DEBUG_ERR_TRACE("Mismatched version numbers");
        return false;
    }
    // Checked whole before anything is applied: a show that is cut short or damaged changes nothing.
    const int count = StatusRecordCount(message, GetName(), kStatusHeaderLength, kStatusRecordLength, kNumberOfSlots);
    if (count < 0)
    {
        return false;
    }
    // Holds the records until the last one has been read. An emitted signal cannot be taken back,
    // so none may go out while a later record can still be refused.
    struct sRecord
    {
        char mName[kNodeNameField];
        UBYTE mCategory, mCount, mMode;
        sAudioSource mSources[kChannels];
    };
    std::vector<sRecord> records(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k)
    {
        const int offset = kStatusHeaderLength + kStatusRecordLength * k;
        sRecord& record = records[size_t(k)];
        if (!ReadTextField(message, offset, record.mName))
        {
            DEBUG_ERR_TRACE("%s: status record %d has a node name without its end; nothing applied", GetName(), k);
            return false;
        }
        record.mCategory = message.GetDataBufferUBYTE(offset + 9);
        record.mCount = message.GetDataBufferUBYTE(offset + 10);
        record.mMode = message.GetDataBufferUBYTE(offset + 11);
        for (int channel = 0; channel < kChannels; ++channel)
        {
            record.mSources[channel] = ReadSource(message, offset + 12 + 3 * channel);
        }
    }

    const bool on = UBYTEToBool(message.GetDataBufferUBYTE(1));
    // ApplySystemActive is not used, as its off branch would queue the unassignment and clean-up a
    // second time. The switch is emitted ahead of the records, so a receiver side that has to be
    // started is there before they are assigned.
    if (on != GetSystemActive())
    {
        (*mStoredSettings)[kSystemActive] = BoolToUBYTE(on);
        emit SetShureSystemActive(on);
        AnnounceFlag(ShureSystemActive, on);
    }
    // The old assignments go first; in the other order this would wipe the records just restored.
    // A status with no records still clears.
    emit UnassignAllChannels();
    emit ClearAllUnconnectedAndMutedDevices();
    for (const sRecord& record : records)
    {
        emit DeviceSetAllAudioSourceRequested(QString::fromUtf8(record.mName), record.mCategory, record.mCount,
                                              record.mMode, record.mSources[0], record.mSources[1],
                                              record.mSources[2], record.mSources[3]);
    }
    // True means accepted and queued; the slots change later, once the worker has handled the
    // signals.
    return true;
}

void cExternalDeviceManager::SendCurrentValue(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    if (parameter == Status)
    {
        FillMessageWithGetStatus();
    }
    else
    {
        // UpdateNewObject lets only the status and three flags through, so the last branch can
        // only mean the system-active flag.
        const bool value = parameter == DevicesRegistered        ? mDevicesRegisteredPublished
                           : parameter == DeviceCapacityExceeded ? mCapacityExceededPublished
                                                                 : GetSystemActive();
        FillFlag(mReplyMessage, value);
    }
    SendTo(mReplyMessage, connectionId, handle, GetHandle(), method);
}

void cExternalDeviceManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                             UWORD sourceMethod)
{
    // Covers 0x1004 to 0x1007 and relies on the order of the enum. SetSystemActive, at 0x1008, is
    // a command and goes to the base class.
    if (sourceMethod >= Status && sourceMethod <= ShureSystemActive)
    {
        SendCurrentValue(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
}
