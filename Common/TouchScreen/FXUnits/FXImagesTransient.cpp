// The transient controller panel's part of the FX picture catalogue, from the placeholder pictures
// of scripts/fx-beat-delay-transient-art.py on first use.
#include "Common/TouchScreen/FXUnits/FXImages.h"

#include "QtGUIComponents/Widgets/MeterLEDWidgets.h"
#include "QtGUIComponents/Widgets/MeterWidget.h"
#include "QtGUIComponents/Widgets/RotaryWidget.h"
#include "QtGUIComponents/Widgets/SwitchImages.h"

#include <iterator>
#include <mutex>

// Outside any namespace, as the resources' initialisers are.
static void InitialiseTransientResources()
{
    // Guards the registration against repeated and simultaneous calls. It is reached through
    // TransientSets, and only while the holder has not been made.
    static std::once_flag once;
    std::call_once(once, [] { Q_INIT_RESOURCE(transientpanel); });
}

// Has a single slot, for the LED set built here by hand. The remaining sets of the panel are
// obtained from KeptSwitch, KeptPot and KeptMeterImages.
struct sFXTransientImageSets
{
    std::unique_ptr<sMultiLEDImages> mMultiLED;
};

#define TRANSIENT_PICTURE(name) ":/FXIDistTrans/TransientDesigner/" name

sFXTransientImageSets& cFXImages::TransientSets()
{
    // Registers before it creates, so an existing holder means that the pictures can be found.
    if (mTransient == nullptr)
    {
        InitialiseTransientResources();
        mTransient = std::make_shared<sFXTransientImageSets>();
    }
    return *mTransient;
}

QImage cFXImages::GetTransientFXUnitBackground()
{
    // Called for its side effect, the registration. The returned reference is not needed, and the
    // same holds for the other getters that ignore it.
    TransientSets();
    return LoadBackground(TRANSIENT_PICTURE("TransientFXUnitBackground.png"));
}

sAffinePotImages* cFXImages::GetTransientSmallAffinePot()
{
    TransientSets();
    return KeptPot({TRANSIENT_PICTURE("SmallRotaryOff.png"), TRANSIENT_PICTURE("SmallRotaryOn.png"),
                    TRANSIENT_PICTURE("SmallRotaryOff.png"), TRANSIENT_PICTURE("SmallRotaryPointer.png"), 135, 225, 0,
                    0, 2});
}

sAffinePotImages* cFXImages::GetTransientLargeAffinePot()
{
    // The same arrangement as the small pot, with the off picture as first and third entry and
    // equal numbers, but with the large pictures.
    TransientSets();
    return KeptPot({TRANSIENT_PICTURE("LargeRotaryOff.png"), TRANSIENT_PICTURE("LargeRotaryOn.png"),
                    TRANSIENT_PICTURE("LargeRotaryOff.png"), TRANSIENT_PICTURE("LargeRotaryPointer.png"), 135, 225, 0,
                    0, 2});
}

cSwitchImages* cFXImages::GetTransientGreenSwitch()
{
    TransientSets();
    return KeptSwitch({TRANSIENT_PICTURE("GreenButtonOff.png"), TRANSIENT_PICTURE("GreenButtonOn.png")});
}

cSwitchImages* cFXImages::GetTransientYellowSwitch()
{
    TransientSets();
    return KeptSwitch({TRANSIENT_PICTURE("YellowButtonOff.png"), TRANSIENT_PICTURE("YellowButtonOn.png")});
}

cSwitchImages* cFXImages::GetTransientToggleSwitch()
{
    TransientSets();
    return KeptSwitch({TRANSIENT_PICTURE("ToggleTran.png"), TRANSIENT_PICTURE("ToggleCont.png")});
}

sMeterWidgetImages* cFXImages::GetTransientMeterImages()
{
    TransientSets();
    return KeptMeterImages(TRANSIENT_PICTURE("Led_Red_Off.png"), TRANSIENT_PICTURE("Led_Red_On.png"));
}

sMultiLEDImages* cFXImages::GetTransientMultiLED()
{
    // The reference makes the finished set stay in the holder, so the stages are loaded once and
    // later calls return the same pointer.
    std::unique_ptr<sMultiLEDImages>& slot = TransientSets().mMultiLED;
    if (slot == nullptr)
    {
        // Off, then green from -30 dB, yellow from -15 and orange from -10 (1/256 dB).
        struct sStage
        {
            const char* mPicture;
            GAIN mFrom;
        };
        // Levels are in steps of 1/256 dB: -7680 / 256 is -30 dB, and the off stage starts at
        // -25600 / 256, which is -100 dB. The rows run from the lowest level to the highest, and
        // the row number is passed on as the stage's index, so a new colour belongs at its place
        // in that order.
        static constexpr sStage kStages[] = {{TRANSIENT_PICTURE("Led_Multi_Off.png"), -25600},
                                             {TRANSIENT_PICTURE("Led_Multi_Green.png"), -7680},
                                             {TRANSIENT_PICTURE("Led_Multi_Yellow.png"), -3840},
                                             {TRANSIENT_PICTURE("Led_Multi_Orange.png"), -2560}};
        // The size is taken from the table, here 4, so the set and the loop below stay in step
        // when a row is added.
        slot = std::make_unique<sMultiLEDImages>(UBYTE(std::size(kStages)));
        for (UBYTE index = 0; index < UBYTE(std::size(kStages)); ++index)
        {
            slot->AddTransition(Load(kStages[index].mPicture), kStages[index].mFrom, index);
        }
    }
    return slot.get();
}

QImage cFXImages::GetTransientPanelFade()
{
    // Makes sure of the registration in case the fade is the first picture asked for.
    TransientSets();
    return Load(TRANSIENT_PICTURE("ShadowAlpha.png"));
}
