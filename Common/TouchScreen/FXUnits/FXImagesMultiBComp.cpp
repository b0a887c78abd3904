// The multiband compressor panels' part of the FX picture catalogue: their switch and value-box
// image sets and pictures, built from the placeholder pictures of scripts/fx-multiband-art.py on
// first use.
#include "Common/TouchScreen/FXUnits/FXImages.h"

#include "QtGUIComponents/ProjectUIUtility.h"
#include "QtGUIComponents/Widgets/SwitchImages.h"
#include "QtGUIComponents/Widgets/ValueWidgetBase.h"

#include <mutex>

// Outside any namespace, as the resources' initialisers are.
static void InitialiseMultiBCompResources()
{
    // The flag lives as long as the program, so the registration runs on the first call and later
    // calls pass straight through. Two threads that arrive together are held until the one
    // registration is finished, so neither can go on to a ":/" path that does not resolve yet.
    static std::once_flag once;
    std::call_once(once, [] { Q_INIT_RESOURCE(multibcomppanel); });
}

namespace
{
// The values index both kSwitches and the mSwitches slots, so a new switch needs its table row at
// the same position. NUMBER_OF_MBC_SWITCHES stays last because it sizes both arrays.
enum eMBCSwitch
{
    GREY_GREEN_MOMENTARY,
    GREY_GREEN_LATCHING,
    GREY_RED_LATCHING,
    PFL,
    IN,
    LINK,
    RELATIVE,
    NUMBER_OF_MBC_SWITCHES
};
// These index the rows of kValueImages and the mValues slots in the same way. Moving a name
// without moving its row would give a value box another box's pictures, and the compiler would not
// notice.
enum eMBCValueImages
{
    TRIM,
    FREQUENCY,
    SMALL,
    SQUARE,
    ATTACK_RELEASE,
    NUMBER_OF_MBC_VALUE_IMAGES
};

// The prefix is joined to the name by literal concatenation at compile time, so the argument must
// be a string literal and not a variable.
#define MBC_PICTURE(name) ":/FXIMBCompDynEQ/MultiBandCompressor/" name

// Per state: the up and the down picture (also used disabled, from the up one).
struct sSwitchSpec
{
    // Tells how many entries of mUp and mDown are filled, 1 or 2. In a one-state row the second
    // pointers are null, so no reader may go past this count.
    UBYTE mStates;
    const char* mUp[2];
    const char* mDown[2];
};
// Rows follow the order of eMBCSwitch. The two grey and green switches change picture with the
// press: grey when up, green when down, whatever the state. The other five change with the state
// and use the same picture up and down, so GREY_RED_LATCHING is grey in state 0 and red in state
// 1, pressed or not.
constexpr sSwitchSpec kSwitches[NUMBER_OF_MBC_SWITCHES] = {
    {1, {MBC_PICTURE("GreyButton.png")}, {MBC_PICTURE("GreenButton.png")}},
    {2,
     {MBC_PICTURE("GreyButton.png"), MBC_PICTURE("GreyButton.png")},
     {MBC_PICTURE("GreenButton.png"), MBC_PICTURE("GreenButton.png")}},
    {2,
     {MBC_PICTURE("GreyButton.png"), MBC_PICTURE("RedButton.png")},
     {MBC_PICTURE("GreyButton.png"), MBC_PICTURE("RedButton.png")}},
    {2,
     {MBC_PICTURE("PFLButtonOff.png"), MBC_PICTURE("PFLButtonOn.png")},
     {MBC_PICTURE("PFLButtonOff.png"), MBC_PICTURE("PFLButtonOn.png")}},
    {2,
     {MBC_PICTURE("InButtonOff.png"), MBC_PICTURE("InButtonOn.png")},
     {MBC_PICTURE("InButtonOff.png"), MBC_PICTURE("InButtonOn.png")}},
    {2,
     {MBC_PICTURE("LinkButtonOff.png"), MBC_PICTURE("LinkButtonOn.png")},
     {MBC_PICTURE("LinkButtonOff.png"), MBC_PICTURE("LinkButtonOn.png")}},
    {2,
     {MBC_PICTURE("RelativeButtonOff.png"), MBC_PICTURE("RelativeButtonOn.png")},
     {MBC_PICTURE("RelativeButtonOff.png"), MBC_PICTURE("RelativeButtonOn.png")}},
};

// Normal, active and disabled pictures of each value box.
constexpr const char* kValueImages[NUMBER_OF_MBC_VALUE_IMAGES][3] = {
    {MBC_PICTURE("Trim/TFTControl.png"), MBC_PICTURE("Trim/TFTControlOn.png"),
     MBC_PICTURE("Trim/TFTControlDisabled.png")},
    {MBC_PICTURE("Frequency/TFTControl.png"), MBC_PICTURE("Frequency/TFTControlOn.png"),
     MBC_PICTURE("Frequency/TFTControlDisabled.png")},
    {MBC_PICTURE("Small/TFTControl.png"), MBC_PICTURE("Small/TFTControlOn.png"),
     MBC_PICTURE("Small/TFTControlDisabled.png")},
    {MBC_PICTURE("Square/TFTControl.png"), MBC_PICTURE("Square/TFTControlOn.png"),
     MBC_PICTURE("Square/TFTControlDisabled.png")},
    {MBC_PICTURE("AttackRel/TFTControl.png"), MBC_PICTURE("AttackRel/TFTControlOn.png"),
     MBC_PICTURE("AttackRel/TFTControlDisabled.png")},
};
} // namespace

