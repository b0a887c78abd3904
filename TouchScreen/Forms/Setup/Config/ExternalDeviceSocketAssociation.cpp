// The RF device browser's socket panel: the socket proposed for the selected receiver channel,
// the dirty flag, the checks of who uses a socket and the requests that associate it.
#include "TouchScreen/Forms/Setup/Config/ExternalDeviceBrowserBackend.h"

#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/FieldStore.h"
#include "Common/TouchScreen/UIManagers/Socket.h"
#include "Common/TouchScreen/UIManagers/SocketManager.h"
#include "Common/TouchScreen/UIManagers/UIExternalDeviceManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UISennheiserMediaControlManager.h"
#include "JVNet/Core/Trace.h"

using nFieldStore::Store;
typedef cPreampFormBackend tPreamp;

namespace
{
// Ties together the four names of one location: the panel's selection, its row in the list, the
// source type put in a request and the place the socket manager looks. The lookups below translate
// through this table, so a new location is added here once.
struct sSocketKind
{
    tPreamp::eSourceSelection mSelection;
    // Row 0 belongs to Unassigned, which has no entry in the table; -1 means the list has no row
    // for the location.
    int mListIndex;
    // SOURCE_MUTED_CHANNEL marks a location whose sockets can be listed but not associated; the
    // code below tests for it before building or matching a source.
    eAudioSourceType mSourceType;
    cSocket::eSocketLocation mLocation;
};

// The four socket locations an association can name, with USB, which only has sockets to list.
constexpr sSocketKind kSocketKinds[] = {
    {tPreamp::LOCAL_INPUT_SOCKET_SELECTION, 1, SOURCE_LOCAL_INPUT, cSocket::SOCKET_LOCATION_LOCAL},
    {tPreamp::PZ_SELECTION, 2, SOURCE_PZ_INPUT, cSocket::SOCKET_LOCATION_ULVRIN_LINK},
    {tPreamp::IO_PORT_1_SELECTION, 3, SOURCE_IO_MODULE_1_INPUT, cSocket::SOCKET_LOCATION_IO_PORT_1},
    {tPreamp::IO_PORT_2_SELECTION, 4, SOURCE_IO_MODULE_2_INPUT, cSocket::SOCKET_LOCATION_IO_PORT_2},
    {tPreamp::USB_SELECTION, -1, SOURCE_MUTED_CHANNEL, cSocket::SOCKET_LOCATION_USB},
};

// Null for Unassigned as well as for unknown values, so callers that treat the two differently
// must test for Unassigned themselves.
const sSocketKind* KindOfSelection(int selection)
{
    for (const sSocketKind& kind : kSocketKinds)
    {
        if (int(kind.mSelection) == selection)
        {
            return &kind;
        }
    }
    return nullptr;
}

// The way back from a receiver's source to a location. The muted type is skipped, otherwise a
// receiver without a source would be taken for the USB entry.
const sSocketKind* KindOfSourceType(int sourceType)
{
    for (const sSocketKind& kind : kSocketKinds)
    {
        if (kind.mSourceType != SOURCE_MUTED_CHANNEL && int(kind.mSourceType) == sourceType)
        {
            return &kind;
        }
    }
    return nullptr;
}

// Every other location (USB, headphones, virtual sound check...) reads as a local socket.
tPreamp::eSourceSelection SelectionOfLocation(cSocket::eSocketLocation location)
{
    for (const sSocketKind& kind : kSocketKinds)
    {
        // The USB entry is passed over here too, so its sockets fall through to the local default.
        if (kind.mLocation == location && kind.mSourceType != SOURCE_MUTED_CHANNEL)
        {
            return kind.mSelection;
        }
    }
    return tPreamp::LOCAL_INPUT_SOCKET_SELECTION;
}

// The list's row of a selection; -1 for one it does not hold.
int ListIndexOfSelection(tPreamp::eSourceSelection selection)
{
    // Unassigned has to be answered before the lookup, which would give -1 for it instead of row
    // 0.
    if (selection == tPreamp::UNASSIGN_SELECTION)
    {
        return 0;
    }
    const sSocketKind* const kind = KindOfSelection(selection);
    return kind != nullptr ? kind->mListIndex : -1;
}

// The value that stands for "no association": posting it for a receiver channel removes the source
// that channel had.
sAudioSource NoSource()
{
    return sAudioSource();
}

bool SameSource(const sAudioSource& first, const sAudioSource& second)
{
    return first.mSourceType == second.mSourceType && first.mSourceNumber == second.mSourceNumber;
}
} // namespace

