/*
 * Builds the drivers behind one assignable soft rotary and queues the links that tie it to the
 * surface. The constructor works in a fixed order: permission first, then the watchers that report
 * the compressor model or gate type, the LED and rotary drivers, the surface links, a bounded wait
 * for the system builder, and last the link to the channel parameter. The stored control type
 * decides which driver is made; a compressor control gets none here, because its range depends on
 * a model that is still unknown. Later signals for selection, mix, permission or FX program act on
 * the same shared members, above all mRotaryDriver, mPermitted and mDestroyed.
 */
#include "TouchScreen/Forms/East/EastComponentBlock.h"

#include "Common/TouchScreen/FXUnits/FXCCFormat.h"
#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "Common/TouchScreen/FXUnits/FXSoftRotaryUtility.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIAutoMicMixerManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/East/EastBlockNames.h"
#include "TouchScreen/Forms/Routing/RoutingSendData.h"
#include "TouchScreen/Forms/Setup/SoftRotaryFunctionLookup.h"

#include <QElapsedTimer>
#include <QThread>

#include <cstdio>

using namespace nSoftRotary;

namespace
{
constexpr UBYTE kReadDivider = 50;
constexpr UWORD kStateParameter = 0x1000;
constexpr UWORD kRangeParameter = 0x1002;
constexpr UWORD kDeltaParameter = 0x1004;
constexpr UBYTE kSendCurrent = 255;

// A control's linear driver: range and level type (delta control is absolute for all).
struct sLinearDriver
{
    // The key FindLinearDriver searches by. Types missing from the table (sends, FX parameters,
    // compressor controls) get their driver another way.
    eControlType mType;
    UWORD mMinimum;
    UWORD mMaximum;
    bool mLevelType;
};
// A gate depth block, for example, gets an absolute driver running from 0x8000 to 0xBC00. The two
// monitor rows are the ones that set the level type. A new control with a fixed range needs a row
// here, or CreateRotaryDriver leaves it without a driver.
constexpr sLinearDriver kLinearDrivers[] = {
    {SRCT_GATE_ATTACK, 10123, 32633, false},  {SRCT_GATE_RELEASE, 23832, 35747, false},
    {SRCT_GATE_HOLD, 23832, 39912, false},    {SRCT_GATE_THRESHOLD, 0x3800, 0x8C00, false},
    {SRCT_GATE_DEPTH, 0x8000, 0xBC00, false}, {SRCT_PRE_GAIN, 0x8500, 0xBC00, false},
    {SRCT_PRE_TRIM, 0x6800, 0x9800, false},   {SRCT_PRE_WIDTH, 0, 100, false},
    {SRCT_HPF_FREQ, 10699, 41314, false},     {SRCT_LPF_FREQ, 10699, 56622, false},
    {SRCT_AMM_PRIORITY, 0x7100, 0x8F00, false}, {SRCT_MON_IEM, 0x5800, 0x8A00, true},
    {SRCT_MON_WEDGE, 0x5800, 0x8A00, true},
};

const sLinearDriver* FindLinearDriver(eControlType type)
{
    for (const sLinearDriver& entry : kLinearDrivers)
    {
        if (entry.mType == type)
        {
            return &entry;
        }
    }
    return nullptr;
}
} // namespace