// Owns the image sets handed out as raw pointers by the getters below. It has to stay at global
// scope, because a member function of cFXImages returns it and a type in the unnamed namespace
// would be a different one.
struct sFXMultiBCompImageSets
{
    std::unique_ptr<cSwitchImages> mSwitches[NUMBER_OF_MBC_SWITCHES];
    std::unique_ptr<sValueWidgetImages> mValues[NUMBER_OF_MBC_VALUE_IMAGES];
};

sFXMultiBCompImageSets& cFXImages::MultiBCompSets()
{
    // The resources are registered before the holder exists, so a getter that has called this
    // function may load pictures from them. The holder starts with empty slots, and each one is
    // filled when its own getter is first called.
    if (mMultiBComp == nullptr)
    {
        InitialiseMultiBCompResources();
        mMultiBComp = std::make_shared<sFXMultiBCompImageSets>();
    }
    return *mMultiBComp;
}

namespace
{
// Loading is a member of cFXImages, so this free function takes it as a callable. The callable is
// used only during the call and is not kept.
template <typename tLoad>
cSwitchImages* KeptMBCSwitch(sFXMultiBCompImageSets& sets, eMBCSwitch which, tLoad load)
{
    // A reference, so the set built below lands in the holder itself. The returned pointer belongs
    // to the holder: callers must not delete it, and later calls return the same object.
    std::unique_ptr<cSwitchImages>& slot = sets.mSwitches[which];
    if (slot == nullptr)
    {
        const sSwitchSpec& spec = kSwitches[which];
        slot = std::make_unique<cSwitchImages>(spec.mStates);
        // Bounded by the row's state count, which keeps the null second entries of a one-state row
        // away from load.
        for (UBYTE state = 0; state < spec.mStates; ++state)
        {
            slot->SetPixmap(state, cSwitchImages::UP, load(spec.mUp[state]));
            slot->SetPixmap(state, cSwitchImages::DOWN, load(spec.mDown[state]));
        }
        // Must follow the loop, since the disabled pictures are made from the up pictures set
        // there.
        cProjectUIUtility::SetDisabledPixmapsFromUpPixmaps(slot.get());
    }
    return slot.get();
}

template <typename tLoad>
sValueWidgetImages* KeptMBCValueImages(sFXMultiBCompImageSets& sets, eMBCValueImages which, tLoad load)
{
    std::unique_ptr<sValueWidgetImages>& slot = sets.mValues[which];
    if (slot == nullptr)
    {
        // The columns are passed as normal, active, disabled, and the braces fill the structure in
        // that order. Swapping two columns of kValueImages would swap the looks without an error.
        slot.reset(new sValueWidgetImages{load(kValueImages[which][0]), load(kValueImages[which][1]),
                                          load(kValueImages[which][2])});
    }
    return slot.get();
}
} // namespace

