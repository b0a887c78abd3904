/*
 * Runs the processing screen for the selected channel: the channel's kind picks one of five tab
 * models, and each page sits in a lazy holder until it is first needed. ChangeChannel is the hub.
 * It moves the ordering link from the old channel to the new one, rearranges the PEQ and Comp tabs
 * if the reported order differs from the cached one, and then emits channelChanged before
 * tabChanged. Teardown reaches only pages that were built, and the ordering net object is made and
 * dropped under the message-poll lock.
 */
#include "TouchScreen/Forms/Processing/ProcessingFormBackend.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/TabInfo.h"
#include "TouchScreen/Core/SimpleFilterModelObject.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/Processing/OverlaysPossible.h"

#include <cstdio>
#include <mutex>

// The pages are in the touch-screen library, which links statically: its resources need asking for.
// At file scope: the macro declares the resource's initialiser where it stands.
static void InitProcessingPageResources()
{
    Q_INIT_RESOURCE(processing);
}

namespace
{
struct sTab
{
    const char* mName;
    cProcessingTabs::eTab mId;
};

// The order of entries is the order in which the tabs start; only PEQ and Comp are moved later.
constexpr sTab kInputTabs[] = {
    {"Preamp", cProcessingTabs::PREAMP_AND_EXT_IN}, {"Filter", cProcessingTabs::FILTERS},
    {"Gate", cProcessingTabs::GATE},                {"Ins A", cProcessingTabs::INSERT_A},
    {"PEQ", cProcessingTabs::PEQ},                  {"Comp", cProcessingTabs::COMP},
    {"Ins B", cProcessingTabs::INSERT_B},           {"Delay", cProcessingTabs::DELAY},
};
// Shares ids with the input table under other captions: PREAMP_AND_EXT_IN reads "Ext In" here and
// "Preamp" there. Code must therefore look tabs up by id, not by text.
constexpr sTab kMixTabs[] = {
    {"Ext In", cProcessingTabs::PREAMP_AND_EXT_IN}, {"Ins A", cProcessingTabs::INSERT_A},
    {"PEQ", cProcessingTabs::PEQ},                  {"NEQ", cProcessingTabs::GEQ},
    {"Comp", cProcessingTabs::COMP},                {"Delay", cProcessingTabs::DELAY},
};
constexpr sTab kFXSendTabs[] = {{"FX Unit", cProcessingTabs::FX}};
constexpr sTab kFXReturnTabs[] = {{"FX Unit", cProcessingTabs::FX}, {"PEQ", cProcessingTabs::PEQ}};
constexpr sTab kMIDIStripTabs[] = {{"MIDI Strip", cProcessingTabs::MIDI_STRIP}};

// Taking the array by reference lets the compiler deduce its length, so a table can grow without a
// count to maintain. The model becomes a child of the given parent.
template <size_t N>
cTabModel* MakeTabModel(const sTab (&tabs)[N], QObject* parent)
{
    auto* const model = new cTabModel(parent);
    for (const sTab& tab : tabs)
    {
        model->appendTab(new cTabInfo(QString::fromLatin1(tab.mName), int(tab.mId), true, true, QVariant()));
    }
    return model;
}

// Accepts null, so callers can pass mChannel without testing it first.
bool IsInput(const cChannel* channel)
{
    return channel != nullptr && channel->GetChannelType() == cChannel::INPUT_CHANNEL;
}

// The arguments come by value, so a cControlData reference arrives as a copy of that part alone.
// This sets only the recipe; the page is built when the holder is first resolved.
template <class T, class... Args>
void Bind(Lazy<T>& holder, Args... args)
{
    holder = MakeLazy<T, LazyQObjectWithNetObjects>(args...);
}

template <class T>
void DestroyIfBuilt(Lazy<T>& holder)
{
    // Resolving an unbuilt holder would create the page just to destroy its drivers, hence the
    // test.
    if (holder.IsResolved())
    {
        holder.Resolve()->DestroyDrivers();
    }
}
} // namespace

