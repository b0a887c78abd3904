/*
 * Follows the screen's selected channel and moves the routing page's links to it. Selections enter
 * through ChangeChannel and are carried out by ChangeChannelSlot, which handles the old channel,
 * then the new one, then announces channel and page type. Configuration changes enter through
 * Reconstruct, which waits for the builder to be idle, remakes the kinds of list made before and
 * forces the selected channel to be linked again. The pending flags join these paths, and
 * mDestroying stops selection and rebuild steps that arrive after DestroyDrivers.
 */
#include "TouchScreen/Forms/Routing/RoutingFormBackend.h"

#include "Common/TouchScreen/InputSourcePointNames.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/RoutingManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/ExternalControllerManagerBase.h"
#include "QtGUIComponents/Widgets/TabModel.h"
#include "TouchScreen/Core/BuilderIdleWait.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"

// A static library's resources are linked in only when named.
static void InitRoutingPageResources()
{
    // The macro declares a global function, so this helper has to stand outside any namespace.
    Q_INIT_RESOURCE(routing);
}

namespace
{
constexpr UWORD kDirectOutMinimum = 0x5800;
constexpr UWORD kDirectOutMaximum = 0x8A00;
constexpr UBYTE kReadDivider = 50;
} // namespace

// Value and text sit in one entry so the two lists built from this table stay in step: row 2,
// counted from 0, is "Post PEQ" in one and INPUT_SOURCE_POST_PEQ in the other.
const cRoutingFormBackend::tSourcePoint
    cRoutingFormBackend::AUX_SEND_SOURCE_POINTS[NUMBER_OF_AUX_SEND_SOURCE_POINTS] = {
        {INPUT_SOURCE_POST_PREAMP, "Post Preamp"},
        {INPUT_SOURCE_POST_INS_A_RET, "Post Ins A Ret"},
        {INPUT_SOURCE_POST_PEQ, "Post PEQ"},
        {INPUT_SOURCE_POST_DELAY, "Post Delay"},
};

cRoutingFormBackend::cRoutingFormBackend(const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData)
{
    InitRoutingPageResources();
    mIpDirectOut = new cQtSignalSlotContinuousControllerDriver(
        ApplyPrefix(GetPosition(), "Routing Ip Direct Out").Text(), kDirectOutMinimum, kDirectOutMaximum, true,
        kReadDivider, this);
    mAuxSendSource = new cQtListBoxBackend<eInputChannelSourcePoint>(
        ApplyPrefix(GetPosition(), "Routing Aux Send Source Select").Text(), AuxSendSourceStrings(), AuxSendSources(),
        this);
    ConstructMenus();
    ConstructFollowPan();

    mDCATabs = new cTabModel(this);
    mMonTabs = new cTabModel(this);
    setType(cRoutingType::None);

    CreateModels();
    // The assignments every kind links; the kinds' own cells come with their first need.
    ConstructDCAs();

    if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
    {
        // Both configuration signals are queued, so the rebuild runs from the event loop and not
        // inside the holder's emit.
        connect(holder, &cUIManagerHolder::mixerConfigurationChanged, this,
                &cRoutingFormBackend::MixerConfigurationChanged, Qt::QueuedConnection);
        connect(holder, &cUIManagerHolder::inputConfigurationChanged, this,
                &cRoutingFormBackend::InputConfigurationChanged, Qt::QueuedConnection);
        if (cUIUserProfileManager* const profiles = holder->GetUserProfileManager())
        {
            connect(profiles, &cUserPermissionSource::PermissionChanged, this,
                    &cRoutingFormBackend::UserPermissionChanged);
        }
    }
    if (cUserInterfaceDialog* const dialog = Dialog())
    {
        connect(dialog, &cUserInterfaceDialog::selectedChannelChanged, this, &cRoutingFormBackend::ChangeChannel);
    }
    ChangeChannel(SelectedChannel());
}

cRoutingFormBackend::~cRoutingFormBackend() = default;

void cRoutingFormBackend::UserPermissionChanged(bool hasPermission, nPermissions::eUserPermissions permission)
{
    if (!hasPermission && permission == nPermissions::CHANNEL_ASSIGNMENTS)
    {
        emit assignmentPermissionLost();
    }
}

cUserInterfaceDialog* cRoutingFormBackend::Dialog() const
{
    // Null when the owner is not a dialog; SelectedChannel then falls back to the channel last
    // passed to ChangeChannel.
    return qobject_cast<cUserInterfaceDialog*>(GetOwner());
}

