/*
 * Feeds one input channel's strip: MakeDrivers creates the controls, and a family of CreateRemove
 * methods links each of them to its engine object or takes that link away.
 * CreateRemoveAllAssignments runs the whole family, while signals about the mix, the input socket,
 * the meter source or the input configuration rerun just the part they affect. Nearly all links go
 * through the mLinks table, which remembers what was made, so a removal need not work out the old
 * address again. The slots therefore remove first, then make again from the present state. After
 * DestroyDrivers the linking stops, but the socket flags shown to the page can still be updated.
 */
#include "TouchScreen/Forms/Processing/Overview/MultiChannelInputStripBackEnd.h"

#include "Common/MeteringUtility.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/MeteringSourcesManager.h"
#include "Common/TouchScreen/UIManagers/Socket.h"
#include "Common/TouchScreen/UIManagers/UIExternalDeviceManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UISennheiserMediaControlManager.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"
#include "QtGUIComponents/qml/ExpanderGraphBackend.h"
#include "QtGUIComponents/qml/InsertSummaryDriver.h"
#include "QtGUIComponents/qml/PEQDriver.h"
#include "TouchScreen/Core/CompGraphBackend.h"
#include "TouchScreen/Forms/Routing/RoutingSendData.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
constexpr UBYTE kReadDivider = 50;
constexpr UBYTE kMake = 0;
// Most drivers take the direction of a link as a byte and not as a bool; RemoveByte converts
// between them.
constexpr UBYTE kRemove = 255;
constexpr UBYTE kSendValue = 1;
constexpr std::size_t kSRCPathLength = 128;
// Any non-zero parameter marks a link of several parameters as made.
constexpr UWORD kGroupLink = 1;

constexpr UWORD kPreampGainParameter = 0x1001;
constexpr UWORD kPadParameter = 0x1004;
constexpr UWORD k48VParameter = 0x1003;
constexpr UWORD kPolParameter = 0x1001;
constexpr UWORD kPreampModelParameter = 0x1000;
constexpr UWORD kPEQBypassParameter = 0x1000;
constexpr UBYTE kPEQBands = 4;
constexpr UBYTE kFilterBands = 2;

// The fields are filled by position in the constants below, so a field added or moved here shifts
// their values without a compile error wherever the types still convert.
struct sMeterConstruction
{
    GAIN mBottom;
    GAIN mTop;
    GAIN mAttack;
    GAIN mDecay;
    bool mGainReduction;
    eBallisticsSetting mBallistics;
};
constexpr sMeterConstruction kPreampMeter{-15360, 0, 32767, -768, false, BALLISTICS_NONE};
// The one set with the gain reduction flag on; it also decays by -32767 where the other two use
// -768.
constexpr sMeterConstruction kGainReductionMeter{-6400, 0, 32767, -32767, true, BALLISTICS_DEFAULT};
constexpr sMeterConstruction kChannelMeter{-12288, 0, 32767, -768, false, BALLISTICS_NONE};

UBYTE RemoveByte(bool remove)
{
    return remove ? kRemove : kMake;
}

// Built afresh on each call, so it carries the stage box prefix that holds at the time of linking.
std::string Repeater()
{
    return cUIManagerHolder::GetStageBoxPrefix() + "Metering Repeater";
}

// Falls back to the mode with value 0 when there is no holder or no channel manager, so callers
// need no check of their own.
nMixerConfig::eMainMixMode CurrentMainMixMode()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cChannelManager* const channels = holder != nullptr ? holder->GetChannelManager() : nullptr;
    return channels != nullptr ? channels->GetMixerConfiguration().mMainMixMode : nMixerConfig::eMainMixMode(0);
}

// Two templates are needed because the classes name their teardown differently: DestroyDriver
// here, DestroyDrivers in DestroyGroup. Picking the wrong one for a class fails to compile.
template <class T>
void DestroyOne(T* driver)
{
    if (driver != nullptr)
    {
        driver->DestroyDriver();
    }
}

template <class T>
void DestroyGroup(T* driver)
{
    if (driver != nullptr)
    {
        driver->DestroyDrivers();
    }
}
} // namespace

