// The dynamics unit's control form: the per-band side-chain switches, what the unit reports of its
// side chain, and which band or crossover the graphs frame while the external controller holds it.
#include "TouchScreen/Forms/ZezovuControlForm.h"

#include "Common/TouchScreen/Dynamics/DynamicsDynEQWidget.h"
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompWidget.h"
#include "Common/TouchScreen/DynamicsUnitClient.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/ExternalControllerManagerBase.h"
#include "QtGUIComponents/Widgets/ColouredWidget.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/RotaryWidget.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/ValueWidget.h"
#include "Common/TouchScreen/Dynamics/DynamicsImages.h"

#include "Common/TouchScreen/FXUnits/FXMouseRedirectingValueWidget.h"

namespace
{
// Keeps the side-chain switches of both band processors in step with the client, and turns the
// control held by the external controller into a highlight on the graphs. Flags go out from the
// switches through UpdateSideChainBands and come back as one snapshot through
// SetTargetSideChainSettings. Throughout, a switch that is off means self keyed or wide, so flags
// are inverted on the way in and out. The highlight is a single number, mTFTGraphMode, where 0
// means nothing is framed; it has to be stored before UpdateToCurrentDynamicsTFTGraphMode runs,
// because that method reads it to set both graphs.
const cDynamicsImages& Images() { return cDynamicsImages::Instance(); }
} // namespace

// Decides from the numeric strip type: 1 and anything from 11 up is usable, 0 or below is not, and
// 2 to 10 depends on whether the mixer configuration has that channel. If the holder or channel
// manager is missing, those middle types count as unusable.
bool cZezovuControlForm::IsSideChainSourceUsable(const sChannelStripKey& key) const
{
    const int type = int(key.mChannelStripType);
    if (type == 1 || type >= 11)
    {
        return true;
    }
    if (type < 2)
    {
        return false;
    }
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cChannelManager* const channels = holder != nullptr ? holder->GetChannelManager() : nullptr;
    return channels != nullptr && channels->GetMixerConfiguration().DoesMixChannelExist(key);
}

// Sends the state the switches show, for all bands at once. The group order (multiband keying,
// dynamic EQ keying, multiband wide, dynamic EQ wide) is the order in which
// SetTargetSideChainSettings reads the snapshot, so the two must change together.
void cZezovuControlForm::UpdateSideChainBands()
{
    if (mClient == nullptr)
    {
        return;
    }
    bool groups[4][kBands];
    for (int b = 0; b < kBands; ++b)
    {
        groups[0][b] = !mMBC[size_t(b)].mSelfKeyed->GetIsOn();
        groups[1][b] = !mDynEQ[size_t(b)].mSelfKeyed->GetIsOn();
        groups[2][b] = !mMBC[size_t(b)].mWide->GetIsOn();
        groups[3][b] = !mDynEQ[size_t(b)].mWide->GetIsOn();
    }
    // The client's current source is handed back to it, so this call changes band flags only.
    mClient->SetSideChainChannel(groups[0], groups[1], groups[2], groups[3], mClient->GetSideChainSource());
}

void cZezovuControlForm::SetTargetSideChainSettings()
{
    // One snapshot: a message handled between two reads must not pair its flags with another's source.
    // Without a client every band is self keyed and wide.
    cDynamicsUnitClient::sSideChainSnapshot snapshot{};
    snapshot.mBands.fill(true);
    if (mClient != nullptr)
    {
        snapshot = mClient->GetSideChainSnapshot();
    }
    const bool usable = IsSideChainSourceUsable(snapshot.mSource);
    for (int b = 0; b < kBands; ++b)
    {
        // The snapshot is one flat array of four groups of kBands flags. With an unusable source
        // the keying switches show self keyed whatever the flags say; the wide switches further
        // down still follow the snapshot.
        const bool mbcSelf = usable ? snapshot.mBands[size_t(b)] : true;
        const bool dynEQSelf = usable ? snapshot.mBands[size_t(kBands + b)] : true;
        sMBCBand& mbc = mMBC[size_t(b)];
        sDynEQBand& dynEQ = mDynEQ[size_t(b)];
        mbc.mSelfKeyed->setEnabled(usable);
        dynEQ.mSelfKeyed->setEnabled(usable);
        // The press area is shown exactly when its switch is disabled, and raised so that it lies
        // above overlapping sibling widgets.
        mbc.mPressArea->setVisible(!usable);
        dynEQ.mPressArea->setVisible(!usable);
        if (!usable)
        {
            mbc.mPressArea->raise();
            dynEQ.mPressArea->raise();
        }
        mbc.mSelfKeyed->SetState(mbcSelf ? 0 : 1);
        dynEQ.mSelfKeyed->SetState(dynEQSelf ? 0 : 1);
    }
    for (int b = 0; b < kBands; ++b)
    {
        mMBC[size_t(b)].mWide->SetState(snapshot.mBands[size_t(2 * kBands + b)] ? 0 : 1);
        mDynEQ[size_t(b)].mWide->SetState(snapshot.mBands[size_t(3 * kBands + b)] ? 0 : 1);
    }
    // With an unusable source the image is left alone, so a refresh in the middle of a press does
    // not replace the active image.
    if (usable)
    {
        mSideChainImage->SetImage(Images().GetZezovuSideChain(), cImageWidget::STRETCH_TO_WIDGET);
    }
}