cEastComponentBlock::cEastComponentBlock(UBYTE index, const cControlData& controlData, sSoftControlBlock block,
                                         QObject* parent)
    : QObject(parent), cControlData(controlData), mBlockIndex(index), mBlock(block)
{
    setObjectName(QStringLiteral("EastComponent%1").arg(index));
    // An unknown type is traced but does not stop construction: no branch of CreateRotaryDriver
    // matches it, so mRotaryDriver stays null and the later steps must cope with that.
    if (mBlock.mControlType < SRCT_UNUSED || mBlock.mControlType > SRCT_FX_PARAMETER_5)
    {
        // A setup of a later version, or a damaged one: the block stays blank.
        DEBUG_ERR_TRACE("Unknown soft rotary control type %d: nothing linked", int(mBlock.mControlType));
    }
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cUserInterfaceDialog* const dialog = Dialog();
    mSelectedChannel = dialog != nullptr ? dialog->GetSelectedChannel() : nullptr;
    mMixChannel = holder != nullptr ? holder->GetCurrentMix() : nullptr;

    // Must run before the drivers are linked, since the surface link below is made only when
    // mPermitted is set.
    UpdatePermission();
    if (cUIUserProfileManager* const profiles = Profiles())
    {
        // A change of user changes the permissions one by one.
        connect(profiles, &cUserPermissionSource::PermissionChanged, this,
                &cEastComponentBlock::CheckPermisionsAndLinks);
    }
    setTitle(getTitle());
    setChannelName(QString());
    setChannelInfo(QString());

    // The unit is looked up for every control type, but a missing holder, rack or unit merely
    // leaves these two connections out.
    if (cFXUnit* const unit = FXUnit())
    {
        connect(unit, &cFXUnit::JVFXDSPProgTypeChanged, this, &cEastComponentBlock::FXProgramTypeChanged);
        connect(unit, &cFXUnit::ProgramNameChanged, this, &cEastComponentBlock::FXProgramNameChanged);
    }
    mFXProgramType = 0;
    mSendLinked = false;

    // Comes before the first use of GetEffectiveControl, which reads the mCompressorType set here.
    CreateCompGateWatchers();
    CreateRotaryLEDDriver();
    CreateRotaryDriver();
    // A compressor block passes this test too, but has no driver yet, so the call returns at once;
    // ForceControls makes its surface link when the model arrives.
    if (mPermitted && nEastBlockNames::LocalObjectsEnabled())
    {
        LinkRotaryToSurfaceControls(0);
    }
    CreatePeampPadListener();
    setControlLabel(GetControlLabel());
    setControlLabel2(GetControlLabel2());
    ListenToLabelChanges();

    WaitForSystemBuilder();
    // The effective type is passed rather than the stored one, so that a mapped compressor control
    // is linked as its equivalent in the current model.
    AttemptToLink(GetEffectiveControl(), mBlockIndex, 0);
    SetControlVisibility(CouldControlBeConnected());

    if (dialog != nullptr)
    {
        connect(dialog, &cUserInterfaceDialog::selectedChannelChanged, this, &cEastComponentBlock::ChangeChannel);
    }
    if (holder != nullptr)
    {
        connect(holder, &cUIManagerHolder::MixChannelChanged, this, &cEastComponentBlock::MixChannelChanged);
    }
    SetChannelNameInfo();

    // These listeners serve one control type each, so other blocks are not woken by automatic
    // mixer or preamp changes.
    if (mBlock.mControlType == SRCT_AMM_PRIORITY)
    {
        if (cUIAutoMicMixerManager* const amm = AMMManager())
        {
            connect(amm, &cUIAutoMicMixerManager::AMMNOMModeChanged, this, &cEastComponentBlock::UpdateAMMNOMMode);
            connect(amm, &cUIAutoMicMixerManager::AMMInputsChanged, this, &cEastComponentBlock::UpdateAMMChannels);
        }
    }
    else if (mBlock.mControlType == SRCT_PRE_GAIN)
    {
        ConnectPreampListener(true);
    }
}

cEastComponentBlock::~cEastComponentBlock()
{
    // The owner calls DestroyDriver first; a block deleted without it still releases its net objects.
    if (!mDestroyed)
    {
        // DestroyDriver sets mDestroyed, so an owner that has already called it does not cause a
        // second release here.
        DestroyDriver();
    }
}

cUserInterfaceDialog* cEastComponentBlock::Dialog() const
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    if (holder == nullptr)
    {
        return nullptr;
    }
    // Any position other than left counts as the right screen, the same split
    // GetSurfaceRotaryNumber uses.
    return GetPosition() == nTouchScreen::Left ? holder->leftScreen() : holder->rightScreen();
}

