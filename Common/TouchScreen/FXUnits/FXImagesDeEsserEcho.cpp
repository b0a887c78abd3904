// The control image sets of the de-esser, chorus, doubler and echo panels: pots, switches, LED
// meters and the echo's needle pictures, from the resources of fxpanelcontrols.qrc.
#include "Common/TouchScreen/FXUnits/FXImages.h"

#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "QtGUIComponents/Widgets/MeterWidget.h"
#include "QtGUIComponents/Widgets/RotaryWidget.h"
#include "QtGUIComponents/Widgets/SwitchImages.h"
#include "QtGUIComponents/Widgets/VUMeterWidget.h"

#include <mutex>

// Outside any namespace, as the resources' initialisers are.
static void InitialiseFXPanelControlResources()
{
    // Registration is needed before the first Load from these folders. The Kept functions and the
    // echo's VU getters each call this themselves, so no getter depends on another having run
    // first.
    static std::once_flag once;
    std::call_once(once, [] { Q_INIT_RESOURCE(fxpanelcontrols); });
}

namespace
{
// The echo's VU needle: frame k (picture k + 1) is the lowest whose threshold is not below the
// meter value, in 1/256 dB on the meter's scale; 62 above them all.
constexpr GAIN kEchoVUThresholds[cFXImages::kEchoVUPictures] = {
    -32767, -16640, -11520, -7680, -6400, -5120, -4480, -3840, -3712, -3584, -3496, -3412, -3328,
    -3240,  -3156,  -3072,  -2944, -2816, -2728, -2644, -2560, -2472, -2388, -2304, -2176, -2048,
    -1960,  -1876,  -1792,  -1704, -1620, -1536, -1408, -1280, -1192, -1108, -1024, -936,  -852,
    -768,   -640,   -512,   -424,  -340,  -256,  -168,  -84,   0,     84,    168,   256,   340,
    424,    512,    640,    768,   896,   1024,  1152,  1280,  1408,  1536,  1664,
};
} // namespace

// Of program lifetime, as the sets that point at it may be.
cVUMeterLookup ECHO_VU_METER_LOOKUP(kEchoVUThresholds, UBYTE(cFXImages::kEchoVUPictures - 1));

namespace
{
constexpr const char* kDeEsser = ":/FXImages/DeEsser/";
constexpr const char* kChorus = ":/FXIModulator/Modulator/Chorus/";
constexpr const char* kDoubler = ":/FXIModulator/Modulator/Doubler/";
constexpr const char* kEcho = ":/FXIEchoAndDelay/Echo/";

// Returns an owning string. Callers must keep it in a named variable while they pass on its
// c_str(), or the pointer would dangle.
std::string Path(const char* folder, const char* file)
{
    return std::string(folder) + file;
}
} // namespace

// Defined here, where the widget headers are included, because destroying the unique_ptr members
// needs the complete types of the image sets they own.
cFXImages::~cFXImages() = default;

// Returns the pot kept for this spec, building it on the first request. Only the off and knob
// paths form the key, so specs that agree in those two must agree in everything else too:
// otherwise the later one gets the set built for the earlier one.
sAffinePotImages* cFXImages::KeptPot(const sPotSpec& spec)
{
    InitialiseFXPanelControlResources();
    const std::string key = std::string(spec.mOff) + "|" + spec.mKnob;
    // Indexing with a new key inserts a null slot, which is what the test below detects. The slot
    // owns the set, and callers get a plain pointer to it.
    std::unique_ptr<sAffinePotImages>& slot = mPots[key];
    if (!slot)
    {
        slot = std::make_unique<sAffinePotImages>();
        slot->mOffImage = Load(spec.mOff);
        slot->mOnImage = Load(spec.mOn);
        slot->mDisabledImage = Load(spec.mDisabled);
        slot->mKnobImage = Load(spec.mKnob);
        slot->mSteps = spec.mSteps;
        slot->mKnobAngleOffset = spec.mStart;
        slot->mInsetX = spec.mInsetX;
        slot->mInsetY = spec.mInsetY;
        slot->mStepAngle = spec.mStepAngle;
    }
    return slot.get();
}

// Keeps one switch per ordered list of pictures. The position in the list is the state number, so
// the same pictures in another order give a different key and a different switch.
cSwitchImages* cFXImages::KeptSwitch(std::initializer_list<const char*> states)
{
    InitialiseFXPanelControlResources();
    std::string key;
    for (const char* const state : states)
    {
        key += state;
        // The separator keeps the paths apart in the key, so that two lists cannot run together
        // into the same text by splitting it at different places.
        key += '|';
    }
    std::unique_ptr<cSwitchImages>& slot = mSwitches[key];
    if (!slot)
    {
        slot = std::make_unique<cSwitchImages>(UBYTE(states.size()));
        UBYTE state = 0;
        for (const char* const path : states)
        {
            const QImage picture = Load(path);
            // One picture serves as both the up and the down look, so pressing alone does not
            // change what is shown; only a change of state does.
            slot->SetPixmap(state, cSwitchImages::UP, picture);
            slot->SetPixmap(state, cSwitchImages::DOWN, picture);
            ++state;
        }
        // Runs after every state has its up picture, since the disabled looks are made from those.
        cProjectUIUtility::SetDisabledPixmapsFromUpPixmaps(slot.get());
    }
    return slot.get();
}

