// The FX rack form's bottom strip and the links behind it: the per-unit panels, the four form-wide
// switch drivers, the static links, and the events that relink and re-lay the panels.
#include "TouchScreen/Forms/FX/FXForm.h"

#include "Common/Discovery.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "Common/SurfaceDiscovery.h"
#include "Common/SurfaceDiscoveryObjectBase.h"
#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UINameColourManager.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "QtGUIComponents/Widgets/SwitchWidgetDriver.h"
#include "TouchScreen/Forms/FX/FXBottomPanel.h"
#include "TouchScreen/Forms/FX/FXFormKit.h"
#include "TouchScreen/Forms/FX/FXRackLinks.h"

#include <QSignalMapper>

namespace
{
// The first three are parameters of the engine's "Global Direct Outputs" object and the last one
// of the surface's "Bank Switcher Manager"; CreateStaticAssignments pairs each with its form-wide
// driver.
constexpr UWORD kDirectOutSourceParameter = 0x1000;
constexpr UWORD kDirectOutFollowFaderParameter = 0x1001;
constexpr UWORD kDirectOutFollowMuteParameter = 0x1002;
constexpr UWORD kSurfacePAFLParameter = 0x1012;

// Null without a discovery, without a found stage box, or when the found object is of another
// type, as the cast is checked at run time. Callers must then fall back to default settings.
const cStageBoxDiscoveryObjectBase* Engine()
{
    cDiscovery* const discovery = cDiscovery::Instance();
    return discovery != nullptr ? dynamic_cast<const cStageBoxDiscoveryObjectBase*>(discovery->GetStageBoxDiscoveryObject())
                                : nullptr;
}

std::string EnginePrefix()
{
    return nFXFormKit::EnginePrefix().toStdString();
}

const cSurfaceDiscoveryObjectBase* Surface()
{
    cSurfaceDiscovery* const discovery = cSurfaceDiscovery::Instance();
    return discovery != nullptr ? discovery->GetSurfaceDiscoveryObject() : nullptr;
}

// A null channel gives an untouched default mix, so the links are told that there is no current
// mix rather than handed a stale key. A mono channel never counts as the right-hand side, whatever
// LeftHandSide() answers.
cFXRackLinks::sCurrentMix CurrentMixOf(const cChannel* channel)
{
    cFXRackLinks::sCurrentMix mix;
    if (channel != nullptr)
    {
        mix.mSet = true;
        mix.mKey = channel->GetKey();
        mix.mRightHandSide = channel->IsStereo() && !channel->LeftHandSide();
    }
    return mix;
}
} // namespace

cFXBottomPanel* cFXForm::GetBottomPanel(UBYTE unit) const
{
    return unit < kNumberOfUnits ? mBottomPanels[unit] : nullptr;
}

// Null for a value past the last driver, and for each driver until InitLinks has made them.
cSwitchWidgetDriver* cFXForm::GetFormDriver(eFormDriver driver) const
{
    return driver < NUMBER_OF_FORM_DRIVERS ? mFormDrivers[size_t(driver)] : nullptr;
}

UBYTE cFXForm::GetSurfacePAFL() const
{
    return mLinks != nullptr ? mLinks->GetSurfacePAFL() : UBYTE(0);
}

// A unit that the rack does not have leaves a null slot, so loops over mBottomPanels test each
// entry. The panels share one mapper, whose mapped integer PEQButtonPressedRequested takes as the
// unit number.
void cFXForm::InitBottomPanels()
{
    mPEQMapper = new QSignalMapper(this);
    for (int i = 0; i < kNumberOfUnits; ++i)
    {
        cFXUnit* const unit = mFXRack != nullptr ? mFXRack->GetFXUnit(UBYTE(i)) : nullptr;
        if (unit != nullptr)
        {
            mBottomPanels[size_t(i)] = new cFXBottomPanel(this, unit, mPEQMapper);
        }
    }
    connect(mPEQMapper, &QSignalMapper::mappedInt, this, &cFXForm::PEQButtonPressedRequested);
}

