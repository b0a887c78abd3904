// The external-input half of cPAFLForm: the source patched to the current bus's external input,
// its choice, apply and cancel through the patching model, and the trim, meters and socket preamp
// shown for it. GUI thread, as the rest of the page.
#include "Common/MeteringUtility.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/Socket.h"
#include "Common/TouchScreen/UIManagers/SocketManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Core/SimpleFilterModelObject.h"
#include "TouchScreen/Forms/Setup/Audio/PAFL/PAFLForm.h"

#include <algorithm>
#include <cstdio>

namespace
{
using tSelection = cPreampFormBackend::eSourceSelection;

// The external input's receive points: target type 32, bus n's left leg 2n, right 2n + 1.
constexpr UBYTE kExternalInputTargetType = 32;
constexpr UBYTE kNoSourceType = SOURCE_MUTED_CHANNEL;
constexpr UBYTE kRackFXSourceType = 25;
constexpr UBYTE kMainSourceType = 13;

// One row of the source list: its text, the number widget's label and range, and the source type
// a number N stands for (0 for the socket rows and "Unassigned").
struct sSourceRow
{
    // For the mix and Main rows this enum value has to equal mSourceType, because ShowActualSource
    // passes the patched source type straight to SetSelectionValue. UNASSIGN_SELECTION has to be 0
    // and the five socket selections 1 to 5, since other functions here test those numbers
    // directly.
    tSelection mValue;
    const char* mText;
    const char* mLabel;
    // Zero for the socket rows, where SelectionChanged uses the number of sockets found at the
    // location instead.
    int mMaximum;
    UBYTE mSourceType;
    bool mStereo; // number 2N - 2
};
// The row order is the order on screen. Main is not marked stereo although it can feed two legs:
// its numbers 1 and 2 look up sources 0 and 1, and applyButtonTouched then works out the legs.
constexpr sSourceRow kSourceRows[] = {
    {cPreampFormBackend::UNASSIGN_SELECTION, "Unassigned", "", 100, 0, false},
    {cPreampFormBackend::LOCAL_INPUT_SOCKET_SELECTION, "Local Sockets", "Socket", 0, 0, false},
    {cPreampFormBackend::PZ_SELECTION, "Ulvrin", "Socket", 0, 0, false},
    {cPreampFormBackend::IO_PORT_1_SELECTION, "I/O Port 1", "Socket", 0, 0, false},
    {cPreampFormBackend::IO_PORT_2_SELECTION, "I/O Port 2", "Socket", 0, 0, false},
    {cPreampFormBackend::USB_SELECTION, "USB", "Socket", 0, 0, false},
    {cPreampFormBackend::RACK_FX_SELECTION, "Rack FX", "FX Output", 12, kRackFXSourceType, true},
    {cPreampFormBackend::MONO_GROUP_OUT_SELECTION, "Mono Group", "Channel", 42, 9, false},
    {cPreampFormBackend::STEREO_GROUP_OUT_SELECTION, "Stereo Group", "Channel", 21, 10, true},
    {cPreampFormBackend::MONO_AUX_OUT_SELECTION, "Mono Aux", "Channel", 42, 11, false},
    {cPreampFormBackend::STEREO_AUX_OUT_SELECTION, "Stereo Aux", "Channel", 21, 12, true},
    {cPreampFormBackend::STEREO_MAIN_OUT_SELECTION, "Main", "Channel", 2, kMainSourceType, false},
    {cPreampFormBackend::MONO_MATRIX_OUT_SELECTION, "Mono Matrix", "Channel", 42, 14, false},
    {cPreampFormBackend::STEREO_MATRIX_OUT_SELECTION, "Stereo Matrix", "Channel", 21, 15, true},
};
constexpr size_t kNumberOfSourceRows = sizeof(kSourceRows) / sizeof(kSourceRows[0]);
static_assert(kNumberOfSourceRows == 14, "the list offers fourteen sources");

// Returns a pointer into the static table, or null for a value that has no row, so callers have to
// check before using it.
const sSourceRow* FindRow(int value)
{
    for (const sSourceRow& row : kSourceRows)
    {
        if (int(row.mValue) == value)
        {
            return &row;
        }
    }
    return nullptr;
}

// The socket rows by location, and back.
int SocketLocationForSelection(int value)
{
    switch (value)
    {
    case cPreampFormBackend::LOCAL_INPUT_SOCKET_SELECTION:
        return cSocket::LOC_LOCAL;
    case cPreampFormBackend::PZ_SELECTION:
        return cSocket::LOC_PZ;
    case cPreampFormBackend::IO_PORT_1_SELECTION:
        return cSocket::LOC_IO_PORT_1;
    case cPreampFormBackend::IO_PORT_2_SELECTION:
        return cSocket::LOC_IO_PORT_2;
    case cPreampFormBackend::USB_SELECTION:
        return cSocket::LOC_USB;
    default:
        return 0;
    }
}
int SelectionForSocketLocation(int location)
{
    // Tries the five socket selections against the forward mapping, so the two directions can't
    // drift apart. A new socket row needs a case above and a wider bound here. A location that
    // matches none gives 0, the same value as "Unassigned".
    for (int value = 1; value <= 5; ++value)
    {
        if (SocketLocationForSelection(value) == location)
        {
            return value;
        }
    }
    return 0;
}

bool IsMonoMixSource(UBYTE type)
{
    return type == 9 || type == 11 || type == 14;
}
bool IsStereoMixSource(UBYTE type)
{
    return type == 10 || type == 12 || type == 15;
}

// Null while there is no holder, or when the holder has no manager, so callers check the result
// before patching.
cAudioSendReceivePointManager* Patching()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr ? holder->GetAudioSendReceivePointManager() : nullptr;
}
} // namespace