cProcessingFormBackend::cProcessingFormBackend(const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData)
{
    static std::once_flag once;
    // The resource set belongs to the process, so it is registered once however many of these
    // forms are made.
    std::call_once(once, &InitProcessingPageResources);
    // The holders start as plain helpers that build nothing, so that nothing reached while this
    // object is half made builds a page.
    setObjectName(QStringLiteral("ProcessingForm"));
    mPEQFirst = false;
    // The tab models and the ordering object must exist before ChangeChannel runs below: tab
    // reordering uses the input model without a null test, and without the ordering object the
    // first channel would get no link.
    BuildTabModels();
    CreateSetupMenuPopup();
    mOverlaysPossible = new cOverlaysPossible(this);
    connect(mOverlaysPossible, &cOverlaysPossible::possibleChanged, this,
            &cProcessingFormBackend::overlaysPossibleChanged);

    auto* const dialog = qobject_cast<cUserInterfaceDialog*>(GetOwner());
    if (dialog != nullptr)
    {
        connect(dialog, &cUserInterfaceDialog::selectedChannelChanged, this, &cProcessingFormBackend::ChangeChannel);
        // The signal reports only later selections, so the present one is fetched by hand.
        ChangeChannel(dialog->GetSelectedChannel());
    }

    const cControlData& data = *this;
    QObject* const self = this;
    Bind<cPreampFormBackend>(mPreamp, data, self);
    Bind<cGateFormBackend>(mGate, data, self);
    Bind<cPEQFormBackend>(mPEQ, data, false, self);
    Bind<cGEQFormBackend>(mGEQ, data, self);
    Bind<cCompressorFormBackend>(mCompressor, data, self);
    Bind<cDelayFormBackend>(mDelay, data, self);
    Bind<cInsertFormBackend>(mInsertA, data, self, cChannel::INSERT_A);
    Bind<cInsertFormBackend>(mInsertB, data, self, cChannel::INSERT_B);
    // The same page class as mPEQ, bound a second time with its flag set to true for the FX unit's
    // own holder.
    Bind<cPEQFormBackend>(mFXUnitPEQ, data, true, self);
    Bind<cMIDIStripFormBackend>(mMIDI, data, self);
    Bind<cFiltersFormBackend>(mFilters, data, self);
}

cProcessingFormBackend::~cProcessingFormBackend()
{
    // Has to come before the holders are cleared, because the built pages are reached through
    // them.
    DestroyDrivers();
    // The page back ends, the tab models and the ordering object go as children; the holders
    // forget them without releasing.
    mPreamp = nullptr;
    mGate = nullptr;
    mFilters = nullptr;
    mInsertA = nullptr;
    mPEQ = nullptr;
    mFXUnitPEQ = nullptr;
    mGEQ = nullptr;
    mCompressor = nullptr;
    mInsertB = nullptr;
    mDelay = nullptr;
    mMIDI = nullptr;
}

void cProcessingFormBackend::BuildTabModels()
{
    mInputTabModel = MakeTabModel(kInputTabs, this);
    mMixTabModel = MakeTabModel(kMixTabs, this);
    mFXSendTabModel = MakeTabModel(kFXSendTabs, this);
    mFXReturnTabModel = MakeTabModel(kFXReturnTabs, this);
    mMIDIStripTabModel = MakeTabModel(kMIDIStripTabs, this);
    for (cTabModel* const model :
         {mInputTabModel, mMixTabModel, mFXSendTabModel, mFXReturnTabModel, mMIDIStripTabModel})
    {
        // Every model is connected, including those not on show, so a receiver should call GetTab
        // and not assume that the visible tab moved.
        connect(model, &cTabModel::currentTabChanged, this, &cProcessingFormBackend::tabChanged);
    }
}

int cProcessingFormBackend::GetBuiltPageCount() const
{
    // Asks only whether each holder is resolved, so counting builds nothing. The result runs from
    // 0 to 11.
    return int(mPreamp.IsResolved()) + int(mGate.IsResolved()) + int(mFilters.IsResolved()) +
           int(mInsertA.IsResolved()) + int(mPEQ.IsResolved()) + int(mFXUnitPEQ.IsResolved()) +
           int(mGEQ.IsResolved()) + int(mCompressor.IsResolved()) + int(mInsertB.IsResolved()) +
           int(mDelay.IsResolved()) + int(mMIDI.IsResolved());
}