// The order matters: drivers first, then signals, then mLinks, and only then the current mix and
// the assignments, which need both. The bottom panels should exist already, since the links read
// patches and driver names through them and get empty defaults for a missing panel.
void cFXForm::InitLinks()
{
    {
        // The lock covers just the making of the drivers and is released at the end of this block;
        // connecting and linking below run without it.
        cSyscallMessagesPollLocker pollLock;
        // Indexed by eFormDriver, so the names must stay in the order of that enum.
        const char* const names[NUMBER_OF_FORM_DRIVERS] = {"FX Direct Out Source", "FX Direct Out Follow Fader",
                                                           "FX Direct Out Follow Mute", "FX Surface PAFL Driver"};
        for (int i = 0; i < NUMBER_OF_FORM_DRIVERS; ++i)
        {
            mFormDrivers[size_t(i)] = new cSwitchWidgetDriver(ApplyPrefix(GetPosition(), names[i]).Text(), nullptr, nullptr);
        }
    }
    // Queued, so that the slots run from the GUI thread's event loop and not inside the driver's
    // own emit.
    connect(mFormDrivers[DIRECT_OUT_SOURCE], &cSwitchWidgetDriver::Pressed, this, &cFXForm::DirectOutSource,
            Qt::QueuedConnection);
    connect(mFormDrivers[DIRECT_OUT_FOLLOW_FADER], &cSwitchWidgetDriver::Pressed, this, &cFXForm::DirectOutFollowFader,
            Qt::QueuedConnection);
    connect(mFormDrivers[DIRECT_OUT_FOLLOW_MUTE], &cSwitchWidgetDriver::Pressed, this, &cFXForm::DirectOutFollowMute,
            Qt::QueuedConnection);
    connect(mFormDrivers[SURFACE_PAFL], &cSwitchWidgetDriver::Pressed, this, &cFXForm::SurfacePAFLChanged,
            Qt::QueuedConnection);
    // Pressed reports later presses, so the panels are given the drivers' present values by hand.
    // The surface PAFL is not read here: mLinks does not exist yet, and its first value comes from
    // the surface's discovery object below.
    DirectOutSource(mFormDrivers[DIRECT_OUT_SOURCE]->ReadSwitch());
    DirectOutFollowFader(mFormDrivers[DIRECT_OUT_FOLLOW_FADER]->ReadSwitch());
    DirectOutFollowMute(mFormDrivers[DIRECT_OUT_FOLLOW_MUTE]->ReadSwitch());

    for (int i = 0; mFXRack != nullptr && i < kNumberOfUnits; ++i)
    {
        if (cFXUnit* const unit = mFXRack->GetFXUnit(UBYTE(i)))
        {
            // Patching is validated on the syscall thread; the panels are the GUI thread's.
            connect(unit, &cFXUnit::ReceivePointUpdated, this, &cFXForm::ReceivePointUpdated, Qt::QueuedConnection);
            connect(unit, &cFXUnit::SendPointUpdated, this, &cFXForm::SendPointUpdated, Qt::QueuedConnection);
            connect(unit, &cFXUnit::ExpandedIOTypeChanged, this, &cFXForm::ExpandedIOTypeChanged, Qt::QueuedConnection);
        }
    }
    if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
    {
        connect(holder, &cUIManagerHolder::mixerConfigurationChanged, this, &cFXForm::MixerConfigurationChanged);
        connect(holder, &cUIManagerHolder::inputConfigurationChanged, this, &cFXForm::InputConfigurationChanged);
        connect(holder, &cUIManagerHolder::MixChannelChanged, this, &cFXForm::MixChannelChanged);
    }

    // The links get functions instead of values, so a configuration, patch or name is looked up at
    // the moment they ask and reflects any change since. Capturing this is valid because the form
    // owns mLinks.
    cFXRackLinks::sWorld world;
    world.mEnginePrefix = &EnginePrefix;
    world.mMixerConfiguration = [] {
        const cStageBoxDiscoveryObjectBase* const engine = Engine();
        return engine != nullptr ? engine->GetMixerConfiguration() : sMixerConfigurationSettings();
    };
    world.mInputConfiguration = [] {
        const cStageBoxDiscoveryObjectBase* const engine = Engine();
        return engine != nullptr ? engine->GetInputConfiguration() : sInputConfigurationSettings();
    };
    world.mUnitPatch = [this](UBYTE unit) {
        const cFXBottomPanel* const panel = GetBottomPanel(unit);
        return panel != nullptr ? panel->ReadLinkPatch() : cFXRackLinks::sUnitPatch();
    };
    world.mDriverName = [this](UBYTE unit, cFXRackLinks::eDriver driver) {
        cFXBottomPanel* const panel = GetBottomPanel(unit);
        return panel != nullptr ? panel->DriverName(driver) : std::string();
    };
    // From here on MixChannelChanged and IsCurrentMixRelevant have links to ask. Called earlier,
    // the first would not pass the mix on and the second would answer false.
    mLinks = std::make_unique<cFXRackLinks>(std::move(world));
    const cSurfaceDiscoveryObjectBase* const surface = Surface();
    if (surface != nullptr)
    {
        // Set before the first assignments are made further down; later numbers arrive through
        // SurfacePAFLChanged.
        mLinks->SetInitialSurfacePAFL(surface->GetPAFLNumber());
    }

    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    // Called even when there is no current mix: with mCurrentMix still null the early return does
    // not apply, so the links and the selected panel are told about the missing mix too.
    MixChannelChanged(holder != nullptr ? holder->GetCurrentMix() : nullptr);
    CreateStaticAssignments();
    // Each unit's meters are cleared before its dynamic links are made. The selected panel is laid
    // out once, after the loop, when the links of all units are in place.
    for (UBYTE unit = 0; unit < kNumberOfUnits; ++unit)
    {
        ResetMeters(unit);
        mLinks->CreateDynamicSendAssignments(unit);
        mLinks->CreateDynamicReturnAssignments(unit);
        mLinks->CreateInsertInAssignments(unit);
    }
    ResetBottomPanels();
}

