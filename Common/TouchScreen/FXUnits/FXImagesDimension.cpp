// The dimension panel's part of the FX picture catalogue: its mode buttons, insert/send switch and
// LED meter pictures, from the placeholder pictures of scripts/fx-effect-art.py on first use.
#include "Common/TouchScreen/FXUnits/FXImages.h"

#include "QtGUIComponents/ProjectUIUtility.h"
#include "QtGUIComponents/Widgets/MeterWidget.h"
#include "QtGUIComponents/Widgets/SwitchImages.h"

#include <mutex>

// Outside any namespace, as the resources' initialisers are.
static void InitialiseDimensionResources()
{
    // Lets the resource be registered once per process, however many catalogue objects ask for it.
    static std::once_flag once;
    std::call_once(once, [] { Q_INIT_RESOURCE(dimensionpanel); });
}

// Owns the panel's switch and meter pictures; the getters return raw pointers into it. The array
// order is the numbering that the getters pass to DimensionSwitch.
struct sFXDimensionImageSets
{
    // Off, 1 to 4, E, then the insert/send switch.
    std::array<std::unique_ptr<cSwitchImages>, 7> mSwitches;
    std::unique_ptr<sMeterWidgetImages> mMeter;
};

// Joins adjacent string literals at compile time, so the argument must itself be a literal and not
// a variable.
#define DIMENSION_PICTURE(name) ":/FXIDimension/Dimension/" name

// Registers the resource before creating the sets, so whoever obtains a slot through here can load
// its pictures straight away.
sFXDimensionImageSets& cFXImages::DimensionSets()
{
    if (mDimension == nullptr)
    {
        InitialiseDimensionResources();
        mDimension = std::make_shared<sFXDimensionImageSets>();
    }
    return *mDimension;
}

// Fills slot number which on the first request. The index is not checked and must be 0 to 6. The
// paths count only on that first call; later calls with the same index return the kept switch
// whatever they pass.
cSwitchImages* cFXImages::DimensionSwitch(int which, const char* off, const char* on)
{
    std::unique_ptr<cSwitchImages>& slot = DimensionSets().mSwitches[size_t(which)];
    if (slot == nullptr)
    {
        slot = std::make_unique<cSwitchImages>(2);
        // The array index is the state number: 0 takes the off picture, 1 the on picture.
        const QImage pictures[2] = {Load(off), Load(on)};
        for (UBYTE state = 0; state < 2; ++state)
        {
            slot->SetPixmap(state, cSwitchImages::UP, pictures[state]);
            slot->SetPixmap(state, cSwitchImages::DOWN, pictures[state]);
        }
        cProjectUIUtility::SetDisabledPixmapsFromUpPixmaps(slot.get());
    }
    return slot.get();
}

QImage cFXImages::GetDimensionFXUnitBackground() { return GetFXUnitBackground(FX_UNIT_DIMENSION); }

cSwitchImages* cFXImages::GetDimensionOffSwitch()
{
    return DimensionSwitch(0, DIMENSION_PICTURE("Button_Off_off.png"), DIMENSION_PICTURE("Button_Off_on.png"));
}

cSwitchImages* cFXImages::GetDimensionSwitch1()
{
    return DimensionSwitch(1, DIMENSION_PICTURE("Button_1_off.png"), DIMENSION_PICTURE("Button_1_on.png"));
}

cSwitchImages* cFXImages::GetDimensionSwitch2()
{
    return DimensionSwitch(2, DIMENSION_PICTURE("Button_2_off.png"), DIMENSION_PICTURE("Button_2_on.png"));
}

cSwitchImages* cFXImages::GetDimensionSwitch3()
{
    return DimensionSwitch(3, DIMENSION_PICTURE("Button_3_off.png"), DIMENSION_PICTURE("Button_3_on.png"));
}

cSwitchImages* cFXImages::GetDimensionSwitch4()
{
    return DimensionSwitch(4, DIMENSION_PICTURE("Button_4_off.png"), DIMENSION_PICTURE("Button_4_on.png"));
}

// The E button takes slot 5, directly after the four numbered buttons in slots 1 to 4.
cSwitchImages* cFXImages::GetDimensionSwitchE()
{
    return DimensionSwitch(5, DIMENSION_PICTURE("E_off.png"), DIMENSION_PICTURE("E_on.png"));
}

// The last slot, 6. Here the off and on arguments are two positions: insert is state 0 and send is
// state 1.
cSwitchImages* cFXImages::GetDimensionInsertSendSwitch()
{
    return DimensionSwitch(6, DIMENSION_PICTURE("Switch_Insert.png"), DIMENSION_PICTURE("Switch_Send.png"));
}

sMeterWidgetImages* cFXImages::GetDimensionMeterImages()
{
    // Fetching the slot also registers the resource, so this has to come before the Load calls
    // below.
    std::unique_ptr<sMeterWidgetImages>& slot = DimensionSets().mMeter;
    if (slot == nullptr)
    {
        slot = std::make_unique<sMeterWidgetImages>();
        slot->mInactiveImage = Load(DIMENSION_PICTURE("Meter_off.png"));
        slot->mActiveImage = Load(DIMENSION_PICTURE("Meter_on.png"));
    }
    return slot.get();
}