void cPAFLForm::CreateExternalInputDrivers()
{
    const nTouchScreen::ePosition position = GetPosition();
    mExtIpTalkToPAFL = MakeSwitch("PAFL Ext Ip To PAFL Switch");
    mExtIpTrim = MakeContinuous("PAFL Ext Ip Source Trim Textfield", 0x6800, 0x9800, false);
    mExtIpMeterLeft = new cQtSignalSlotMeterDriver(ApplyPrefix(position, "PAFLForm ExtIpMeter Left").Text(), -12288, 0,
                                                   32767, -32767, false, BALLISTICS_NONE, this);
    mExtIpMeterRight = new cQtSignalSlotMeterDriver(ApplyPrefix(position, "PAFLForm ExtIpMeter Right").Text(), -12288,
                                                    0, 32767, -32767, false, BALLISTICS_NONE, this);
    QStringList texts;
    QList<tSelection> values;
    // Texts and values are filled from the same table in one pass, which keeps each list index
    // paired with its selection value.
    for (const sSourceRow& row : kSourceRows)
    {
        texts.append(QString::fromLatin1(row.mText));
        values.append(row.mValue);
    }
    mSourceList = new cQtListBoxBackend<tSelection>(ApplyPrefix(position, "PAFL Ext Ip Source Combo").Text(), texts,
                                                    values, this);
    // The range of 1 to 100 is a starting value; SelectionChanged narrows it to what the chosen
    // source offers.
    mSourceNumber = MakeContinuous("PAFL Ext Ip Source Socket Textfield", 1, 100, false);
    mExtIpGain = MakeContinuous("PAFL Ext Ip Source Gain Textfield", 0x8500, 0xBC00, false);
    mExtIp48V = MakeSwitch("PAFL Ext Ip Source Phantom Power Switch");
    mExtIpPad = MakeSwitch("PAFL Ext Ip Source Pad Switch");
    mExtIpSceneSafe = MakeSwitch("PAFL Ext Ip Scene Safe Switch");
    // Connected last because both slots reach into mSourceList and mSourceNumber, which must exist
    // before a change can be handled.
    connect(mSourceList, &cQtListBoxBackendBase::currentIndexChanged, this, &cPAFLForm::SocketSourceListValueChanged);
    connect(mSourceNumber, qOverload<int>(&cQtSignalSlotContinuousControllerDriver::ValueChanged), this,
            &cPAFLForm::SourceNumberValueChanged);
}