tPreamp::eSourceSelection cExternalDeviceBrowserBackend::ChosenLocation() const
{
    // A negative index means that no row is current, so there is no typed value to read.
    if (mSocketSourceList == nullptr || mSocketSourceList->GetCurrentIndex() < 0)
    {
        return tPreamp::UNASSIGN_SELECTION;
    }
    return mSocketSourceList->GetTypedValue();
}

// Counts from 1, as the panel shows it, while source and socket numbers count from 0. Without the
// driver the answer is 1, the first socket.
int cExternalDeviceBrowserBackend::ChosenNumber() const
{
    return mSourceNumber != nullptr ? mSourceNumber->GetNetworkValue() : 1;
}

sAudioSource cExternalDeviceBrowserBackend::ChosenSocketSource() const
{
    const sSocketKind* const kind = KindOfSelection(ChosenLocation());
    // Unassigned, USB and unknown selections all end as "no source", so callers need only compare
    // the type with SOURCE_MUTED_CHANNEL.
    if (kind == nullptr || kind->mSourceType == SOURCE_MUTED_CHANNEL)
    {
        return NoSource();
    }
    sAudioSource source;
    source.mSourceType = kind->mSourceType;
    // From the panel's count to the source's: number 5 on the local row becomes source number 4.
    source.mSourceNumber = UWORD(ChosenNumber() - 1);
    return source;
}

QList<cSocket*> cExternalDeviceBrowserBackend::GetInputSocketsBySourceSelectIndex(UBYTE selection)
{
    const sSocketKind* const kind = KindOfSelection(selection);
    if (kind == nullptr)
    {
        DEBUG_ERR_TRACE("Unhandled Source Select Index: %d", int(selection));
        return {};
    }
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cSocketManager* const sockets = holder != nullptr ? holder->GetSocketManager() : nullptr;
    // The list is empty, not an error, when the holder or its socket manager does not exist.
    return sockets != nullptr ? sockets->SocketList(kind->mLocation, cSocket::Input) : QList<cSocket*>();
}

void cExternalDeviceBrowserBackend::SocketSourceListValueChanged()
{
    if (mSourceNumber == nullptr)
    {
        return;
    }
    // Starts the new location at its first socket; a number kept from the former location could
    // lie beyond the sockets of this one.
    mSourceNumber->setNetworkValue(1);
    const tPreamp::eSourceSelection location = ChosenLocation();
    // Handled before the table lookup, which knows no Unassigned: the number has no meaning then,
    // so its widget is hidden and the borrowed sockets are dropped.
    if (location == tPreamp::UNASSIGN_SELECTION)
    {
        setSourceNumberWidgetVisible(false);
        mBorrowedSockets.clear();
    }
    else if (KindOfSelection(location) != nullptr)
    {
        setSourceNumberWidgetVisible(true);
        mBorrowedSockets.clear();
        for (cSocket* socket : GetInputSocketsBySourceSelectIndex(UBYTE(location)))
        {
            mBorrowedSockets.append(socket);
        }
        // The upper limit is the count of sockets just borrowed, so that number n always stands
        // for entry n - 1 of mBorrowedSockets.
        mSourceNumber->setRange(1, UWORD(mBorrowedSockets.size()), false);
    }
    else
    {
        DEBUG_ERR_TRACE("Unhandled source type selection: %d", int(location));
        return;
    }
    // Both depend on the location, the number and the borrowed sockets together, so they are
    // worked out only after all three are in place.
    UpdateSourceNumberSuffix();
    DirtyFromMatch();
}

