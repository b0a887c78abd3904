/*
 * Links one FX send or return to its controls: the drivers are built once in the constructor, and
 * CreateRemoveAllAssignments then makes or removes their links as often as asked. The EQ, pan and
 * meter helpers work out an object name and parameter and hand them to a link record, while the
 * send and the followed FX unit keep records of their own. The pan and the send depend on the
 * current mix, so SetMixChannel relinks those two and leaves the rest alone. DestroyDrivers ends
 * it: afterwards the link records are blank and further assignment calls return at once.
 */
#include "TouchScreen/Forms/Processing/Overview/MultiChannelFXStripBackEnd.h"

#include "Common/MeteringUtility.h"
#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/RoutingManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"
#include "QtGUIComponents/qml/PEQDriver.h"
#include "TouchScreen/Forms/Processing/Overview/MultiChannelStripLinking.h"
#include "TouchScreen/Forms/Routing/RoutingSendData.h"

using namespace nMultiChannelStripLinking;

namespace
{
// Left and right meters are both built here, so they share one range and one ballistics setting
// and differ just in the control name.
cQtSignalSlotMeterDriver* MakeChannelMeter(QObject* parent, cChannel* channel, const char* control)
{
    char name[cMultiChannelStripBackEnd::kNetObjectNameLength];
    cMultiChannelStripBackEnd::PrintNetObjectName(name, channel, control);
    return new cQtSignalSlotMeterDriver(name, -15360, 0, 32767, -768, false, BALLISTICS_DEFAULT, parent);
}
} // namespace

// The null test has to stay first, as the later terms call through the pointer. The right leg of a
// pair fails on LeftHandSide, so nothing is linked for it.
bool cMultiChannelFXStripBackEnd::IsValidChannel(const cChannel* channel)
{
    return channel != nullptr && (channel->IsFXSend() || channel->GetChannelType() == cChannel::FX_RETURN_CHANNEL) &&
           channel->GetChannelStripType() != NO_CHANNEL && channel->LeftHandSide();
}

cMultiChannelFXStripBackEnd::cMultiChannelFXStripBackEnd(cChannel* channel, const cFXRack& rack, QObject* parent)
    : cMultiChannelStripBackEnd(parent), mChannel(channel), mRack(rack)
{
    nMultiChannelStripLinking::EnsureStripPages();
    char name[kNetObjectNameLength];
    PrintNetObjectName(name, mChannel, "PEQ");
    mPEQ = new cPEQDriver(name, kPEQBands, this);
    PrintNetObjectName(name, mChannel, "Pan");
    mPan = new cQtSignalSlotContinuousControllerDriver(name, 0, 74, false, kReadDivider, this);
    mSend = new cRoutingSendData("MultiChannelFX", mChannel, cRoutingType::None, this);
    mMeterLeft = MakeChannelMeter(this, mChannel, "Channel Meter Left");
    mMeterRight = MakeChannelMeter(this, mChannel, "Channel Meter Right");

    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    if (holder != nullptr)
    {
        // Takes the present mix before listening for changes; mConnected is still false, so the
        // mix is passed on as one with no links to move.
        SetMixChannel(holder->GetCurrentMix());
        connect(holder, &cUIManagerHolder::MixChannelChanged, this, &cMultiChannelFXStripBackEnd::SetMixChannel);
        connect(holder, &cUIManagerHolder::mixerConfigurationChanged, this,
                &cMultiChannelFXStripBackEnd::MixerConfigurationChanged, Qt::QueuedConnection);
        connect(holder, &cUIManagerHolder::inputConfigurationChanged, this,
                &cMultiChannelFXStripBackEnd::InputConfigurationChanged, Qt::QueuedConnection);
    }
    UpdatePanVisibility();
}

cMultiChannelFXStripBackEnd::~cMultiChannelFXStripBackEnd() = default;

// The partial flag is ignored here, so a partial removal takes everything away. The count rises on
// each making pass, even when two follow one another with no removal between them.
void cMultiChannelFXStripBackEnd::CreateRemoveAllAssignments(bool remove, bool)
{
    if (mDestroyed)
    {
        return;
    }
    LinkFXUnitType(remove);
    LinkEQ(remove);
    LinkPan(remove);
    LinkMeter(mMeterLeft, mMeterLeftLink, mChannel, remove);
    // The right meter reads the paired channel's meter point; without a pair the channel is null
    // and LinkMeter falls back to parameter 0.
    LinkMeter(mMeterRight, mMeterRightLink, mChannel != nullptr ? mChannel->GetPairedChannel() : nullptr, remove);
    LinkSend(remove);
    mConnected = !remove;
    if (!remove)
    {
        ++mTimesMade;
    }
}

void cMultiChannelFXStripBackEnd::LinkFXUnitType(bool remove)
{
    // Whatever unit was followed before lets go first, so that a unit is never followed twice.
    if (mUnitConnection)
    {
        disconnect(mUnitConnection);
    }
    mUnitConnection = {};
    mUnit = nullptr;
    if (remove || !IsValidChannel(mChannel))
    {
        // mFXUnitType keeps its last value on this path; just the connection and the unit pointer
        // are cleared.
        return;
    }
    cFXUnit* const unit = mRack.GetFXUnit(mChannel->GetFXUnitNumber());
    if (unit == nullptr)
    {
        // No unit at that number in the rack: the strip shows no effect and follows nothing.
        return;
    }
    mUnit = unit;
    mFXUnitType = int(unit->GetSFXUnitType().mType);
    // The lambda hands the slot the unit to read the type from. With this strip as context object,
    // Qt drops the connection when either the strip or the unit is destroyed.
    mUnitConnection = connect(unit, &cFXUnit::EFXUnitTypeChanged, this, [this, unit] { EFXUnitTypeChanged(unit); });
}

