/*
 * Connects the talkback page's controls to the parameters they show and change. Links that do not
 * depend on the source are made once, while the preamp and scene safe links follow the socket now
 * patched to the talkback receive point. Each source or preamp change runs UpdatePreamp, which
 * takes the old links off, works out the new source and links again. What was linked is remembered
 * by preamp name and parameter number, so it can be undone without the old socket. A source chosen
 * by the user goes through apply to the patching manager, and the page updates when the receive
 * point reports the change.
 */
#include "TouchScreen/Forms/Setup/Talkback/TalkbackSettingsBackend.h"

#include "Common/MeteringUtility.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/Socket.h"
#include "Common/TouchScreen/UIManagers/SocketManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtListBoxBackend.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"
#include "QtGUIComponents/qml/PEQDriver.h"
#include "TouchScreen/Core/DescribedValues.h"
#include "TouchScreen/Forms/Setup/Audio/AudioPermission.h"

namespace
{
// The selection of each socket location that can feed talkback; others have none.
struct sLocationRow
{
    cSocket::eSocketLocation mLocation;
    cTalkbackSettingsBackend::eSourceSelection mSelection;
};
// A location missing from this table is treated as no source: its socket is not kept and gets no
// preamp links. A new row whose sockets can have a preamp also needs a case in
// CreateDynamicSocketAssignments.
constexpr sLocationRow kLocations[] = {
    {cSocket::LOC_LOCAL, cTalkbackSettingsBackend::LOCAL_INPUT_SOCKET_SELECTION},
    {cSocket::LOC_USB, cTalkbackSettingsBackend::USB_SELECTION},
    {cSocket::LOC_PZ, cTalkbackSettingsBackend::PZ_SELECTION},
    {cSocket::LOC_IO_PORT_1, cTalkbackSettingsBackend::IO_PORT_1_SELECTION},
    {cSocket::LOC_IO_PORT_2, cTalkbackSettingsBackend::IO_PORT_2_SELECTION},
};

// Leaves selection untouched when it returns false, so callers set it to UNASSIGN_SELECTION
// beforehand.
bool SelectionOfLocation(cSocket::eSocketLocation location, cTalkbackSettingsBackend::eSourceSelection& selection)
{
    for (const sLocationRow& row : kLocations)
    {
        if (row.mLocation == location)
        {
            selection = row.mSelection;
            return true;
        }
    }
    return false;
}

// Gives null both for a null point and for a parent that is not a socket, so callers have to check
// the result.
cSocket* SocketOf(const cAudioSendPoint* point)
{
    return point != nullptr ? dynamic_cast<cSocket*>(point->GetParent()) : nullptr;
}

std::string StageBoxName(const char* name)
{
    return nDiscoveryPrefixes::StageBox() + name;
}
} // namespace

cTalkbackSettingsBackend::cTalkbackSettingsBackend(const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData)
{
    setObjectName(QStringLiteral("TalkbackSourceSelectForm"));
    if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
    {
        mManager = holder->GetAudioSendReceivePointManager();
    }
    if (mManager == nullptr)
    {
        DEBUG_ERR_TRACE("Talkback settings: no patching model, the source cannot be shown or changed");
    }
    // Has to come before the update and the static links below, which use the drivers without
    // checking them for null.
    CreateUI();
    if (cAudioReceivePoint* const point = GetTalkbackReceivePoint())
    {
        // Queued, so the handler runs later from the event loop. It therefore reads the send point
        // afresh and sees the latest one, even after several quick changes.
        connect(point, &cAudioReceivePoint::SendPointHasChanged, this, &cTalkbackSettingsBackend::SendPointHasChanged,
                Qt::QueuedConnection);
    }
    nAudioPermission::Follow(this, [this] { emit havePermissionChanged(); });
    // The signal tells only of later changes, so the source already patched is picked up here.
    UpdatePreamp();
    CreateStaticAssignments();
}

cTalkbackSettingsBackend::~cTalkbackSettingsBackend()
{
    DestroyDrivers();
}

bool cTalkbackSettingsBackend::MayWrite(const char* what)
{
    return nAudioPermission::AllowedOrTraced("Talkback settings", what);
}