void cExternalDeviceBrowserBackend::SourceNumberValueChanged(int)
{
    UpdateSourceNumberSuffix();
    DirtyFromMatch();
}

void cExternalDeviceBrowserBackend::UpdateSourceNumberSuffix()
{
    const int number = ChosenNumber();
    bool aes = false;
    // Guards the index below: with 8 borrowed sockets, number 8 reads entry 7, while 0 or 9 reads
    // nothing and hides the suffix.
    if (number != 0 && ChosenLocation() == tPreamp::LOCAL_INPUT_SOCKET_SELECTION && mBorrowedSockets.size() >= number)
    {
        // The list holds QPointers, so a socket deleted since it was borrowed reads as null here.
        const cSocket* const socket = mBorrowedSockets[number - 1];
        aes = socket != nullptr && socket->GetLocation() == cSocket::SOCKET_LOCATION_LOCAL &&
              socket->GetSocketType() == cSocket::SOCKET_AES;
    }
    setSourceNumberWidgetSuffixVisible(aes);
}

bool cExternalDeviceBrowserBackend::CheckIfSelectedSocketMatchesCurrentAssignment() const
{
    // No row to match answers no: a choice that differs from the (absent) association.
    const cExternalRFDeviceChannelHolderBase* const item = CurrentItem();
    return item != nullptr && SameSource(ChosenSocketSource(), item->GetAssignedSource());
}

void cExternalDeviceBrowserBackend::DirtyFromMatch()
{
    setSocketSelectionDirty(!CheckIfSelectedSocketMatchesCurrentAssignment());
}

// Takes a list row and a number counted from 1. The location must be set first:
// SocketSourceListValueChanged puts the number back to 1 and sets a new range, which would undo a
// number set before it.
void cExternalDeviceBrowserBackend::ChooseSocket(int listIndex, int number)
{
    if (mSocketSourceList == nullptr || mSourceNumber == nullptr)
    {
        return;
    }
    mSocketSourceList->setCurrentIndex(listIndex);
    mSourceNumber->setNetworkValue(number);
}

// Fills the panel for a receiver channel in one of three ways: its own source if it has one,
// Unassigned if its device type is no longer valid, or else the selected channel's preamp socket.
// The dirty flag is set after ChooseSocket in each case, because the handlers of the list and the
// number recompute it.
void cExternalDeviceBrowserBackend::ProposeForItem(const cExternalRFDeviceChannelHolderBase& item)
{
    if (item.IsChannelAssigned() && item.IsDeviceTypeValid())
    {
        // A source of type SOURCE_PZ_INPUT with number 11 gives row 2 and number 12; a type
        // without a table entry gives row 0, Unassigned.
        const sSocketKind* const kind = KindOfSourceType(item.GetAssignedSource().mSourceType);
        ChooseSocket(kind != nullptr ? kind->mListIndex : 0, item.GetAssignedSource().mSourceNumber + 1);
        setSocketSelectionDirty(false);
    }
    else if (item.IsChannelAssigned())
    {
        // Apply then offers to remove an association the device can no longer have.
        ChooseSocket(0, 1);
        setSocketSelectionDirty(true);
    }
    else
    {
        // A preamp on local socket index 3 gives row 1 and number 4; with no preamp socket this
        // comes to row 0 and number 1.
        ChooseSocket(ListIndexOfSelection(mCurrentPreampSource), mCurrentPreampSocketNumber + 1);
        DirtyFromMatch();
    }
}

void cExternalDeviceBrowserBackend::setSelectedSocketToCurrentChannelSocket()
{
    ChooseSocket(ListIndexOfSelection(mCurrentPreampSource), mCurrentPreampSocketNumber + 1);
}