void cZezovuControlForm::SideChainSelfKeyedPressed()
{
    mSideChainImage->SetImage(Images().GetZezovuSideChainActive(), cImageWidget::STRETCH_TO_WIDGET);
}

void cZezovuControlForm::SideChainSelfKeyedReleased()
{
    mSideChainImage->SetImage(Images().GetZezovuSideChain(), cImageWidget::STRETCH_TO_WIDGET);
}

// A band outside the range reads as self keyed, and the test comes first so that the array is not
// indexed with it. The other three getters use the same default, and the matching setters ignore
// such a band.
bool cZezovuControlForm::IsSelectedDynEQBandSelfKeyed(eZezovuDynEQBandSubType band) const
{
    return band >= kBands || !mDynEQ[band].mSelfKeyed->GetIsOn();
}

bool cZezovuControlForm::IsSelectedDynEQBandWide(eZezovuDynEQBandSubType band) const
{
    return band >= kBands || !mDynEQ[band].mWide->GetIsOn();
}

void cZezovuControlForm::SetSelectedDynEQBandSelfKeyed(eZezovuDynEQBandSubType band, bool selfKeyed)
{
    if (band < kBands)
    {
        mDynEQ[band].mSelfKeyed->SetState(selfKeyed ? 0 : 1);
    }
}

void cZezovuControlForm::SetSelectedDynEQBandWide(eZezovuDynEQBandSubType band, bool wide)
{
    if (band < kBands)
    {
        mDynEQ[band].mWide->SetState(wide ? 0 : 1);
    }
}

bool cZezovuControlForm::IsSelectedMBCBandSelfKeyed(eZezovuMBCBandSubType band) const
{
    return band >= kBands || !mMBC[band].mSelfKeyed->GetIsOn();
}

bool cZezovuControlForm::IsSelectedMBCBandWide(eZezovuMBCBandSubType band) const
{
    return band >= kBands || !mMBC[band].mWide->GetIsOn();
}

void cZezovuControlForm::SetSelectedMBCBandSelfKeyed(eZezovuMBCBandSubType band, bool selfKeyed)
{
    if (band < kBands)
    {
        mMBC[band].mSelfKeyed->SetState(selfKeyed ? 0 : 1);
    }
}

void cZezovuControlForm::SetSelectedMBCBandWide(eZezovuMBCBandSubType band, bool wide)
{
    if (band < kBands)
    {
        mMBC[band].mWide->SetState(wide ? 0 : 1);
    }
}

// Returns null for a band out of range, so callers must check. The negative test matters because
// the cast to size_t would turn -1 into a huge index.
cSwitchWidget* cZezovuControlForm::GetSideChainSwitch(bool dynEQ, bool wide, int band) const
{
    if (band < 0 || band >= kBands)
    {
        return nullptr;
    }
    if (dynEQ)
    {
        return wide ? mDynEQ[size_t(band)].mWide : mDynEQ[size_t(band)].mSelfKeyed;
    }
    return wide ? mMBC[size_t(band)].mWide : mMBC[size_t(band)].mSelfKeyed;
}

cColouredWidget* cZezovuControlForm::GetSideChainPressArea(bool dynEQ, int band) const
{
    if (band < 0 || band >= kBands)
    {
        return nullptr;
    }
    return dynEQ ? mDynEQ[size_t(band)].mPressArea : mMBC[size_t(band)].mPressArea;
}