cMultiChannelInputStripBackEnd::cMultiChannelInputStripBackEnd(cChannel* channel, QObject* parent)
    : cMultiChannelStripBackEnd(parent), mChannel(channel)
{
    // The drivers come before the connections below, so that no slot can run while they are still
    // missing.
    MakeDrivers();
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    SetMixChannel(holder != nullptr ? holder->GetCurrentMix() : nullptr);
    if (holder != nullptr)
    {
        connect(holder, &cUIManagerHolder::MixChannelChanged, this, &cMultiChannelInputStripBackEnd::SetMixChannel);
        // Queued, so the full unlink and relink runs from the event loop after the emitter has
        // returned, not in the middle of its configuration change.
        connect(holder, &cUIManagerHolder::inputConfigurationChanged, this,
                &cMultiChannelInputStripBackEnd::InputConfigurationChanged, Qt::QueuedConnection);
        if (cMeteringSourcesManager* const meters = holder->GetMeteringSourcesManager())
        {
            connect(meters, &cMeteringSourcesManager::inputMeterSourcePointChanged, this,
                    &cMultiChannelInputStripBackEnd::RefreshMeterPoint);
        }
        // The cast gives null for a null object or one of another class, and the strip then simply
        // goes without these signals.
        if (auto* const shure = qobject_cast<cUIExternalDeviceManager*>(holder->externalDeviceManager()))
        {
            connect(shure, &cUIExternalDeviceManager::ShureSystemActiveUpdated, this,
                    &cMultiChannelInputStripBackEnd::ExternalRFSystemActiveStateChanged);
            connect(shure, &cUIExternalDeviceManager::ExternalDeviceAudioSourceChanged, this,
                    &cMultiChannelInputStripBackEnd::ExternalDeviceAudioSourceChanged);
        }
        if (auto* const sennheiser =
                qobject_cast<cUISennheiserMediaControlManager*>(holder->sennheiserMediaControlManager()))
        {
            connect(sennheiser, &cUISennheiserMediaControlManager::systemEnabledChanged, this,
                    &cMultiChannelInputStripBackEnd::ExternalRFSystemActiveStateChanged);
            connect(sennheiser, &cUISennheiserMediaControlManager::AudioSourceChangedSignal, this,
                    &cMultiChannelInputStripBackEnd::SennheiserMediaControlDeviceAudioSourceChanged);
        }
    }
    if (mChannel != nullptr)
    {
        // A new receive point can mean another input socket, and both the preamp and the SRC
        // bypass are reached through that socket, so one signal drives both refreshes.
        connect(mChannel, &cChannel::ReceivePointUpdated, this, &cMultiChannelInputStripBackEnd::RefreshSocketPreamp);
        connect(mChannel, &cChannel::ReceivePointUpdated, this,
                &cMultiChannelInputStripBackEnd::RefreshSocketSRCBypass);
    }
    ExternalRFSystemActiveStateChanged();
    setAssociatedChannelIsInput(IsValidChannel());
    // SetMixChannel returns early when the mix equals the stored one, so the pan type is worked
    // out here whatever happened above.
    UpdatePanVisibility();
}

cMultiChannelInputStripBackEnd::~cMultiChannelInputStripBackEnd() = default;

// Returns a string, not a pointer into the local buffer. Callers pass c_str() of the temporary,
// whose text lasts until the end of the full expression, which covers the constructor call it is
// used in.
std::string cMultiChannelInputStripBackEnd::Name(const char* control) const
{
    char buffer[kNetObjectNameLength];
    PrintNetObjectName(buffer, mChannel, control);
    return buffer;
}

void cMultiChannelInputStripBackEnd::MakeDrivers()
{
    const auto meter = [this](const char* control, const sMeterConstruction& c) {
        return new cQtSignalSlotMeterDriver(this, Name(control).c_str(), c.mBottom, c.mTop, c.mAttack, c.mDecay,
                                            c.mGainReduction, c.mBallistics);
    };
    const auto boolean = [this](const char* control) {
        return new cQtBooleanSwitchDriver(this, Name(control).c_str(), kReadDivider, true);
    };
    mPreampMeterLeftDriver = meter("Preamp Meter Left", kPreampMeter);
    mPreampMeterRightDriver = meter("Preamp Meter Right", kPreampMeter);
    mGateGRMeterDriver = meter("Gate GR Meter", kGainReductionMeter);
    mCompGRMeterDriver = meter("Comp GR Meter", kGainReductionMeter);
    mChannelMeterLeftDriver = meter("Channel Meter Left", kChannelMeter);
    mChannelMeterRightDriver = meter("Channel Meter Right", kChannelMeter);
    mPreampDriver =
        new cQtSignalSlotContinuousControllerDriver(this, Name("Preamp").c_str(), 0x8500, 0xBC00, false, kReadDivider);
    mPadDriver = boolean("Pad");
    mPhantomPowerDriver = boolean("48V");
    mPolDriver = boolean("Pol");
    mSRCBypassDriver = boolean("SRC Bypass");
    mGateGraphBackend = new cExpanderGraphBackend(Name("Gate Graph").c_str(), this);
    mInsertADriver = new cInsertSummaryDriver(Name("Insert A").c_str(), mChannel, cChannel::INSERT_A, this);
    // One driver draws both filters although it is named after the HPF; its two bands are the
    // indices 0 and 1 that LinkFilters fills.
    mFiltersGraphDriver = new cPEQDriver(Name("HPF").c_str(), kFilterBands, this);
    mPEQGraphDriver = new cPEQDriver(Name("PEQ").c_str(), kPEQBands, this);
    mCompGraphBackend = new cCompGraphBackend(Name("Comp Graph").c_str(), this);
    mInsertBDriver = new cInsertSummaryDriver(Name("Insert B").c_str(), mChannel, cChannel::INSERT_B, this);
    mPanDriver = new cQtSignalSlotContinuousControllerDriver(this, Name("Pan").c_str(), 0, 74, false, kReadDivider);
    // Starts without a routing type; CreateRemoveSendAssignments sets one from the mix before each
    // link.
    mRoutingSendData = new cRoutingSendData("MultiChannelInput", mChannel, cRoutingType::None, this);
    mPreampModelTypeDriver =
        new cQtIntegerSwitchDriver(this, Name("Preamp Model Type").c_str(), kReadDivider, true);
}