cChannel* cRoutingFormBackend::SelectedChannel() const
{
    cUserInterfaceDialog* const dialog = Dialog();
    return dialog != nullptr ? dialog->GetSelectedChannel() : mPendingChannel;
}

QStringList cRoutingFormBackend::AuxSendSourceStrings()
{
    QStringList texts;
    for (const tSourcePoint& point : AUX_SEND_SOURCE_POINTS)
    {
        texts << QString::fromLatin1(point.second);
    }
    return texts;
}

QList<eInputChannelSourcePoint> cRoutingFormBackend::AuxSendSources()
{
    QList<eInputChannelSourcePoint> values;
    for (const tSourcePoint& point : AUX_SEND_SOURCE_POINTS)
    {
        values << point.first;
    }
    return values;
}

QStringList cRoutingFormBackend::IpDirectOutSourceStrings()
{
    return InputSourcePointTexts();
}

QList<eInputChannelSourcePoint> cRoutingFormBackend::IpDirectOutSources()
{
    return InputSourcePoints();
}

void cRoutingFormBackend::setType(cRoutingType::eRoutingType type)
{
    // Emits only on a real change, so setting the same type again does not make the page
    // re-evaluate its bindings.
    if (type != mType)
    {
        mType = type;
        emit typeChanged(type);
    }
}

void cRoutingFormBackend::setHidden(bool hidden)
{
    if (hidden != mHidden)
    {
        mHidden = hidden;
        emit hiddenChanged(hidden);
    }
}

void cRoutingFormBackend::setCurrentChannel(cChannel* channel)
{
    if (channel != mCurrentChannel)
    {
        mCurrentChannel = channel;
        emit currentChannelChanged(channel);
    }
}

// Counts cells, not groups: two groups of 8 and 4 cells give 12.
int cRoutingFormBackend::outCount() const
{
    int count = 0;
    for (const cRoutingGroup* const group : *routingDataOut())
    {
        count += group->number();
    }
    return count;
}

// Main covers two of the manager's channel types, hence a list. DCA, Monitor and None have no
// entry and give an empty one, which callers must accept.
QList<UBYTE> cRoutingFormBackend::RoutingManagerChannelTypesFromRoutingType(eRoutingType type)
{
    switch (type)
    {
    case cRoutingType::Input:
        return {cRoutingManager::CHANNEL_TYPE_INPUT};
    case cRoutingType::Group:
        return {cRoutingManager::CHANNEL_TYPE_GROUP};
    case cRoutingType::Main:
        return {cRoutingManager::CHANNEL_TYPE_MAIN, cRoutingManager::CHANNEL_TYPE_MAIN_M};
    case cRoutingType::Mix:
        return {cRoutingManager::CHANNEL_TYPE_AUX};
    case cRoutingType::Matrix:
        return {cRoutingManager::CHANNEL_TYPE_MATRIX};
    default:
        return {};
    }
}

void cRoutingFormBackend::disconnectExternalController()
{
    if (cExternalControllerManagerBase* const manager = GetExternalControllerManager())
    {
        manager->DisconnectCurrentWidget();
    }
}

void cRoutingFormBackend::ChangeChannel(cChannel* channel)
{
    // With a dialog present this is only a fallback, since the slot reads the dialog's selection
    // afresh.
    mPendingChannel = channel;
    mChangePending = true;
    // mFirstChange stays set until a change gets past the slot's early returns, so until then
    // selections run at once and not through the queue.
    if (mFirstChange)
    {
        ChangeChannelSlot();
        return;
    }
    // Queued, so that quick successive selections are carried out once, on the latest.
    QMetaObject::invokeMethod(this, "ChangeChannelSlot", Qt::QueuedConnection);
}

