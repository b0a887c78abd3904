/*
 * Links one DCA's level, mute, scene safe and colour to engine parameters on construction, then
 * serves the surface from the level kept in mMainGain. Display goes through the two
 * nLevelOnlyStrip helpers, which answer empty for a control that has nothing to show. The mix key
 * compares this strip with the selected mix and either spills the DCA or goes back to the default
 * mix. SetMixFlashing arms the LED flashing, and ActionTick then carries it on from a counter.
 */
#include "Surface/Core/Strips/StripDCAChannel.h"

#include "Surface/Core/BankSwitcherManager.h"

namespace
{
constexpr const char* kDCALevelsAndMutes = "DCA Levels and Mutes";
constexpr UWORD kEngineLevel = 0x1000;
constexpr UWORD kEngineMute = 0x1018;
constexpr UWORD kEnginePAFL = 0x1030;
constexpr UWORD kEngineSceneSafe = 0x10D0;
constexpr UWORD kEngineColour = 0x1010;
} // namespace

tRotaryState nLevelOnlyStrip::RotaryState(nRotaryMode::eRotaryMode mode, UWORD level)
{
    if (mode != nRotaryMode::CHANNEL_LEVEL)
    {
        return std::nullopt;
    }
    return sRotaryState{kLevelMinimum, kLevelMaximum, level, true, false, RGB_LED_WHITE,
                        nChannelLCD::ROTARY_TYPE_LEVEL};
}

tFaderState nLevelOnlyStrip::FaderState(eFaderType type, UWORD level)
{
    if (type != CHANNEL_FADER)
    {
        return std::nullopt;
    }
    return sFaderState{kLevelMinimum, kLevelMaximum, level, true, true};
}

cStripDCAChannel::cStripDCAChannel(const char* name, sChannelStripKey key, cBankSwitcherManager* manager,
                                   const sStripEngine& engine)
    : cChannelStripControl(name, kNumberOfParameters, true, key, manager, engine)
{
    CreateAssignments();
}

cStripDCAChannel::~cStripDCAChannel()
{
    Unregister();
}

void cStripDCAChannel::CreateAssignments()
{
    const UBYTE n = mKey.mChannelStripTypeNumber;
    LinkFromEngine(kDCALevelsAndMutes, UWORD(kEngineLevel + n), MAIN_GAIN, true);
    LinkFromEngine(kDCALevelsAndMutes, UWORD(kEngineMute + n), MAIN_MUTE, true);
    LinkFromEngine("Scene safe manager", UWORD(kEngineSceneSafe + n), MAIN_SCENE_SAFE, true);
    LinkFromEngine("DCA Channel Name Colour Manager", UWORD(kEngineColour + n), COLOUR, false);
}

void cStripDCAChannel::CreatePAFLAssignments(UBYTE remove, UBYTE pafl)
{
    // Two adjacent parameters belong to a DCA here, picked by pafl: DCA 3 with pafl 1 gives 0x1030
    // + 6 + 1 = 0x1037.
    const UWORD parameter = UWORD(kEnginePAFL + 2 * mKey.mChannelStripTypeNumber + pafl);
    LinkFromEngine(kDCALevelsAndMutes, parameter, PAFL, true, true, remove != 0);
}

tRotaryState cStripDCAChannel::GetRotaryState(UBYTE row) const
{
    return nLevelOnlyStrip::RotaryState(RowMode(row), mMainGain);
}

tFaderState cStripDCAChannel::GetFaderState(eFaderType type) const
{
    // A DCA never shows sends on its fader.
    return nLevelOnlyStrip::FaderState(type, mMainGain);
}

void cStripDCAChannel::SurfaceRotaryValue(UBYTE row, UWORD value, cStripListenerRotary*)
{
    if (RowMode(row) == nRotaryMode::CHANNEL_LEVEL)
    {
        SetMainGain(value);
    }
}

void cStripDCAChannel::SurfaceMix(bool, cStripListenerSwitches* binding)
{
    // Without a manager there is no selection to compare with, so the key does nothing.
    if (mBankSwitcherManager == nullptr)
    {
        return;
    }
    const sChannelStripKey selected = mBankSwitcherManager->GetSelectedMixChannel();
    // Type and number must both match; pressing the key of the DCA that is already selected undoes
    // the selection instead of spilling again.
    if (selected.mChannelStripType == mKey.mChannelStripType &&
        selected.mChannelStripTypeNumber == mKey.mChannelStripTypeNumber)
    {
        mBankSwitcherManager->SelectDefaultMixChannel();
        return;
    }
    // The bank that owns the pressed key decides where the spill goes.
    SpillDCA(binding, mKey, mKey.mChannelStripTypeNumber);
}

void cStripDCAChannel::SetMixFlashing(bool on)
{
    mFlashing = on;
    // Starting at 50 makes the next tick reach 51, so a full cycle begins there with the LED lit.
    mFlashCounter = kFlashStart;
    ShowMixLED(on);
}

void cStripDCAChannel::ShowMixLED(bool on)
{
    mFlashLit = on;
    UpdateMixLEDOn(on);
    SendMixLEDMessage(on);
}

void cStripDCAChannel::ActionTick()
{
    if (!mFlashing)
    {
        return;
    }
    // One cycle lasts 51 ticks: lit while the counter runs from 0 to 24, dark from 25 to 50, then
    // back to 0.
    ++mFlashCounter;
    if (mFlashCounter >= kFlashWrapAt)
    {
        mFlashCounter = 0;
        ShowMixLED(true);
    }
    else if (mFlashCounter == kFlashOffAt)
    {
        ShowMixLED(false);
    }
}