void cExternalDeviceBrowserBackend::SetCurrentPreampSourceValid(bool valid)
{
    if (Store(mCurrentPreampSourceValid, valid))
    {
        emit currentPreampSourceValidChanged(valid);
    }
}

// Signals only when there was something to clear, so repeated calls are silent. mChannel and its
// connection are left as they are.
void cExternalDeviceBrowserBackend::ClearChannelSocket()
{
    if (mCurrentPreampSource != tPreamp::UNASSIGN_SELECTION || mCurrentPreampSocketNumber != 0)
    {
        mCurrentPreampSource = tPreamp::UNASSIGN_SELECTION;
        mCurrentPreampSocketNumber = 0;
        emit currentPreampSourceChanged(tPreamp::UNASSIGN_SELECTION);
    }
}

void cExternalDeviceBrowserBackend::SelectedChannelChanged(cChannel* channel)
{
    if (channel == nullptr || !channel->HasChannelTypeGotPreamp())
    {
        ClearChannelSocket();
        SetCurrentPreampSourceValid(true);
        return;
    }
    // The former channel is disconnected even if it is the same one again; a second connection
    // would run ReceivePointUpdated twice for each signal.
    if (!mChannel.isNull())
    {
        disconnect(mChannel, &cChannel::ChannelStartReceivePointUpdated, this,
                   &cExternalDeviceBrowserBackend::ReceivePointUpdated);
    }
    mChannel = channel;
    emit channelChanged(channel);
    connect(channel, &cChannel::ChannelStartReceivePointUpdated, this,
            &cExternalDeviceBrowserBackend::ReceivePointUpdated);
    UpdateToReceivePoint();
}

void cExternalDeviceBrowserBackend::ReceivePointUpdated(cChannel* channel)
{
    if (channel != nullptr && channel == mChannel)
    {
        UpdateToReceivePoint();
    }
}

void cExternalDeviceBrowserBackend::UpdateToReceivePoint()
{
    const cAudioSendPoint* const point = !mChannel.isNull() ? mChannel->GetInputSource() : nullptr;
    if (point == nullptr)
    {
        ClearChannelSocket();
        SetCurrentPreampSourceValid(true);
        return;
    }
    // Only a send point owned by a socket can name one; any other parent, or a failed cast, leaves
    // null and is treated as no socket.
    const cSocket* const socket =
        point->GetParentType() == AUDIO_POINT_PARENT_SOCKET ? dynamic_cast<const cSocket*>(point->GetParent()) : nullptr;
    if (socket != nullptr)
    {
        const tPreamp::eSourceSelection selection = SelectionOfLocation(socket->GetLocation());
        const UWORD number = UWORD(socket->GetIndex());
        // A change of number alone also emits the signal, though the signal carries only the
        // selection; listeners that need the number must read it back.
        if (selection != mCurrentPreampSource || number != mCurrentPreampSocketNumber)
        {
            mCurrentPreampSource = selection;
            mCurrentPreampSocketNumber = number;
            emit currentPreampSourceChanged(selection);
        }
    }
    else
    {
        ClearChannelSocket();
    }
    SetCurrentPreampSourceValid(true);
    UpdateSocketSelectionForChannelChange();
}

// Moves the panel to the selected channel's socket, even if the row already has a source. The flag
// then tells whether the two differ. A row whose device type is not valid gets no proposal and
// nothing to apply.
void cExternalDeviceBrowserBackend::UpdateSocketSelectionForChannelChange()
{
    const cExternalRFDeviceChannelHolderBase* const item = CurrentItem();
    if (item == nullptr)
    {
        return;
    }
    if (item->IsDeviceTypeValid())
    {
        ChooseSocket(ListIndexOfSelection(mCurrentPreampSource), mCurrentPreampSocketNumber + 1);
        DirtyFromMatch();
    }
    else
    {
        setSocketSelectionDirty(false);
    }
}