void cPAFLForm::LinkExternalInputDrivers(UBYTE remove)
{
    // The link names and meter points are built from the current bus number, so unlinking must
    // happen while that number is still the one used for linking; otherwise the old bus's links
    // would remain. The attenuator name counts buses from 1 and the meter points from 0: bus 0
    // uses "1" in the name and point 0.
    const UBYTE n = mCurrentPAFLNumber;
    const std::string prefix = nDiscoveryPrefixes::StageBox();
    char attenuator[sScreenObjectName::kCapacity];
    snprintf(attenuator, sizeof(attenuator), kTalkToPAFLNameFormat, prefix.c_str(), n + 1);
    mExtIpTalkToPAFL->Link(attenuator, kTalkToPAFLParameter, remove, 1, true);
    mExtIpTrim->Link(attenuator, kExtIpTrimParameter, remove, true);
    const std::string repeater = prefix + kMeteringRepeaterName;
    mExtIpMeterLeft->Link(repeater.c_str(), cMeteringUtility::GetParamPoint(METER_PAFL_LEFT, n), remove != 0);
    mExtIpMeterRight->Link(repeater.c_str(), cMeteringUtility::GetParamPoint(METER_PAFL_RIGHT, n), remove != 0);
}

void cPAFLForm::FollowReceivePoint(UBYTE paflNumber)
{
    Store(mFullPAFL, true, &cPAFLForm::fullPAFLChanged);
    Store(mExtIpPreampPanelVisible, true, &cPAFLForm::extIpPreampPanelVisibleChanged);
    cAudioSendReceivePointManager* const patching = Patching();
    // The left leg stands for the whole bus: bus 3 follows receive point 6, and applyButtonTouched
    // reaches the right leg, 7, by adding one. A bus number out of range or a missing manager
    // gives null, which is then shown as unassigned.
    cAudioReceivePoint* const point =
        patching != nullptr && paflNumber < kNumberOfPAFLBuses
            ? patching->GetReceivePoint(kExternalInputTargetType, UWORD(2 * paflNumber))
            : nullptr;
    // With the same point the connection is kept and nothing is refreshed, so a choice not yet
    // applied survives a repeated call.
    if (point == mReceivePoint)
    {
        return;
    }
    QObject::disconnect(mReceivePointConnection);
    mReceivePoint = point;
    if (point != nullptr)
    {
        // Queued, so the refresh runs from the event loop and not inside the patching call that
        // changed the point. The connection is kept in a member so that it can be dropped when
        // another bus is followed.
        mReceivePointConnection = connect(point, &cAudioReceivePoint::SendPointHasChanged, this,
                                          &cPAFLForm::ExtIpSendPointHasChanged, Qt::QueuedConnection);
    }
    Refresh();
}

void cPAFLForm::ExtIpSendPointHasChanged()
{
    Refresh();
}

void cPAFLForm::ExtIpHasPreampHasChanged()
{
    Refresh();
}

// Brings the page back to what is patched. The old preamp is unlinked before ShowActualSource
// replaces mCurrentSocket, the new one is linked after it, and the buttons are judged last from
// the final selection. Since the list and number are set from the patched source, a choice not yet
// applied is lost.
void cPAFLForm::Refresh()
{
    if (mDestroyed)
    {
        return;
    }
    LinkPreamp(1);
    ShowActualSource(mReceivePoint != nullptr ? mReceivePoint->GetSendPoint() : nullptr);
    LinkPreamp(0);
    Validate();
}