bool cTalkbackSettingsBackend::HavePermission() const
{
    return nAudioPermission::Allowed();
}

QObject* cTalkbackSettingsBackend::GetPatchingManager() const
{
    return mManager;
}

// Looked up on each call, and null without a patching manager. The callers then show the source as
// unassigned.
cAudioReceivePoint* cTalkbackSettingsBackend::GetTalkbackReceivePoint() const
{
    return mManager != nullptr ? mManager->GetReceivePoint(kTalkbackTargetType, 0) : nullptr;
}

cSocket* cTalkbackSettingsBackend::GetCurrentSocket() const
{
    return mCurrentSocket.data();
}

QObject* cTalkbackSettingsBackend::GetSourceSelectObject() const
{
    return mSourceSelect;
}

void cTalkbackSettingsBackend::CreateUI()
{
    const nTouchScreen::ePosition position = GetPosition();
    auto name = [position](const char* text) { return ApplyPrefix(position, text); };
    auto makeSwitch = [this, &name](const char* text, const char* what) {
        auto* const driver = new cQtBooleanSwitchDriver(name(text).Text(), kReadDivider, true, this);
        // The gate keeps the bare pointer and is asked long after this function has returned, so
        // what must be a string literal or live as long as the driver.
        driver->SetWriteGate([what] { return MayWrite(what); });
        return driver;
    };
    auto makeContinuous = [this, &name](const char* text, UWORD minimum, UWORD maximum, const char* what) {
        auto* const driver =
            new cQtSignalSlotContinuousControllerDriver(name(text).Text(), minimum, maximum, false, kReadDivider, this);
        driver->SetWriteGate([what] { return MayWrite(what); });
        return driver;
    };

    mHPFGraph = new cPEQDriver(name("Talkback Source HPF Graph").Text(), 1, this);
    mDimPAFL = makeSwitch("Dim PAFL on Talkback switch", "a dim PAFL change");
    mTrim = makeContinuous("Trim Texfield Name", 0x6800, 0x9800, "a trim change");
    QStringList texts;
    QList<eSourceSelection> values;
    // Text and value are appended from the same row, which keeps the two lists matched index by
    // index.
    for (const auto& row : TALKBACK_SOURCE_SELECTION_DESCRIPTIONS)
    {
        texts.append(row.Description());
        values.append(row.mValue);
    }
    mSourceSelect = new tSourceList(name("Talkback Source Combo").Text(), texts, values, this);
    // The list carries its value as one byte, so each eSourceSelection value has to fit in 0 to
    // 255.
    mSourceSelect->setValue(UBYTE(MapAudioSource(
        GetTalkbackReceivePoint() != nullptr ? GetTalkbackReceivePoint()->GetSendPoint() : nullptr)));
    mHPFIn = makeSwitch("Talkback Source HPF InOut Switch", "an HPF in/out change");
    mHPFFreq = makeContinuous("Talkback Source HPF Freq Textfield", kHPFFreqMinimum, kHPFFreqMaximum,
                              "an HPF frequency change");
    mTrimMeter = new cQtSignalSlotMeterDriver(name("Talkback Source Trim Meter").Text(), -12288, 0, 32767, -768,
                                              false, BALLISTICS_NONE, this);
    mPhantom = makeSwitch("Talkback Source Phantom Power Switch", "a 48V change");
    mGain = makeContinuous("Talkback Source Gain Textfield", 0x8500, 0xBC00, "a gain change");
    mPad = makeSwitch("Talkback Source Pad Switch", "a pad change");
    mSceneSafe = makeSwitch("Talkback Source Scene Safe Switch", "a scene safe change");
}