// Finds the list row that already uses the selected channel's preamp socket, not the socket chosen
// in the panel. The first match in list order wins; -1 means none.
int cExternalDeviceBrowserBackend::listIndexForAssignedSocket() const
{
    if (mCurrentPreampSource == tPreamp::UNASSIGN_SELECTION || mChannels == nullptr)
    {
        return -1;
    }
    const sSocketKind* const kind = KindOfSelection(mCurrentPreampSource);
    const int type = kind != nullptr ? int(kind->mSourceType) : int(SOURCE_MUTED_CHANNEL);
    // Unassigned rows have the muted type, so searching for it could return a row that uses no
    // socket at all.
    if (type == SOURCE_MUTED_CHANNEL)
    {
        return -1;
    }
    for (int row = 0; row < mChannels->count(); ++row)
    {
        const sAudioSource& source = mChannels->at(row)->GetAssignedSource();
        if (source.mSourceType == type && source.mSourceNumber == mCurrentPreampSocketNumber)
        {
            return row;
        }
    }
    return -1;
}

// Rows with an invalid device type are passed over, since a new association could not be offered
// for them.
int cExternalDeviceBrowserBackend::firstUnassignedDeviceChannelListIndex() const
{
    for (int row = 0; mChannels != nullptr && row < mChannels->count(); ++row)
    {
        const cExternalRFDeviceChannelHolderBase* const item = mChannels->at(row);
        if (!item->IsChannelAssigned() && item->IsDeviceTypeValid())
        {
            return row;
        }
    }
    return -1;
}

// Asks the receiver mirrors rather than the list model, which is rebuilt with a delay and may lag
// behind them.
bool cExternalDeviceBrowserBackend::isAssociated() const
{
    const sAudioSource chosen = ChosenSocketSource();
    // Without this test, "no source" would match any receiver channel that has none.
    if (chosen.mSourceType == SOURCE_MUTED_CHANNEL)
    {
        return false;
    }
    for (int index = 0; !mShure.isNull() && index < cUIExternalDeviceManager::kNumberOfDevices; ++index)
    {
        const cUIExternalDevice* const device = mShure->GetExternalDevice(UBYTE(index));
        for (UBYTE channel = 0; channel < device->GetNumberOfChannels(); ++channel)
        {
            if (SameSource(device->AudioSource(channel), chosen))
            {
                return true;
            }
        }
    }
    cUISennheiserMediaControlDevice* device = nullptr;
    UBYTE deviceIndex = kNone;
    // Only the answer matters here; the device and index are filled in because the search asks for
    // them.
    return !mSennheiser.isNull() && mSennheiser->FindExternalDevice(chosen, device, deviceIndex);
}

// True when applying would take the socket from another receiver channel. If device 2 channel 1
// holds it and device 2 channel 3 is selected, the answer is true; with channel 1 selected it is
// false.
bool cExternalDeviceBrowserBackend::wouldMoveAssociation() const
{
    const sAudioSource chosen = ChosenSocketSource();
    if (chosen.mSourceType != SOURCE_MUTED_CHANNEL && !mShure.isNull())
    {
        cUIExternalDevice* device = nullptr;
        UBYTE deviceIndex = kNone;
        UBYTE channel = kNone;
        if (mShure->FindExternalDevice(chosen, device, deviceIndex, channel))
        {
            return !(mExternalDeviceType == EXTERNAL_RF_DEVICE_SHURE && mExternalDeviceSelectedIndex == deviceIndex &&
                     mExternalDeviceChannelSelectedIndex == channel);
        }
    }
    cUISennheiserMediaControlDevice* media = nullptr;
    UBYTE mediaIndex = kNone;
    if (!mSennheiser.isNull() && mSennheiser->FindExternalDevice(chosen, media, mediaIndex))
    {
        // A receiver of this make has a single source, so type and device index are enough to
        // recognise the selected row.
        return !(mExternalDeviceType == EXTERNAL_RF_DEVICE_SENNHEISER_MEDIA_CONTROL &&
                 mExternalDeviceSelectedIndex == mediaIndex);
    }
    return false;
}

