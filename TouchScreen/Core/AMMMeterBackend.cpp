/*
 * Binds a channel's meter drivers to the AMM manager's parameters and keeps its AMM number
 * current. Construction and a change of channel both make the links first and then work out the
 * number, which is also refreshed when the manager reports changed inputs. The linked input number
 * is remembered apart from the channel pointer, so links have to be removed before new ones are
 * made.
 */
#include "TouchScreen/Core/AMMMeterBackend.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/UIAutoMicMixerManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"

#include <string>

namespace
{
constexpr UBYTE kReadDivider = 50;

std::string Name(const char* prefix, const char* phrase)
{
    return std::string(prefix != nullptr ? prefix : "") + phrase;
}

// Null while there is no holder, so callers have to check the result.
cUIAutoMicMixerManager* AMMManager()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr ? holder->ammManager() : nullptr;
}
} // namespace

// The temporary UTF-8 bytes live until the delegated constructor returns, so the pointer is valid
// throughout it.
cAMMMeterBackend::cAMMMeterBackend(const QString& namePrefix, cChannel* channel, QObject* parent)
    : cAMMMeterBackend(namePrefix.toUtf8().constData(), channel, parent)
{
}

cAMMMeterBackend::cAMMMeterBackend(const char* namePrefix, cChannel* channel, QObject* parent)
    : QObject(parent)
    , mOnDriver(new cQtBooleanSwitchDriver(this, Name(namePrefix, "AMMMeter On").c_str(), kReadDivider, true))
    , mMuteDriver(new cQtBooleanSwitchDriver(this, Name(namePrefix, "AMMMeterMute").c_str(), kReadDivider, true))
    , mChairDriver(new cQtBooleanSwitchDriver(this, Name(namePrefix, "AMMMeter Chair").c_str(), kReadDivider, true))
    , mSoloDriver(new cQtBooleanSwitchDriver(this, Name(namePrefix, "AMMMeter Solo").c_str(), kReadDivider, true))
    , mMeterDriver(new cQtSignalSlotContinuousControllerDriver(this, Name(namePrefix, "AMMMeter Gain").c_str(),
                                                               kMeterMinimum, kMeterMaximum, false, kReadDivider))
    , mChannel(channel)
{
    CreateAssignments(false);
    if (cUIAutoMicMixerManager* const manager = AMMManager())
    {
        connect(manager, &cUIAutoMicMixerManager::AMMInputsChanged, this, &cAMMMeterBackend::UpdateAMMNumber);
    }
    // The signal reports only later changes, so the first number is fetched here.
    UpdateAMMNumber();
}

// The QPointer turns null when the channel is deleted, so this covers a lost channel as well as
// none.
bool cAMMMeterBackend::IsLinkable() const
{
    return mChannel != nullptr && mChannel->GetChannelType() == cChannel::INPUT_CHANNEL;
}

void cAMMMeterBackend::CreateAssignments(bool remove)
{
    // Removed by the number linked, which stays right when the channel has gone meanwhile.
    int number = mLinkedNumber;
    if (remove)
    {
        // Forgetting the number makes a second removal stop at the check below.
        mLinkedNumber = -1;
    }
    else if (IsLinkable())
    {
        number = mChannel->GetChannelNumber();
        mLinkedNumber = number;
    }
    else
    {
        return;
    }
    if (number < 0)
    {
        return;
    }
    const char* const manager = cUIAutoMicMixerManager::kName;
    // Input number 5 links the on driver to 4193 + 5 = 4198 and the gain meter to 4097 + 5 = 4102.
    const UWORD n = UWORD(number);
    // One way: the page only mirrors the manager's state.
    mOnDriver->Link(manager, UWORD(kOnParameter + n), remove, true, false);
    mMuteDriver->Link(manager, UWORD(kMuteParameter + n), remove, true, false);
    mChairDriver->Link(manager, UWORD(kChairParameter + n), remove, true, false);
    mSoloDriver->Link(manager, UWORD(kSoloParameter + n), remove, true, false);
    mMeterDriver->Link(manager, UWORD(kGainParameter + n), remove, false);
}

void cAMMMeterBackend::DestroyDrivers()
{
    mOnDriver->DestroyDriver();
    mMuteDriver->DestroyDriver();
    mChairDriver->DestroyDriver();
    mSoloDriver->DestroyDriver();
    mMeterDriver->DestroyDriver();
}

void cAMMMeterBackend::SetChannel(cChannel* Channel)
{
    if (Channel == mChannel)
    {
        return;
    }
    // Has to precede the new links, which overwrite mLinkedNumber and with it the only record of
    // what to remove.
    CreateAssignments(true);
    mChannel = Channel;
    CreateAssignments(false);
    emit channelChanged();
    UpdateAMMNumber();
}

// Gives -1 for a channel that is not an input and NO_AMM for an input while there is no manager.
// The signal is sent only on a change, so moving between two inputs with the same AMM number emits
// channelChanged alone.
void cAMMMeterBackend::UpdateAMMNumber()
{
    int number = -1;
    if (IsLinkable())
    {
        cUIAutoMicMixerManager* const manager = AMMManager();
        number = manager != nullptr ? int(manager->GetAMMNumberFromChannelStrip(mChannel->GetKey()))
                                    : int(cUIAutoMicMixerManager::NO_AMM);
    }
    if (number != mAMMNumber)
    {
        mAMMNumber = number;
        emit ammNumberChanged(mAMMNumber);
    }
}