cUIUserProfileManager* cEastComponentBlock::Profiles() const
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr ? holder->GetUserProfileManager() : nullptr;
}

cUIAutoMicMixerManager* cEastComponentBlock::AMMManager() const
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr ? holder->ammManager() : nullptr;
}

cChannel* cEastComponentBlock::FindChannel(sChannelStripKey key)
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cChannelManager* const channels = holder != nullptr ? holder->GetChannelManager() : nullptr;
    return channels != nullptr ? channels->GetChannel(key.mChannelStripType, key.mChannelStripTypeNumber) : nullptr;
}

cChannel* cEastComponentBlock::FirstOfPair(cChannel* channel)
{
    // Mono channels and left-hand sides come back unchanged. A right-hand side gives its partner,
    // or itself when no partner is found, so a channel that is not null never turns into null.
    if (channel == nullptr || !channel->IsStereo() || channel->LeftHandSide())
    {
        return channel;
    }
    cChannel* const paired = channel->GetPairedChannel();
    return paired != nullptr ? paired : channel;
}

cFXUnit* cEastComponentBlock::FXUnit() const
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cFXRack* const rack = holder != nullptr ? holder->GetFXRack() : nullptr;
    // The unit is fetched anew on each call instead of being kept, so callers must check for null
    // every time.
    return rack != nullptr ? rack->GetFXUnit(mBlock.mFXUnit) : nullptr;
}

cChannel* cEastComponentBlock::SourceChannel() const
{
    return FindChannel(mBlock.mSource);
}

cChannel* cEastComponentBlock::BehaviourChannel() const
{
    // A locked block stays on the source in its configuration, while the two following behaviours
    // read the members holding the current selection and mix. A block with no behaviour gets null.
    switch (mBlock.mBehaviour)
    {
    case SRBB_LOCKED:
        return SourceChannel();
    case SRBB_FOLLOW_SEL:
        return mSelectedChannel;
    case SRBB_FOLLOW_MIX:
        return mMixChannel;
    default:
        return nullptr;
    }
}

sScreenObjectName cEastComponentBlock::ScreenName(const char* format) const
{
    // The format must hold exactly one integer field. Block index 2 with "East Rotary Driver %d"
    // gives "East Rotary Driver 3" before the prefix for the screen's position is applied. Text
    // longer than the buffer is cut, not overrun.
    char text[sScreenObjectName::kCapacity];
    std::snprintf(text, sizeof(text), format, int(mBlockIndex) + 1);
    return ApplyPrefix(GetPosition(), text);
}

void cEastComponentBlock::DestroyDriver()
{
    // Set before anything is released: CreateRotaryDriver and ForceControls test it, so a late
    // model change cannot make a new driver on a block that is going away.
    mDestroyed = true;
    if (mSendData != nullptr)
    {
        mSendData->DestroyDrivers();
    }
    ReleaseRotaryDriver();
    // The casts give the list a single element type. A block has just the watchers its control
    // calls for, so null entries are normal. The pointers are kept afterwards; only the net
    // objects go.
    for (cQtSwitchDriverBase* const driver :
         {static_cast<cQtSwitchDriverBase*>(mCompTypeWatcher), static_cast<cQtSwitchDriverBase*>(mGateTypeWatcher),
          static_cast<cQtSwitchDriverBase*>(mPadListener), static_cast<cQtSwitchDriverBase*>(mColourDriver)})
    {
        if (driver != nullptr)
        {
            driver->DestroyDriver();
        }
    }
}

UBYTE cEastComponentBlock::GetSurfaceRotaryNumber() const
{
    // Index 0 on the left screen is rotary 1; index 2 on the other screen is 2 + 1 + 3 = 6.
    return UBYTE(mBlockIndex + 1 + (GetPosition() == nTouchScreen::Left ? 0 : 3));
}

