// Linked and relative editing of the multiband bands: one hidden control drives the same kind of
// parameter of every band, either writing one value to all or moving all by the same step.
#include "TouchScreen/Forms/ZezovuControlForm.h"

#include "Common/TouchScreen/FXUnits/FXMouseRedirectingValueWidget.h"
#include "Common/TouchScreen/DynamicsUnitClient.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/ExternalControllerManagerBase.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/UserControlDriverWrapper.h"
#include "QtGUIComponents/Widgets/ValueWidget.h"

#include <QElapsedTimer>
#include <QThread>

#include <algorithm>

namespace
{
// A builder that stays busy (a peer that never answers) must not hang the screen.
constexpr int kBuilderWaitMilliseconds = 2000;
// Raw distance between two neighbouring ratio values. SnapRatio in the multiband file uses a
// constant of its own with the same value, and the two have to stay equal.
constexpr int kRatioStep = 16;

// The parameter type whose range bounds the kind.
eZezovuParamPoint PointOfKind(cZezovuControlForm::eZezovuMBCActiveControl kind)
{
    // The point returned is band 0's, because the multiband page binds band N at this point plus
    // N. One range therefore stands for all bands of a kind.
    switch (kind)
    {
    case cZezovuControlForm::MBC_ACTIVE_ATTACK:
        return eZezovuParamPoint(23);
    case cZezovuControlForm::MBC_ACTIVE_RELEASE:
        return eZezovuParamPoint(27);
    case cZezovuControlForm::MBC_ACTIVE_THRESHOLD:
        return eZezovuParamPoint(1);
    case cZezovuControlForm::MBC_ACTIVE_GAIN:
        return eZezovuParamPoint(9);
    case cZezovuControlForm::MBC_ACTIVE_RATIO:
        return eZezovuParamPoint(13);
    default:
        return ZEZOVU_NO_PARAM_POINT;
    }
}

// Gives 0 to 0 for a kind without a point. A value held to that range would become 0, so callers
// must drop MBC_ACTIVE_NONE before they write anything.
void RangeOfKind(cZezovuControlForm::eZezovuMBCActiveControl kind, UWORD& minimum, UWORD& maximum)
{
    const eZezovuParamPoint point = PointOfKind(kind);
    if (point == ZEZOVU_NO_PARAM_POINT)
    {
        minimum = 0;
        maximum = 0;
        return;
    }
    const sZezovuParameterType type = cDynamicsProgramDefines::GetParameterTypeForParamPoint(point);
    minimum = type.mMinimum;
    maximum = type.mMaximum;
}
} // namespace

// The array index is the band number. For MBC_ACTIVE_NONE all entries are null, so users of the
// array test each one.
std::array<cUserControlDriverWrapper*, cZezovuControlForm::kBands>
cZezovuControlForm::BandDrivers(eZezovuMBCActiveControl kind) const
{
    return {{GetMBCBandDriver(kind, 0), GetMBCBandDriver(kind, 1), GetMBCBandDriver(kind, 2),
             GetMBCBandDriver(kind, 3)}};
}

void cZezovuControlForm::RefreshGraphFocus()
{
    // While the form shows, the graph gets the widget that now holds the external controller, or
    // null. Once it is hidden the mode drops to 0, and the test for a non-zero mode keeps that
    // update from being repeated.
    if (IsShowing())
    {
        cExternalControllerManagerBase* const manager = GetExternalControllerManager();
        ShowTFTConnectedGraphVisuals(manager != nullptr ? manager->GetWidget() : nullptr);
    }
    else if (mTFTGraphMode != 0)
    {
        mTFTGraphMode = 0;
        UpdateToCurrentDynamicsTFTGraphMode();
    }
}

