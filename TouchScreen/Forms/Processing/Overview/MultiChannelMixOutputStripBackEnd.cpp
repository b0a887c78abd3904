/*
 * Drives one mix output strip: it creates named control and meter drivers for a channel and links
 * them to the processing objects that channel uses at the moment. CreateRemoveAllAssignments makes
 * or takes away all the links, most of them through an entry in mLinks that is handed the object
 * name, a parameter and a callback doing the linking. When the current mix, the meter point, the
 * feeding socket or the mixer configuration changes, only the links concerned are taken away and
 * made again, provided mConnected says links exist. DestroyDrivers ends this for good by setting
 * mDestroyed, which the refresh methods check first.
 */
#include "TouchScreen/Forms/Processing/Overview/MultiChannelMixOutputStripBackEnd.h"

#include "Common/MeteringUtility.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/MeteringSourcesManager.h"
#include "Common/TouchScreen/UIManagers/RoutingManager.h"
#include "Common/TouchScreen/UIManagers/Socket.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"
#include "QtGUIComponents/qml/GEQDriver.h"
#include "QtGUIComponents/qml/InsertSummaryDriver.h"
#include "QtGUIComponents/qml/PEQDriver.h"
#include "TouchScreen/Core/CompGraphBackend.h"
#include "TouchScreen/Forms/Processing/Overview/MultiChannelStripLinking.h"
#include "TouchScreen/Forms/Routing/RoutingSendData.h"

#include <cstdio>

using namespace nMultiChannelStripLinking;

namespace
{
// The meter drivers' construction: bottom, top, attack step, decay step, gain reduction, ballistics.
struct sMeterConstruction
{
    GAIN mBottom;
    GAIN mTop;
    GAIN mAttackStep;
    GAIN mDecayStep;
    bool mGainReduction;
    eBallisticsSetting mBallistics;
};
// The fields are filled by position, so their order in the struct matters. The attack step is
// larger than the whole range, so a rise takes one step, while a fall from 0 to -15360 at 768 a
// step takes 20.
constexpr sMeterConstruction kLevelMeter{-15360, 0, 32767, -768, false, BALLISTICS_NONE};
// Here the decay step also exceeds the range of 6400, so the reading can fall as fast as it rises.
constexpr sMeterConstruction kGainReductionMeter{-6400, 0, 32767, -32767, true, BALLISTICS_DEFAULT};

// The 12-band EQ's blocks on the graphic EQ intermediate, a band after each.
constexpr UWORD kNEQ12Bypassed = 0x1089;
constexpr UWORD kNEQ12FrequencyRange = 0x1095;
constexpr UWORD kNEQ12Frequency = 0x1059;
constexpr UWORD kNEQ12Width = 0x1065;
// The blocks sit close together: with 12 bands the gains run from 0x104D to 0x1058 and the
// frequencies start at 0x1059. A band index of 12 would therefore address another block's first
// band.
constexpr UWORD kNEQ12Gain = 0x104D;
constexpr UWORD kNEQ12Type = 0x1071;
// This and the low-pass type are single parameters, not blocks, and LinkEQ gives each to one end
// band only.
constexpr UWORD kNEQ12HPFType = 0x1040;
constexpr UWORD kNEQ12LPFType = 0x103F;

// The compressor intermediate's parameters the graph follows.
constexpr UWORD kCompType = 0x1009;
constexpr UWORD kCompThreshold = 0x1000;
constexpr UWORD kCompMakeupGain = 0x1006;
constexpr UWORD kCompRatio = 0x1002;
constexpr UWORD kCompDepth = 0x100E;
constexpr UWORD kCompSoftKnee = 0x1001;
constexpr UWORD kCompBypass = 0x1007;

// Copies the name out of the local buffer into a string. Callers use c_str() on the temporary,
// which lives until the end of the whole constructor call it is passed to.
std::string Named(cChannel* channel, const char* control)
{
    char name[cMultiChannelStripBackEnd::kNetObjectNameLength];
    cMultiChannelStripBackEnd::PrintNetObjectName(name, channel, control);
    return name;
}

cQtSignalSlotMeterDriver* MakeMeter(QObject* parent, cChannel* channel, const char* control,
                                    const sMeterConstruction& c)
{
    return new cQtSignalSlotMeterDriver(Named(channel, control).c_str(), c.mBottom, c.mTop, c.mAttackStep,
                                        c.mDecayStep, c.mGainReduction, c.mBallistics, parent);
}

cQtBooleanSwitchDriver* MakeSwitch(QObject* parent, cChannel* channel, const char* control)
{
    return new cQtBooleanSwitchDriver(Named(channel, control).c_str(), kReadDivider, true, parent);
}

// The format must take a string and then an integer, in that order. The number is padded to two
// digits, so 5 gives "Mix Channel 05" after the stage box prefix; snprintf cuts a name that would
// overrun the buffer.
std::string MixIntermediateName(const char* format, int number)
{
    char name[cMultiChannelStripBackEnd::kNetObjectNameLength];
    std::snprintf(name, sizeof(name), format, cUIManagerHolder::GetStageBoxPrefix().c_str(), number);
    return name;
}

// The switch linked two-way, sending its value, or the link taken away.
void LinkSwitch(cQtSwitchDriverBase* driver, const char* object, UWORD parameter, bool remove)
{
    driver->Link(object, parameter, remove ? kRemove : kMake, kSendValue, true);
}
} // namespace