// Asks just for the channel type. Whether the strip is present and a left leg is the separate
// question answered by LinksThisStrip, and a making pass may need both.
bool cMultiChannelInputStripBackEnd::IsValidChannel() const
{
    return mChannel != nullptr && mChannel->GetChannelType() == cChannel::INPUT_CHANNEL;
}

// A right leg gives false here, so its strip makes no links of its own; its meters appear on the
// left leg's strip through the paired channel.
bool cMultiChannelInputStripBackEnd::LinksThisStrip() const
{
    return mChannel != nullptr && mChannel->GetChannelStripType() != NO_CHANNEL && mChannel->LeftHandSide();
}

// Null has several causes: no channel, no input source, or a source that belongs to something
// other than a socket. Callers treat them alike, as an input with neither preamp nor SRC bypass.
cSocket* cMultiChannelInputStripBackEnd::InputSocket() const
{
    const cAudioSendPoint* const point = mChannel != nullptr ? mChannel->GetInputSource() : nullptr;
    if (point == nullptr || point->GetParentType() != AUDIO_POINT_PARENT_SOCKET)
    {
        return nullptr;
    }
    return dynamic_cast<cSocket*>(point->GetParent());
}

void cMultiChannelInputStripBackEnd::CreateRemoveAllAssignments(bool remove, bool partial)
{
    if (mDestroyed)
    {
        return;
    }
    // What was made is always taken away, even from a channel that has since become a right leg;
    // only making asks for a linked strip.
    if (!remove && !LinksThisStrip())
    {
        return;
    }
    // Counts changes from unlinked to linked, not calls: make, make gives 1, while make, remove,
    // make gives 2.
    if (!remove && !mAssignmentsMade)
    {
        ++mTimesAssignmentsMade;
    }
    mAssignmentsMade = !remove;
    CreateRemovePreampAssignments(remove);
    CreateRemoveDeAttenAssignments(remove);
    CreateRemoveSRCBypassAssignments(remove);
    CreateRemovePrempModelTypeAssignments(remove);
    CreateRemovePreampLeftMeterAssignments(remove);
    CreateRemovePreampRightMeterAssignments(remove);
    CreateRemoveFiltersGraphAssignments(remove);
    CreateRemoveEQAssignments(remove);
    CreateRemoveGateGraphAssignments(remove);
    CreateRemoveGateGRMeterAssignments(remove);
    CreateRemoveInsertAssignments(remove, partial);
    CreateRemoveCompGraphAssignments(remove);
    CreateRemoveCompGRMeterAssignments(remove);
    CreateRemoveChannelMeterLeftAssignments(remove);
    CreateRemoveChannelMeterRightAssignments(remove);
    CreateRemovePanAssignments(remove);
    CreateRemoveSendAssignments(remove);
}

void cMultiChannelInputStripBackEnd::CreateRemovePreampAssignments(bool remove)
{
    // The old socket is let go before the pointer is replaced; otherwise it would go on triggering
    // refreshes, and making twice for one socket would connect it twice.
    if (mPreampSocket != nullptr)
    {
        disconnect(mPreampSocket, &cSocket::HasPreampChanged, this,
                   &cMultiChannelInputStripBackEnd::RefreshSocketPreamp);
    }
    mPreampSocket = remove ? nullptr : InputSocket();
    // The socket is followed even if it has no preamp now, so that gaining one later brings the
    // strip back here to link it.
    if (mPreampSocket != nullptr)
    {
        connect(mPreampSocket, &cSocket::HasPreampChanged, this, &cMultiChannelInputStripBackEnd::RefreshSocketPreamp);
    }
    if (mPreampDriver == nullptr || mPadDriver == nullptr || mPhantomPowerDriver == nullptr)
    {
        return;
    }
    // A socket without a preamp links nothing; one that has lost it has its links taken away.
    const bool make = !remove && mPreampSocket != nullptr && mPreampSocket->HasPreamp();
    // Left empty when nothing is to be made, which also keeps GetPreampName from being called on a
    // null socket.
    const std::string object = make ? mPreampSocket->GetPreampName() : std::string();
    // Gain, pad and 48V sit on the same preamp object under different parameters, and each has its
    // own record so that it can be removed on its own driver.
    mLinks[INPUT_LINK_PREAMP_GAIN].Relink(!make, object, kPreampGainParameter,
                                          [this](const char* o, UWORD p, bool r) {
                                              mPreampDriver->Link(o, p, RemoveByte(r), true);
                                          });
    mLinks[INPUT_LINK_PAD].Relink(!make, object, kPadParameter, [this](const char* o, UWORD p, bool r) {
        mPadDriver->Link(o, p, RemoveByte(r), kSendValue, false);
    });
    mLinks[INPUT_LINK_48V].Relink(!make, object, k48VParameter, [this](const char* o, UWORD p, bool r) {
        mPhantomPowerDriver->Link(o, p, RemoveByte(r), kSendValue, false);
    });
}