void cZezovuControlForm::SetMultiBCompControlMode(eZezovuMBCControlMode mode)
{
    // Asking for the current mode does nothing at all. LinkMultiBCompSignalsAndInit relies on this
    // rule: it first sets mControlMode to linked by hand, so that its request for normal runs the
    // whole function.
    if (mode == mControlMode)
    {
        return;
    }
    cExternalControllerManagerBase* const manager = GetExternalControllerManager();
    if (manager != nullptr)
    {
        // Both hidden controls let go before the mode changes, so neither keeps the external
        // controller with a kind from the old mode.
        manager->DisconnectThisWidget(mLinkControl);
        manager->DisconnectThisWidget(mRelativeControl);
    }
    const bool allowed = ExternalControlAllowed();
    if (!allowed)
    {
        SetAllMultiBCompControlsDisplayAsDisconnectedFromExternalControl();
    }
    // No kind is active in a new mode until a band control is pressed. Until then the change
    // handlers of the hidden controls write nothing to the bands.
    mActiveControl = MBC_ACTIVE_NONE;
    mControlMode = mode;
    const bool linked = mode == MBC_CONTROL_LINKED;
    const bool either = linked || mode == MBC_CONTROL_RELATIVE;
    // There are two ways to hand a band control's job to a hidden one. With external control the
    // band control's own connection is suspended; without it, mouse events are redirected.
    const auto apply = [allowed](cFXMouseRedirectingValueWidget* control, bool on)
    {
        if (allowed)
        {
            control->SetExternalControlSuspended(on);
        }
        else
        {
            control->SetMouseRedirectingEnabled(on);
        }
    };
    for (const sMBCBand& band : mMBC)
    {
        // Attack and release take part in linked mode alone, since relative mode has no form for
        // times. Gain, threshold and ratio below take part in both.
        apply(band.mAttack.mControl, linked);
        apply(band.mRelease.mControl, linked);
    }
    for (const sMBCBand& band : mMBC)
    {
        apply(band.mGain.mControl, either);
        apply(band.mThreshold.mControl, either);
        apply(band.mRatio.mControl, either);
    }
    if (manager != nullptr && either)
    {
        // Crossovers lose the controller on entering either mode, but not on a return to normal.
        // MultiBCompFrequencyDragpointActive needs that: it connects a crossover first and then
        // asks for normal.
        for (const sBound<cValueWidget>& crossover : mCrossovers)
        {
            manager->DisconnectThisWidget(crossover.mControl);
        }
    }
    if (manager != nullptr && mode == MBC_CONTROL_RELATIVE)
    {
        // Attack and release are not suspended in relative mode, so a connection they already hold
        // has to be ended here.
        for (const sMBCBand& band : mMBC)
        {
            manager->DisconnectThisWidget(band.mAttack.mControl);
            manager->DisconnectThisWidget(band.mRelease.mControl);
        }
    }
    // Both switches are set from the mode, so turning one on puts the other out.
    mLinkSwitch->SetState(linked ? 1 : 0);
    mRelativeSwitch->SetState(mode == MBC_CONTROL_RELATIVE ? 1 : 0);
    RefreshGraphFocus();
}

void cZezovuControlForm::WaitForSystemBuilder() const
{
    // The hidden control's old links must be gone before it is set up again.
    QElapsedTimer elapsed;
    // Blocks the calling thread and looks again every millisecond. It ends at once when there is
    // no builder or the builder is idle, and after 2000 ms at the latest.
    elapsed.start();
    while (gSystemBuilder != nullptr && gSystemBuilder->IsBusy())
    {
        if (elapsed.elapsed() >= kBuilderWaitMilliseconds)
        {
            DEBUG_ERR_TRACE("System builder still busy after %d ms: %s loads its hidden control anyway",
                            kBuilderWaitMilliseconds, mUnitName.data());
            return;
        }
        QThread::msleep(1);
    }
}

void cZezovuControlForm::ShowKindConnected(eZezovuMBCActiveControl kind)
{
    // The hidden control holds the connection, but the user looks at the bands. Every band's
    // control of the kind is therefore drawn as connected, not just the pressed one.
    for (int b = 0; b < kBands; ++b)
    {
        if (cFXMouseRedirectingValueWidget* const control = GetMBCBandControl(kind, b))
        {
            control->DisplayAsConnectedToExternalControl();
        }
    }
}

