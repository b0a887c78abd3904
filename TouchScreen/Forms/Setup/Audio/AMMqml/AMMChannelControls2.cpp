/*
 * Ties seven drivers to whatever input channel a slot holds. SetAMMChannelIndex runs the whole
 * sequence: drop the old links, store the index, look up the channel and mixer, link again, then
 * check the channel. Resync enters the same sequence only when the lookup gives something new. The
 * remembered input and mixer decide what is unlinked, and once DestroyDrivers has run no further
 * links are made.
 */
#include "TouchScreen/Forms/Setup/Audio/AMMqml/AMMChannelControls2.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIAutoMicMixerManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"

#include <cstdio>

namespace
{
typedef cUIAutoMicMixerManager tManager;

cChannelManager* Channels()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr ? holder->GetChannelManager() : nullptr;
}
} // namespace

cAMMChannelControls2::cAMMChannelControls2(UBYTE index, const cControlData& data, QObject* parent)
    : QObject(parent), cControlData(data)
{
    setObjectName(QStringLiteral("AMMChannelControl%1").arg(int(index)));
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    mManager = holder != nullptr ? holder->ammManager() : nullptr;
    // Done before the index is checked, so the driver properties are filled in even for a channel
    // that does not exist.
    CreateDrivers(index);
    if (index >= kNumberOfChannels)
    {
        DEBUG_ERR_TRACE("Invalid AMM channel index: %d", int(index));
        // Keeping the bad index makes Resync return early for this object.
        mAMMChannelIndex = index;
        return;
    }
    SetAMMChannelIndex(index);
}

cAMMChannelControls2::~cAMMChannelControls2()
{
    // Covers an owner that has not called it; after an earlier call it does nothing.
    DestroyDrivers();
}

void cAMMChannelControls2::CreateDrivers(UBYTE index)
{
    // A channel that does not exist gets drivers that only hold values: no net object under a
    // name nothing could link to.
    const bool named = index < kNumberOfChannels;
    const auto name = [&](const char* what) {
        char text[sScreenObjectName::kCapacity];
        // Channel 5 gives "AMMChannelControls 5 Mute Driver" before the prefix. A text longer than
        // the buffer is cut, but still terminated.
        std::snprintf(text, sizeof(text), "AMMChannelControls %d %s Driver", int(index), what);
        return ApplyPrefix(GetPosition(), text);
    };
    const auto boolean = [&](const char* what) {
        return new cQtBooleanSwitchDriver(this, named ? name(what).Text() : nullptr, kReadDivider, true);
    };
    const auto continuous = [&](const char* what, UWORD minimum, UWORD maximum, bool level) {
        return new cQtSignalSlotContinuousControllerDriver(this, named ? name(what).Text() : nullptr, minimum, maximum,
                                                           level, kReadDivider);
    };
    mInputOn = boolean("On");
    mInputChair = boolean("Chair");
    mPriorityLevel = continuous("Priority", kPriorityMinimum, kPriorityMaximum, false);
    mInputSolo = boolean("Solo");
    mFaderCC = continuous("Fader", kFaderMinimum, kFaderMaximum, true);
    mMuteOn = boolean("Mute");
    mBypassOn = boolean("Bypass");
}

bool cAMMChannelControls2::SetAMMChannelIndex(UBYTE index)
{
    if (index >= kNumberOfChannels)
    {
        DEBUG_ERR_TRACE("Invalid AMM channel index: %d", int(index));
        return false;
    }
    if (mDestroyed)
    {
        DEBUG_ERR_TRACE("%s: drivers already destroyed; channel %d not shown", objectName().toLatin1().constData(),
                        int(index));
        return false;
    }
    // Otherwise the former channel's renames would still reach SyncUI, and each call for the same
    // channel would add another connection.
    if (mNameConnection)
    {
        disconnect(mNameConnection);
    }
    // Must come before the new links, because making those overwrites the remembered input and
    // mixer that this removal relies on.
    CreateAssignments(true);
    const bool moved = index != mAMMChannelIndex;
    // Stored before the signal, so a listener reads the new index, and before the lookup, which
    // uses it.
    mAMMChannelIndex = index;
    if (moved)
    {
        emit ammChannelIndexChanged();
    }
    SyncToAMMChannel();
    CreateAssignments(false);
    if (mChannel != nullptr)
    {
        // Queued, so the check runs from the event loop and not inside the code that renames the
        // channel.
        mNameConnection = connect(mChannel.data(), &cChannel::ChannelNameChanged, this, &cAMMChannelControls2::SyncUI,
                                  Qt::QueuedConnection);
    }
    SyncUI();
    return true;
}

void cAMMChannelControls2::LookUp(cChannel*& channel, int& ammNumber) const
{
    const sChannelStripKey key =
        mManager != nullptr ? mManager->GetChannelStripKeyFromIndex(mAMMChannelIndex) : sChannelStripKey();
    // Only an input strip is looked up; a slot holding another type counts as empty.
    cChannelManager* const channels = key.mChannelStripType == INPUT_CHANNEL ? Channels() : nullptr;
    channel = channels != nullptr ? channels->GetChannel(key) : nullptr;
    // The mixer is asked for only when there is a channel, so an empty slot reports 4 whatever the
    // manager has for it.
    ammNumber = channel != nullptr ? int(mManager->GetAMMNumberFromIndex(mAMMChannelIndex)) : kNoAMM;
}