void cEastComponentBlock::ReleaseRotaryDriver()
{
    if (mRotaryDriver == nullptr)
    {
        return;
    }
    // The net object goes at once, but the wrapper itself is deleted from the event loop, because
    // QML may still hold it until rotaryDriverChanged is emitted. Clearing the pointer makes the
    // null checks elsewhere hold in the meantime.
    mRotaryDriver->DestroyDriver();
    mRotaryDriver->deleteLater();
    mRotaryDriver = nullptr;
}

void cEastComponentBlock::GateRotaryDriver()
{
    // Has to be called for each newly made driver, as the gate belongs to the driver and is lost
    // with it.
    if (mRotaryDriver == nullptr)
    {
        return;
    }
    // Writes from the page while the user may not use the control are refused and reported.
    const auto gate = [this] {
        // The permission is read at the time of each write, so a change of user takes effect
        // without setting the gate again.
        if (mPermitted)
        {
            return true;
        }
        if (cUIUserProfileManager* const profiles = Profiles())
        {
            profiles->SurfacePermissionBlocked();
        }
        return false;
    };
    // The wrapper holds a linear or a lookup-based driver; both are asked for, so the caller need
    // not know which kind it made.
    if (cQtSignalSlotContinuousControllerDriver* const linear = mRotaryDriver->GetLinearDriver())
    {
        linear->SetWriteGate(gate);
    }
    if (cQtNonLinearContinuousControllerDriver* const nonLinear = mRotaryDriver->GetNonLinearDriver())
    {
        nonLinear->SetWriteGate(gate);
    }
}

void cEastComponentBlock::CreateRotaryDriver()
{
    if (mDestroyed)
    {
        return;
    }
    // Three sources are tried in turn: the fixed table, a send's level driver, then the FX
    // program. A compressor control matches none of them and leaves mRotaryDriver null until its
    // model is known.
    const eControlType type = GetEffectiveControl();
    const sScreenObjectName name = ScreenName("East Rotary Driver %d");
    if (const sLinearDriver* const linear = FindLinearDriver(type))
    {
        mRotaryDriver = new cQtContinuousControlDriverWrapper(name.Text(), linear->mMinimum, linear->mMaximum,
                                                              linear->mLevelType, kReadDivider,
                                                              cQtContinuousControlDriverWrapper::ABSOLUTE_CONTROL, this);
    }
    else if (type == SRCT_SEND_LEVELS)
    {
        // A send to the second channel of a stereo mix is driven through the first. Without a
        // usable destination neither send data nor a driver is made.
        cChannel* const mix = FirstOfPair(FindChannel(mBlock.mDestination));
        if (mix != nullptr && mix->GetChannelStripType() != NO_CHANNEL)
        {
            mSendData = new cRoutingSendData(ScreenName("East Rotary Send Data %d").Text(), mix,
                                             cRoutingType::None, this);
            // Wraps the level driver that the send data owns instead of making another, so the
            // rotary and the send work on one value.
            mRotaryDriver = new cQtContinuousControlDriverWrapper(mSendData->GetLevelDriver(), this);
        }
    }
    else if (IsFXControl(type))
    {
        CreateFXRotaryDriver(type);
        // The FX path gates its driver and emits the signals itself; going on would announce the
        // driver twice.
        return;
    }
    GateRotaryDriver();
    emit rotaryDriverChanged();
}