// Accepts only the left-hand side of a mix channel that has a strip type and is not an FX send.
// The Link methods test this before using mChannel, so a null or unsuitable channel leads to an
// empty object name or parameter 0 instead of a call through a null pointer. The right-hand side
// is reached through GetPairedChannel.
bool cMultiChannelMixOutputStripBackEnd::IsValidChannel(const cChannel* channel)
{
    return channel != nullptr && channel->GetChannelType() == cChannel::MIX_CHANNEL && !channel->IsFXSend() &&
           channel->GetChannelStripType() != NO_CHANNEL && channel->LeftHandSide();
}

// Builds all the drivers before it listens to anything, because SetMixChannel works with mPan and
// mSend. mNamedKey keeps the key the channel has now, the one the driver names belong to;
// MixerConfigurationChanged later compares it with the channel's key.
cMultiChannelMixOutputStripBackEnd::cMultiChannelMixOutputStripBackEnd(cChannel* channel, QObject* parent)
    : cMultiChannelStripBackEnd(parent), mChannel(channel),
      mNamedKey(channel != nullptr ? channel->GetKey() : sChannelStripKey())
{
    nMultiChannelStripLinking::EnsureStripPages();
    mPreampMeterLeft = MakeMeter(this, mChannel, "Preamp Meter Left", kLevelMeter);
    mPreampMeterRight = MakeMeter(this, mChannel, "Preamp Meter Right", kLevelMeter);
    mCompGRMeter = MakeMeter(this, mChannel, "Comp GR Meter", kGainReductionMeter);
    mChannelMeterLeft = MakeMeter(this, mChannel, "Channel Meter Left", kLevelMeter);
    mChannelMeterRight = MakeMeter(this, mChannel, "Channel Meter Right", kLevelMeter);
    mPreamp = new cQtSignalSlotContinuousControllerDriver(Named(mChannel, "Preamp").c_str(), 0x8500, 0xBC00, false,
                                                          kReadDivider, this);
    mPad = MakeSwitch(this, mChannel, "Pad");
    mPhantomPower = MakeSwitch(this, mChannel, "48V");
    mPol = MakeSwitch(this, mChannel, "Pol");
    mSRCBypass = MakeSwitch(this, mChannel, "SRC Bypass");
    mInsert = new cInsertSummaryDriver(Named(mChannel, "Insert A").c_str(), mChannel, cChannel::INSERT_A, this);
    mPEQ = new cPEQDriver(Named(mChannel, "PEQ").c_str(), kPEQBands, this);
    mNEQ12 = new cPEQDriver(Named(mChannel, "NEQ12").c_str(), kNEQ12Bands, this);
    mGEQ = new cGEQDriver(Named(mChannel, "GEQ").c_str(), kGEQBands, this);
    mGEQType = new cQtIntegerSwitchDriver(this, Named(mChannel, "GEQ Type").c_str(), kReadDivider, true);
    mCompGraph = new cCompGraphBackend(Named(mChannel, "Comp Graph").c_str(), this);
    mPan = new cQtSignalSlotContinuousControllerDriver(Named(mChannel, "Pan").c_str(), 0, 74, false, kReadDivider,
                                                       this);
    mSend = new cRoutingSendData("MultiChannelMixOutput", mChannel, cRoutingType::None, this);

    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    if (holder != nullptr)
    {
        // The signal reports only later changes, so the current mix is fetched once by hand.
        SetMixChannel(holder->GetCurrentMix());
        connect(holder, &cUIManagerHolder::MixChannelChanged, this, &cMultiChannelMixOutputStripBackEnd::SetMixChannel);
        if (cMeteringSourcesManager* const sources = holder->GetMeteringSourcesManager())
        {
            connect(sources, &cMeteringSourcesManager::mixMeterSourcePointChanged, this,
                    &cMultiChannelMixOutputStripBackEnd::RefreshMeterPoint);
        }
        connect(holder, &cUIManagerHolder::mixerConfigurationChanged, this,
                &cMultiChannelMixOutputStripBackEnd::MixerConfigurationChanged);
    }
    if (mChannel != nullptr)
    {
        // A new input source can mean another socket, so the preamp and the SRC bypass links both
        // have to be looked up again.
        connect(mChannel, &cChannel::ReceivePointUpdated, this, &cMultiChannelMixOutputStripBackEnd::RefreshSocketPreamp);
        connect(mChannel, &cChannel::ReceivePointUpdated, this,
                &cMultiChannelMixOutputStripBackEnd::RefreshSocketSRCBypass);
    }
    // Needed also when there is no holder, as SetMixChannel has then not run and the pan type has
    // not been worked out.
    UpdatePanVisibility();
}