// These links hold for any source and are not touched by UpdatePreamp. The high-pass graph, its
// switch and its frequency field are linked to the same parameters, so a change made in one shows
// in the others.
void cTalkbackSettingsBackend::CreateStaticAssignments()
{
    const std::string hpf = StageBoxName("Talkback Highpass Filter - Intermediate");
    mHPFGraph->LinkBand(0, hpf.c_str(), kHPFBypassParameter, 0, kHPFFreqParameter, 0, 0, 0, 0, 0, 0, 0, 0, false,
                        kHPFFreqMinimum, kHPFFreqMaximum, kHPFFreqMinimum, 0, 0, 0, 0, 0, false, kBandPassFrequency);
    mHPFGraph->LinkBypass(hpf.c_str(), kHPFBypassParameter, 0);
    // The temporary string lives until the end of the whole statement, so its c_str() stays valid
    // during the call but must not be kept in a pointer variable.
    mDimPAFL->Link(StageBoxName("Monitor Mixer").c_str(), kDimPAFLParameter, 0, 1, true);
    mTrim->Link(StageBoxName("Talkback Digital Attenuator").c_str(), kTrimParameter, 0, true);
    mHPFIn->Link(hpf.c_str(), kHPFBypassParameter, 0, 1, true);
    mHPFFreq->Link(hpf.c_str(), kHPFFreqParameter, 0, true);
    // The meter reads from the surface, while the other links here go to the stage box.
    const std::string repeater = nDiscoveryPrefixes::Surface() + "Metering Repeater";
    mTrimMeter->Link(repeater.c_str(), cMeteringUtility::GetParamPoint(eMeterType(kTrimMeterType), 0), false);
}

// Gives only the kind of source, without an index. A socket at LOC_USB gives USB_SELECTION; one at
// a location outside kLocations stays unassigned without a trace.
cTalkbackSettingsBackend::eSourceSelection cTalkbackSettingsBackend::MapAudioSource(const cAudioSendPoint* sendPoint)
{
    const eAudioPointParent type = sendPoint != nullptr ? sendPoint->GetParentType() : AUDIO_POINT_PARENT_NONE;
    switch (type)
    {
    case AUDIO_POINT_PARENT_NONE:
        return UNASSIGN_SELECTION;
    case AUDIO_POINT_PARENT_FX_UNIT:
        return RACK_FX_SELECTION;
    case AUDIO_POINT_PARENT_SOCKET:
    {
        eSourceSelection selection = UNASSIGN_SELECTION;
        const cSocket* const socket = SocketOf(sendPoint);
        if (socket != nullptr)
        {
            SelectionOfLocation(socket->GetLocation(), selection);
        }
        return selection;
    }
    default:
        DEBUG_ERR_TRACE("Unhandled cAudioSendPoint ParentType");
        return UNASSIGN_SELECTION;
    }
}

void cTalkbackSettingsBackend::SendPointHasChanged()
{
    UpdatePreamp();
}

// A socket can gain or lose its preamp while it stays patched. The send point does not change
// then, so this signal is what gets the links redone.
void cTalkbackSettingsBackend::HasPreampHasChanged()
{
    UpdatePreamp();
}

// With remove set it takes off what mLinkedPreamp names, otherwise it links the preamp of
// mCurrentSocket. mLinkedPreamp is non-empty exactly while links exist. Linking twice without a
// removal between would overwrite the name, and the first links could no longer be taken off.
void cTalkbackSettingsBackend::LinkPreamp(UBYTE remove)
{
    if (remove != 0)
    {
        if (mLinkedPreamp.empty())
        {
            return;
        }
        mPhantom->Link(mLinkedPreamp.c_str(), kPhantomParameter, 1, 1, true);
        mPad->Link(mLinkedPreamp.c_str(), kPadParameter, 1, 1, true);
        mGain->Link(mLinkedPreamp.c_str(), kGainParameter, 1, true);
        // Cleared last, because the three calls above still read the name from it.
        mLinkedPreamp.clear();
        return;
    }
    // An empty preamp name counts as no preamp. Linking with it would leave mLinkedPreamp empty,
    // so the next removal would take the links for absent and skip them.
    if (mCurrentSocket == nullptr || !mCurrentSocket->CouldHavePreamp() || mCurrentSocket->GetPreampName()[0] == '\0')
    {
        return;
    }
    mLinkedPreamp = mCurrentSocket->GetPreampName();
    mPhantom->Link(mLinkedPreamp.c_str(), kPhantomParameter, 0, 1, true);
    mPad->Link(mLinkedPreamp.c_str(), kPadParameter, 0, 1, true);
    mGain->Link(mLinkedPreamp.c_str(), kGainParameter, 0, true);
}