void cEastComponentBlock::CreateFXRotaryDriver(eControlType type)
{
    cFXUnit* const unit = FXUnit();
    mFXProgramType = unit != nullptr ? unit->GetProgramType() : 0;
    // The subtraction turns the type into a slot from 0 to 5, so SRCT_FX_PARAMETER_3 gives slot 3.
    // This relies on the six enumerators being consecutive.
    const sJVFXCCParameter parameter =
        cFXSoftRotaryUtility::GetSoftRotaryFXParameter(mFXProgramType, UBYTE(type - SRCT_FX_PARAMETER_0));
    // A program may have nothing in this slot. No driver is made then, yet both signals below are
    // still emitted so that the page reads the state again.
    if (cFXSoftRotaryUtility::ParameterExists(parameter))
    {
        const sJVFXParameterType& definition = cFXProgramDefine::GetParameterType(parameter);
        // The value reads as the FX panels write it, or bare where the rotary shows no units.
        const cJVCCFormat* const format = cFXCCFormat::GetJVCCFormat(definition.mFormat);
        const bool bare = cFXSoftRotaryUtility::FXSuppressUnits(parameter);
        mFXValueFormat = bare ? kFXSuppressUnitsAndValues : int(format->GetFormatType());
        mFXDecimalPlaces = bare ? 0 : int(format->decimalPlaces());
        // Precision parameters are driven by steps; LinkRotaryToSurfaceControls later picks the
        // surface parameter to link from this same choice.
        const auto delta = cFXProgramDefine::IsPrecisionControl(parameter)
                               ? cQtContinuousControlDriverWrapper::DELTA_CONTROL
                               : cQtContinuousControlDriverWrapper::ABSOLUTE_CONTROL;
        mRotaryDriver = new cQtContinuousControlDriverWrapper(ScreenName("East Rotary Driver %d").Text(),
                                                              definition.mMinimum, definition.mMaximum, false,
                                                              kReadDivider, delta, this);
        GateRotaryDriver();
    }
    emit rotaryDriverChanged();
    emit valueFormatChanged();
}

void cEastComponentBlock::CreateRotaryLEDDriver()
{
    const sScreenObjectName name = ScreenName("East Rotary Colour Driver %d");
    // Made once and kept for the block's life, since the colourDriver property is declared
    // constant and QML would not notice a replacement.
    mColourDriver = new cQtIntegerSwitchDriver(this, name.Text(), kReadDivider, true);
    mColourDriver->setObjectName(QString::asprintf("East Rotary Colour Driver %d", int(mBlockIndex) + 1));
    const std::string led = nEastBlockNames::Format(nEastBlockNames::LocalSurfacePrefix(),
                                                    "Control Surface Soft Rotary %02d LED", GetSurfaceRotaryNumber());
    // An empty name means there is no LED to link. The driver still exists, so colour changes keep
    // reaching the page.
    if (!led.empty())
    {
        mColourDriver->ReverseLink(led.c_str(), kStateParameter, 0, kSendCurrent, false);
    }
    connect(mColourDriver, &cQtIntegerSwitchDriver::ValueChanged, this, &cEastComponentBlock::rotaryColourChanged);
}

bool cEastComponentBlock::QueueSurfaceLink(UWORD parameter, UBYTE remove, bool sync, bool twoWay) const
{
    if (gSystemBuilder == nullptr)
    {
        DEBUG_ERR_TRACE("No system builder to link %s", mRotaryName.Text());
        return false;
    }
    // Rotary 4, for example, is named with two digits as "Control Surface Soft Rotary 04", after
    // the local surface prefix.
    const std::string rotary = nEastBlockNames::Format(nEastBlockNames::LocalSurfacePrefix(),
                                                       "Control Surface Soft Rotary %02d", GetSurfaceRotaryNumber());
    if (rotary.empty())
    {
        return false;
    }
    sParameterLinkingCommand command;
    // The source is the stored mRotaryName, so LinkRotaryToSurfaceControls must refresh it before
    // this call. Both names are cut to fit the command's buffers.
    std::snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s", mRotaryName.Text());
    std::snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", rotary.c_str());
    command.mSourceParameter = parameter;
    command.mDestinationParameter = parameter;
    command.mRemove = remove != 0;
    command.mSync = sync;
    return gSystemBuilder->AddLinkCommandToList(command, twoWay);
}