// Uses the four form drivers unchecked, so it must come after InitLinks has made them. With an
// empty engine prefix the target is plain "Global Direct Outputs".
void cFXForm::CreateStaticAssignments()
{
    const std::string engine = EnginePrefix();
    for (cFXBottomPanel* const panel : mBottomPanels)
    {
        if (panel != nullptr)
        {
            panel->LinkPEQIn(engine.c_str());
        }
    }
    const std::string outputs = engine + "Global Direct Outputs";
    mFormDrivers[DIRECT_OUT_SOURCE]->Link(outputs.c_str(), kDirectOutSourceParameter, 0, 1, true);
    mFormDrivers[DIRECT_OUT_FOLLOW_FADER]->Link(outputs.c_str(), kDirectOutFollowFaderParameter, 0, 1, true);
    mFormDrivers[DIRECT_OUT_FOLLOW_MUTE]->Link(outputs.c_str(), kDirectOutFollowMuteParameter, 0, 1, true);
    const cSurfaceDiscoveryObjectBase* const surface = Surface();
    // The PAFL number lives on the surface, so this name takes the surface's host prefix and not
    // the engine's; without a surface the prefix is empty.
    const std::string banks = std::string(surface != nullptr ? surface->GetHostPrefix() : "") + "Bank Switcher Manager";
    mFormDrivers[SURFACE_PAFL]->Link(banks.c_str(), kSurfacePAFLParameter, 0, 1, true);
}

void cFXForm::ResetMeters(UBYTE unit)
{
    if (cFXBottomPanel* const panel = GetBottomPanel(unit))
    {
        panel->ResetSendPointMeters();
        panel->ResetReceivePointMeters();
    }
}