// Pol is addressed through the channel's digital attenuator, not through the socket, so this link
// does not depend on what feeds the input.
void cMultiChannelInputStripBackEnd::CreateRemoveDeAttenAssignments(bool remove)
{
    if (mPolDriver == nullptr || mChannel == nullptr)
    {
        return;
    }
    mLinks[INPUT_LINK_POL].Relink(remove, mChannel->GetDigitalAttenuatorName().toStdString(), kPolParameter,
                                  [this](const char* o, UWORD p, bool r) {
                                      mPolDriver->Link(o, p, RemoveByte(r), kSendValue, true);
                                  });
}

void cMultiChannelInputStripBackEnd::CreateRemoveSRCBypassAssignments(bool remove)
{
    // Same order as for the preamp: drop the old socket's signal, then look up the present one.
    if (mSRCSocket != nullptr)
    {
        disconnect(mSRCSocket, &cSocket::HasSRCBypassChanged, this,
                   &cMultiChannelInputStripBackEnd::RefreshSocketSRCBypass);
    }
    std::string path;
    UWORD parameter = 0;
    mSRCSocket = remove ? nullptr : InputSocket();
    if (mSRCSocket != nullptr)
    {
        if (mSRCSocket->HasSRCBypass())
        {
            const char* const name = mSRCSocket->GetDigitalInputName();
            // The length is capped at 128 characters, so the copy stops there even if no
            // terminator has been found by then.
            path.assign(name, strnlen(name, kSRCPathLength));
            parameter = mSRCSocket->GetDigitalInputSRCBypassParameter();
        }
        // Connected whether or not the socket has a bypass at present, so that a later change is
        // noticed.
        connect(mSRCSocket, &cSocket::HasSRCBypassChanged, this,
                &cMultiChannelInputStripBackEnd::RefreshSocketSRCBypass);
    }
    if (mSRCBypassDriver == nullptr)
    {
        return;
    }
    const bool make = !remove && mSRCSocket != nullptr && mSRCSocket->HasSRCBypass();
    // Reached when the socket reports an SRC bypass but its digital input name is empty; the trace
    // gives the socket's name, and the relink below still runs.
    if (make && path.empty())
    {
        DEBUG_ERR_TRACE(kEmptySRCPathTrace, mSRCSocket->GetName().toUtf8().constData(), int(remove));
    }
    mLinks[INPUT_LINK_SRC_BYPASS].Relink(!make, path, parameter, [this](const char* o, UWORD p, bool r) {
        mSRCBypassDriver->Link(o, p, RemoveByte(r), kSendValue, true);
    });
}

// The model object is named by the channel, so a change of socket does not touch this link.
void cMultiChannelInputStripBackEnd::CreateRemovePrempModelTypeAssignments(bool remove)
{
    if (mPreampModelTypeDriver == nullptr || mChannel == nullptr)
    {
        return;
    }
    mLinks[INPUT_LINK_PREAMP_MODEL].Relink(remove, mChannel->GetPreampModelAudioObjectName().toStdString(),
                                           kPreampModelParameter, [this](const char* o, UWORD p, bool r) {
                                               mPreampModelTypeDriver->Link(o, p, RemoveByte(r), kSendValue, false);
                                           });
}

// All meters of the strip are read from the one repeater object, and the parameter alone tells
// them apart; 0 means there is no point to show. Without a driver the record is cleared, so that
// it cannot claim a link nobody holds. The driver is captured by value because the lambda serves
// whichever meter was passed in.
void cMultiChannelInputStripBackEnd::LinkMeter(cQtSignalSlotMeterDriver* driver, eMultiChannelInputLink link,
                                               UWORD parameter, bool remove)
{
    if (driver == nullptr)
    {
        mLinks[link].Forget();
        return;
    }
    mLinks[link].Relink(remove, Repeater(), parameter,
                        [driver](const char* o, UWORD p, bool r) { driver->Link(o, p, r); });
}