cMultiChannelMixOutputStripBackEnd::~cMultiChannelMixOutputStripBackEnd() = default;

bool cMultiChannelMixOutputStripBackEnd::IsUsingNEQ12() const
{
    return mGEQType != nullptr && mGEQType->GetIntegerValue() == kGEQExtPEQ;
}

// Makes or takes away the strip's links. A partial removal handles the first five groups only and
// returns with mConnected still true; a partial make does the same as a full one. mConnected is
// updated last, once all the groups are done.
void cMultiChannelMixOutputStripBackEnd::CreateRemoveAllAssignments(bool remove, bool partial)
{
    if (mDestroyed)
    {
        return;
    }
    LinkPreamp(remove);
    LinkSRCBypass(remove);
    LinkMeters(remove);
    LinkPan(remove);
    LinkSend(remove);
    if (remove && partial)
    {
        // A configuration change makes these again in its second pass, each replacing its own.
        return;
    }
    LinkInsert(remove);
    LinkPol(remove);
    LinkEQ(remove);
    LinkCompGraph(remove);
    mConnected = !remove;
    if (!remove)
    {
        ++mTimesMade;
    }
}

// Gives null when the input comes from something other than a socket, or from nothing. The parent
// type is checked before the cast, so another kind of parent is never treated as a socket.
cSocket* cMultiChannelMixOutputStripBackEnd::FeedingSocket() const
{
    const cAudioSendPoint* const source = mChannel != nullptr ? mChannel->GetInputSource() : nullptr;
    return source != nullptr && source->GetParentType() == AUDIO_POINT_PARENT_SOCKET ? dynamic_cast<cSocket*>(source->GetParent()) : nullptr;
}

