// The blanks of the two IP-controller setting factories, and the controllers'
// own keys read back through them from a message and a storage slot.
#include "Common/SoftSettings/ChannelBasedSoftSetting.h"
#include "Common/SoftSettings/IPCtlrLCDViewSoftSetting.h"
#include "Common/SoftSettings/IPCtlrLayerSoftSetting.h"
#include "Common/SoftSettings/IPCtlrSoftSettingFactory.h"
#include "Common/SoftSettings/LockMasterSoftSetting.h"
#include "Common/SoftSettings/SurfacePAFLNumberSoftSetting.h"
#include "Common/SoftSettings/UnusedSoftSetting.h"
#include "tests/Common/SoftSettings/SoftSettingsTestSupport.h"

#include <memory>
#include <string>

using namespace nSoftKey;

namespace
{
TEST_F(cSoftSettingTest, TheControllerFactoriesMakeTheirOwnKeysAndPassOnEveryOtherCode)
{
    struct sCase
    {
        // The plain number is cast to eFunction for the call, so the table pins the codes
        // themselves and not just the names.
        int code;
        std::type_index stageBox;
        std::type_index surface;
        // The colour is checked on the surface's blank; where the stage box knows the code too,
        // the comparison of both blanks covers its colour as far as equality does.
        eRGBLEDColours colour;
    };
    const sCase cases[] = {
        {18, typeid(cIPCtlrLayerSoftSetting), typeid(cIPCtlrLayerSoftSetting), RGB_LED_GREEN},
        {19, typeid(cIPCtlrLCDViewSoftSetting), typeid(cIPCtlrLCDViewSoftSetting), RGB_LED_YELLOW},
        {2, typeid(cChannelBasedSoftSetting), typeid(cChannelBasedSoftSetting), RGB_LED_RED},
        {37, typeid(cLockMasterSoftSetting), typeid(cLockMasterSoftSetting), RGB_LED_CYAN},
        // Surface-only keys exist only on the surface's controllers.
        {3, typeid(cUnusedSoftSetting), typeid(cChannelBasedSoftSetting), RGB_LED_GREEN},
        {31, typeid(cUnusedSoftSetting), typeid(cSurfacePAFLNumberSoftSetting), RGB_LED_YELLOW},
    };
    const cIPCtlrStageBoxSoftSettingFactory stageBox;
    const cIPCtlrSurfaceSoftSettingFactory surface;
    for (const sCase& c : cases)
    {
        // The traces are counted per code, so those of the case before must be gone.
        mTraces.Clear();
        const std::unique_ptr<cSoftSetting> fromStageBox(stageBox.CreateBlankSoftSetting(eFunction(c.code)));
        const std::unique_ptr<cSoftSetting> fromSurface(surface.CreateBlankSoftSetting(eFunction(c.code)));
        EXPECT_EQ(TypeOf(*fromStageBox), c.stageBox) << c.code;
        EXPECT_EQ(TypeOf(*fromSurface), c.surface) << c.code;
        EXPECT_EQ(int(fromSurface->GetFunction()), c.code);
        EXPECT_EQ(fromSurface->GetLEDColour(), c.colour) << c.code;
        // The unused type in the stage-box column doubles as the mark for an unknown code. A case
        // for a code whose proper class is cUnusedSoftSetting would therefore wrongly be expected
        // to trace.
        const bool stageBoxKnows = c.stageBox != typeid(cUnusedSoftSetting);
        if (stageBoxKnows)
        {
            EXPECT_TRUE(*fromStageBox == *fromSurface) << c.code;
        }
        // Codes 3 and 31 give one trace, from the stage-box factory alone. A second one would mean
        // that the surface factory didn't know the code either.
        EXPECT_EQ(mTraces.CountErrors("Unknown Softkey function: " + std::to_string(c.code)), stageBoxKnows ? 0 : 1);
    }
}

TEST_F(cSoftSettingTest, BlankControllerKeysNameTheFirstLayerInGreenAndTheViewInYellow)
{
    const cIPCtlrStageBoxSoftSettingFactory stageBox;
    const cIPCtlrSurfaceSoftSettingFactory surface;
    // Both factories are used through their common base, so the calls below go through the virtual
    // function as a reader of stored keys would make them.
    const cSoftSettingFactoryBase* const factories[] = {&stageBox, &surface};
    for (const cSoftSettingFactoryBase* factory : factories)
    {
        const std::unique_ptr<cSoftSetting> layer(factory->CreateBlankSoftSetting(LAYER_CHANGE_FUNCTION));
        EXPECT_TRUE(*layer == cIPCtlrLayerSoftSetting(LAYER_CHANGE_FUNCTION, 0, RGB_LED_GREEN));
        const std::unique_ptr<cSoftSetting> view(factory->CreateBlankSoftSetting(LCD_VIEW_CHANGE_FUNCTION));
        EXPECT_TRUE(*view == cIPCtlrLCDViewSoftSetting(LCD_VIEW_CHANGE_FUNCTION, RGB_LED_YELLOW));
    }
    EXPECT_EQ(mTraces.ErrorCount(), 0u);
}

// A layer key kept by a controller comes back whole; through the plain
// factories it would be read as an unused key and the layer lost.
TEST_F(cSoftSettingTest, StoredControllerKeysReadBackThroughTheControllerFactories)
{
    // Layer 3 in red differs from the blank's layer 0 in green, and the blue view from the yellow
    // blank, so a factory that returned its blank without reading would fail.
    const cIPCtlrLayerSoftSetting layer(LAYER_CHANGE_FUNCTION, 3, RGB_LED_RED);
    const cIPCtlrLCDViewSoftSetting view(LCD_VIEW_CHANGE_FUNCTION, RGB_LED_BLUE);
    const cIPCtlrStageBoxSoftSettingFactory stageBox;
    const cIPCtlrSurfaceSoftSettingFactory surface;
    const cSoftSettingFactoryBase* const factories[] = {&stageBox, &surface};
    const cSoftSetting* const settings[] = {&layer, &view};
    for (const cSoftSetting* stored : settings)
    {
        for (const cSoftSettingFactoryBase* factory : factories)
        {
            bool complete = false;
            const std::unique_ptr<cSoftSetting> fromMessage(
                factory->FromJVNetMessage(MessageOf(MessageBytes(*stored)), &complete));
            EXPECT_TRUE(complete);
            EXPECT_TRUE(*fromMessage == *stored) << int(stored->GetFunction());
            // The flag still holds true from the message, so it is reset to make the storage slot
            // prove its own reading.
            complete = false;
            // The image has no version bytes and goes through another reader than the message, so
            // both ways need the factory to pick the right class from the code.
            const std::unique_ptr<cSoftSetting> fromSlot(
                factory->FromBBSRAM(SlotOf(ImageBytes(*stored)).data(), &complete));
            EXPECT_TRUE(complete);
            EXPECT_TRUE(*fromSlot == *stored) << int(stored->GetFunction());
        }
    }
    EXPECT_EQ(mTraces.ErrorCount(), 0u);
}
} // namespace