// Invoked by name, so it must remain a slot or invokable method under exactly this name. Picking
// A, B and C quickly queues three calls: the first already reads C and links it, and the other two
// find nothing left to do.
void cRoutingFormBackend::ChangeChannelSlot()
{
    if (mDestroying)
    {
        return;
    }
    cChannel* const next = SelectedChannel();
    mPendingChannel = next;
    // A pending rebuild overrides the same-channel test, because the remade lists need linking
    // even though the selection has not moved.
    if (!mReconstructPending && (next == mCurrentChannel || !mChangePending))
    {
        return;
    }
    mReconstructPending = false;
    const eRoutingType oldType = mType;
    // The old channel goes first, under the type it was linked with, while mCurrentChannel and
    // mType still describe it. Channels without a strip type and MIDI channels are passed over
    // here and below, leaving the page type at None.
    if (mCurrentChannel != nullptr && mCurrentChannel->GetChannelStripType() != NO_CHANNEL &&
        !mCurrentChannel->isMIDI())
    {
        LinkRoutingType(oldType, mCurrentChannel, 0xFF);
    }
    eRoutingType newType = cRoutingType::None;
    if (next != nullptr && next->GetChannelStripType() != NO_CHANNEL && !next->isMIDI())
    {
        newType = cRoutingSendData::RoutingTypeFromChannel(next);
        LinkRoutingType(newType, next, 0);
    }
    // Set before the type, so handlers of typeChanged already find the new channel.
    setCurrentChannel(next);
    if (newType != oldType || mFirstChange)
    {
        setType(newType);
        mFirstChange = false;
    }
    mChangePending = false;
}

void cRoutingFormBackend::MixerConfigurationChanged(bool showRestore)
{
    Q_UNUSED(showRestore);
    Reconstruct();
    RepopulateFollowPanSettings();
}

void cRoutingFormBackend::InputConfigurationChanged()
{
    Reconstruct();
}

bool cRoutingFormBackend::BuilderBusy() const
{
    return nBuilderIdleWait::BuilderBusy();
}

// True lets the calling step go on now; on false it must return, and the same step is run again
// through the lambda. The count is taken by reference so that it carries over from one attempt to
// the next.
bool cRoutingFormBackend::BuilderIdleOrRetry(int& retries, void (cRoutingFormBackend::*step)(), const char* what)
{
    return nBuilderIdleWait::IdleOrRetry(BuilderBusy(), retries, kBuilderWaitRetries, this,
                                         [this, step] { (this->*step)(); }, what);
}

void cRoutingFormBackend::Reconstruct()
{
    // Asked again while a retry waits: that retry does it.
    if (mReconstructScheduled)
    {
        return;
    }
    // Reset here and not in the step, which re-enters itself on each retry and would otherwise
    // never use up its attempts.
    mReconstructRetries = 0;
    ReconstructStep();
}

void cRoutingFormBackend::ReconstructStep()
{
    if (mDestroying)
    {
        mReconstructScheduled = false;
        return;
    }
    if (!BuilderIdleOrRetry(mReconstructRetries, &cRoutingFormBackend::ReconstructStep, "Routing page rebuild"))
    {
        // Marks a waiting retry, so further configuration changes join it instead of starting a
        // second chain.
        mReconstructScheduled = true;
        return;
    }
    mReconstructScheduled = false;
    ClearSendData();
    ConstructDCAs();
    // The kinds made before, made again from the new configuration.
    mListsCleared = false;
    // One bit per kind, at the position of its enum value: a kind with value 2 is bit 4. The loop
    // tests this copy because the member is zeroed before the lists are remade.
    const unsigned made = mMadeKinds;
    mMadeKinds = 0;
    for (eRoutingType type : {cRoutingType::Input, cRoutingType::Group, cRoutingType::Main, cRoutingType::Mix,
                              cRoutingType::Matrix, cRoutingType::DCA, cRoutingType::Monitor})
    {
        if ((made & (1u << unsigned(type))) != 0)
        {
            MakeLists(type);
        }
    }
    // Must be set before ChangeChannel, whose slot would otherwise return early for an unchanged
    // selection and leave the new lists unlinked.
    mReconstructPending = true;
    ChangeChannel(SelectedChannel());
}

// Works like Reconstruct, with its own flag and retry count, so a waiting clear and a waiting
// rebuild do not disturb each other.
void cRoutingFormBackend::ClearSendDataWithWait()
{
    if (mClearScheduled)
    {
        return;
    }
    mClearRetries = 0;
    ClearSendDataStep();
}

void cRoutingFormBackend::ClearSendDataStep()
{
    if (!BuilderIdleOrRetry(mClearRetries, &cRoutingFormBackend::ClearSendDataStep, "Routing page clear"))
    {
        mClearScheduled = true;
        return;
    }
    mClearScheduled = false;
    ClearSendData();
}

void cRoutingFormBackend::DestroyDrivers()
{
    // Set first, so that a ChangeChannelSlot still queued or a ReconstructStep still waiting
    // returns without linking or making anything on drivers already released.
    mDestroying = true;
    ClearSendData();
    mIpDirectOut->DestroyDriver();
    DestroyMenuDrivers();
    mAuxSendSource->DestroyDriver();
}