// Loads the hidden control of the current mode with the pressed band's value and the kind's range,
// then connects it. In normal mode it ends with no active kind, because no hidden control is
// chosen.
void cZezovuControlForm::SetMultiBCompActiveControl(eZezovuMBCActiveControl control, SBYTE band)
{
    cFXMouseRedirectingValueWidget* hidden = nullptr;
    cUserControlDriverWrapper* driver = nullptr;
    switch (mControlMode)
    {
    case MBC_CONTROL_RELATIVE:
        if (control == MBC_ACTIVE_ATTACK || control == MBC_ACTIVE_RELEASE)
        {
            // Times have no relative form: leave the mode.
            SetMultiBCompControlMode(MBC_CONTROL_NORMAL);
            // With the kind cleared and hidden still null, the two blocks below that work on a
            // hidden control are skipped.
            control = MBC_ACTIVE_NONE;
            band = -1;
        }
        else
        {
            hidden = mRelativeControl;
            driver = mRelativeDriver;
        }
        break;
    case MBC_CONTROL_LINKED:
        hidden = mLinkControl;
        driver = mLinkDriver;
        break;
    default:
        control = MBC_ACTIVE_NONE;
        band = -1;
        break;
    }
    cExternalControllerManagerBase* const manager = GetExternalControllerManager();
    const bool linked = mControlMode == MBC_CONTROL_LINKED;
    const bool kindOfBand =
        control == MBC_ACTIVE_THRESHOLD || control == MBC_ACTIVE_GAIN || control == MBC_ACTIVE_RATIO;
    const bool time = control == MBC_ACTIVE_ATTACK || control == MBC_ACTIVE_RELEASE;
    if (!ExternalControlAllowed())
    {
        SetAllMultiBCompControlsDisplayAsDisconnectedFromExternalControl();
    }
    else if (hidden != nullptr && manager != nullptr && manager->GetWidget() == hidden &&
             (kindOfBand || (time && linked) || control == MBC_ACTIVE_NONE))
    {
        // A hidden control that already holds the controller is released before it is loaded for
        // another kind. The wait is needed just when a new kind follows; clearing to
        // MBC_ACTIVE_NONE sets nothing up again.
        manager->DisconnectThisWidget(hidden);
        if (control != MBC_ACTIVE_NONE)
        {
            WaitForSystemBuilder();
        }
    }
    if (hidden != nullptr && driver != nullptr && (kindOfBand || (time && linked)))
    {
        UWORD minimum = 0;
        UWORD maximum = 0;
        RangeOfKind(control, minimum, maximum);
        // A band outside 0 to kBands - 1 has no driver to read, so the hidden control starts at 0.
        const UWORD value =
            band >= 0 && band < kBands ? CurrentValue(GetMBCBandDriver(control, band)) : UWORD(0);
        if (linked)
        {
            // Loading the hidden control can itself report a change. The guard makes the linked
            // handler ignore this starting value, so a mere press on a band at 1000 does not write
            // 1000 to the others.
            mLastLinkValue = value;
            mLinkEchoGuard = true;
        }
        else
        {
            // With the baseline equal to the loaded value, the handler sees no difference and
            // moves no band until the control is turned.
            mLastRelativeValue = value;
        }
        // Taken before the drag's first move, which a posted range would put back.
        driver->TakeContinuousControllerRangeAndValue(minimum, maximum, value);
        hidden->PublicRequestConnection();
        ShowKindConnected(control);
    }
    // Stored after the disconnect above, because the handler for a lost connection clears the
    // active kind.
    mActiveControl = control;
    RefreshGraphFocus();
}

void cZezovuControlForm::SetMultiBCompActiveBand(eZezovuMBCBandSubType band)
{
    if (int(band) != mSelectedBand)
    {
        mSelectedBand = int(band);
    }
}

void cZezovuControlForm::MultiBCompLinkPressed()
{
    // Pressing Link while relative mode is on goes straight to linked, without passing through
    // normal.
    SetMultiBCompControlMode(mControlMode == MBC_CONTROL_LINKED ? MBC_CONTROL_NORMAL : MBC_CONTROL_LINKED);
}