// The off path alone is the key. Two meters that share an off picture therefore share the whole
// set, including the on picture given by whichever was requested first.
sMeterWidgetImages* cFXImages::KeptMeterImages(const char* off, const char* on)
{
    InitialiseFXPanelControlResources();
    std::unique_ptr<sMeterWidgetImages>& slot = mMeterImages[std::string(off)];
    if (!slot)
    {
        slot = std::make_unique<sMeterWidgetImages>();
        slot->mInactiveImage = Load(off);
        slot->mActiveImage = Load(on);
    }
    return slot.get();
}

// ---------------------------------------------------------------------------------- de-esser

QImage cFXImages::GetDeEsserFXUnitBackground()
{
    return GetFXUnitBackground(FX_UNIT_DE_ESSER);
}

sMeterWidgetImages* cFXImages::GetDeEsserMeterImages()
{
    return KeptMeterImages(":/FXImages/DeEsser/LED_OFF.png", ":/FXImages/DeEsser/LED_ON.png");
}

cSwitchImages* cFXImages::GetDeEsserSwitch()
{
    return KeptSwitch({":/FXImages/DeEsser/Button_Off.png", ":/FXImages/DeEsser/Button_On.png"});
}

// Three states in list order: classic is 0, shelf is 1 and band-pass is 2.
cSwitchImages* cFXImages::GetDeEsserFilterSwitch()
{
    return KeptSwitch({":/FXImages/DeEsser/Switch_Classic.png", ":/FXImages/DeEsser/Switch_Shelf.png",
                   ":/FXImages/DeEsser/Switch_BandPass.png"});
}

cSwitchImages* cFXImages::GetDeEsserListenSwitch()
{
    return KeptSwitch({":/FXImages/DeEsser/Listen_Off.png", ":/FXImages/DeEsser/Listen_On.png"});
}

// The strings are named locals so that the pointers in the spec stay valid until KeptPot returns.
// The off path is passed twice, the second time as the disabled picture. With 135 steps of 2
// degrees the knob turns through 270 degrees, starting from an offset of 225.
sAffinePotImages* cFXImages::GetDeEsserRedAffinePot()
{
    const std::string off = Path(kDeEsser, "Red_Rotary_Off.png"), on = Path(kDeEsser, "Red_Rotary_On.png"),
                      knob = Path(kDeEsser, "Pointer.png");
    return KeptPot({off.c_str(), on.c_str(), off.c_str(), knob.c_str(), 135, 225, 0, 0, 2});
}

// Shares Pointer.png with the red and black pots; the off path in the key is what keeps the three
// sets apart.
sAffinePotImages* cFXImages::GetDeEsserGreenAffinePot()
{
    const std::string off = Path(kDeEsser, "Green_Rotary_Off.png"), on = Path(kDeEsser, "Green_Rotary_On.png"),
                      knob = Path(kDeEsser, "Pointer.png");
    return KeptPot({off.c_str(), on.c_str(), off.c_str(), knob.c_str(), 135, 225, 0, 0, 2});
}

sAffinePotImages* cFXImages::GetDeEsserBlackAffinePot()
{
    const std::string off = Path(kDeEsser, "Black_Rotary_Off.png"), on = Path(kDeEsser, "Black_Rotary_On.png"),
                      knob = Path(kDeEsser, "Pointer.png");
    return KeptPot({off.c_str(), on.c_str(), off.c_str(), knob.c_str(), 135, 225, 0, 0, 2});
}

// ------------------------------------------------------------------------------------ chorus

QImage cFXImages::GetModulatorChorusFXUnitBackground()
{
    return GetFXUnitBackground(FX_UNIT_CHORUS);
}

// The turning part here is the surround picture, drawn over a fixed base; the geometry is the same
// as for the de-esser pots.
sAffinePotImages* cFXImages::GetModulatorChorusBigAffinePot()
{
    const std::string off = Path(kChorus, "Retro_Rotary_Base.png"), on = Path(kChorus, "Retro_Rotary_Base_On.png"),
                      knob = Path(kChorus, "Retro_Large_Surround.png");
    return KeptPot({off.c_str(), on.c_str(), off.c_str(), knob.c_str(), 135, 225, 0, 0, 2});
}

sAffinePotImages* cFXImages::GetModulatorChorusSmallAffinePot()
{
    const std::string off = Path(kChorus, "Retro_Small_Base.png"), on = Path(kChorus, "Retro_Small_Base_On.png"),
                      knob = Path(kChorus, "Retro_Small_Surround.png");
    return KeptPot({off.c_str(), on.c_str(), off.c_str(), knob.c_str(), 135, 225, 0, 0, 2});
}

// Off is state 0 and on is state 1, as in the horizontal switch below.
cSwitchImages* cFXImages::GetChorusVerticalSwitch()
{
    return KeptSwitch({":/FXIModulator/Modulator/Chorus/Vertical_Toggle_Off.png",
                   ":/FXIModulator/Modulator/Chorus/Vertical_Toggle_On.png"});
}