void cAMMChannelControls2::SyncToAMMChannel()
{
    cChannel* channel = nullptr;
    int ammNumber = kNoAMM;
    LookUp(channel, ammNumber);
    SetChannel(channel, ammNumber);
}

void cAMMChannelControls2::Resync()
{
    if (mDestroyed || mAMMChannelIndex >= kNumberOfChannels)
    {
        return;
    }
    cChannel* channel = nullptr;
    int ammNumber = kNoAMM;
    LookUp(channel, ammNumber);
    // Both values matter: a deleted channel turns mChannel null by itself, and then only the old
    // mixer number, say 2 against 4, shows that the slot has become empty and the links must go.
    if (channel == mChannel && ammNumber == mAMMNumber)
    {
        return;
    }
    SetAMMChannelIndex(mAMMChannelIndex);
}

void cAMMChannelControls2::SetChannel(cChannel* channel, int ammNumber)
{
    // Each signal is emitted only for a real change, so showing the same slot again does not
    // disturb the bindings.
    if (channel != mChannel)
    {
        mChannel = channel;
        emit channelChanged(channel);
    }
    if (ammNumber != mAMMNumber)
    {
        mAMMNumber = ammNumber;
        emit ammNumberChanged(ammNumber);
    }
}

void cAMMChannelControls2::CreateAssignments(bool remove)
{
    int input = mLinkedInput;
    int amm = mLinkedAMM;
    if (remove)
    {
        // The remembered pair was copied above and is cleared at once, so a second removal finds
        // -1 and stops at the range check.
        mLinkedInput = -1;
        mLinkedAMM = kNoAMM;
    }
    else
    {
        input = mChannel != nullptr ? int(mChannel->GetIndex()) : -1;
        amm = mAMMNumber;
    }
    // An empty slot has input -1 and ends here, as does a removal with nothing linked.
    if (input < 0 || input >= tManager::kNumberOfInputs || amm < 0 || amm >= tManager::kNumberOfMixers ||
        mDestroyed)
    {
        return;
    }
    if (!remove)
    {
        // Remembered only after the range check, so these fields name links that were really
        // requested.
        mLinkedInput = input;
        mLinkedAMM = amm;
    }
    const char* const manager = tManager::kName;
    const UBYTE removeFlag = remove ? 1 : 0;
    // Input 5 on mixer 2 links chair to CHAIR + 5 but bypass to BYPASS + 2: bypass belongs to the
    // mixer, so slots on the same mixer share it. A removal goes through the same table with the
    // flag set.
    const struct
    {
        cQtBooleanSwitchDriver* mDriver;
        UWORD mParameter;
    } switches[] = {
        {mInputOn, UWORD(tManager::INPUT_ON + input)}, {mInputChair, UWORD(tManager::CHAIR + input)},
        {mInputSolo, UWORD(tManager::SOLO + input)},   {mMuteOn, UWORD(tManager::MUTE + input)},
        {mBypassOn, UWORD(tManager::BYPASS + amm)},
    };
    for (const auto& link : switches)
    {
        link.mDriver->Link(manager, link.mParameter, removeFlag, 1, true);
    }
    mPriorityLevel->Link(manager, UWORD(tManager::PRIORITY + input), removeFlag, true);
    // The gain only ever comes from the manager (the metering).
    mFaderCC->Link(manager, UWORD(tManager::OUTPUT_GAIN + input), removeFlag, false);
}

void cAMMChannelControls2::DestroyDrivers()
{
    if (mDestroyed)
    {
        return;
    }
    // Set first, so from here on CreateAssignments and SetAMMChannelIndex refuse to link.
    mDestroyed = true;
    if (mNameConnection)
    {
        disconnect(mNameConnection);
    }
    for (cQtBooleanSwitchDriver* const driver : {mInputOn, mInputChair, mInputSolo, mMuteOn, mBypassOn})
    {
        driver->DestroyDriver();
    }
    // The driver pointers are not cleared, so the getters go on returning them.
    mPriorityLevel->DestroyDriver();
    mFaderCC->DestroyDriver();
    mLinkedInput = -1;
    mLinkedAMM = kNoAMM;
}

bool cAMMChannelControls2::SetNOMMode(bool nomMode)
{
    const bool previous = mNOMMode;
    mNOMMode = nomMode;
    return previous;
}

void cAMMChannelControls2::SyncUI()
{
    // The channel may be gone by the time a queued rename arrives.
    if (mChannel == nullptr)
    {
        return;
    }
    if (!mChannel->IsVisible() || mChannel->GetChannelStripType() == NO_CHANNEL)
    {
        DEBUG_ERR_TRACE("Channel controls should only have visible channels.");
        return;
    }
    // A stereo channel is only traced; its links stay in place.
    if (mChannel->IsStereo())
    {
        DEBUG_ERR_TRACE("Channel controls should only have mono channels");
    }
}