void cProcessingFormBackend::CreateSetupMenuPopup()
{
    const sScreenObjectName name = ApplyPrefix(GetPosition(), kOrderingObjectName);
    {
        cSyscallMessagesPollLocker pollLock;
        mOrdering = new cProcessingOrderingNetObject(name.Text(), this);
    }
    // Queued, so the handler runs later from the event loop and not inside the net object's own
    // call. Another channel may be selected by then, which is why the handler checks the channel
    // again.
    connect(mOrdering, &cProcessingOrderingNetObject::PEQCompOrderingChanged, this,
            &cProcessingFormBackend::PEQCompOrderingChangedBackend, Qt::QueuedConnection);
    CreateSetupMenuGlobalAssignments();
}

// Links the ordering object's global method to the selector of each input channel, so one source
// reaches them all. If the channel manager or system builder is absent, only a trace is left and
// the form carries on without these links.
void cProcessingFormBackend::CreateSetupMenuGlobalAssignments()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cChannelManager* const channels = holder != nullptr ? holder->GetChannelManager() : nullptr;
    if (channels == nullptr || gSystemBuilder == nullptr)
    {
        DEBUG_ERR_TRACE("No channel manager or system builder for the global processing order links");
        return;
    }
    const ListModelHelper<cChannel> inputs = channels->GetAllInputChannels();
    for (cChannel* const input : inputs)
    {
        if (input == nullptr)
        {
            continue;
        }
        sParameterLinkingCommand command;
        // Bounded copies: a path longer than the field is cut short but still terminated.
        std::snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s", mOrdering->GetName());
        std::snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s",
                      input->GetProcessingOrderingSelectNetObjectName());
        command.mSourceParameter = cProcessingOrderingNetObject::kGlobalMethod;
        command.mDestinationParameter = kSelectorParameter;
        command.mSync = false;
        command.mRemove = false;
        gSystemBuilder->AddLinkCommandToList(command, false);
    }
}

// Runs in the opposite direction to the global links: the channel's selector is the source and the
// ordering object's channel method the destination. Any nonzero remove value drops the link, and
// zero makes it. A null or non-input channel is passed over quietly, so ChangeChannel can call
// this for both the old and the new channel without checks.
void cProcessingFormBackend::CreateSetupMenuChannelAssignments(UBYTE remove, cChannel* channel)
{
    if (!IsInput(channel) || gSystemBuilder == nullptr || mOrdering == nullptr)
    {
        return;
    }
    sParameterLinkingCommand command;
    std::snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s",
                  channel->GetProcessingOrderingSelectNetObjectName());
    std::snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", mOrdering->GetName());
    command.mSourceParameter = kSelectorParameter;
    command.mDestinationParameter = cProcessingOrderingNetObject::kChannelMethod;
    command.mSync = true;
    command.mRemove = remove != 0;
    gSystemBuilder->AddLinkCommandToList(command, true);
}

void cProcessingFormBackend::ChangeChannel(cChannel* channel)
{
    constexpr UBYTE kRemove = 255;
    constexpr UBYTE kMake = 0;
    // Must run while mChannel still names the old channel; after the assignment its path would be
    // lost and its link would go on feeding the ordering object.
    CreateSetupMenuChannelAssignments(kRemove, mChannel);
    mChannel = channel;
    CreateSetupMenuChannelAssignments(kMake, mChannel);
    if (IsInput(mChannel) && mOrdering != nullptr && mOrdering->GetChannelPEQComp() != mPEQFirst)
    {
        mPEQFirst = mOrdering->GetChannelPEQComp();
        UpdateTabOrderingForPEQCompChange();
    }
    emit channelChanged(mChannel);
    // Sent even though no model changed its current tab, because GetTab reads the model of the new
    // channel and may now answer differently.
    emit tabChanged();
}

void cProcessingFormBackend::PEQCompOrderingChangedBackend(bool peqFirst)
{
    // Kept for the next input when another kind is selected: the cache is compared again then.
    if (!IsInput(mChannel) || peqFirst == mPEQFirst)
    {
        return;
    }
    mPEQFirst = peqFirst;
    UpdateTabOrderingForPEQCompChange();
}