// The answer comes from the mix last handed to mLinks, so a new mix must be passed to the links
// before asking. False before the links exist.
bool cFXForm::IsCurrentMixRelevant() const
{
    return mLinks != nullptr && mLinks->IsCurrentMixChannelTypeRelivantForFXSendLevel();
}

// In spite of the plural, this lays out the selected unit's panel alone; the other panels keep the
// state they have.
void cFXForm::ResetBottomPanels()
{
    if (cFXBottomPanel* const panel = GetBottomPanel(mSelectedUnit))
    {
        panel->Reset(IsCurrentMixRelevant());
    }
}

// The lighter counterpart of ResetBottomPanels, for a change of mix: it touches just the
// current-mix parts of the selected panel and leaves the rest of its layout alone.
void cFXForm::SetCurentMixComponentsVisible()
{
    if (cFXBottomPanel* const panel = GetBottomPanel(mSelectedUnit))
    {
        panel->SetCurrentMixComponentsVisible(IsCurrentMixRelevant());
    }
}

// The unit's receive points are its inputs, fed by the sends, which is why a change here resets
// the send meters. The meters are reset before the links are remade, and the layout follows last,
// so that it is built on the new patch. Units that are not selected are relinked as well, but not
// laid out.
void cFXForm::ReceivePointUpdated(cFXUnit* unit)
{
    if (unit == nullptr || GetBottomPanel(unit->GetFXUnitNumber()) == nullptr || mLinks == nullptr)
    {
        DEBUG_ERR_TRACE("FX rack: input patch of an FX unit outside the rack skipped");
        return;
    }
    const UBYTE number = unit->GetFXUnitNumber();
    mBottomPanels[number]->ResetSendPointMeters();
    mLinks->ReceivePointUpdated(number);
    if (number == mSelectedUnit)
    {
        ResetBottomPanels();
    }
}

// The mirror of ReceivePointUpdated for the unit's outputs, so here the return meters are reset.
// It depends on sender(): called directly instead of through the signal, it finds no unit, traces
// and does nothing.
void cFXForm::SendPointUpdated()
{
    auto* const unit = qobject_cast<cFXUnit*>(sender());
    if (unit == nullptr || GetBottomPanel(unit->GetFXUnitNumber()) == nullptr || mLinks == nullptr)
    {
        DEBUG_ERR_TRACE("FX rack: output patch of an FX unit outside the rack skipped");
        return;
    }
    const UBYTE number = unit->GetFXUnitNumber();
    mBottomPanels[number]->ResetReceivePointMeters();
    mLinks->SendPointUpdated(number);
    if (number == mSelectedUnit)
    {
        ResetBottomPanels();
    }
}

// Changes the layout only, so nothing is relinked, and units that are not selected are ignored.
void cFXForm::ExpandedIOTypeChanged(cFXUnit* unit)
{
    if (unit != nullptr && unit->GetFXUnitNumber() == mSelectedUnit)
    {
        ResetBottomPanels();
    }
}

// A new mixer configuration can affect every unit's links, so the meters of all twelve are reset
// before the links are redone. The showRestore argument plays no part. InputConfigurationChanged
// follows the same steps.
void cFXForm::MixerConfigurationChanged(bool)
{
    if (mLinks == nullptr)
    {
        return;
    }
    for (UBYTE unit = 0; unit < kNumberOfUnits; ++unit)
    {
        ResetMeters(unit);
    }
    mLinks->MixerConfigurationChanged();
    ResetBottomPanels();
}

void cFXForm::InputConfigurationChanged()
{
    if (mLinks == nullptr)
    {
        return;
    }
    for (UBYTE unit = 0; unit < kNumberOfUnits; ++unit)
    {
        ResetMeters(unit);
    }
    mLinks->InputConfigurationChanged();
    ResetBottomPanels();
}

void cFXForm::SurfacePAFLChanged(UBYTE pafl)
{
    if (mLinks != nullptr)
    {
        mLinks->SurfacePAFLChanged(pafl);
    }
}