void cEastComponentBlock::LinkRotaryToSurfaceControls(UBYTE remove)
{
    // Without a driver there is no net-object name to link or unlink, so a removal too has to be
    // asked for while the driver exists.
    if (mRotaryDriver == nullptr)
    {
        return;
    }
    mRotaryName = RotaryNetObjectName();
    // The range goes one way, from driver to surface, and is synced so that the rotary takes over
    // the driver's limits. The value or step link after it works both ways.
    QueueSurfaceLink(kRangeParameter, remove, true, false);
    if (mRotaryDriver->GetDeltaControl() == cQtContinuousControlDriverWrapper::DELTA_CONTROL)
    {
        // A stepped control follows the rotary's turns, not its position.
        QueueSurfaceLink(kDeltaParameter, remove, false, true);
    }
    else
    {
        QueueSurfaceLink(kStateParameter, remove, true, true);
    }
}

sScreenObjectName cEastComponentBlock::RotaryNetObjectName() const
{
    sScreenObjectName name;
    if (mRotaryDriver != nullptr)
    {
        std::snprintf(name.mText, sizeof(name.mText), "%s", mRotaryDriver->netObjectName().toLatin1().constData());
    }
    return name;
}

void cEastComponentBlock::CreatePeampPadListener()
{
    if (mBlock.mControlType != SRCT_PRE_GAIN)
    {
        return;
    }
    mPadListener = new cQtBooleanSwitchDriver(this, ScreenName("East Rotary Pad Listener %d").Text(), kReadDivider,
                                              false);
    // The pad changes the gain's value format.
    connect(mPadListener, &cQtBooleanSwitchDriver::valueChanged, this, &cEastComponentBlock::valueFormatChanged);
}

void cEastComponentBlock::WaitForSystemBuilder() const
{
    // The links below need the names queued so far to exist; a builder that stays busy (a peer
    // that never answers) must not hang the screen, so the block goes on after a bounded wait. That
    // is no fault: the builder makes the block's links in their turn, and a login's thousands of
    // links keep it busy for longer than the wait on a loaded machine, so it is noted, not an error.
    QElapsedTimer elapsed;
    elapsed.start();
    while (gSystemBuilder != nullptr && gSystemBuilder->IsBusy())
    {
        // The limit is checked before each sleep of one millisecond, so an idle or absent builder
        // costs no delay and a busy one holds the GUI thread for about two seconds at most.
        if (elapsed.elapsed() >= kBuilderWaitMilliseconds)
        {
            DEBUG_NOTIF_TRACE("System builder still busy after %d ms: %s links anyway", kBuilderWaitMilliseconds,
                              objectName().toLatin1().constData());
            return;
        }
        QThread::msleep(1);
    }
}

bool cEastComponentBlock::IsFXControl(eControlType type)
{
    return type >= SRCT_FX_PARAMETER_0 && type <= SRCT_FX_PARAMETER_5;
}

bool cEastComponentBlock::IsGateControl(eControlType type)
{
    return type >= SRCT_GATE_ATTACK && type <= SRCT_GATE_DEPTH;
}

bool cEastComponentBlock::IsCompressorControl(eControlType type)
{
    // The compressor types lie in three separate runs of the enumeration, so a type added between
    // the ends of a run counts as a compressor control without a change here.
    return (type >= SRCT_COMP_ATTACK && type <= SRCT_COMP_GAIN) ||
           (type >= SRCT_COMP_HOLD && type <= SRCT_COMP_BUS_RELEASE) ||
           (type >= SRCT_COMP_16T_RATIO && type <= SRCT_COMP_16T_GAIN);
}

bool cEastComponentBlock::IsModelMappedControl(eControlType type)
{
    return IsCompressorControl(type) && type != SRCT_COMP_HOLD && type != SRCT_COMP_DEPTH &&
           type != SRCT_COMP_LEVEL_AMP_R37;
}

eControlType cEastComponentBlock::GetForcedControl(const eControlType& type) const
{
    if (!IsModelMappedControl(type))
    {
        return type;
    }
    // The result depends on mCompressorType at the moment of the call. A caller reacting to a new
    // model must store it first, as CompressorStateChanged does.
    return cSoftRotaryFunctionLookup::GetCompressorControl(mCompressorType, type);
}
