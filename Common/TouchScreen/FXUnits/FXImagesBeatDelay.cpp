// The stereo beat delay panel's part of the FX picture catalogue, from the placeholder pictures of
// scripts/fx-beat-delay-transient-art.py on first use.
#include "Common/TouchScreen/FXUnits/FXImages.h"

#include "QtGUIComponents/Widgets/MeterWidget.h"
#include "QtGUIComponents/Widgets/RotaryWidget.h"
#include "QtGUIComponents/Widgets/SwitchImages.h"
#include "QtGUIComponents/Widgets/ValueWidgetBase.h"

#include <mutex>

// Outside any namespace, as the resources' initialisers are.
static void InitialiseBeatDelayResources()
{
    static std::once_flag once;
    // The resource registration is per process while the image sets are per catalogue, so a second
    // catalogue passes here again and the flag makes that call do nothing.
    std::call_once(once, [] { Q_INIT_RESOURCE(beatdelaypanel); });
}

// Holds just the tap screens' set; the pots, switches and meter pictures go through the
// catalogue's shared Kept helpers instead.
struct sFXBeatDelayImageSets
{
    std::unique_ptr<sValueWidgetImages> mTap;
};

// Joins adjacent string literals, so the argument must itself be a literal: "Label_L.png" gives
// ":/FXIEchoAndDelay/BeatDelay/Label_L.png".
#define BEAT_DELAY_PICTURE(name) ":/FXIEchoAndDelay/BeatDelay/" name

// The getters that load this panel's own pictures call this first, even when they ignore the
// result, because it registers the resource their paths point into. The null check has no lock,
// hence the GUI thread rule.
sFXBeatDelayImageSets& cFXImages::BeatDelaySets()
{
    if (mBeatDelay == nullptr)
    {
        InitialiseBeatDelayResources();
        mBeatDelay = std::make_shared<sFXBeatDelayImageSets>();
    }
    return *mBeatDelay;
}

QImage cFXImages::GetBeatDelayFXUnitBackground()
{
    BeatDelaySets();
    return LoadBackground(BEAT_DELAY_PICTURE("BeatDelayFXUnitBackground.png"));
}

QImage cFXImages::GetBeatDelayLabel_L()
{
    BeatDelaySets();
    return Load(BEAT_DELAY_PICTURE("Label_L.png"));
}
QImage cFXImages::GetBeatDelayLabel_R()
{
    BeatDelaySets();
    return Load(BEAT_DELAY_PICTURE("Label_R.png"));
}
QImage cFXImages::GetBeatDelayLabel_L_TAP()
{
    BeatDelaySets();
    return Load(BEAT_DELAY_PICTURE("Label_L_TAP.png"));
}
QImage cFXImages::GetBeatDelayLabel_R_TAP()
{
    BeatDelaySets();
    return Load(BEAT_DELAY_PICTURE("Label_R_TAP.png"));
}
QImage cFXImages::GetBeatDelayLabel_TAP()
{
    BeatDelaySets();
    return Load(BEAT_DELAY_PICTURE("Label_TAP.png"));
}
QImage cFXImages::GetBeatDelayLabel_Fraction()
{
    BeatDelaySets();
    return Load(BEAT_DELAY_PICTURE("Label_Fraction.png"));
}
QImage cFXImages::GetBeatDelayLabel_Note()
{
    BeatDelaySets();
    return Load(BEAT_DELAY_PICTURE("Label_Note.png"));
}

sAffinePotImages* cFXImages::GetBeatDelayTFTControlAffinePot()
{
    BeatDelaySets();
    // The unlit picture serves as the disabled one too. The knob has 135 steps of angle 2, a turn
    // of 135 x 2 = 270 from the start angle 225, with no insets.
    return KeptPot({BEAT_DELAY_PICTURE("RotaryOff.png"), BEAT_DELAY_PICTURE("RotaryOn.png"),
                    BEAT_DELAY_PICTURE("RotaryOff.png"), BEAT_DELAY_PICTURE("RotaryPointer.png"), 135, 225, 0, 0, 2});
}

cSwitchImages* cFXImages::GetBeatDelayLinkSwitch()
{
    BeatDelaySets();
    return KeptSwitch({BEAT_DELAY_PICTURE("LinkButtonOff.png"), BEAT_DELAY_PICTURE("LinkButtonOn.png")});
}

cSwitchImages* cFXImages::GetBeatDelayScatterSwitch()
{
    BeatDelaySets();
    return KeptSwitch({BEAT_DELAY_PICTURE("ScatterButtonOff.png"), BEAT_DELAY_PICTURE("ScatterButtonOn.png")});
}

cSwitchImages* cFXImages::GetBeatDelayVerticalSwitch()
{
    BeatDelaySets();
    // Pictures go in state order, so down is state 0 and up is state 1.
    return KeptSwitch({BEAT_DELAY_PICTURE("SwitchVerticalDown.png"), BEAT_DELAY_PICTURE("SwitchVerticalUp.png")});
}

sValueWidgetImages* cFXImages::GetBeatDelayTapImages()
{
    // A reference, so that filling the slot below fills the kept set and later calls return the
    // same pointer.
    std::unique_ptr<sValueWidgetImages>& slot = BeatDelaySets().mTap;
    if (slot == nullptr)
    {
        slot = std::make_unique<sValueWidgetImages>();
        slot->mInactiveImage = Load(BEAT_DELAY_PICTURE("TapScreenOff.png"));
        slot->mActiveImage = Load(BEAT_DELAY_PICTURE("TapScreenOn.png"));
        // Shares the inactive picture's pixels, so a disabled tap screen looks like an inactive
        // one.
        slot->mDisabledImage = slot->mInactiveImage;
    }
    return slot.get();
}

sMeterWidgetImages* cFXImages::GetBeatDelayMeterImages()
{
    BeatDelaySets();
    return KeptMeterImages(BEAT_DELAY_PICTURE("TapLEDOff.png"), BEAT_DELAY_PICTURE("TapLEDOn.png"));
}

cFXTapNoteWidgetImages* cFXImages::GetBeatDelayNoteImages()
{
    // False picks the note symbols, true the fractions. Neither getter touches this panel's
    // resource, so neither calls BeatDelaySets.
    return BucketBrigadeNotes(false);
}

cFXTapNoteWidgetImages* cFXImages::GetBeatDelayFractionImages()
{
    return BucketBrigadeNotes(true);
}
