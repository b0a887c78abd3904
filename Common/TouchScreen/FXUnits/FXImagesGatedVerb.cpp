// The gated reverb panel's part of the FX picture catalogue: its pots and its three-position switch,
// from the placeholder pictures of scripts/fx-effect-art.py on first use.
#include "Common/TouchScreen/FXUnits/FXImages.h"
#include "QtGUIComponents/ProjectUIUtility.h"

#include "QtGUIComponents/Widgets/RotaryWidget.h"
#include "QtGUIComponents/Widgets/SwitchImages.h"

#include <QPainter>

#include <mutex>

// Outside any namespace, as the resources' initialisers are.
static void InitialiseGatedVerbResources()
{
    // The flag belongs to the function, not to a catalogue object, so the resource is registered
    // once for the whole process.
    static std::once_flag once;
    std::call_once(once, [] { Q_INIT_RESOURCE(gatedverbpanel); });
}

// Both pots and the switch are built on demand and owned here. The two pots share their base
// pictures but need separate sets, because the knob picture and the step count differ.
struct sFXGatedVerbImageSets
{
    std::unique_ptr<sAffinePotImages> mPointerPot;
    std::unique_ptr<sAffinePotImages> mGratingPot;
    std::unique_ptr<cSwitchImages> mSwitch;
};

#define GATED_VERB_PICTURE(name) ":/FXImages/GatedVerb/" name

// Registers the resource ahead of creating the sets, so that a getter can load as soon as it has
// its slot.
sFXGatedVerbImageSets& cFXImages::GatedVerbSets()
{
    if (mGatedVerb == nullptr)
    {
        InitialiseGatedVerbResources();
        mGatedVerb = std::make_shared<sFXGatedVerbImageSets>();
    }
    return *mGatedVerb;
}

QImage cFXImages::GetGatedVerbFXUnitBackground()
{
    return GetFXUnitBackground(FX_UNIT_GATED_VERB);
}

sAffinePotImages* cFXImages::GetGatedVerbAffinePot()
{
    std::unique_ptr<sAffinePotImages>& slot = GatedVerbSets().mPointerPot;
    if (slot == nullptr)
    {
        slot = std::make_unique<sAffinePotImages>();
        slot->mOffImage = Load(GATED_VERB_PICTURE("GV_Rotary.png"));
        slot->mOnImage = Load(GATED_VERB_PICTURE("GV_Rotary_ON.png"));
        slot->mDisabledImage = slot->mOffImage;
        slot->mKnobImage = Load(GATED_VERB_PICTURE("GV_Rotary_Pointer.png"));
        // 135 steps of 2 degrees give a sweep of 270 degrees, beginning at an offset of 225.
        slot->mSteps = 135;
        slot->mKnobAngleOffset = 225;
        slot->mInsetX = 0;
        slot->mInsetY = 0;
        slot->mStepAngle = 2;
    }
    return slot.get();
}

sAffinePotImages* cFXImages::GetGatedVerb360AffinePot()
{
    std::unique_ptr<sAffinePotImages>& slot = GatedVerbSets().mGratingPot;
    if (slot == nullptr)
    {
        slot = std::make_unique<sAffinePotImages>();
        slot->mOffImage = Load(GATED_VERB_PICTURE("GV_Rotary.png"));
        slot->mOnImage = Load(GATED_VERB_PICTURE("GV_Rotary_ON.png"));
        slot->mDisabledImage = slot->mOffImage;
        slot->mKnobImage = Load(GATED_VERB_PICTURE("Rotary_Grating.png"));
        // 180 steps of 2 degrees make 360 degrees, so this knob can turn full circle, unlike the
        // pointer pot with its 270.
        slot->mSteps = 180;
        slot->mKnobAngleOffset = 225;
        slot->mInsetX = 0;
        slot->mInsetY = 0;
        slot->mStepAngle = 2;
    }
    return slot.get();
}

// Composes the pictures instead of loading finished ones: for each of the three states, both faces
// get three LEDs painted on, giving six pictures from four files.
cSwitchImages* cFXImages::GetGatedVerbSwitch()
{
    std::unique_ptr<cSwitchImages>& slot = GatedVerbSets().mSwitch;
    if (slot == nullptr)
    {
        slot = std::make_unique<cSwitchImages>(3);
        const QImage on = Load(GATED_VERB_PICTURE("GV_LED_ON.png"));
        const QImage off = Load(GATED_VERB_PICTURE("GV_LED_OFF.png"));
        const QImage faces[2] = {Load(GATED_VERB_PICTURE("GV_Switch_UP.png")),
                                 Load(GATED_VERB_PICTURE("GV_Switch_Down.png"))};
        // Top left corners of the LEDs in pixels of the face picture, from top to bottom. The
        // index equals the state that lights the LED, so the order matters, and new face artwork
        // would need new positions.
        const QPoint leds[3] = {QPoint(39, 5), QPoint(39, 34), QPoint(39, 58)};
        for (UBYTE state = 0; state < 3; ++state)
        {
            QImage looks[2];
            for (int look = 0; look < 2; ++look)
            {
                // The LED of the state's position lit, the other two dark.
                looks[look] = faces[look].convertToFormat(QImage::Format_ARGB32_Premultiplied);
                // Paints on the converted copy, so the loaded faces stay without LEDs for the next
                // state. The painter ends with each pass of this loop, before the finished picture
                // is handed to SetPixmap.
                QPainter painter(&looks[look]);
                for (int led = 0; led < 3; ++led)
                {
                    // For state 1 this draws off at (39, 5), on at (39, 34) and off at (39, 58).
                    painter.drawImage(leds[led], led == state ? on : off);
                }
            }
            // Unlike the other switches in this catalogue, up and down have different pictures
            // here, so the face changes while the switch is pressed.
            slot->SetPixmap(state, cSwitchImages::UP, looks[0]);
            slot->SetPixmap(state, cSwitchImages::DOWN, looks[1]);
        }
        cProjectUIUtility::SetDisabledPixmapsFromUpPixmaps(slot.get());
    }
    return slot.get();
}