// Defines one member function for each use. GetMBCPFLSwitch with PFL, for example, becomes a call
// of KeptMBCSwitch for slot 3, with a lambda that captures this so that it can reach Load.
#define MBC_SWITCH_GETTER(getter, which)                                                                              \
    cSwitchImages* cFXImages::getter()                                                                                \
    {                                                                                                                 \
        return KeptMBCSwitch(MultiBCompSets(), which, [this](const char* path) { return Load(path); });             \
    }
// The first two names differ in their state count, one against two, and not in their pictures, so
// they need separate slots.
MBC_SWITCH_GETTER(GetMBCGreyGreenMomentrySwitch, GREY_GREEN_MOMENTARY)
MBC_SWITCH_GETTER(GetMBCGreyGreenLatchingSwitch, GREY_GREEN_LATCHING)
MBC_SWITCH_GETTER(GetMBCGreyRedLatchingSwitch, GREY_RED_LATCHING)
MBC_SWITCH_GETTER(GetMBCPFLSwitch, PFL)
MBC_SWITCH_GETTER(GetMBCInSwitch, IN)
MBC_SWITCH_GETTER(GetMBCLinkSwitch, LINK)
MBC_SWITCH_GETTER(GetMBCRelativeSwitch, RELATIVE)
#undef MBC_SWITCH_GETTER

#define MBC_VALUE_GETTER(getter, which)                                                                               \
    sValueWidgetImages* cFXImages::getter()                                                                           \
    {                                                                                                                 \
        return KeptMBCValueImages(MultiBCompSets(), which, [this](const char* path) { return Load(path); });        \
    }
MBC_VALUE_GETTER(GetMBCTrimTFTControlImages, TRIM)
MBC_VALUE_GETTER(GetMBCFrequencyTFTControlImages, FREQUENCY)
MBC_VALUE_GETTER(GetMBCSmallTFTControlImages, SMALL)
MBC_VALUE_GETTER(GetMBCSquareTFTControlImages, SQUARE)
MBC_VALUE_GETTER(GetMBCAttackRelTFTControlImages, ATTACK_RELEASE)
#undef MBC_VALUE_GETTER

#define MBC_PICTURE_GETTER(getter, file)                                                                              \
    QImage cFXImages::getter()                                                                                        \
    {                                                                                                                 \
        MultiBCompSets();                                                                                             \
        return Load(MBC_PICTURE(file));                                                                               \
    }
MBC_PICTURE_GETTER(GetMultiBCompFourFXUnitBackground, "MultiBCompFourFXUnitBackground.png")
MBC_PICTURE_GETTER(GetMultiBCompThreeFXUnitBackground, "MultiBCompThreeFXUnitBackground.png")
MBC_PICTURE_GETTER(GetMultiBCompLFAttackBox, "LFAttackBox.png")
MBC_PICTURE_GETTER(GetMultiBCompLMAttackBox, "LMAttackBox.png")
MBC_PICTURE_GETTER(GetMultiBCompMFAttackBox, "MFAttackBox.png")
MBC_PICTURE_GETTER(GetMultiBCompHMAttackBox, "HMAttackBox.png")
MBC_PICTURE_GETTER(GetMultiBCompHFAttackBox, "HFAttackBox.png")
MBC_PICTURE_GETTER(GetMBCBandPanelFade, "BandPanelFade.png")
MBC_PICTURE_GETTER(GetMBCAttackRelPanelFade, "AttackRelPanelFade.png")
MBC_PICTURE_GETTER(GetMultiBCompLargeGraphBackground, "LargeGraphBackground.png")
#undef MBC_PICTURE_GETTER
