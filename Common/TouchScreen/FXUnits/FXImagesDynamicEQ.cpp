// The dynamic-EQ panel's part of the FX picture catalogue: its switch, value-box and pot image
// sets, built from the placeholder pictures of scripts/fx-effect-art.py on first use.
#include "Common/TouchScreen/FXUnits/FXImages.h"

#include "QtGUIComponents/ProjectUIUtility.h"
#include "QtGUIComponents/Widgets/RotaryWidget.h"
#include "QtGUIComponents/Widgets/SwitchImages.h"
#include "QtGUIComponents/Widgets/ValueWidgetBase.h"

#include <mutex>

// Outside any namespace, as the resources' initialisers are.
static void InitialiseDynamicEQResources()
{
    // Lets the registration run once per process, with simultaneous first callers waiting until it
    // is done.
    static std::once_flag once;
    std::call_once(once, [] { Q_INIT_RESOURCE(dyneqpanel); });
}

// One slot per control look, null until its getter is first called. The sets keep ownership;
// widgets receive raw pointers that are valid only as long as the sets exist.
struct sFXDynamicEQImageSets
{
    std::unique_ptr<sValueWidgetImages> mTFTControl;
    std::unique_ptr<sValueWidgetImages> mSmallTFTControl;
    std::unique_ptr<sValueWidgetImages> mSquareTFTControl;
    std::unique_ptr<cSwitchImages> mGrey;
    std::unique_ptr<cSwitchImages> mGreyGreen;
    std::unique_ptr<cSwitchImages> mGreyRed;
    std::unique_ptr<cSwitchImages> mIn;
    std::unique_ptr<cSwitchImages> mRelease;
    std::unique_ptr<cSwitchImages> mAboveBelow;
    std::unique_ptr<sAffinePotImages> mPot;
};

namespace
{
// Works by joining string literals, so it accepts only a literal name. Names may contain a
// subfolder: "Pot/Knob.png" gives ":/FXIMBCompDynEQ/DynamicEQ/Pot/Knob.png".
#define DYNEQ_PICTURE(name) ":/FXIMBCompDynEQ/DynamicEQ/" name

// Two states, each picture used up and down alike; the disabled looks derived from them.
std::unique_ptr<cSwitchImages> TwoStates(const QImage& off, const QImage& on)
{
    auto images = std::make_unique<cSwitchImages>(2);
    // Puts the pictures in state order, so that the loop can use the state as the index: 0 is off
    // and 1 is on.
    const QImage pictures[2] = {off, on};
    for (UBYTE state = 0; state < 2; ++state)
    {
        images->SetPixmap(state, cSwitchImages::UP, pictures[state]);
        images->SetPixmap(state, cSwitchImages::DOWN, pictures[state]);
    }
    // Must come after the loop, which supplies the up pictures the disabled looks are made from.
    cProjectUIUtility::SetDisabledPixmapsFromUpPixmaps(images.get());
    return images;
}
} // namespace

// The common entry to the panel's pictures: the first call registers the resource and creates the
// empty sets, later ones only return them. Getters that need no slot still call it for the
// registration.
sFXDynamicEQImageSets& cFXImages::DynamicEQSets()
{
    if (mDynamicEQ == nullptr)
    {
        InitialiseDynamicEQResources();
        mDynamicEQ = std::make_shared<sFXDynamicEQImageSets>();
    }
    return *mDynamicEQ;
}

QImage cFXImages::GetDynamicEQFXUnitBackground() { return GetFXUnitBackground(FX_UNIT_DYNAMIC_EQ4); }

namespace
{
// Fills the slot on the first call and returns the kept set afterwards, ignoring the paths from
// then on. The loader is passed in because this free function has no cFXImages object; callers
// hand over a lambda that captures their own.
template <typename tLoad>
sValueWidgetImages* ValueImages(std::unique_ptr<sValueWidgetImages>& slot, tLoad load, const char* inactive,
                                const char* active, const char* disabled)
{
    if (slot == nullptr)
    {
        // The braces fill the struct by position, so the order inactive, active, disabled must
        // follow the order of its members. A reordered struct would still compile, since all three
        // are pictures.
        slot.reset(new sValueWidgetImages{load(inactive), load(active), load(disabled)});
    }
    return slot.get();
}
} // namespace

sValueWidgetImages* cFXImages::GetDynamicEQTFTControlImages()
{
    // DynamicEQSets() is evaluated as an argument, so the resource is registered before
    // ValueImages can run the lambda. The lambda is used only during the call, so capturing this
    // leaves nothing behind.
    return ValueImages(DynamicEQSets().mTFTControl, [this](const char* path) { return Load(path); },
                       DYNEQ_PICTURE("TFTControl.png"), DYNEQ_PICTURE("TFTControlOn.png"),
                       DYNEQ_PICTURE("TFTControlDisabled.png"));
}