cSwitchImages* cFXImages::GetChorusHorizontalSwitch()
{
    return KeptSwitch({":/FXIModulator/Modulator/Chorus/Horizontal_Toggle_Off.png",
                   ":/FXIModulator/Modulator/Chorus/Horizontal_Toggle_On.png"});
}

// ----------------------------------------------------------------------------------- doubler

QImage cFXImages::GetModulatorDoublerFXUnitBackground()
{
    return GetFXUnitBackground(FX_UNIT_DOUBLER);
}

// Uses the same file names as the de-esser's red pot, but from the doubler's folder, so the full
// paths in the key differ and the sets do not collide.
sAffinePotImages* cFXImages::GetModulatorDoublerRedAffinePot()
{
    const std::string off = Path(kDoubler, "Red_Rotary_Off.png"), on = Path(kDoubler, "Red_Rotary_On.png"),
                      knob = Path(kDoubler, "Pointer.png");
    return KeptPot({off.c_str(), on.c_str(), off.c_str(), knob.c_str(), 135, 225, 0, 0, 2});
}

sAffinePotImages* cFXImages::GetModulatorDoublerBlueAffinePot()
{
    const std::string off = Path(kDoubler, "Blue_Rotary_Off.png"), on = Path(kDoubler, "Blue_Rotary_On.png"),
                      knob = Path(kDoubler, "Pointer.png");
    return KeptPot({off.c_str(), on.c_str(), off.c_str(), knob.c_str(), 135, 225, 0, 0, 2});
}

// Left is state 0 and right is state 1.
cSwitchImages* cFXImages::GetDoublerHorizontalSwitch()
{
    return KeptSwitch({":/FXIModulator/Modulator/Doubler/Switch_Left.png",
                   ":/FXIModulator/Modulator/Doubler/Switch_Right.png"});
}

// -------------------------------------------------------------------------------------- echo

QImage cFXImages::GetEchoFXUnitBackground()
{
    return GetFXUnitBackground(FX_UNIT_ECHO);
}

sAffinePotImages* cFXImages::GetEchoAffinePot()
{
    const std::string off = Path(kEcho, "RotaryOff.png"), on = Path(kEcho, "RotaryOn.png"),
                      knob = Path(kEcho, "RotaryPointer.png");
    return KeptPot({off.c_str(), on.c_str(), off.c_str(), knob.c_str(), 135, 225, 0, 0, 2});
}

// Turns in coarse positions: 6 steps of 48 degrees span 288 degrees from an offset of 215, where
// the other echo pot takes 135 steps of 2 degrees from 225.
sAffinePotImages* cFXImages::GetEchoLargeAffinePot()
{
    const std::string off = Path(kEcho, "LargeRotaryOff.png"), on = Path(kEcho, "LargeRotaryOn.png"),
                      knob = Path(kEcho, "LargeRotaryPointer.png");
    return KeptPot({off.c_str(), on.c_str(), off.c_str(), knob.c_str(), 6, 215, 0, 0, 48});
}

// The on picture comes first, so state 0 shows it and state 1 shows the off picture, the reverse
// of the on/off switches above. Putting the list in the usual order would invert the display.
cSwitchImages* cFXImages::GetEchoNoiseSwitch()
{
    return KeptSwitch({":/FXIEchoAndDelay/Echo/Noise_Switch_On.png", ":/FXIEchoAndDelay/Echo/Noise_Switch_Off.png"});
}

sMeterWidgetImages* cFXImages::GetEchoLEDMeterImages()
{
    return KeptMeterImages(":/FXIEchoAndDelay/Echo/LEDOff.png", ":/FXIEchoAndDelay/Echo/LEDOn.png");
}

// Registers the resource itself, because it loads directly and not through one of the Kept
// functions. The picture is not kept here.
QImage cFXImages::GetEchoVUCompoundBackground()
{
    InitialiseFXPanelControlResources();
    return Load(":/FXIEchoAndDelay/Echo/VUCompoundBackground.png");
}

// Builds the needle set once and returns the same pointer afterwards. The set refers to
// ECHO_VU_METER_LOOKUP by address, and the frame numbers of that lookup must match the order of
// the names built here.
sVUMeterImages* cFXImages::GetEchoVUImages()
{
    if (!mEchoVUImages)
    {
        InitialiseFXPanelControlResources();
        QString names[kEchoVUPictures];
        for (int i = 0; i < kEchoVUPictures; ++i)
        {
            // Files count from 1 but frames from 0. A meter value of 0 meets its threshold at
            // index 47, so frame 47 is shown, which is VUMeter_48.png.
            names[i] = QStringLiteral(":/FXIEchoAndDelay/Echo/VUMeter/VUMeter_%1.png").arg(i + 1);
        }
        mEchoVUImages = std::make_unique<sVUMeterImages>(kEchoVUPictures, &ECHO_VU_METER_LOOKUP, names);
    }
    return mEchoVUImages.get();
}