// Links or unlinks gain, phantom power and pad for the current socket's preamp. Linking does not
// test for an existing link, so a call with remove set has to come first, as in Refresh. Unlinking
// twice is harmless because of mPreampLinked.
void cPAFLForm::LinkPreamp(UBYTE remove)
{
    if (remove != 0)
    {
        if (mPreampLinked)
        {
            mExtIpGain->Link(mPreampName.c_str(), 0x1001, 1, true);
            mExtIp48V->Link(mPreampName.c_str(), 0x1003, 1, 1, true);
            mExtIpPad->Link(mPreampName.c_str(), 0x1004, 1, 1, true);
            mPreampLinked = false;
        }
        return;
    }
    if (mCurrentSocket == nullptr || !mCurrentSocket->CouldHavePreamp() || mCurrentSocket->GetPreampName() == nullptr)
    {
        return;
    }
    // The name is copied because unlinking needs exactly the name that was linked, even if the
    // socket has changed or reports another name by then.
    mPreampName = mCurrentSocket->GetPreampName();
    mExtIpGain->Link(mPreampName.c_str(), 0x1001, 0, true);
    mExtIp48V->Link(mPreampName.c_str(), 0x1003, 0, 1, true);
    mExtIpPad->Link(mPreampName.c_str(), 0x1004, 0, 1, true);
    mPreampLinked = true;
}

void cPAFLForm::LinkSceneSafe(UBYTE remove)
{
    if (remove != 0)
    {
        if (mSceneSafeLinked)
        {
            mExtIpSceneSafe->Link((nDiscoveryPrefixes::StageBox() + "Scene safe manager").c_str(),
                                  mSceneSafeParameter, 1, 1, true);
            mSceneSafeLinked = false;
        }
        return;
    }
    if (mCurrentSocket == nullptr || !mCurrentSocket->CouldHavePreamp())
    {
        return;
    }
    const int location = mCurrentSocket->GetLocation();
    // This relies on the enum order: locations from LOC_LOCAL to LOC_PZ have a scene safe
    // parameter to link here. Any other is traced and left unlinked.
    if (location < cSocket::LOC_LOCAL || location > cSocket::LOC_PZ)
    {
        DEBUG_ERR_TRACE("Unhandled Socket");
        return;
    }
    // Remembered for the unlink, which runs when mCurrentSocket may already be about to change.
    mSceneSafeParameter = mCurrentSocket->GetSceneSafeParam();
    mExtIpSceneSafe->Link((nDiscoveryPrefixes::StageBox() + "Scene safe manager").c_str(), mSceneSafeParameter, 0, 1,
                          true);
    mSceneSafeLinked = true;
}

void cPAFLForm::ShowTrimAndMeters(bool show)
{
    Store(mExtIpPreampPanelTitle, show ? QStringLiteral("Ext Ip Preamp / Trim") : QString(),
          &cPAFLForm::extIpPreampPanelTitleChanged);
    Store(mExtIpTrimWidgetVisible, show, &cPAFLForm::extIpTrimWidgetVisibleChanged);
    Store(mExtIpMeterVisible, show, &cPAFLForm::extIpMeterVisibleChanged);
}

void cPAFLForm::SetSelectionValue(int value)
{
    // A different value runs the selection change at once; the same value changes nothing.
    if (mSourceList->GetValue() != value || mSourceList->GetCurrentIndex() < 0)
    {
        mSourceList->setValue(UBYTE(value));
    }
}