void cZezovuControlForm::MultiBCompRelativePressed()
{
    SetMultiBCompControlMode(mControlMode == MBC_CONTROL_RELATIVE ? MBC_CONTROL_NORMAL : MBC_CONTROL_RELATIVE);
}

void cZezovuControlForm::MultiBCompLinkRelConectionChanged(bool connected)
{
    // Losing the connection clears the kind but keeps the mode, so the next press on a band
    // control loads the hidden control again.
    if (!connected)
    {
        mActiveControl = MBC_ACTIVE_NONE;
        SetAllMultiBCompControlsDisplayAsDisconnectedFromExternalControl();
    }
}

void cZezovuControlForm::MultiBCompLinkedControlChange()
{
    if (mControlMode != MBC_CONTROL_LINKED)
    {
        return;
    }
    const UWORD value = CurrentValue(mLinkDriver);
    // The guard holds until the first different value and is then off until the next press. Loaded
    // with 500, turned to 501 and back to 500, the control writes both 501 and the second 500.
    if (mLinkEchoGuard && value == mLastLinkValue)
    {
        return;
    }
    mLinkEchoGuard = false;
    UWORD minimum = 0;
    UWORD maximum = 0;
    RangeOfKind(mActiveControl, minimum, maximum);
    if (mActiveControl == MBC_ACTIVE_NONE)
    {
        return;
    }
    // The hidden driver is created for 0 to 65535, so the value is held to the kind's own range
    // before it goes to the bands.
    UWORD held = cDynamicsProgramDefines::RangeLimitValue(value, minimum, maximum);
    if (mActiveControl == MBC_ACTIVE_RATIO)
    {
        // Ratios exist only on the 16-step grid; a link value between steps takes the nearer one.
        held = SnapRatio(held);
    }
    // Every band is written, the three-band type's hidden band 3 too: it follows the others.
    for (cUserControlDriverWrapper* driver : BandDrivers(mActiveControl))
    {
        // A missing driver skips its own band and the others are still written. Relative moves
        // differ: there one missing driver stops the whole move.
        if (driver != nullptr)
        {
            driver->PostContinuousControllerValue(held);
        }
    }
}

void cZezovuControlForm::MultiBCompRelativeControlChange()
{
    if (mControlMode != MBC_CONTROL_RELATIVE)
    {
        return;
    }
    const UWORD value = CurrentValue(mRelativeDriver);
    if (value == mLastRelativeValue)
    {
        return;
    }
    // Both values are unsigned, so the difference is taken as int to keep its sign when the
    // control is turned down.
    int delta = int(value) - int(mLastRelativeValue);
    if (mActiveControl == MBC_ACTIVE_RATIO)
    {
        // Whole ratio steps only: the remainder stays in the hidden control's distance for the
        // next turn, so slow turns still arrive.
        delta = (delta / kRatioStep) * kRatioStep;
        // With a baseline of 1000, a value of 1010 gives 10 / 16 = 0 and leaves the baseline
        // alone. At 1020 the difference is 20: the bands move by 16, the baseline becomes 1016 and
        // 4 remain. Division rounds towards zero, so downward turns behave the same.
        if (delta == 0)
        {
            return;
        }
        mLastRelativeValue = UWORD(int(mLastRelativeValue) + delta);
    }
    else
    {
        // The baseline follows the control even when the bands then refuse the move at a limit.
        // Turning back therefore acts at once, without first undoing the refused distance.
        mLastRelativeValue = value;
    }
    if (mActiveControl != MBC_ACTIVE_THRESHOLD && mActiveControl != MBC_ACTIVE_GAIN &&
        mActiveControl != MBC_ACTIVE_RATIO)
    {
        return;
    }
    UWORD minimum = 0;
    UWORD maximum = 0;
    RangeOfKind(mActiveControl, minimum, maximum);
    const std::array<cUserControlDriverWrapper*, kBands> drivers = BandDrivers(mActiveControl);
    // The three-band type uses bands 0, 1 and 3. Band 2 is neither moved nor asked whether it is
    // at a limit, so it cannot hold up the others. Without a client the four-band form is used.
    if (mClient != nullptr && mClient->GetDynamicsType() == DYNAMICS_MBC_THREE_BAND)
    {
        SetMultiBComp3ToRelativeValue(drivers[0], drivers[1], drivers[3], delta, minimum, maximum);
    }
    else
    {
        SetMultiBComp4ToRelativeValue(drivers[0], drivers[1], drivers[2], drivers[3], delta, minimum, maximum);
    }
}