// Links gain, pad and phantom power to the preamp of the socket that feeds the channel. The old
// socket connection is cut first; without that, each relink would leave one more connection
// calling RefreshSocketPreamp, including ones from sockets no longer in use.
void cMultiChannelMixOutputStripBackEnd::LinkPreamp(bool remove)
{
    if (mPreampSocketConnection)
    {
        disconnect(mPreampSocketConnection);
        mPreampSocketConnection = {};
    }
    cSocket* const socket = remove || !IsValidChannel(mChannel) ? nullptr : FeedingSocket();
    mPreampSocket = socket;
    if (socket != nullptr)
    {
        // Connected even if the socket has no preamp at present, so that gaining one later brings
        // the links into being.
        mPreampSocketConnection = connect(socket, &cSocket::HasPreampChanged, this,
                                          &cMultiChannelMixOutputStripBackEnd::RefreshSocketPreamp);
    }
    const std::string object = socket != nullptr && socket->HasPreamp() ? socket->GetPreampName() : "";
    // The three controls live on one preamp object and so share one entry: they are linked and
    // unlinked together.
    mLinks[LINK_PREAMP].Relink(remove, object, kPreampGainParameter, [this](const char* o, UWORD, bool r) {
        mPreamp->Link(o, kPreampGainParameter, r ? kRemove : kMake, true);
        LinkSwitch(mPad, o, kPadParameter, r);
        LinkSwitch(mPhantomPower, o, kPhantomPowerParameter, r);
    });
}

// Follows the pattern of LinkPreamp, but here the socket supplies the parameter as well as the
// object name. Without an SRC bypass both stay empty and 0. mSRCSocket is kept for
// RefreshSocketSRCBypass, which reads the strip's flag from it.
void cMultiChannelMixOutputStripBackEnd::LinkSRCBypass(bool remove)
{
    if (mSRCSocketConnection)
    {
        disconnect(mSRCSocketConnection);
        mSRCSocketConnection = {};
    }
    cSocket* const socket = remove || !IsValidChannel(mChannel) ? nullptr : FeedingSocket();
    mSRCSocket = socket;
    std::string path;
    UWORD parameter = 0;
    if (socket != nullptr)
    {
        mSRCSocketConnection = connect(socket, &cSocket::HasSRCBypassChanged, this,
                                       &cMultiChannelMixOutputStripBackEnd::RefreshSocketSRCBypass);
        if (socket->HasSRCBypass())
        {
            path = socket->GetDigitalInputName();
            parameter = socket->GetDigitalInputSRCBypassParameter();
            if (path.empty())
            {
                DEBUG_ERR_TRACE("Empty SRC source path %s RemoveLinks %d", qPrintable(socket->GetName()), int(remove));
            }
        }
    }
    mLinks[LINK_SRC_BYPASS].Relink(remove, path, parameter,
                                   [this](const char* o, UWORD p, bool r) { LinkSwitch(mSRCBypass, o, p, r); });
}

// The left meters read this channel and the right ones its paired channel; without a pair the
// right ones get parameter 0. Gain reduction has a single meter, taken from this channel.
void cMultiChannelMixOutputStripBackEnd::LinkMeters(bool remove)
{
    const bool linkable = !remove && IsValidChannel(mChannel);
    const cChannel* const paired = linkable ? mChannel->GetPairedChannel() : nullptr;
    RelinkMeter(mPreampMeterLeft, mLinks[LINK_PREAMP_METER_LEFT], remove,
                linkable ? cMeteringUtility::GetParamPoint(mChannel->GetPostDigitalAttenMeterPoint()) : 0);
    RelinkMeter(mPreampMeterRight, mLinks[LINK_PREAMP_METER_RIGHT], remove,
                paired != nullptr ? cMeteringUtility::GetParamPoint(paired->GetPostDigitalAttenMeterPoint()) : 0);
    RelinkMeter(mCompGRMeter, mLinks[LINK_COMP_GR_METER], remove,
                linkable ? cMeteringUtility::GetParamPoint(mChannel->GetCompGRMeterPoint()) : 0);
    LinkChannelMeters(remove);
}

// Kept apart from LinkMeters because these two alone depend on the chosen mix meter point, and
// RefreshMeterPoint relinks just them. The fallback type is never used for a link, since without a
// sources manager linkable is false.
void cMultiChannelMixOutputStripBackEnd::LinkChannelMeters(bool remove)
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cMeteringSourcesManager* const sources = holder != nullptr ? holder->GetMeteringSourcesManager() : nullptr;
    const bool linkable = !remove && IsValidChannel(mChannel) && sources != nullptr;
    const eMeterType type = sources != nullptr ? sources->GetMixMeterSourcePoint() : eMeterType(0);
    const cChannel* const paired = linkable ? mChannel->GetPairedChannel() : nullptr;
    RelinkMeter(mChannelMeterLeft, mLinks[LINK_CHANNEL_METER_LEFT], remove,
                linkable ? cMeteringUtility::GetParamPoint(type, mChannel->GetChannelNumber()) : 0);
    RelinkMeter(mChannelMeterRight, mLinks[LINK_CHANNEL_METER_RIGHT], remove,
                paired != nullptr ? cMeteringUtility::GetParamPoint(type, paired->GetChannelNumber()) : 0);
}