// The validity test guards the pointer as well as the type: the meter point is read only once
// mChannel is known to be non-null. A removal passes 0 and leaves the old address to the record.
void cMultiChannelInputStripBackEnd::CreateRemovePreampLeftMeterAssignments(bool remove)
{
    const UWORD parameter =
        !remove && IsValidChannel() ? cMeteringUtility::GetParamPoint(mChannel->GetPostPreampModelMeterPoint()) : 0;
    LinkMeter(mPreampMeterLeftDriver, INPUT_LINK_PREAMP_METER_LEFT, parameter, remove);
}

// A mono channel has no right side: paired stays null, the parameter becomes 0 and no meter point
// is read.
void cMultiChannelInputStripBackEnd::CreateRemovePreampRightMeterAssignments(bool remove)
{
    cChannel* const paired = IsValidChannel() && mChannel->IsStereo() ? mChannel->GetPairedChannel() : nullptr;
    const UWORD parameter =
        !remove && paired != nullptr ? cMeteringUtility::GetParamPoint(paired->GetPostPreampModelMeterPoint()) : 0;
    LinkMeter(mPreampMeterRightDriver, INPUT_LINK_PREAMP_METER_RIGHT, parameter, remove);
}

// The caller must have checked the driver. The HPF fills band 0 and the LPF band 1, each from its
// own object, which is why both can use parameter 0x1000 without clashing.
void cMultiChannelInputStripBackEnd::LinkFilters(const std::string& hpf, const std::string& lpf, bool remove)
{
    const UBYTE r = RemoveByte(remove);
    mFiltersGraphDriver->LinkBand(0, hpf.c_str(), 0x1000, 0, 0x1001, 0, 0, 0x1002, 0, 0, 0, 0, r, false, 0, 0, 0, 0,
                                  0, 0, 0, 0, false, cPEQDriver::kDefaultBandPassFreq);
    mFiltersGraphDriver->LinkBand(1, lpf.c_str(), 0x1000, 0, 0x1004, 0, 0, 0, 0, 0, 0, 0, r, false, 10699, 56622, 0,
                                  0, 0, 3, 0, 0, false, cPEQDriver::kDefaultBandPassFreq);
}

void cMultiChannelInputStripBackEnd::CreateRemoveFiltersGraphAssignments(bool remove)
{
    if (mFiltersGraphDriver == nullptr || mChannel == nullptr)
    {
        return;
    }
    const std::string hpf = mChannel->GetHPFIntermediateName();
    const std::string lpf = mChannel->GetLPFIntermediateName();
    // The two bands' objects come from the channel; the remembered one is the HPF's.
    mLinks[INPUT_LINK_FILTERS].Relink(remove, hpf, kGroupLink,
                                      [this, lpf](const char* o, UWORD, bool r) { LinkFilters(o, lpf, r); });
}

// Reads the band count from mChannel without a null test; CreateRemoveEQAssignments has made that
// test before it calls.
void cMultiChannelInputStripBackEnd::LinkEQ(const std::string& object, bool remove)
{
    const UBYTE r = RemoveByte(remove);
    mPEQGraphDriver->LinkBypass(object.c_str(), kPEQBypassParameter, r);
    const int n = mChannel->GetNumberOfParamEQBands();
    // Links no more bands than the driver was built with: a channel with 6 gets its first 4, one
    // with 2 gets both and the remaining bands stay unlinked.
    for (int i = 0; i < std::min(n, int(kPEQBands)); ++i)
    {
        // Parameters lie in blocks of n, one entry per band, starting at 0x1002. With n = 4 and
        // band i = 1, block 1 gives 0x1002 + 4 + 1 = 0x1007 and block 6 gives 0x1002 + 24 + 1 =
        // 0x101B. The stride is the channel's real count, not the capped one, or every block after
        // the first would be misread when n is above 4.
        const auto at = [n, i](int block) { return UWORD(0x1002 + block * n + i); };
        mPEQGraphDriver->LinkBand(UBYTE(i), object.c_str(), at(6), at(7), at(2), at(3), at(1), at(4), 0, 0, 0, 0, r,
                                  false, 0, 0, 0, 0, 0, 0, 0, 0, false, cPEQDriver::kDefaultBandPassFreq);
    }
}

void cMultiChannelInputStripBackEnd::CreateRemoveEQAssignments(bool remove)
{
    if (mPEQGraphDriver == nullptr || mChannel == nullptr)
    {
        return;
    }
    // A single record covers the bypass and all the bands, so they are made and removed together;
    // kGroupLink stands in for a parameter because there is no single one to remember.
    mLinks[INPUT_LINK_PEQ].Relink(remove, mChannel->GetPEQIntermediateName(), kGroupLink,
                                  [this](const char* o, UWORD, bool r) { LinkEQ(o, r); });
}