void cTalkbackSettingsBackend::UpdatePreamp()
{
    // A queued source change can still arrive after DestroyDrivers and must not link destroyed
    // drivers again.
    if (mDestroyed)
    {
        return;
    }
    // By the name linked, not the socket: the socket may be gone or rebuilt since.
    LinkPreamp(1);
    cAudioReceivePoint* const point = GetTalkbackReceivePoint();
    // Sits between the two LinkPreamp calls because it replaces mCurrentSocket, from which the
    // second call takes the new preamp name.
    UpdateSource(point != nullptr ? point->GetSendPoint() : nullptr);
    LinkPreamp(0);
}

void cTalkbackSettingsBackend::UpdateSource(const cAudioSendPoint* sendPoint)
{
    // The old scene safe link comes off first and the new one goes on at the very end, once
    // mCurrentSocket is settled.
    CreateDynamicSocketAssignments(1);
    if (mCurrentSocket != nullptr)
    {
        // The socket may turn out to be the same one again. Without this, each pass would add
        // another connection, and one preamp change would run the handler several times.
        disconnect(mCurrentSocket, nullptr, this, nullptr);
    }
    const eAudioPointParent type = sendPoint != nullptr ? sendPoint->GetParentType() : AUDIO_POINT_PARENT_NONE;
    switch (type)
    {
    case AUDIO_POINT_PARENT_SOCKET:
    {
        cSocket* const socket = SocketOf(sendPoint);
        eSourceSelection selection = UNASSIGN_SELECTION;
        mCurrentSocket = socket != nullptr && SelectionOfLocation(socket->GetLocation(), selection) ? socket : nullptr;
        break;
    }
    case AUDIO_POINT_PARENT_FX_UNIT:
    case AUDIO_POINT_PARENT_NONE:
        mCurrentSocket = nullptr;
        break;
    default:
        // Only a socket is kept: an old one would take this source's preamp links.
        DEBUG_ERR_TRACE("Unhandled cAudioSendPoint ParentType");
        mCurrentSocket = nullptr;
        break;
    }
    // Reads the source from the receive point, not from sendPoint. UpdatePreamp passes in that
    // same point, so the kept socket and these settings agree.
    const QPair<eSourceSelection, UWORD> settings = CalculateCurrentSourceSettings();
    mCurrentSourceType = settings.first;
    mCurrentSourceIndex = settings.second;
    // The socket, type and index are all stored before the first signal goes out, so a listener
    // that reads any of them gets the new set. The signals are sent even if nothing changed.
    mSourceSelect->setValue(UBYTE(mCurrentSourceType));
    emit currentSourceTypeChanged(mCurrentSourceType);
    emit currentSourceIndexChanged(GetCurrentSourceIndex());
    emit currentSocketChanged(mCurrentSocket);
    if (mCurrentSocket != nullptr)
    {
        connect(mCurrentSocket, &cSocket::HasPreampChanged, this, &cTalkbackSettingsBackend::HasPreampHasChanged);
    }
    CreateDynamicSocketAssignments(0);
}

// Uses the same remove flag as LinkPreamp. mLinkedSceneSafe holds the linked parameter, with 0 for
// none, so a socket whose scene safe parameter is 0 is left unlinked.
void cTalkbackSettingsBackend::CreateDynamicSocketAssignments(UBYTE remove)
{
    const std::string manager = StageBoxName("Scene safe manager");
    if (remove != 0)
    {
        if (mLinkedSceneSafe != 0)
        {
            mSceneSafe->Link(manager.c_str(), mLinkedSceneSafe, 1, 1, true);
            mLinkedSceneSafe = 0;
        }
        return;
    }
    if (mCurrentSocket == nullptr || !mCurrentSocket->CouldHavePreamp())
    {
        return;
    }
    switch (mCurrentSocket->GetLocation())
    {
    case cSocket::LOC_LOCAL:
    case cSocket::LOC_IO_PORT_1:
    case cSocket::LOC_IO_PORT_2:
    case cSocket::LOC_PZ:
        mLinkedSceneSafe = mCurrentSocket->GetSceneSafeParam();
        if (mLinkedSceneSafe != 0)
        {
            mSceneSafe->Link(manager.c_str(), mLinkedSceneSafe, 0, 1, true);
        }
        return;
    // Of the locations in kLocations only USB has no case above, and it comes here only if its
    // socket could have a preamp.
    default:
        DEBUG_ERR_TRACE("Unhandled Socket");
        return;
    }
}