// Sets the list, number, trim, meters and preamp widgets from the patched send point; null means
// unassigned. In each branch the selection goes first, because a changed selection resets the
// number to 1, sets its range and reloads mSockets. Setting the number earlier would lose it.
void cPAFLForm::ShowActualSource(const cAudioSendPoint* sendPoint)
{
    LinkSceneSafe(1);
    if (mCurrentSocket != nullptr)
    {
        // Drops the old socket's signals to this form, so a preamp change on a socket no longer
        // shown can't trigger a refresh.
        QObject::disconnect(mCurrentSocket, nullptr, this, nullptr);
    }
    mCurrentSocket = nullptr;
    const eAudioPointParent parent = sendPoint != nullptr ? sendPoint->GetParentType() : AUDIO_POINT_PARENT_NONE;
    const UBYTE type = sendPoint != nullptr ? sendPoint->GetSource().mSourceType : kNoSourceType;
    const int number = sendPoint != nullptr ? sendPoint->GetSource().mSourceNumber : 0;
    bool fxUnit = false;
    switch (parent)
    {
    case AUDIO_POINT_PARENT_NONE:
    case AUDIO_POINT_PARENT_CHANNEL:
        if (IsMonoMixSource(type))
        {
            SetSelectionValue(type);
            mSourceNumber->setNetworkValue(number + 1);
            ShowTrimAndMeters(true);
            // A mono mix output shows one meter.
            Store(mExtIpRightMeterVisible, false, &cPAFLForm::extIpRightMeterVisibleChanged);
        }
        else if (IsStereoMixSource(type))
        {
            SetSelectionValue(type);
            // Stereo sources are numbered by leg, two to a pair: source 4 gives 4 / 2 + 1 = 3, and
            // so does its right leg, 5.
            mSourceNumber->setNetworkValue(number / 2 + 1);
            ShowTrimAndMeters(true);
            Store(mExtIpRightMeterVisible, true, &cPAFLForm::extIpRightMeterVisibleChanged);
        }
        else if (type == kMainSourceType)
        {
            SetSelectionValue(type);
            // Sources 0 and 1 both show as Main 1, and source 2 shows as Main 2, matching the legs
            // that applyButtonTouched writes.
            mSourceNumber->setNetworkValue(number >= 2 ? number : 1);
            ShowTrimAndMeters(true);
            Store(mExtIpRightMeterVisible, true, &cPAFLForm::extIpRightMeterVisibleChanged);
        }
        else
        {
            SetSelectionValue(cPreampFormBackend::UNASSIGN_SELECTION);
            ShowTrimAndMeters(false);
        }
        break;
    case AUDIO_POINT_PARENT_FX_UNIT:
        fxUnit = true;
        SetSelectionValue(cPreampFormBackend::RACK_FX_SELECTION);
        mSourceNumber->setNetworkValue(number / 2 + 1);
        ShowTrimAndMeters(true);
        Store(mExtIpRightMeterVisible, true, &cPAFLForm::extIpRightMeterVisibleChanged);
        break;
    case AUDIO_POINT_PARENT_SOCKET:
    {
        cSocket* const socket = dynamic_cast<cSocket*>(sendPoint->GetParent());
        mCurrentSocket = socket;
        const int location = socket != nullptr ? socket->GetLocation() : 0;
        const int selection = SelectionForSocketLocation(location);
        if (selection == 0)
        {
            DEBUG_ERR_TRACE("Unknown Socket Type %d", location);
        }
        SetSelectionValue(selection);
        // SocketRow looks in mSockets, which the selection just set has loaded for this location.
        // The first socket has row 0 and shows as number 1.
        mSourceNumber->setNetworkValue(SocketRow(socket) + 1);
        ShowTrimAndMeters(true);
        Store(mExtIpRightMeterVisible, false, &cPAFLForm::extIpRightMeterVisibleChanged);
        break;
    }
    default:
        DEBUG_ERR_TRACE("Unhandled cAudioSendPoint ParentType: %d", int(parent));
        break;
    }
    // The widgets depend on HasPreamp, while LinkPreamp and LinkSceneSafe go by CouldHavePreamp. A
    // socket that can take a preamp but has none is therefore linked with its controls hidden.
    const bool preamp = mCurrentSocket != nullptr && mCurrentSocket->HasPreamp();
    Store(mExtIP48VSwitchVisible, preamp, &cPAFLForm::extIP48VSwitchVisibleChanged);
    Store(mExtIpGainWidgetVisible, preamp, &cPAFLForm::extIpGainWidgetVisibleChanged);
    Store(mExtIpPadSwitchVisible, preamp, &cPAFLForm::extIpPadSwitchVisibleChanged);
    Store(mExtIpSceneSafeSwitchVisible, preamp, &cPAFLForm::extIpSceneSafeSwitchVisibleChanged);
    // This later write settles the title over the one from ShowTrimAndMeters: sockets and FX units
    // keep it, while a mix or Main source shows trim and meters under an empty title.
    Store(mExtIpPreampPanelTitle,
          preamp || mCurrentSocket != nullptr || fxUnit ? QStringLiteral("Ext Ip Preamp / Trim") : QString(),
          &cPAFLForm::extIpPreampPanelTitleChanged);
    if (mCurrentSocket != nullptr)
    {
        connect(mCurrentSocket, &cSocket::HasPreampChanged, this, &cPAFLForm::ExtIpHasPreampHasChanged,
                Qt::UniqueConnection);
    }
    LinkSceneSafe(0);
}