// Gate data is asked for just on an input channel; any other type gets an empty object name.
void cMultiChannelInputStripBackEnd::CreateRemoveGateGraphAssignments(bool remove)
{
    if (mGateGraphBackend == nullptr || mChannel == nullptr)
    {
        return;
    }
    const std::string object = IsValidChannel() ? mChannel->GetGateIntermediateName() : "";
    mLinks[INPUT_LINK_GATE_GRAPH].Relink(remove, object, kGroupLink, [this](const char* o, UWORD, bool r) {
        mGateGraphBackend->Link(o, r, 0x100D, 0x1001, 0x1002, 0x1003, 0x1006, 0x1009);
    });
}

// A stereo strip shows one gate reduction meter, taken from its own channel and not from the
// paired one.
void cMultiChannelInputStripBackEnd::CreateRemoveGateGRMeterAssignments(bool remove)
{
    const UWORD parameter =
        !remove && IsValidChannel() ? cMeteringUtility::GetParamPoint(mChannel->GetGateGRMeterPoint()) : 0;
    LinkMeter(mGateGRMeterDriver, INPUT_LINK_GATE_GR_METER, parameter, remove);
}

void cMultiChannelInputStripBackEnd::CreateRemoveInsertAssignments(bool remove, bool partial)
{
    // A partial removal keeps the inserts; the making pass that follows relinks them in place.
    if ((remove && partial) || mChannel == nullptr)
    {
        return;
    }
    const std::string prefix = cUIManagerHolder::GetStageBoxPrefix();
    // Channel numbers count from 0 but the object names count from 1 with at least two digits:
    // number 0 becomes "Input Channel 01" and number 11 becomes "Input Channel 12".
    const int number = int(mChannel->GetChannelNumber()) + 1;
    char a[kNetObjectNameLength];
    char b[kNetObjectNameLength];
    std::snprintf(a, sizeof(a), "%sInsert 1, Input Channel %02d - Intermediate", prefix.c_str(), number);
    // Insert B of the strip is "Insert 2" in the object name, and insert A is "Insert 1"; swapping
    // them would show the wrong insert with no error.
    std::snprintf(b, sizeof(b), "%sInsert 2, Input Channel %02d - Intermediate", prefix.c_str(), number);
    if (mInsertADriver != nullptr)
    {
        mLinks[INPUT_LINK_INSERT_A].Relink(remove, a, kGroupLink,
                                           [this](const char* o, UWORD, bool r) { mInsertADriver->Link(o, r); });
    }
    if (mInsertBDriver != nullptr)
    {
        mLinks[INPUT_LINK_INSERT_B].Relink(remove, b, kGroupLink,
                                           [this](const char* o, UWORD, bool r) { mInsertBDriver->Link(o, r); });
    }
}

// Works as the gate graph does: one record for the whole group of parameters, and a name only for
// an input channel.
void cMultiChannelInputStripBackEnd::CreateRemoveCompGraphAssignments(bool remove)
{
    if (mCompGraphBackend == nullptr || mChannel == nullptr)
    {
        return;
    }
    const std::string object = IsValidChannel() ? mChannel->GetCompIntermediateName() : "";
    mLinks[INPUT_LINK_COMP_GRAPH].Relink(remove, object, kGroupLink, [this](const char* o, UWORD, bool r) {
        mCompGraphBackend->Link(o, r, 0x1009, 0x1000, 0x1006, 0x1002, 0x100E, 0x1001, 0x1007);
    });
}

void cMultiChannelInputStripBackEnd::CreateRemoveCompGRMeterAssignments(bool remove)
{
    const UWORD parameter =
        !remove && IsValidChannel() ? cMeteringUtility::GetParamPoint(mChannel->GetCompGRMeterPoint()) : 0;
    LinkMeter(mCompGRMeterDriver, INPUT_LINK_COMP_GR_METER, parameter, remove);
}

namespace
{
// Without a holder or a metering manager the default input point is used, so the channel meters
// still have a point to link.
eMeterType InputMeterType()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cMeteringSourcesManager* const meters = holder != nullptr ? holder->GetMeteringSourcesManager() : nullptr;
    return meters != nullptr ? meters->GetInputMeterSourcePoint() : cMeteringSourcesManager::kDefaultInputPoint;
}
} // namespace

// Unlike the preamp meters, the point here depends on a setting shared by the inputs as well as on
// the channel. It can therefore change while the channel stays the same, which is why
// RefreshMeterPoint exists.
void cMultiChannelInputStripBackEnd::CreateRemoveChannelMeterLeftAssignments(bool remove)
{
    const UWORD parameter =
        !remove && IsValidChannel() ? cMeteringUtility::GetParamPoint(InputMeterType(), mChannel->GetChannelNumber())
                                    : 0;
    LinkMeter(mChannelMeterLeftDriver, INPUT_LINK_CHANNEL_METER_LEFT, parameter, remove);
}