namespace
{
// Moves all given bands by the same amount or none of them. Every value is read and every target
// worked out before the first post, so an early return leaves no band moved alone.
template <size_t tCount>
void MoveByRelativeStep(const std::array<cUserControlDriverWrapper*, tCount>& drivers, int delta, UWORD minimum,
                        UWORD maximum)
{
    if (delta == 0)
    {
        return;
    }
    std::array<int, tCount> values{};
    for (size_t i = 0; i < tCount; ++i)
    {
        if (drivers[i] == nullptr)
        {
            return;
        }
        values[i] = cZezovuControlForm::CurrentValue(drivers[i]);
        // A band already at the limit in the direction of travel stops all bands.
        if ((delta > 0 && values[i] >= maximum) || (delta < 0 && values[i] <= minimum))
        {
            return;
        }
    }
    std::array<int, tCount> next{};
    bool clipped = false;
    for (size_t i = 0; i < tCount; ++i)
    {
        next[i] = cDynamicsProgramDefines::RangeLimitValue(values[i] + delta, minimum, maximum);
        clipped = clipped || next[i] != values[i] + delta;
    }
    if (clipped)
    {
        // The step every band can still make, so that the differences between them stay.
        int step = next[0] - values[0];
        for (size_t i = 1; i < tCount; ++i)
        {
            const int e = next[i] - values[i];
            step = delta > 0 ? std::min(step, e) : std::max(step, e);
        }
        if (step != delta)
        {
            for (size_t i = 0; i < tCount; ++i)
            {
                next[i] = cDynamicsProgramDefines::RangeLimitValue(values[i] + step, minimum, maximum);
            }
        }
    }
    // The last test before writing: if a single band would stay where it is, nothing is posted for
    // the rest either.
    for (size_t i = 0; i < tCount; ++i)
    {
        if (next[i] == values[i])
        {
            return;
        }
    }
    for (size_t i = 0; i < tCount; ++i)
    {
        drivers[i]->PostContinuousControllerValue(UWORD(next[i]));
    }
}
} // namespace

// The parameters follow the order of the bands in use, not their numbers: the caller passes bands
// 0, 1 and 3, so c is band 3.
void cZezovuControlForm::SetMultiBComp3ToRelativeValue(cUserControlDriverWrapper* a, cUserControlDriverWrapper* b,
                                                       cUserControlDriverWrapper* c, int delta, UWORD minimum,
                                                       UWORD maximum)
{
    MoveByRelativeStep<3>({{a, b, c}}, delta, minimum, maximum);
}

void cZezovuControlForm::SetMultiBComp4ToRelativeValue(cUserControlDriverWrapper* a, cUserControlDriverWrapper* b,
                                                       cUserControlDriverWrapper* c, cUserControlDriverWrapper* d,
                                                       int delta, UWORD minimum, UWORD maximum)
{
    MoveByRelativeStep<4>({{a, b, c, d}}, delta, minimum, maximum);
}

// Changes how the band controls are shown. Code that also wants a hidden control's connection
// ended calls DisconnectThisWidget itself.
void cZezovuControlForm::SetAllMultiBCompControlsDisplayAsDisconnectedFromExternalControl()
{
    const eZezovuMBCActiveControl kinds[] = {MBC_ACTIVE_ATTACK, MBC_ACTIVE_RELEASE, MBC_ACTIVE_GAIN,
                                             MBC_ACTIVE_THRESHOLD, MBC_ACTIVE_RATIO};
    for (eZezovuMBCActiveControl kind : kinds)
    {
        for (int b = 0; b < kBands; ++b)
        {
            if (cFXMouseRedirectingValueWidget* const control = GetMBCBandControl(kind, b))
            {
                control->DisplayAsDisconnectedFromExternalControl();
            }
        }
    }
}
