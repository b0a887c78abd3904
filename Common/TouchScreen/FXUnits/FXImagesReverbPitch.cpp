// The reverb family's, pitch doubler's and vocal shifter's part of the FX picture catalogue, from the
// placeholder pictures of scripts/fx-reverb-pitch-art.py on first use.
#include "Common/TouchScreen/FXUnits/FXImages.h"

#include "QtGUIComponents/Widgets/RotaryWidget.h"
#include "QtGUIComponents/Widgets/SwitchImages.h"
#include "QtGUIComponents/Widgets/ValueWidgetBase.h"

#include <mutex>

// Outside any namespace, as the resources' initialisers are.
static void InitialiseReverbPitchResources()
{
    // Each getter below comes through here before it loads, directly or through a helper, so the
    // flag makes the repeated calls cheap and registers the resources a single time.
    static std::once_flag once;
    std::call_once(once, [] { Q_INIT_RESOURCE(reverbpitchpanels); });
}

// Holds just the sets that are assembled in this file. The other switches and the pots come from
// KeptSwitch and KeptPot and have no slot here.
struct sFXReverbPitchImageSets
{
    std::unique_ptr<cSwitchImages> mPageSwitch;
    std::unique_ptr<sValueWidgetImages> mMainControl;
    std::unique_ptr<sValueWidgetImages> mDarkControl;
};

// The three prefixes need string literals as arguments, since the path is joined at compile time.
#define VUD1_PICTURE(name) ":/FXImages/VUD1/" name
#define PITCH_PICTURE(name) ":/FXImages/PitchDoubler/" name
#define VOCAL_PICTURE(name) ":/FXImages/VocalShift/" name

namespace
{
// Assigns by member name, so a change in the order of the structure's members does no harm here.
// The three parameters share one type, however, so the caller's order of normal, active and
// disabled is not checked. Passing QImage by value copies no pixels, as its data is shared until
// written.
std::unique_ptr<sValueWidgetImages> ValueImages(QImage normal, QImage active, QImage disabled)
{
    auto images = std::make_unique<sValueWidgetImages>();
    images->mInactiveImage = normal;
    images->mActiveImage = active;
    images->mDisabledImage = disabled;
    return images;
}
} // namespace

sFXReverbPitchImageSets& cFXImages::ReverbPitchSets()
{
    // Registration comes first, so whoever holds the returned reference can load at once. Later
    // calls find the holder and skip both steps.
    if (mReverbPitch == nullptr)
    {
        InitialiseReverbPitchResources();
        mReverbPitch = std::make_shared<sFXReverbPitchImageSets>();
    }
    return *mReverbPitch;
}

// For single pictures that need no slot: it registers the resources itself and does not create the
// holder. Each call goes through Load again.
QImage cFXImages::ReverbPitchPicture(const char* path)
{
    InitialiseReverbPitchResources();
    return Load(path);
}

// ---------------------------------------------------------------------------------- reverb family

QImage cFXImages::GetVUD1FXUnitBackground()
{
    return ReverbPitchPicture(VUD1_PICTURE("p2.png"));
}

cSwitchImages* cFXImages::GetVUD1ExpertSwitch()
{
    // KeptSwitch is reached without ReverbPitchSets, so the registration has to be asked for here,
    // or the paths might not resolve if this is the first getter called.
    InitialiseReverbPitchResources();
    // One picture for both states: the label's font tells them apart.
    return KeptSwitch({VUD1_PICTURE("VUD1ExpertButton_light.png"), VUD1_PICTURE("VUD1ExpertButton_light.png")});
}

cSwitchImages* cFXImages::GetVUD1PageSwitch()
{
    // This call also registers the resources, which is why the loads below need no registration of
    // their own.
    std::unique_ptr<cSwitchImages>& slot = ReverbPitchSets().mPageSwitch;
    if (slot == nullptr)
    {
        // One state, number 0, with a drawn picture for each of up, down and disabled. Unlike the
        // multiband switches, the disabled look is not derived from the up picture.
        slot = std::make_unique<cSwitchImages>(1);
        slot->SetPixmap(0, cSwitchImages::UP, Load(VUD1_PICTURE("VUD1PageButton_light.png")));
        slot->SetPixmap(0, cSwitchImages::DOWN, Load(VUD1_PICTURE("VUD1PageButtonActive_light.png")));
        slot->SetPixmap(0, cSwitchImages::DISABLED, Load(VUD1_PICTURE("VUD1PageButtonDisabled_light.png")));
    }
    return slot.get();
}