// Gives the socket's zero-based place in the loaded list, or -1 for null or a socket that isn't in
// it. The cast is needed because the list holds non-const pointers; the socket isn't modified.
int cPAFLForm::SocketRow(const cSocket* socket) const
{
    return socket != nullptr ? int(mSockets.indexOf(const_cast<cSocket*>(socket))) : -1;
}

// The order of this list defines the numbers shown: number N is mSockets[N - 1]. Location 0 or a
// missing manager leaves it empty.
void cPAFLForm::LoadSocketList(int location)
{
    mSockets.clear();
    mSocketLocation = location;
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cSocketManager* const sockets = holder != nullptr ? holder->GetSocketManager() : nullptr;
    if (sockets == nullptr || location == 0)
    {
        return;
    }
    const ListModelHelper<cSocket> list = sockets->GetInputSockets(cSocket::eSocketLocation(location));
    for (cSocket* const socket : list)
    {
        mSockets.append(socket);
    }
}

void cPAFLForm::SocketSourceListValueChanged()
{
    SelectionChanged();
}

void cPAFLForm::SelectionChanged()
{
    const int index = mSourceList->GetCurrentIndex();
    // Goes back to 1 before the range changes, so a number left from a longer list can't point
    // past the end of the new one.
    mSourceNumber->setNetworkValue(1);
    if (index < 0 || index >= int(kNumberOfSourceRows))
    {
        Store(mSourceNumberWidgetVisible, false, &cPAFLForm::sourceNumberWidgetVisibleChanged);
        Store(mSourceNumberFxUnitWidgetVisible, false, &cPAFLForm::sourceNumberFxUnitWidgetVisibleChanged);
        LoadSocketList(0);
        Validate();
        return;
    }
    const int value = mSourceList->GetValue();
    const sSourceRow* const row = FindRow(value);
    if (row == nullptr)
    {
        DEBUG_ERR_TRACE("Unhandled source type selection: %d", value);
        return;
    }
    if (value == cPreampFormBackend::UNASSIGN_SELECTION)
    {
        Store(mSourceNumberWidgetVisible, false, &cPAFLForm::sourceNumberWidgetVisibleChanged);
        Store(mSourceNumberFxUnitWidgetVisible, false, &cPAFLForm::sourceNumberFxUnitWidgetVisibleChanged);
        LoadSocketList(0);
    }
    else
    {
        const bool fx = value == cPreampFormBackend::RACK_FX_SELECTION;
        Store(mSourceNumberWidgetLabel, QString::fromLatin1(row->mLabel), &cPAFLForm::sourceNumberWidgetLabelChanged);
        Store(mSourceNumberWidgetVisible, !fx, &cPAFLForm::sourceNumberWidgetVisibleChanged);
        Store(mSourceNumberFxUnitWidgetVisible, fx, &cPAFLForm::sourceNumberFxUnitWidgetVisibleChanged);
        const int location = SocketLocationForSelection(value);
        LoadSocketList(location);
        // For example, a location with 16 sockets gives the range 1 to 16, and Stereo Aux gives 1
        // to 21 from its row.
        const int maximum = location != 0 ? int(mSockets.size()) : row->mMaximum;
        // A location without sockets keeps the number at 1, which names none.
        mSourceNumber->setRange(1, UWORD(std::max(maximum, 1)), false);
    }
    Validate();
}