void cFXForm::MixChannelChanged(cChannel* channel)
{
    // Skips a repeat of the same mix, but lets a repeated null through: InitLinks relies on that
    // to announce a missing mix.
    if (channel == mCurrentMix && mCurrentMix != nullptr)
    {
        return;
    }
    if (mCurrentMix != nullptr)
    {
        // The old mix may never have been connected, as irrelevant mixes are not; disconnecting it
        // then has no effect.
        disconnect(mCurrentMix, &cChannel::ChannelNameChanged, this, &cFXForm::CurrentMixChannelNameChanged);
    }
    mCurrentMix = channel;
    if (mLinks != nullptr)
    {
        // Must precede the relevance test below, which would otherwise judge the previous mix.
        mLinks->MixChannelChanged(CurrentMixOf(channel));
    }
    if (IsCurrentMixRelevant())
    {
        connect(mCurrentMix, &cChannel::ChannelNameChanged, this, &cFXForm::CurrentMixChannelNameChanged);
        CurrentMixChannelNameChanged();
    }
    SetCurentMixComponentsVisible();
}

// Sends the texts to every panel, not just the selected one, so that they are already right when
// another unit is selected.
void cFXForm::CurrentMixChannelNameChanged()
{
    if (mCurrentMix == nullptr)
    {
        return;
    }
    const sChannelStripKey key = mCurrentMix->GetKey();
    // Main channels are described by their type number; the others show a short name and a
    // one-based number, so type number 4 reads as 5.
    const QString type = key.mChannelStripType == MAIN_CHANNEL
                             ? cProjectUIUtility::GetMainChannelTypeDescription(key.mChannelStripTypeNumber)
                             : QStringLiteral("%1 %2")
                                   .arg(cProjectUIUtility::GetChannelTypeShortName(key.mChannelStripType, true))
                                   .arg(int(key.mChannelStripTypeNumber) + 1);
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    const cUINameColourManager* const names = holder != nullptr ? holder->GetUINameColourManager() : nullptr;
    const QString name = QStringLiteral("%1").arg(names != nullptr ? names->GetName(key) : QString());
    for (cFXBottomPanel* const panel : mBottomPanels)
    {
        if (panel != nullptr)
        {
            panel->SetCurrentMixTexts(type, name);
        }
    }
}

// The direct-out settings belong to the form and not to a unit, so each panel gets the same value.
// InitLinks calls this once for the starting value, and afterwards the driver's queued Pressed
// does; the two follow settings below work alike.
void cFXForm::DirectOutSource(UBYTE value)
{
    for (cFXBottomPanel* const panel : mBottomPanels)
    {
        if (panel != nullptr)
        {
            panel->SetDirectOutSource(value);
        }
    }
}

void cFXForm::DirectOutFollowFader(UBYTE on)
{
    for (cFXBottomPanel* const panel : mBottomPanels)
    {
        if (panel != nullptr)
        {
            panel->SetDirectOutFollowFader(on);
        }
    }
}

void cFXForm::DirectOutFollowMute(UBYTE on)
{
    for (cFXBottomPanel* const panel : mBottomPanels)
    {
        if (panel != nullptr)
        {
            panel->SetDirectOutFollowMute(on);
        }
    }
}

// The mapper reports presses from any unit's panel; one from a unit that is not selected is
// dropped.
void cFXForm::PEQButtonPressedRequested(int unit)
{
    if (unit != int(mSelectedUnit))
    {
        return;
    }
    if (cFXBottomPanel* const panel = GetBottomPanel(mSelectedUnit))
    {
        panel->PEQRequested();
    }
}

// Takes the unit explicitly, so a popup can be closed for a unit other than the selected one.
void cFXForm::ClosePEQPopup(UBYTE unit)
{
    if (cFXBottomPanel* const panel = GetBottomPanel(unit))
    {
        panel->ClosePEQPopup();
    }
}
