// The media-control registry's net object: the touch screen's commands, the
// published values, the stored enabled setting and the show status. Runs on
// the syscall thread; every change to the lists it asks for leaves as a
// queued signal for the worker, but switching the system off unassigns
// there and then (under the registry's list lock).
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/DeviceRegistryMessages.h"
#include "StageBox/Core/SennheiserMediaControlDevice.h"
#include "StageBox/Core/SennheiserMediaControlManager.h"

#include <cstring>

using namespace nDeviceRegistryMessages;

namespace
{
sAudioTarget MakeTarget(UBYTE type, UWORD number)
{
    sAudioTarget target;
    target.mTargetType = type;
    target.mTargetNumber = number;
    return target;
}
} // namespace

void cSennheiserMediaControlManager::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    // These five parameters carry their value in byte 0, so one length test here covers the reads
    // in their cases below. An empty message is traced and dropped before any state changes. A new
    // boolean parameter has to be added to this list as well as to the switch.
    const bool flag = method == ManagerConnected || method == DevicesRegistered || method == DeviceCapacityExceeded ||
                      method == SystemEnabled || method == SetSystemEnabled;
    if (flag && message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("%s: parameter 0x%X without its boolean dropped", GetName(), method);
        return;
    }
    switch (method)
    {
    case ManagerConnected:
    {
        const bool connected = UBYTEToBool(message.GetDataBufferUBYTE(0));
        // Subscribers hear of this one only when it changes: a repeated report with the same value
        // ends here.
        if (connected != mManagerConnected)
        {
            mManagerConnected = connected;
            InformOtherObjects(message);
        }
        break;
    }
    case AvailableDeviceTypes:
    {
        const UWORD length = message.GetLength();
        // The text is read as a C string further down, so a terminator has to lie within the
        // message. The length is tested first, so an empty message never reaches memchr. Bytes
        // after the first terminator are ignored.
        if (length == 0 || memchr(message.GetDataBuffer(), '\0', length) == nullptr)
        {
            DEBUG_ERR_TRACE("%s: device types of %u bytes without their end dropped", GetName(), unsigned(length));
            break;
        }
        const std::string text(reinterpret_cast<const char*>(message.GetDataBuffer()));
        if (text != mAvailableDeviceTypes)
        {
            mAvailableDeviceTypes = text;
            InformOtherObjects(message);
        }
        break;
    }
    case UnassignAllChannelsParameter:
        // The signal only queues the work for the worker, so subscribers are told that the command
        // was accepted, not that the slots have already changed.
        emit UnassignAllChannelsSignal();
        InformOtherObjects(message);
        break;
    case UnassignAllUnconnectedChannelsParameter:
        emit UnassignAllUnconnectedChannelsSignal();
        InformOtherObjects(message);
        break;
    case ClearAllUnconnectedAndMutedDevicesParameter:
        emit ClearAllUnconnectedAndMutedDevicesSignal();
        InformOtherObjects(message);
        break;
    case SetAudioSourceParameter:
    case SetAudioTargetLeftParameter:
    case SetAudioTargetRightParameter:
        HandleAssignmentRequest(message);
        break;
    case Status:
        if (SetStatus(message))
        {
            InformOtherObjects(message);
        }
        break;
    case DevicesRegistered:
        // The syscall thread keeps its own copy of the flag that the lists hold under mListLock.
        // SendCurrentValue can then answer a new subscriber without taking that lock.
        mRegisteredPublished = UBYTEToBool(message.GetDataBufferUBYTE(0));
        InformOtherObjects(message);
        break;
    case DeviceCapacityExceeded:
        mCapacityPublished = UBYTEToBool(message.GetDataBufferUBYTE(0));
        InformOtherObjects(message);
        break;
    case AddDevice:
    case RemoveDevice:
        HandleInitIdCommand(message);
        break;
    case SystemEnabled:
        // The result is ignored here: this parameter is passed on to subscribers even when the
        // setting already had that value.
        UpdateSennheiserMediaControlEnabled(UBYTEToBool(message.GetDataBufferUBYTE(0)));
        InformOtherObjects(message);
        break;
    case SetSystemEnabled:
        // The command form is announced only when it changed the setting. AnnounceEnabled builds a
        // separate message because subscribers listen for SystemEnabled, not for the number this
        // command arrived under.
        if (UpdateSennheiserMediaControlEnabled(UBYTEToBool(message.GetDataBufferUBYTE(0))))
        {
            AnnounceEnabled();
        }
        break;
    case M_ALL_SET_CURRENT_STORE:
        // A refused status is not passed on: the subscribers would show what was never applied.
        if (SetStatus(message))
        {
            // The store command came in under its own method number. It is readdressed and renamed
            // to Status so that subscribers receive the same payload as an ordinary status change.
            message.mConnectionId = 0xFFFF;
            message.mDestination = 0xFFFF;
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

// Turns one touch-screen assignment into the matching queued signal. The payload is fixed: the
// init id field in bytes 0 to 64, the type in byte 65 and the number in bytes 66 and 67, which
// makes the 68 bytes of kAssignmentRequestLength.
void cSennheiserMediaControlManager::HandleAssignmentRequest(cJVNetMessage& message)
{
    char initId[kInitIdField];
    // The length is tested before the field is read, and a failure of either leaves without a
    // signal and without telling subscribers.
    if (message.GetLength() < kAssignmentRequestLength || !ReadTextField(message, 0, initId))
    {
        DEBUG_ERR_TRACE("%s: an assignment request of %u bytes without an init id and value dropped", GetName(),
                        unsigned(message.GetLength()));
        return;
    }
    const QString name = QString::fromLatin1(initId);
    const UBYTE type = message.GetDataBufferUBYTE(65);
    const UWORD number = message.GetDataBufferUWORD(66);
    switch (message.mMethod)
    {
    case SetAudioSourceParameter:
        emit DeviceSetAudioSourceRequestedSignal(name, MakeAudioSource(type, number));
        break;
    case SetAudioTargetLeftParameter:
        emit DeviceSetAudioTargetLeftRequestedSignal(name, MakeTarget(type, number));
        break;
    // EntrypointMessage hands over just three methods, so what remains here is the right target. A
    // further method routed to this function would need its own case, or it would set the right
    // target.
    default:
        emit DeviceSetAudioTargetRightRequestedSignal(name, MakeTarget(type, number));
        break;
    }
    InformOtherObjects(message);
}

// Serves both AddDevice and RemoveDevice. Unlike an assignment request, the payload is just the
// terminated init id, with no fixed field width.
void cSennheiserMediaControlManager::HandleInitIdCommand(cJVNetMessage& message)
{
    const UWORD length = message.GetLength();
    if (length == 0 || memchr(message.GetDataBuffer(), '\0', length) == nullptr)
    {
        DEBUG_ERR_TRACE("%s: parameter 0x%X with an init id of %u bytes without its end dropped", GetName(),
                        message.mMethod, unsigned(length));
        return;
    }
    const QString initId = QString::fromLatin1(reinterpret_cast<const char*>(message.GetDataBuffer()));
    if (message.mMethod == AddDevice)
    {
        emit AddNewDeviceRequestedSignal(initId);
    }
    else
    {
        emit RemoveDeviceRequestedSignal(initId);
    }
    InformOtherObjects(message);
}

// Publishes the stored setting, so callers must have written the new value first. It overwrites
// mReplyMessage, the buffer that the status and current-value replies also use.
void cSennheiserMediaControlManager::AnnounceEnabled()
{
    if (!HasSubscribers(SystemEnabled))
    {
        return;
    }
    FillFlag(mReplyMessage, GetSystemEnabled());
    AddressToSubscribers(mReplyMessage, GetHandle());
    mReplyMessage.mMethod = SystemEnabled;
    InformOtherObjects(mReplyMessage);
}

// ---------------------------------------------------------------- status

void cSennheiserMediaControlManager::FillMessageWithGetStatus()
{
    cJVNetMessage& message = mReplyMessage;
    // FillStatus is given a test that picks the slots and a writer that fills one record at the
    // offset it receives. Slots that fail the test take no part in the status, so a record's
    // position says nothing about its slot index.
    FillStatus(
        message, kStatusVersion, GetSystemEnabled(), mSlots, kStatusHeaderLength, kStatusRecordLength,
        [](const cSennheiserMediaControlDevice& slot) { return slot.IsDeviceInitialisedWithAssignments(); },
        [&message](const cSennheiserMediaControlDevice& slot, int offset) {
            // The record layout must match what SetStatus reads: 65 bytes of init id, then three
            // pairs of a one-byte type and a two-byte number, 65 + 3 * 3 = 74 bytes. Changing it
            // means changing kStatusRecordLength and both functions.
            message.SetDataBufferString(slot.GetInitId(), offset);
            const sAudioSource source = slot.GetAudioSource();
            const sAudioTarget left = slot.GetAudioTargetLeft();
            const sAudioTarget right = slot.GetAudioTargetRight();
            message.SetDataBufferUBYTE(source.mSourceType, offset + 65);
            message.SetDataBufferUWORD(source.mSourceNumber, offset + 66);
            message.SetDataBufferUBYTE(left.mTargetType, offset + 68);
            message.SetDataBufferUWORD(left.mTargetNumber, offset + 69);
            message.SetDataBufferUBYTE(right.mTargetType, offset + 71);
            message.SetDataBufferUWORD(right.mTargetNumber, offset + 72);
        });
}

void cSennheiserMediaControlManager::GetStatus(const cJVNetMessage& request)
{
    FillMessageWithGetStatus();
    SendTo(mReplyMessage, request.mConnectionId, request.mSource, GetHandle(), M_REPLY_OK);
}

// Works in two passes: the first reads and checks each record into a local list, the second stores
// the setting and emits the signals. Queued signals cannot be taken back, so no return of false
// may come after the first emit.
bool cSennheiserMediaControlManager::SetStatus(const cJVNetMessage& message)
{
    if (!StatusHasHeader(message, GetName(), kStatusHeaderLength))
    {
        return false;
    }
    const UBYTE version = message.GetDataBufferUBYTE(0);
    if (version != kStatusVersion)
    {
        DEBUG_ERR_TRACE("External Protocol Manager version mismatch: %d -- %d", int(kStatusVersion), int(version));
        return false;
    }
    // Checked whole before anything is applied: a show that is cut short or damaged changes nothing.
    const int count =
        StatusRecordCount(message, GetName(), kStatusHeaderLength, kStatusRecordLength, kNumberOfSlots);
    // A negative count means refusal. Zero is a valid show without devices and still goes on to
    // clear the present ones.
    if (count < 0)
    {
        return false;
    }
    struct sRecord
    {
        char mInitId[kInitIdField];
        sAudioSource mSource;
        sAudioTarget mLeft;
        sAudioTarget mRight;
    };
    std::vector<sRecord> records(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k)
    {
        // For example, record 2 starts at 3 + 74 * 2 = 151, so its source type is at 216 and its
        // source number at 217.
        const int offset = kStatusHeaderLength + kStatusRecordLength * k;
        sRecord& record = records[size_t(k)];
        if (!ReadTextField(message, offset, record.mInitId))
        {
            DEBUG_ERR_TRACE("%s: status record %d has an init id without its end; nothing applied", GetName(), k);
            return false;
        }
        record.mSource = MakeAudioSource(message.GetDataBufferUBYTE(offset + 65), message.GetDataBufferUWORD(offset + 66));
        record.mLeft = MakeTarget(message.GetDataBufferUBYTE(offset + 68), message.GetDataBufferUWORD(offset + 69));
        record.mRight = MakeTarget(message.GetDataBufferUBYTE(offset + 71), message.GetDataBufferUWORD(offset + 72));
    }

    const bool enabled = UBYTEToBool(message.GetDataBufferUBYTE(1));
    // The setting is written before the signal and the announcement because AnnounceEnabled reads
    // it back through GetSystemEnabled. A show with the same setting causes neither.
    if (enabled != GetSystemEnabled())
    {
        *mStoredEnabled = BoolToUBYTE(enabled);
        emit SennheiserMediaControlSystemEnableSignal(enabled);
        AnnounceEnabled();
    }
    // The old devices and assignments are cleared before the show's own are requested. Emitted
    // after the loop, these three would undo what the show has just asked for.
    emit RemoveAllDevicesRequestedSignal();
    emit UnassignAllChannelsSignal();
    emit ClearAllUnconnectedAndMutedDevicesSignal();
    for (const sRecord& record : records)
    {
        const QString initId = QString::fromUtf8(record.mInitId);
        // The device is requested ahead of its source and targets, since those three name it by
        // init id and need it to be on a slot.
        emit AddNewDeviceRequestedSignal(initId);
        emit DeviceSetAudioSourceRequestedSignal(initId, record.mSource);
        emit DeviceSetAudioTargetLeftRequestedSignal(initId, record.mLeft);
        emit DeviceSetAudioTargetRightRequestedSignal(initId, record.mRight);
    }
    return true;
}

// Answers one subscriber with the present value, under the method number that subscriber asked for
// rather than the parameter's own.
void cSennheiserMediaControlManager::SendCurrentValue(UWORD connectionId, UWORD handle, UWORD method,
                                                      UWORD parameter)
{
    switch (parameter)
    {
    case Status:
        FillMessageWithGetStatus();
        break;
    case AvailableDeviceTypes:
        // One byte more than the text, for the terminator. With no device types known yet, the
        // reply is a single zero byte.
        mReplyMessage.SetLength(UWORD(mAvailableDeviceTypes.size() + 1));
        mReplyMessage.SetDataBufferString(mAvailableDeviceTypes.c_str(), 0);
        break;
    default:
    {
        // SystemEnabled is the fallback of this chain. A new flag parameter let through by
        // UpdateNewObject without its own branch here would be answered with the enabled setting.
        const bool value = parameter == ManagerConnected    ? mManagerConnected
                           : parameter == DevicesRegistered ? mRegisteredPublished
                           : parameter == DeviceCapacityExceeded ? mCapacityPublished
                                                                 : GetSystemEnabled();
        FillFlag(mReplyMessage, value);
        break;
    }
    }
    SendTo(mReplyMessage, connectionId, handle, GetHandle(), method);
}

void cSennheiserMediaControlManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                                     UWORD sourceMethod)
{
    // Only parameters that hold a value are answered here. Commands such as AddDevice have no
    // current value and go to the base class.
    switch (sourceMethod)
    {
    case ManagerConnected:
    case AvailableDeviceTypes:
    case Status:
    case DevicesRegistered:
    case DeviceCapacityExceeded:
    case SystemEnabled:
        SendCurrentValue(connectionId, handle, destinationMethod, sourceMethod);
        return;
    default:
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
}