void cPAFLForm::SourceNumberValueChanged(int value)
{
    Q_UNUSED(value);
    Validate();
}

void cPAFLForm::UpdateSuffix()
{
    const int number = mSourceNumber->GetNetworkValue();
    const int value = mSourceList->GetCurrentIndex() >= 0 ? mSourceList->GetValue() : 0;
    // The size test guards the index below, as an empty location still has number 1. Only the
    // visibility is cleared when no suffix applies; the old text stays.
    if (number >= 1 && value >= 1 && value <= 5 && mSockets.size() >= number)
    {
        const cSocket* const socket = mSockets[number - 1];
        if (socket->GetLocation() == cSocket::LOC_USB)
        {
            Store(mSourceNumberWidgetSuffix, QStringLiteral("USB"), &cPAFLForm::sourceNumberWidgetSuffixChanged);
            Store(mSourceNumberWidgetSuffixVisible, true, &cPAFLForm::sourceNumberWidgetSuffixVisibleChanged);
            return;
        }
        if (socket->GetLocation() == cSocket::LOC_LOCAL && socket->GetSocketType() == cSocket::SOCKET_AES)
        {
            Store(mSourceNumberWidgetSuffix, QStringLiteral("AES"), &cPAFLForm::sourceNumberWidgetSuffixChanged);
            Store(mSourceNumberWidgetSuffixVisible, true, &cPAFLForm::sourceNumberWidgetSuffixVisibleChanged);
            return;
        }
    }
    Store(mSourceNumberWidgetSuffixVisible, false, &cPAFLForm::sourceNumberWidgetSuffixVisibleChanged);
}

// Tells whether the list and number on screen describe the patched source, by running the
// conversion of ShowActualSource in reverse. The two have to stay in step, or Apply and Cancel
// would be enabled straight after a refresh.
bool cPAFLForm::SourceAgrees(const cAudioSendPoint* sendPoint, int value, int number) const
{
    const eAudioPointParent parent = sendPoint != nullptr ? sendPoint->GetParentType() : AUDIO_POINT_PARENT_NONE;
    const UBYTE type = sendPoint != nullptr ? sendPoint->GetSource().mSourceType : kNoSourceType;
    const int k = sendPoint != nullptr ? sendPoint->GetSource().mSourceNumber : 0;
    switch (parent)
    {
    case AUDIO_POINT_PARENT_NONE:
    case AUDIO_POINT_PARENT_CHANNEL:
        if (IsMonoMixSource(type))
        {
            return value == type && number - 1 == k;
        }
        if (IsStereoMixSource(type))
        {
            // Stereo Aux 3 agrees with source 2 * 3 - 2 = 4, the left leg of the third pair.
            return value == type && 2 * number - 2 == k;
        }
        if (type == kMainSourceType)
        {
            // Main 1 agrees with source 0. Main 2 agrees with source 2, which is what applying it
            // patches to both legs.
            return value == kMainSourceType && (k <= 1 ? number - 1 == k : number == k);
        }
        if (type != kNoSourceType)
        {
            DEBUG_ERR_TRACE("Unhandled Source Type %d", int(type));
        }
        return value == 0 && number == 1;
    case AUDIO_POINT_PARENT_FX_UNIT:
        return value == cPreampFormBackend::RACK_FX_SELECTION && 2 * number - 2 == k;
    case AUDIO_POINT_PARENT_SOCKET:
    {
        const auto* const socket = dynamic_cast<const cSocket*>(sendPoint->GetParent());
        const int location = socket != nullptr ? socket->GetLocation() : 0;
        return value == SelectionForSocketLocation(location) && number - 1 == SocketRow(socket);
    }
    default:
        DEBUG_ERR_TRACE("Unhandled cAudioSendPoint ParentType: %d", int(parent));
        return value == 0 && number == 1;
    }
}