// Uses the paired channel's number with the same meter type, so both sides show the same point in
// the signal path.
void cMultiChannelInputStripBackEnd::CreateRemoveChannelMeterRightAssignments(bool remove)
{
    cChannel* const paired = IsValidChannel() && mChannel->IsStereo() ? mChannel->GetPairedChannel() : nullptr;
    const UWORD parameter =
        !remove && paired != nullptr ? cMeteringUtility::GetParamPoint(InputMeterType(), paired->GetChannelNumber())
                                     : 0;
    LinkMeter(mChannelMeterRightDriver, INPUT_LINK_CHANNEL_METER_RIGHT, parameter, remove);
}

void cMultiChannelInputStripBackEnd::CreateRemovePanAssignments(bool remove)
{
    if (mPanDriver == nullptr || mChannel == nullptr)
    {
        return;
    }
    std::string object;
    UWORD parameter = 0;
    // If one of these tests fails on a making pass, the parameter stays 0 and the object empty,
    // meaning there is no pan to show on this mix.
    if (!remove && mMixChannel != nullptr && mMixChannel->GetChannelStripType() != NO_CHANNEL &&
        mPanType != nPanTypes::None)
    {
        // A null destination asks for the pan to the main mix. With type Main the selected mix is
        // left out of the lookup; with the other types it is the destination.
        const cChannel* const to = mPanType == nPanTypes::Main ? nullptr : mMixChannel;
        parameter = cRoutingManager::GetRoutingInfo(mChannel, to, CurrentMainMixMode()).mPanParam;
        // Pan towards a stereo matrix lives on the input-to-matrix proxy object, the other kinds
        // on the channel's mixer. Object and parameter have to be chosen from the same pan type to
        // match.
        const char* const mixer =
            mPanType == nPanTypes::StereoMatrix ? mChannel->GetInputToMatrixProxyName() : mChannel->GetMixerName();
        // Assigning a null pointer to a std::string is undefined, so a missing name becomes an
        // empty one.
        object = mixer != nullptr ? mixer : "";
    }
    mLinks[INPUT_LINK_PAN].Relink(remove, object, parameter, [this](const char* o, UWORD p, bool r) {
        mPanDriver->Link(o, p, RemoveByte(r), true);
    });
}

// Handled without Relink, because a send is linked to a mix and not to an object name and
// parameter; the record is filled and cleared by hand.
void cMultiChannelInputStripBackEnd::CreateRemoveSendAssignments(bool remove)
{
    if (mRoutingSendData == nullptr)
    {
        return;
    }
    // The send linked before goes first, from the mix it was linked to.
    if (mLinks[INPUT_LINK_SEND].mMade)
    {
        if (mSendMix != nullptr)
        {
            // The routing type is set from the old mix again, so the removal is done with the same
            // type as the making was.
            mRoutingSendData->SetRoutingTypeFromChannel(mSendMix, false);
            mRoutingSendData->Link(mSendMix, kRemove);
        }
        mLinks[INPUT_LINK_SEND].Forget();
        mSendMix = nullptr;
    }
    if (remove || mMixChannel == nullptr || mMixChannel->GetChannelStripType() == NO_CHANNEL)
    {
        return;
    }
    mRoutingSendData->SetRoutingTypeFromChannel(mMixChannel, false);
    mRoutingSendData->Link(mMixChannel, kMake);
    mSendMix = mMixChannel;
    // Marks the send as made, which is what the next call checks to know that there is something
    // to remove.
    mLinks[INPUT_LINK_SEND].mMade = true;
    mLinks[INPUT_LINK_SEND].mParameter = kGroupLink;
}

void cMultiChannelInputStripBackEnd::RefreshMeterPoint()
{
    if (mDestroyed)
    {
        return;
    }
    // Both sides are unlinked and linked anew because their parameters are computed from the meter
    // source, which is what has just changed.
    CreateRemoveChannelMeterLeftAssignments(true);
    CreateRemoveChannelMeterRightAssignments(true);
    if (LinksThisStrip())
    {
        CreateRemoveChannelMeterLeftAssignments(false);
        CreateRemoveChannelMeterRightAssignments(false);
    }
}

void cMultiChannelInputStripBackEnd::UpdatePanVisibility()
{
    // With no mix or no channel there is nothing to pan between, so the type is None and the pan
    // link gets no parameter.
    if (mMixChannel == nullptr || mChannel == nullptr)
    {
        SetPanType(nPanTypes::None);
        return;
    }
    SetPanType(GetStripPanType(mChannel->GetChannelStripType(), mChannel->IsStereo(),
                               mMixChannel->GetChannelStripType()));
}