// Finds the pan parameter for the current mix and writes the name of the object holding it.
// Returns 0 and leaves the name untouched when there is no pan to link. It relies on mPanType, so
// UpdatePanVisibility must have run for the current mix first.
UWORD cMultiChannelMixOutputStripBackEnd::PanParameter(std::string& object) const
{
    const cChannel* const mix = mMixChannel.data();
    if (!IsValidChannel(mChannel) || mix == nullptr || mix->GetChannelStripType() == NO_CHANNEL)
    {
        return 0;
    }
    const nMixerConfig::eMainMixMode mode = MainMixMode();
    switch (mPanType)
    {
    case nPanTypes::Input:
    case nPanTypes::FXReturn:
    case nPanTypes::Group:
        // For these types the control is held by the mix's own mixer, with the mix as the first
        // side of the routing and this channel as the second.
        object = mix->GetMixerName();
        return cRoutingManager::GetRoutingInfo(mix, mChannel, mode).mPanParam;
    case nPanTypes::Aux:
    case nPanTypes::StereoMatrix:
        object = mChannel->GetMixerName();
        // The object is this channel's mixer either way, but with an FX send as the mix the two
        // sides of the routing lookup change places.
        return mix->IsFXSend() ? cRoutingManager::GetRoutingInfo(mix, mChannel, mode).mPanParam
                               : cRoutingManager::GetRoutingInfo(mChannel, mix, mode).mPanParam;
    case nPanTypes::Main:
        object = mChannel->GetMixerName();
        // A main channel has its parameter counted up from a base, so mix bus number 2 gives
        // kMainPanParameter + 2. Other channels take theirs from the routing info, with no
        // destination channel named.
        return mChannel->IsMain() ? UWORD(kMainPanParameter + mChannel->GetMixBusNumber())
                                  : cRoutingManager::GetRoutingInfo(mChannel, nullptr, mode).mPanParam;
    case nPanTypes::None:
        break;
    }
    return 0;
}

void cMultiChannelMixOutputStripBackEnd::LinkPan(bool remove)
{
    std::string object;
    // A removal does not ask PanParameter, as the mix or pan type may have changed since the link
    // was made.
    const UWORD parameter = remove ? 0 : PanParameter(object);
    mLinks[LINK_PAN].Relink(remove, object, parameter,
                            [this](const char* o, UWORD p, bool r) { mPan->Link(o, p, r ? kRemove : kMake, true); });
}

void cMultiChannelMixOutputStripBackEnd::LinkSend(bool remove)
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
    // The routing type has to suit the new mix before the link is made; the send was constructed
    // with none.
    mSend->SetRoutingTypeFromChannel(mix, false);
    mSend->Link(mix, kMake);
    mSendLinked = true;
    mSendMix = mix;
}

void cMultiChannelMixOutputStripBackEnd::LinkInsert(bool remove)
{
    // Channel numbers count from 0 and the object names from 1, so channel number 0 uses "Mix
    // Channel 01".
    const std::string object = IsValidChannel(mChannel)
                                   ? MixIntermediateName("%sInsert, Mix Channel %02d - Intermediate",
                                                         mChannel->GetChannelNumber() + 1)
                                   : "";
    // The summary's own links need no parameter of ours: 1 only marks the link as made.
    mLinks[LINK_INSERT].Relink(remove, object, 1, [this](const char* o, UWORD, bool r) { mInsert->Link(o, r); });
}