// Apply and Cancel are enabled together, exactly while the selection differs from the source of
// the left leg. With no current row the value counts as 0, "Unassigned".
void cPAFLForm::Validate()
{
    UpdateSuffix();
    const int value = mSourceList->GetCurrentIndex() >= 0 ? mSourceList->GetValue() : 0;
    const bool agree = SourceAgrees(mReceivePoint != nullptr ? mReceivePoint->GetSendPoint() : nullptr, value,
                                    mSourceNumber->GetNetworkValue());
    Store(mApplyButtonEnabled, !agree, &cPAFLForm::applyButtonEnabledChanged);
    Store(mCancelButtonEnabled, !agree, &cPAFLForm::cancelButtonEnabledChanged);
}

const cAudioSendPoint* cPAFLForm::SelectedSendPoint(int value, int number) const
{
    cAudioSendReceivePointManager* const patching = Patching();
    if (patching == nullptr)
    {
        return nullptr;
    }
    if (value >= 1 && value <= 5)
    {
        // Null when the number has no socket, as with number 1 at an empty location;
        // applyButtonTouched then patches nothing.
        return number >= 1 && number <= mSockets.size() ? mSockets[number - 1]->GetSendPoint() : nullptr;
    }
    const sSourceRow* const row = FindRow(value);
    if (row == nullptr)
    {
        DEBUG_ERR_TRACE("Unhandled source type selection: %d", value);
        return nullptr;
    }
    if (value == cPreampFormBackend::UNASSIGN_SELECTION)
    {
        // Unassigning is itself a patch, to the muted source, so it takes the same path through
        // Apply as the others.
        return patching->GetSendPoint(kNoSourceType, 0);
    }
    return patching->GetSendPoint(row->mSourceType, UWORD(row->mStereo ? 2 * number - 2 : number - 1));
}

// Patches both legs of the bus from the one selected send point. A mono mix or socket feeds the
// same source to left and right, while a stereo source is split into its pair.
void cPAFLForm::applyButtonTouched()
{
    cAudioSendReceivePointManager* const patching = Patching();
    const int value = mSourceList->GetCurrentIndex() >= 0 ? mSourceList->GetValue() : 0;
    const cAudioSendPoint* const sendPoint = SelectedSendPoint(value, mSourceNumber->GetNetworkValue());
    if (sendPoint == nullptr || patching == nullptr || mReceivePoint == nullptr)
    {
        Validate();
        return;
    }
    const UBYTE type = sendPoint->GetSource().mSourceType;
    const UWORD k = sendPoint->GetSource().mSourceNumber;
    UWORD left = k;
    UWORD right = k;
    if (IsStereoMixSource(type) || type == kRackFXSourceType)
    {
        // Clearing the lowest bit gives the left leg of the pair: Stereo Aux 3 finds source 4, so
        // left is 4 and right is 5.
        left = UWORD(k & ~1U);
        right = UWORD(left + 1);
    }
    else if (type == kMainSourceType)
    {
        // Main 1 looks up source 0 and patches 0 and 1. Main 2 looks up source 1 and patches
        // source 2 to both legs.
        left = k == 0 ? 0 : UWORD(k + 1);
        right = k == 0 ? 1 : UWORD(k + 1);
    }
    const sAudioTarget& target = mReceivePoint->GetTarget();
    // Both legs go in one call. mReceivePoint is the left target, 2n, so adding one gives the
    // right. When the left point's source changes, its queued signal brings the page up to date
    // through Refresh.
    patching->PerformTasks(
        {patching->CreateTaskSetTargetToHaveSource(target.mTargetType, target.mTargetNumber, type, left),
         patching->CreateTaskSetTargetToHaveSource(target.mTargetType, UWORD(target.mTargetNumber + 1), type, right)});
    Validate();
}

void cPAFLForm::cancelButtonTouched()
{
    // Nothing is sent to the patching model; the list and number simply return to the patched
    // source, after which Validate disables both buttons if they agree.
    ShowActualSource(mReceivePoint != nullptr ? mReceivePoint->GetSendPoint() : nullptr);
    Validate();
}