void cProcessingFormBackend::UpdateTabOrderingForPEQCompChange()
{
    // Moving tabs shifts their positions, so the current tab is remembered by id and selected
    // again at the end; -1 means there was none to restore.
    cTabInfo* const current = mInputTabModel->currentTab();
    const int currentId = current != nullptr ? current->tabId() : -1;
    const int peq = mInputTabModel->indexOf(int(cProcessingTabs::PEQ));
    const int comp = mInputTabModel->indexOf(int(cProcessingTabs::COMP));
    if (peq < 0 || comp < 0)
    {
        return;
    }
    const bool peqFirst = mOrdering != nullptr && mOrdering->GetChannelPEQComp();
    // With PEQ at 4 and Comp at 5, moveTab(5, 4) brings Comp to the front of the pair. The other
    // branch mirrors this, and tabs already in the wanted order are not moved.
    if (peq < comp && !peqFirst)
    {
        mInputTabModel->moveTab(comp, peq);
    }
    else if (comp < peq && peqFirst)
    {
        mInputTabModel->moveTab(peq, comp);
    }
    if (currentId >= 0)
    {
        mInputTabModel->setCurrentTabId(currentId);
    }
}

cTabModel* cProcessingFormBackend::TabModelFor(const cChannel* channel) const
{
    if (channel == nullptr)
    {
        return nullptr;
    }
    if (channel->GetChannelType() == cChannel::INPUT_CHANNEL)
    {
        return mInputTabModel;
    }
    // Tested before the switch, so an FX send gets its single FX Unit tab whatever type the switch
    // would have matched.
    if (channel->IsFXSend())
    {
        return mFXSendTabModel;
    }
    switch (channel->GetChannelType())
    {
    case cChannel::MIDI_CHANNEL:
        return mMIDIStripTabModel;
    case cChannel::FX_RETURN_CHANNEL:
        return mFXReturnTabModel;
    case cChannel::MIX_CHANNEL:
        return mMixTabModel;
    default:
        return nullptr;
    }
}

cProcessingTabs::eTab cProcessingFormBackend::GetTab() const
{
    const cTabModel* const model = TabModelFor(mChannel);
    const cTabInfo* const current = model != nullptr ? model->currentTab() : nullptr;
    // Falls back to PREAMP_AND_EXT_IN when there is no channel, no model for its kind or no
    // current tab, so that answer does not prove such a tab is selected.
    return current != nullptr ? cProcessingTabs::eTab(current->tabId()) : cProcessingTabs::PREAMP_AND_EXT_IN;
}

void cProcessingFormBackend::ChangeProcessingTab(cProcessingTabs::eTab tab)
{
    if (mChannel == nullptr)
    {
        return;
    }
    // Sets the tab in each model that has it, not just the visible one, so the choice carries over
    // to channels of another kind. PEQ, for example, is selected in the input, mix and FX return
    // models, while the other two stay as they are.
    for (cTabModel* const model :
         {mInputTabModel, mMixTabModel, mFXSendTabModel, mFXReturnTabModel, mMIDIStripTabModel})
    {
        if (model->indexOf(int(tab)) >= 0)
        {
            model->setCurrentTabId(int(tab));
        }
    }
}

// Also run by the destructor, so it can be called more than once. The pages' drivers go first and
// the ordering object's last; the poll lock is taken here only for the latter.
void cProcessingFormBackend::DestroyDrivers()
{
    mDriversDestroyed = true;
    DestroyIfBuilt(mPreamp);
    DestroyIfBuilt(mFilters);
    DestroyIfBuilt(mGate);
    DestroyIfBuilt(mInsertA);
    DestroyIfBuilt(mPEQ);
    DestroyIfBuilt(mGEQ);
    DestroyIfBuilt(mCompressor);
    DestroyIfBuilt(mInsertB);
    DestroyIfBuilt(mDelay);
    DestroyIfBuilt(mFXUnitPEQ);
    DestroyIfBuilt(mMIDI);
    if (mOrdering != nullptr)
    {
        cSyscallMessagesPollLocker pollLock;
        mOrdering->DestroyDrivers();
    }
}

bool cProcessingFormBackend::AreOverlaysPossible() const
{
    // Reads as false as long as the overlay object has not been made.
    return mOverlaysPossible != nullptr && mOverlaysPossible->IsPossible();
}