void cMultiChannelMixOutputStripBackEnd::LinkPol(bool remove)
{
    const std::string object = IsValidChannel(mChannel) ? mChannel->GetDigitalAttenuatorName().toStdString() : "";
    mLinks[LINK_POL].Relink(remove, object, kPolarityParameter,
                            [this](const char* o, UWORD p, bool r) { LinkSwitch(mPol, o, p, r); });
}

// Uses two entries because the parametric EQ and the graphic EQ sit on different objects. An
// invalid channel gives empty names and 0 bands.
void cMultiChannelMixOutputStripBackEnd::LinkEQ(bool remove)
{
    const bool valid = IsValidChannel(mChannel);
    const std::string peq = valid ? mChannel->GetPEQIntermediateName() : "";
    const UBYTE bands = valid ? mChannel->GetNumberOfParamEQBands() : 0;
    mLinks[LINK_EQ].Relink(remove, peq, kPEQBypassParameter,
                           [this, bands](const char* o, UWORD, bool r) { LinkPEQ(mPEQ, o, bands, r); });
    // The graphic EQ, its type and the 12-band EQ live on the graphic EQ intermediate of the bus.
    const std::string geq = valid ? MixIntermediateName("%sGraphic EQ, Mix Channel %02d - Intermediate",
                                                        mChannel->GetMixBusNumber() + 1)
                                  : "";
    mLinks[LINK_GEQ].Relink(remove, geq, kGEQBypassParameter, [this](const char* o, UWORD, bool r) {
        const UBYTE flag = r ? kRemove : kMake;
        mGEQ->Link(o, kGEQBypassParameter, kGEQBandParameter, kGEQRedrawParameter, flag);
        LinkSwitch(mGEQType, o, kGEQTypeParameter, r);
        mNEQ12->LinkBypass(o, kPEQBypassParameter, flag);
        for (UBYTE i = 0; i < kNEQ12Bands; ++i)
        {
            // Only the end bands carry a filter type. Band 0 gets gain 0x104D and high-pass type
            // 0x1040; band 11 gets gain 0x1058 and low-pass type 0x103F; those between get 0 for
            // both.
            const UWORD hpf = i == 0 ? kNEQ12HPFType : 0;
            const UWORD lpf = i == kNEQ12Bands - 1 ? kNEQ12LPFType : 0;
            mNEQ12->LinkBand(i, o, UWORD(kNEQ12Bypassed + i), UWORD(kNEQ12FrequencyRange + i),
                             UWORD(kNEQ12Frequency + i), UWORD(kNEQ12Width + i), UWORD(kNEQ12Gain + i),
                             UWORD(kNEQ12Type + i), hpf, lpf, 0, 0, flag, false, 0, 0, 0, 0, 0, 0, 0, 0, false,
                             kBandPassFrequencyDefault);
        }
    });
}

void cMultiChannelMixOutputStripBackEnd::LinkCompGraph(bool remove)
{
    const std::string object = IsValidChannel(mChannel) ? mChannel->GetCompIntermediateName() : "";
    // The threshold parameter only stands for the whole link in the entry; the callback ignores it
    // and hands the graph all seven parameters.
    mLinks[LINK_COMP_GRAPH].Relink(remove, object, kCompThreshold, [this](const char* o, UWORD, bool r) {
        mCompGraph->Link(o, r, kCompType, kCompThreshold, kCompMakeupGain, kCompRatio, kCompDepth, kCompSoftKnee,
                         kCompBypass);
    });
}

// Works out the pan type from the channel and the current mix, and signals only a change. It must
// run after mMixChannel is set and before LinkPan, which picks its object by this type.
void cMultiChannelMixOutputStripBackEnd::UpdatePanVisibility()
{
    const nPanTypes::ePanType type = PanTypeOnMix(mChannel, IsValidChannel(mChannel), mMixChannel.data());
    if (type != mPanType)
    {
        mPanType = type;
        emit panTypeChanged();
    }
}

// Hands ChangeMix whether the mix is the same, whether links exist to be redone, how to relink and
// how to switch. Only pan and send depend on the current mix, so the other links are left alone.
void cMultiChannelMixOutputStripBackEnd::SetMixChannel(cChannel* mix)
{
    const auto relink = [this](bool remove) {
        LinkPan(remove);
        LinkSend(remove);
    };
    ChangeMix(mix == mMixChannel.data(), mConnected && !mDestroyed, relink, [this, mix] {
        // Set before the signal and the pan type update, so listeners and PanTypeOnMix both see
        // the new mix.
        mMixChannel = mix;
        emit mixChannelChanged(mix);
        UpdatePanVisibility();
    });
}