void cMultiChannelInputStripBackEnd::SetMixChannel(cChannel* mix)
{
    if (mix == mMixChannel)
    {
        return;
    }
    // Read before anything changes, so the removal and the making that follows rest on the same
    // answer.
    const bool linked = IsConnected() && !mDestroyed;
    if (linked)
    {
        CreateRemovePanAssignments(true);
        CreateRemoveSendAssignments(true);
    }
    // The order matters: the links to the old mix have gone, the new mix is stored, and
    // UpdatePanVisibility then sets the pan type that CreateRemovePanAssignments reads. Making the
    // pan earlier would use the old mix's type with the new mix.
    mMixChannel = mix;
    emit mixChannelChanged(mix);
    UpdatePanVisibility();
    if (linked && LinksThisStrip())
    {
        CreateRemovePanAssignments(false);
        CreateRemoveSendAssignments(false);
    }
}

void cMultiChannelInputStripBackEnd::RefreshSocketPreamp()
{
    if (!mDestroyed)
    {
        // This may be running from the socket's own HasPreampChanged; Qt allows a connection to be
        // removed while its signal is being delivered.
        CreateRemovePreampAssignments(true);
        if (IsConnected() && LinksThisStrip())
        {
            CreateRemovePreampAssignments(false);
        }
        else
        {
            // Records the socket without connecting to it. The disconnect at the start of the next
            // call then finds nothing to undo, which does no harm.
            mPreampSocket = InputSocket();
        }
    }
    // Outside the destroyed test on purpose of the flags: the page's hasPreamp value follows the
    // socket even when there are no links left to renew.
    cSocket* const socket = InputSocket();
    SetHasPreamp(socket != nullptr && socket->HasPreamp());
    RefreshExternalDevices();
}

void cMultiChannelInputStripBackEnd::RefreshSocketSRCBypass()
{
    if (!mDestroyed)
    {
        // The removal clears mSRCSocket, so on a strip that is not connected it stays null until
        // the next making pass looks the socket up.
        CreateRemoveSRCBypassAssignments(true);
        if (IsConnected() && LinksThisStrip())
        {
            CreateRemoveSRCBypassAssignments(false);
        }
    }
    cSocket* const socket = InputSocket();
    SetHasSRCBypass(socket != nullptr && socket->HasSRCBypass());
}

void cMultiChannelInputStripBackEnd::InputConfigurationChanged()
{
    // Both passes are partial: the first leaves the inserts linked, and the second relinks them in
    // place, while all the other links are taken away and made again. On a destroyed strip both
    // calls return at once.
    CreateRemoveAllAssignments(true, true);
    CreateRemoveAllAssignments(false, true);
}

void cMultiChannelInputStripBackEnd::DestroyDrivers()
{
    if (mDestroyed)
    {
        return;
    }
    // Set before the teardown, so that a refresh slot arriving from now on skips its linking. A
    // later socket change, for instance, updates the hasPreamp flag and touches no driver.
    mDestroyed = true;
    mAssignmentsMade = false;
    // The records are emptied without unlinking, as the drivers are about to be destroyed and
    // could not be used for a removal afterwards.
    for (sMultiChannelStripLink& link : mLinks)
    {
        link.Forget();
    }
    DestroyOne(mPreampMeterLeftDriver);
    DestroyOne(mPreampMeterRightDriver);
    DestroyOne(mGateGRMeterDriver);
    DestroyOne(mCompGRMeterDriver);
    DestroyOne(mChannelMeterLeftDriver);
    DestroyOne(mChannelMeterRightDriver);
    DestroyOne(mPreampDriver);
    DestroyOne(mPadDriver);
    DestroyOne(mPhantomPowerDriver);
    DestroyOne(mPolDriver);
    DestroyOne(mSRCBypassDriver);
    DestroyOne(mPreampModelTypeDriver);
    // Drivers made up of several others go through DestroyGroup. The member pointers are not
    // cleared, so mDestroyed is what keeps the linking code away from them.
    DestroyGroup(mInsertADriver);
    DestroyGroup(mGateGraphBackend);
    DestroyOne(mFiltersGraphDriver);
    DestroyOne(mPEQGraphDriver);
    DestroyGroup(mCompGraphBackend);
    DestroyGroup(mInsertBDriver);
    DestroyOne(mPanDriver);
    DestroyGroup(mRoutingSendData);
}

// The value is stored before the signal, so a binding that reads the property in response gets the
// new type. An unchanged type emits nothing.
void cMultiChannelInputStripBackEnd::SetPanType(nPanTypes::ePanType type)
{
    if (type != mPanType)
    {
        mPanType = type;
        emit panTypeChanged();
    }
}

// RefreshSocketPreamp calls this on each receive point update, often with the same answer; the
// comparison keeps those from waking the page.
void cMultiChannelInputStripBackEnd::SetHasPreamp(bool value)
{
    if (value != mHasPreamp)
    {
        mHasPreamp = value;
        emit hasPreampChanged();
    }
}

// Follows the same rule: store first, then signal, and just on a real change.
void cMultiChannelInputStripBackEnd::SetHasSRCBypass(bool value)
{
    if (value != mHasSRCBypass)
    {
        mHasSRCBypass = value;
        emit hasSRCBypassChanged();
    }
}