// Same file names as the normal size, told apart only by the "Small/" subfolder; the square
// version below works likewise with "Square/".
sValueWidgetImages* cFXImages::GetDynamicEQSmallTFTControlImages()
{
    return ValueImages(DynamicEQSets().mSmallTFTControl, [this](const char* path) { return Load(path); },
                       DYNEQ_PICTURE("Small/TFTControl.png"), DYNEQ_PICTURE("Small/TFTControlOn.png"),
                       DYNEQ_PICTURE("Small/TFTControlDisabled.png"));
}

sValueWidgetImages* cFXImages::GetDynamicEQSquareTFTControlImages()
{
    return ValueImages(DynamicEQSets().mSquareTFTControl, [this](const char* path) { return Load(path); },
                       DYNEQ_PICTURE("Square/TFTControl.png"), DYNEQ_PICTURE("Square/TFTControlOn.png"),
                       DYNEQ_PICTURE("Square/TFTControlDisabled.png"));
}

// The plain grey, grey-green and grey-red switches share one off picture and differ only when on.
// Each has its own slot, so a change to one set does not reach the others.
cSwitchImages* cFXImages::GetDynamicEQGreySwitch()
{
    std::unique_ptr<cSwitchImages>& slot = DynamicEQSets().mGrey;
    if (slot == nullptr)
    {
        slot = TwoStates(Load(DYNEQ_PICTURE("DynEQGreyButton.png")), Load(DYNEQ_PICTURE("DynEQGreyButtonOn.png")));
    }
    return slot.get();
}

cSwitchImages* cFXImages::GetDynamicEQGreyGreenSwitch()
{
    std::unique_ptr<cSwitchImages>& slot = DynamicEQSets().mGreyGreen;
    if (slot == nullptr)
    {
        slot = TwoStates(Load(DYNEQ_PICTURE("DynEQGreyButton.png")),
                         Load(DYNEQ_PICTURE("DynEQGreyGreenButtonOn.png")));
    }
    return slot.get();
}

cSwitchImages* cFXImages::GetDynamicEQGreyRedSwitch()
{
    std::unique_ptr<cSwitchImages>& slot = DynamicEQSets().mGreyRed;
    if (slot == nullptr)
    {
        slot = TwoStates(Load(DYNEQ_PICTURE("DynEQGreyButton.png")), Load(DYNEQ_PICTURE("DynEQGreyRedButtonOn.png")));
    }
    return slot.get();
}

cSwitchImages* cFXImages::GetDynamicEQInSwitch()
{
    std::unique_ptr<cSwitchImages>& slot = DynamicEQSets().mIn;
    if (slot == nullptr)
    {
        slot = TwoStates(Load(DYNEQ_PICTURE("DynEQInButtonOff.png")), Load(DYNEQ_PICTURE("DynEQInButtonOn.png")));
    }
    return slot.get();
}

// State 0 shows the button up and state 1 shows it down. These are states of the switch, not the
// momentary pressed look, which uses the same picture as the unpressed one.
cSwitchImages* cFXImages::GetDynamicEQReleaseSwitch()
{
    std::unique_ptr<cSwitchImages>& slot = DynamicEQSets().mRelease;
    if (slot == nullptr)
    {
        slot = TwoStates(Load(DYNEQ_PICTURE("ReleaseButtonUp.png")), Load(DYNEQ_PICTURE("ReleaseButtonDown.png")));
    }
    return slot.get();
}

// Above is state 0 and below is state 1, so neither picture stands for an "off" condition.
cSwitchImages* cFXImages::GetDynamicEQAboveBelowSwitch()
{
    std::unique_ptr<cSwitchImages>& slot = DynamicEQSets().mAboveBelow;
    if (slot == nullptr)
    {
        slot = TwoStates(Load(DYNEQ_PICTURE("Above.png")), Load(DYNEQ_PICTURE("Below.png")));
    }
    return slot.get();
}

// Only the pictures are set; the steps, angles and insets stay at the defaults of
// sAffinePotImages. The disabled pot shares the off picture, which must therefore be loaded first.
sAffinePotImages* cFXImages::GetDynamicEQTFTControlAffinePot()
{
    std::unique_ptr<sAffinePotImages>& slot = DynamicEQSets().mPot;
    if (slot == nullptr)
    {
        slot = std::make_unique<sAffinePotImages>();
        slot->mOffImage = Load(DYNEQ_PICTURE("Pot/Base_Off.png"));
        slot->mOnImage = Load(DYNEQ_PICTURE("Pot/Base_On.png"));
        slot->mDisabledImage = slot->mOffImage;
        slot->mKnobImage = Load(DYNEQ_PICTURE("Pot/Knob.png"));
    }
    return slot.get();
}

QImage cFXImages::GetDynamicEQPanelFade()
{
    // The result is ignored: the call is here only to register the resource, in case this picture
    // is requested before any of the sets. The two getters below do the same.
    DynamicEQSets();
    return Load(DYNEQ_PICTURE("Fade.png"));
}

QImage cFXImages::GetDynamicEQPotMarks()
{
    DynamicEQSets();
    return Load(DYNEQ_PICTURE("Pot/Marks.png"));
}

QImage cFXImages::GetDynamicEQLargeGraphBackground()
{
    DynamicEQSets();
    return Load(DYNEQ_PICTURE("LargeGraphBackground.png"));
}