// Modes 1 to 4 frame a multiband band, 5 all of them, 6 to 8 a crossover, and 9 upwards a dynamic
// EQ band. A control that matches nothing leaves mode 0, which clears the framing.
void cZezovuControlForm::ShowTFTConnectedGraphVisuals(QObject* control)
{
    unsigned mode = 0;
    const UBYTE graphMode = GetGraphMode();
    if (control != nullptr && graphMode == kMultiBandMode)
    {
        for (int b = 0; b < kBands; ++b)
        {
            if (control == mMBC[size_t(b)].mGain.mControl)
            {
                mode = unsigned(1 + b);
            }
        }
        for (int c = 0; c < kCrossovers; ++c)
        {
            if (control == mCrossovers[size_t(c)].mControl)
            {
                mode = unsigned(6 + c);
            }
        }
        // These two controls frame all bands only while gain is the active control and the control
        // mode is not the normal one.
        if ((control == mLinkControl || control == mRelativeControl) && mControlMode != MBC_CONTROL_NORMAL &&
            mActiveControl == MBC_ACTIVE_GAIN)
        {
            mode = 5;
        }
    }
    else if (graphMode == kDynEQMode)
    {
        bool cutBoost = false;
        bool frequency = false;
        for (int b = 0; control != nullptr && b < kBands; ++b)
        {
            if (control == mDynEQ[size_t(b)].mCutBoost.mControl)
            {
                mode = unsigned(9 + b);
                cutBoost = true;
            }
            else if (control == mDynEQ[size_t(b)].mFrequency.mControl)
            {
                mode = unsigned(9 + b);
                frequency = true;
            }
        }
        // The hover mode picks the gain or frequency image, and the held control decides whether
        // it is active. Holding a frequency control in a non-zero hover mode still frames its band
        // but shows the gain image inactive.
        if (mHoverTextMode != 0)
        {
            mDragModeImage->SetImage(cutBoost ? Images().GetDynEQGainTFTActive() : Images().GetDynEQGainTFTInactive(),
                                     cImageWidget::STRETCH_TO_WIDGET);
        }
        else
        {
            mDragModeImage->SetImage(frequency ? Images().GetDynEQFreqTFTActive() : Images().GetDynEQFreqTFTInactive(),
                                     cImageWidget::STRETCH_TO_WIDGET);
        }
    }
    else if (graphMode != kOverviewMode)
    {
        DEBUG_ERR_TRACE("Unhandled GraphMode: %d", int(graphMode));
    }
    // Moving from a band's gain to its frequency keeps the same mode, so the graphs are not
    // updated again; the image above is set before this test for that reason.
    if (mode != mTFTGraphMode)
    {
        mTFTGraphMode = mode;
        UpdateToCurrentDynamicsTFTGraphMode();
    }
}

// Sets every highlight on both graphs each time, so the previous one is cleared. Mode 7, for
// example, deselects the bands on both graphs and activates the second crossover.
void cZezovuControlForm::UpdateToCurrentDynamicsTFTGraphMode()
{
    const unsigned mode = mTFTGraphMode;
    if (mode >= 1 && mode <= 4)
    {
        mMultiBandGraph->SelectTFTBand(int(mode) - 1);
    }
    else if (mode == 5)
    {
        mMultiBandGraph->SelectAllTFTBands();
    }
    else
    {
        mMultiBandGraph->DeSelectTFTBand();
    }
    mMultiBandGraph->SetFreqsTFTActive(mode == 6, mode == 7, mode == 8);
    if (mode >= 9 && mode <= kLastTFTGraphMode)
    {
        mDynEQGraph->SelectTFTBand(int(mode) - 9);
    }
    else
    {
        mDynEQGraph->DeSelectTFTBand();
    }
    if (mode > kLastTFTGraphMode)
    {
        DEBUG_ERR_TRACE("Unhandeled TFTGraphMode: %d", int(mode));
    }
}

// A form that is not showing drops its highlight instead of taking one. Without a manager the held
// control is null.
void cZezovuControlForm::TFTConnectionEstablished()
{
    if (IsShowing())
    {
        cExternalControllerManagerBase* const manager = GetExternalControllerManager();
        ShowTFTConnectedGraphVisuals(manager != nullptr ? manager->GetWidget() : nullptr);
        return;
    }
    TFTConnectionRemoved();
}

void cZezovuControlForm::TFTConnectionRemoved()
{
    if (mTFTGraphMode != 0)
    {
        mTFTGraphMode = 0;
        UpdateToCurrentDynamicsTFTGraphMode();
    }
}