void cExternalDeviceBrowserBackend::applyButtonTouched()
{
    if (!MayConfigure("association"))
    {
        return;
    }
    // Read once, so the socket that is freed and the one associated below are the same.
    const sAudioSource chosen = ChosenSocketSource();
    if (chosen.mSourceType != SOURCE_MUTED_CHANNEL)
    {
        // Only the first present user of the socket is freed.
        cUIExternalDevice* device = nullptr;
        UBYTE deviceIndex = kNone;
        UBYTE channel = kNone;
        cUISennheiserMediaControlDevice* media = nullptr;
        UBYTE mediaIndex = kNone;
        if (!mShure.isNull() && mShure->FindExternalDevice(chosen, device, deviceIndex, channel))
        {
            if (deviceIndex != kNone)
            {
                CreateAssociation(EXTERNAL_RF_DEVICE_SHURE, deviceIndex, channel, NoSource());
            }
        }
        else if (!mSennheiser.isNull() && mSennheiser->FindExternalDevice(chosen, media, mediaIndex) &&
                 mediaIndex != kNone)
        {
            CreateAssociation(EXTERNAL_RF_DEVICE_SENNHEISER_MEDIA_CONTROL, mediaIndex, 0, NoSource());
        }
    }
    // With Unassigned chosen, the step above is skipped and this posts "no source", which removes
    // the row's association. For type EXTERNAL_RF_DEVICE_NONE nothing is posted.
    CreateAssociation(mExternalDeviceType, mExternalDeviceSelectedIndex, mExternalDeviceChannelSelectedIndex, chosen);
    // Cleared as soon as the requests are posted, without waiting for the mirrors to show the
    // result.
    setSocketSelectionDirty(false);
}

// Only posts a request; the mirrors are not changed here. The two makes are addressed differently:
// one by the device's init id, the other by its node name.
void cExternalDeviceBrowserBackend::CreateAssociation(UBYTE type, UBYTE deviceIndex, UBYTE channel,
                                                      const sAudioSource& source)
{
    if (type == EXTERNAL_RF_DEVICE_SENNHEISER_MEDIA_CONTROL)
    {
        if (mSennheiser.isNull() || deviceIndex >= cUISennheiserMediaControlManager::kNumberOfDevices)
        {
            return;
        }
        const cUISennheiserMediaControlDevice* const device = mSennheiser->GetExternalDevice(deviceIndex);
        // These receivers have one channel, so any other number is refused; a source the mirror
        // already shows is not posted again.
        if (device != nullptr && channel == 0 && !SameSource(device->GetAudioSource(), source))
        {
            mSennheiser->PostAudioSource(device->GetInitId(), source);
        }
    }
    else if (type == EXTERNAL_RF_DEVICE_SHURE && !mShure.isNull())
    {
        // The manager would answer device 0 for an index beyond its devices: that one's channel
        // is not the one asked for.
        if (deviceIndex >= cUIExternalDeviceManager::kNumberOfDevices)
        {
            DEBUG_ERR_TRACE("Unknown External Device index: %d", int(deviceIndex));
            return;
        }
        const cUIExternalDevice* const device = mShure->GetExternalDevice(deviceIndex);
        if (device != nullptr)
        {
            mShure->PostAudioSource(device->NodeName(), channel, source);
        }
    }
}

void cExternalDeviceBrowserBackend::cancelButtonTouched()
{
    // Forgets the selected channel's socket first, so that ProposeForItem offers Unassigned to a
    // row without an association instead of that socket.
    ClearChannelSocket();
    SetCurrentPreampSourceValid(true);
    if (mCurrentListIndex > 0)
    {
        selectNewExternalDeviceChannelListItem(mCurrentListIndex);
        return;
    }
    RebuildDeviceChannelList();
    // The flag is only ever cleared here; without a current row the match answers no and the flag
    // keeps its value.
    if (CheckIfSelectedSocketMatchesCurrentAssignment())
    {
        setSocketSelectionDirty(false);
    }
}