void cMultiChannelMixOutputStripBackEnd::RefreshMeterPoint()
{
    if (mDestroyed || !mConnected)
    {
        return;
    }
    LinkChannelMeters(true);
    LinkChannelMeters(false);
}

// Runs when the channel's receive point changes or when its socket gains or loses a preamp. In the
// second case LinkPreamp cuts the very connection that called this slot, which Qt allows.
void cMultiChannelMixOutputStripBackEnd::RefreshSocketPreamp()
{
    if (mDestroyed || !mConnected)
    {
        return;
    }
    LinkPreamp(true);
    LinkPreamp(false);
}

// Unlike RefreshSocketPreamp, this goes on without links, because the strip's flag has to be
// brought up to date as well.
void cMultiChannelMixOutputStripBackEnd::RefreshSocketSRCBypass()
{
    if (mDestroyed)
    {
        return;
    }
    if (mConnected)
    {
        LinkSRCBypass(true);
        LinkSRCBypass(false);
    }
    // Read after the relink, which has just stored the socket feeding the channel now; read
    // earlier it would describe the previous one.
    const cSocket* const socket = mSRCSocket.data();
    const bool has = socket != nullptr && socket->HasSRCBypass();
    if (has != mHasSRCBypass)
    {
        mHasSRCBypass = has;
        emit hasSRCBypassChanged();
    }
}

void cMultiChannelMixOutputStripBackEnd::MixerConfigurationChanged()
{
    if (mDestroyed || !mConnected)
    {
        return;
    }
    if (mChannel == nullptr || !IsSameStripKey(mChannel->GetKey(), mNamedKey))
    {
        // The channel has another key now: the strip manager puts a back end of that key in this
        // one's place, and its drivers' going tells every end they were linked with. Relinked, they
        // would ask for what the channel's old mix had under the old key's names: an FX send has
        // no EQ, compressor or insert.
        return;
    }
    // The first pass drops preamp, SRC bypass, meters, pan and send and leaves mConnected true.
    // The second makes all nine groups.
    CreateRemoveAllAssignments(true, true);
    CreateRemoveAllAssignments(false, true);
}

// Takes the drivers down once; a second call returns at once. The flags are set before anything
// else, so a refresh slot called during the teardown returns before it touches a driver that is
// already destroyed.
void cMultiChannelMixOutputStripBackEnd::DestroyDrivers()
{
    if (mDestroyed)
    {
        return;
    }
    mDestroyed = true;
    mConnected = false;
    // Qt takes an empty or already cut connection here and does nothing, so no check is needed
    // when no socket was linked.
    disconnect(mPreampSocketConnection);
    disconnect(mSRCSocketConnection);
    mPreampMeterLeft->DestroyDriver();
    mPreampMeterRight->DestroyDriver();
    mCompGRMeter->DestroyDriver();
    mChannelMeterLeft->DestroyDriver();
    mChannelMeterRight->DestroyDriver();
    mPreamp->DestroyDriver();
    mPad->DestroyDriver();
    mPhantomPower->DestroyDriver();
    mPol->DestroyDriver();
    mSRCBypass->DestroyDriver();
    mInsert->DestroyDrivers();
    mPEQ->DestroyDriver();
    mNEQ12->DestroyDriver();
    mGEQ->DestroyDriver();
    mGEQType->DestroyDriver();
    mCompGraph->DestroyDrivers();
    mPan->DestroyDriver();
    mSend->DestroyDrivers();
    for (sMultiChannelStripLink& link : mLinks)
    {
        // The entries are cleared without running their callbacks, which would call Link on
        // drivers that are destroyed by now.
        link.Forget();
    }
    // Has the same purpose for the send: with the flag left set, a later LinkSend would try to
    // remove a link through the destroyed send driver.
    mSendLinked = false;
}