// Pairs the selection with an index whose meaning depends on it: the source number for an FX unit,
// the place in the location's input list for a socket. The third input of I/O port 1 gives
// IO_PORT_1_SELECTION and 2. A channel counts as unassigned.
QPair<cTalkbackSettingsBackend::eSourceSelection, UWORD> cTalkbackSettingsBackend::CalculateCurrentSourceSettings()
    const
{
    const cAudioReceivePoint* const point = GetTalkbackReceivePoint();
    const cAudioSendPoint* const source = point != nullptr ? point->GetSendPoint() : nullptr;
    const eAudioPointParent type = source != nullptr ? source->GetParentType() : AUDIO_POINT_PARENT_NONE;
    switch (type)
    {
    case AUDIO_POINT_PARENT_NONE:
    case AUDIO_POINT_PARENT_CHANNEL:
        return {UNASSIGN_SELECTION, 0};
    case AUDIO_POINT_PARENT_FX_UNIT:
        return {RACK_FX_SELECTION, source->GetSource().mSourceNumber};
    case AUDIO_POINT_PARENT_SOCKET:
    {
        cSocket* const socket = SocketOf(source);
        eSourceSelection selection = UNASSIGN_SELECTION;
        if (socket == nullptr || !SelectionOfLocation(socket->GetLocation(), selection))
        {
            DEBUG_ERR_TRACE("Unhandled Socket Type");
            return {UNASSIGN_SELECTION, 0};
        }
        cUIManagerHolder* const holder = cUIManagerHolder::Instance();
        cSocketManager* const sockets = holder != nullptr ? holder->GetSocketManager() : nullptr;
        const int row = sockets != nullptr ? sockets->SocketList(socket->GetLocation(), cSocket::Input).indexOf(socket)
                                           : -1;
        // The row is -1 if the socket is not in the list or there is no socket manager. It becomes
        // kNotListed here, since a plain cast to the unsigned type would give a huge index.
        return {selection, row < 0 ? kNotListed : UWORD(row)};
    }
    default:
        DEBUG_ERR_TRACE("I don't think we should get this far.");
        return {UNASSIGN_SELECTION, 0};
    }
}

// Permission is asked first, so a refused attempt is traced even without a manager. Nothing on the
// page is set here: the new source shows once SendPointHasChanged has run.
void cTalkbackSettingsBackend::apply(cAudioSendPoint* SendPoint)
{
    if (!MayWrite("a source change") || mManager == nullptr)
    {
        return;
    }
    // Null means unassign. The manager is then given its own send point for no source instead of a
    // null pointer.
    const cAudioSendPoint* const source = SendPoint != nullptr ? SendPoint : mManager->GetSendPoint(kNoSourceType, 0);
    mManager->PerformTaskSetTargetToHaveSource(GetTalkbackReceivePoint(), source);
}

void cTalkbackSettingsBackend::DestroyDrivers()
{
    if (mDestroyed)
    {
        return;
    }
    // Set before anything is taken down, so that UpdatePreamp does nothing from here on.
    mDestroyed = true;
    // The source's links are removed through the drivers themselves, so this has to happen before
    // those are destroyed below.
    LinkPreamp(1);
    CreateDynamicSocketAssignments(1);
    mHPFGraph->DestroyDriver();
    mDimPAFL->DestroyDriver();
    mTrim->DestroyDriver();
    mSourceSelect->DestroyDriver();
    mHPFIn->DestroyDriver();
    mHPFFreq->DestroyDriver();
    mTrimMeter->DestroyDriver();
    mPhantom->DestroyDriver();
    mGain->DestroyDriver();
    mPad->DestroyDriver();
    mSceneSafe->DestroyDriver();
}