QImage cFXImages::GetVUD1PageNameSpacer()
{
    return ReverbPitchPicture(VUD1_PICTURE("VUD1PageNameSpacer_light.png"));
}

sValueWidgetImages* cFXImages::GetVUD1MainTFTControlImages()
{
    // The set is built once and stays owned by the holder. Callers share the same pointer and must
    // not delete it.
    std::unique_ptr<sValueWidgetImages>& slot = ReverbPitchSets().mMainControl;
    if (slot == nullptr)
    {
        slot = ValueImages(Load(VUD1_PICTURE("VUD1TFTControl_light.png")),
                           Load(VUD1_PICTURE("VUD1TFTControlActive_light.png")),
                           Load(VUD1_PICTURE("VUD1TFTControlDisabled_light.png")));
    }
    return slot.get();
}

sValueWidgetImages* cFXImages::GetVUD1DarkTFTControlImages()
{
    // A slot of its own, because the pictures differ from those of the main control. Sharing one
    // slot would give both kinds of box the look of whichever was asked for first.
    std::unique_ptr<sValueWidgetImages>& slot = ReverbPitchSets().mDarkControl;
    if (slot == nullptr)
    {
        slot = ValueImages(Load(VUD1_PICTURE("VUD1TFTControlDarkBackground_light.png")),
                           Load(VUD1_PICTURE("VUD1TFTControlDarkBackgroundActive_light.png")),
                           Load(VUD1_PICTURE("VUD1TFTControlDarkBackgroundDisabled_light.png")));
    }
    return slot.get();
}

// ---------------------------------------------------------------------------------- pitch doubler

QImage cFXImages::GetPitchDoublerFXUnitBackground()
{
    return ReverbPitchPicture(PITCH_PICTURE("PitchDoublerFXUnitBackground.png"));
}

cSwitchImages* cFXImages::GetPitchDoublerSwitch()
{
    // Needed before KeptSwitch for the same reason as in GetVUD1ExpertSwitch.
    InitialiseReverbPitchResources();
    return KeptSwitch({PITCH_PICTURE("PitchDoubler_Button_Off.png"), PITCH_PICTURE("PitchDoubler_Button_On.png")});
}

QImage cFXImages::GetPitchDoublerBlockingImage()
{
    return ReverbPitchPicture(PITCH_PICTURE("PitchDoubler_Shade.png"));
}

QImage cFXImages::GetPitchDoublerFaderImage()
{
    return ReverbPitchPicture(PITCH_PICTURE("PitchDoubler_Fader.png"));
}

QImage cFXImages::GetPitchDoublerFaderTFTImage()
{
    return ReverbPitchPicture(PITCH_PICTURE("PitchDoubler_Fader_Select.png"));
}

// ---------------------------------------------------------------------------------- vocal shifter

QImage cFXImages::GetVocalShiftFXUnitBackground()
{
    return ReverbPitchPicture(VOCAL_PICTURE("VocalShiftFXUnitBackground.png"));
}

sAffinePotImages* cFXImages::GetVocalShiftAffinePot()
{
    InitialiseReverbPitchResources();
    // The off picture is given twice, as the first and the third entry, so those two looks are the
    // same.
    return KeptPot({VOCAL_PICTURE("Encoder_Off.png"), VOCAL_PICTURE("Encoder_On.png"), VOCAL_PICTURE("Encoder_Off.png"),
                    VOCAL_PICTURE("Encoder_Pointer.png"), 135, 225, 0, 0, 2});
}

sAffinePotImages* cFXImages::GetVocalShiftSmallAffinePot()
{
    InitialiseReverbPitchResources();
    // Differs from the larger pot in its pictures alone. The numbers are the same, so a change to
    // one pot's numbers probably belongs in both.
    return KeptPot({VOCAL_PICTURE("Small_Encoder_Off.png"), VOCAL_PICTURE("Small_Encoder_On.png"),
                    VOCAL_PICTURE("Small_Encoder_Off.png"), VOCAL_PICTURE("Small_Encoder_Pointer.png"), 135, 225, 0,
                    0, 2});
}

cSwitchImages* cFXImages::GetVocalShiftSwitch()
{
    // Keeps this getter independent of the order in which the panel asks for its pictures.
    InitialiseReverbPitchResources();
    return KeptSwitch({VOCAL_PICTURE("Gray_Button_Off.png"), VOCAL_PICTURE("Blue_Button_On.png")});
}