void cMultiChannelFXStripBackEnd::EFXUnitTypeChanged(cFXUnit* unit)
{
    if (unit == nullptr)
    {
        return;
    }
    mFXUnitType = int(unit->GetSFXUnitType().mType);
    emit fxUnitTypeChanged();
}

// Only an FX return has a PEQ to link. For an FX send the channel's PEQ name and band count are
// never asked for, and the band count stays 0.
void cMultiChannelFXStripBackEnd::LinkEQ(bool remove)
{
    const bool hasPEQ = mChannel != nullptr && mChannel->GetChannelType() == cChannel::FX_RETURN_CHANNEL;
    const std::string object = hasPEQ ? mChannel->GetFXUnitPEQIntermediateName() : "";
    const UBYTE bands = hasPEQ ? mChannel->GetNumberOfParamEQBands() : 0;
    mPEQLink.Relink(remove || mPEQ == nullptr, object, kPEQBypassParameter,
                    [this, bands](const char* o, UWORD, bool r) { LinkPEQ(mPEQ, o, bands, r); });
}

// Returns 0 when there is no pan to link, leaving object untouched. A send's pan is looked up on
// the mix's mixer object, and a send has none towards the main mix. A return's pan is on its own
// mixer object, where a null destination stands for the main mix: with type Main the lookup gets
// nullptr, otherwise it gets the mix.
UWORD cMultiChannelFXStripBackEnd::PanParameter(const cChannel* mix, std::string& object) const
{
    if (mix == nullptr || !IsValidChannel(mChannel) || mix->GetChannelStripType() == NO_CHANNEL ||
        mPanType == nPanTypes::None)
    {
        return 0;
    }
    const nMixerConfig::eMainMixMode mode = MainMixMode();
    if (mChannel->IsFXSend())
    {
        if (mPanType == nPanTypes::Main)
        {
            return 0;
        }
        object = mix->GetMixerName();
        return cRoutingManager::GetRoutingInfo(mChannel, mix, mode).mPanParam;
    }
    object = mChannel->GetMixerName();
    return cRoutingManager::GetRoutingInfo(mChannel, mPanType == nPanTypes::Main ? nullptr : mix, mode).mPanParam;
}

// A removal passes no object and parameter 0, because mPanLink remembers what was linked; the
// current mix may no longer lead to the same parameter.
void cMultiChannelFXStripBackEnd::LinkPan(bool remove)
{
    std::string object;
    const UWORD parameter = remove ? 0 : PanParameter(mMixChannel.data(), object);
    mPanLink.Relink(remove || mPan == nullptr, object, parameter,
                    [this](const char* o, UWORD p, bool r) { mPan->Link(o, p, r ? kRemove : kMake, true); });
}

// The strip's own channel must be valid even when the meter shows the paired one, so both pointers
// are checked before a meter point is read.
void cMultiChannelFXStripBackEnd::LinkMeter(cQtSignalSlotMeterDriver* driver, sMultiChannelStripLink& link,
                                            const cChannel* channel, bool remove)
{
    const bool linkable = !remove && IsValidChannel(mChannel) && channel != nullptr;
    const UWORD parameter = linkable ? cMeteringUtility::GetParamPoint(channel->GetMainMeterPoint()) : 0;
    RelinkMeter(driver, link, remove, parameter);
}

void cMultiChannelFXStripBackEnd::LinkSend(bool remove)
{
    // The send goes from the mix it was linked with, whatever the current mix is now.
    if (mSendLinked)
    {
        mSend->Link(mSendMix.data(), kRemove);
        mSendLinked = false;
        mSendMix = nullptr;
    }
    cChannel* const mix = mMixChannel.data();
    if (remove || mix == nullptr || !IsValidChannel(mChannel) || mix->GetChannelStripType() == NO_CHANNEL)
    {
        return;
    }
    mSend->SetRoutingTypeFromChannel(mix, false);
    mSend->Link(mix, kMake);
    mSendLinked = true;
    mSendMix = mix;
}

// PanParameter reads mPanType, so this has to run after a mix change and before LinkPan makes the
// new link.
void cMultiChannelFXStripBackEnd::UpdatePanVisibility()
{
    const nPanTypes::ePanType type = PanTypeOnMix(mChannel, IsValidChannel(mChannel), mMixChannel.data());
    if (type != mPanType)
    {
        mPanType = type;
        emit panTypeChanged();
    }
}

void cMultiChannelFXStripBackEnd::SetMixChannel(cChannel* mix)
{
    const auto relink = [this](bool remove) {
        LinkPan(remove);
        LinkSend(remove);
    };
    // The mix is stored before the signal and the pan type, since both the getter behind the
    // signal and UpdatePanVisibility read mMixChannel.
    ChangeMix(mix == mMixChannel.data(), mConnected && !mDestroyed, relink, [this, mix] {
        mMixChannel = mix;
        emit mixChannelChanged(mix);
        UpdatePanVisibility();
    });
}

void cMultiChannelFXStripBackEnd::DestroyDrivers()
{
    if (mDestroyed)
    {
        return;
    }
    // Lets go of the unit so that a later type change no longer reaches the strip.
    LinkFXUnitType(true);
    mDestroyed = true;
    mConnected = false;
    mPEQ->DestroyDriver();
    mPan->DestroyDriver();
    mSend->DestroyDrivers();
    mMeterLeft->DestroyDriver();
    mMeterRight->DestroyDriver();
    // The records are forgotten, not unlinked, because the drivers they would unlink through have
    // just been destroyed.
    mPEQLink.Forget();
    mPanLink.Forget();
    mMeterLeftLink.Forget();
    mMeterRightLink.Forget();
    mSendLinked = false;
}
