// Layers of IP-controller assignments in a real storage file: first start,
// restart, broken sentinels and refused images, indexes beyond the counts,
// and which settings the present channels allow.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/SoftSettings/ChannelBasedSoftSetting.h"
#include "Common/SoftSettings/ChannelProcessingSoftSetting.h"
#include "Common/SoftSettings/IPCtlrLCDViewSoftSetting.h"
#include "Common/SoftSettings/IPCtlrLayerData.h"
#include "Common/SoftSettings/IPCtlrLayerSoftSetting.h"
#include "Common/SoftSettings/IPCtlrLayerDataModels.h"
#include "Common/SoftSettings/LevelSoftSetting.h"
#include "Common/SoftSettings/PAFLComboSoftSetting.h"
#include "Common/SoftSettings/PAFLSoftSetting.h"
#include "Common/SoftSettings/SceneRecallSoftSetting.h"
#include "Common/SoftSettings/SelSoftSetting.h"
#include "Common/SoftSettings/SendLevelSoftSetting.h"
#include "Common/SoftSettings/SendToggleSoftSetting.h"
#include "Common/SoftSettings/SoftSettingFactory.h"
#include "Common/SoftSettings/UnusedSoftSetting.h"
#include "tests/Common/SoftSettings/SoftSettingsTestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <set>
#include <utility>

namespace
{
using namespace nIPCtlrContinuousController;
using tCC = cIPCtlrContinuousControllerSetting;
using nIPCtlrModel::kModels;

// The file has room for 23 layers of the 2808 bytes a CY6 layer takes, so running out of storage
// stays out of these tests; the one about a full file makes its own smaller file.
constexpr qint64 kStorageSize = 0x10000;
// The four strips come in pairs, a shown and a hidden one of each type. The hidden two must stay
// the same strips that cHiddenChannels starts with, or the validity tables below lose their
// meaning.
constexpr sChannelStripKey kShownInput{INPUT_CHANNEL, 4};
constexpr sChannelStripKey kHiddenInput{INPUT_CHANNEL, 9};
constexpr sChannelStripKey kShownAux{MONO_AUX_CHANNEL, 1};
constexpr sChannelStripKey kHiddenAux{MONO_AUX_CHANNEL, 3};

// Every strip is shown but the ones a test hides.
class cHiddenChannels : public cIPCtlrLayerChannelCheck
{
public:
    bool ChannelIsNotHidden(sChannelStripKey key) const override
    {
        // A strip counts as shown when the set doesn't hold it: input 4 gives a count of 0 and so
        // true, input 9 gives 1 and so false. The casts turn type and number into the plain ints
        // that the set is ordered by.
        return mHidden.count({int(key.mChannelStripType), int(key.mChannelStripTypeNumber)}) == 0;
    }
    // These are kHiddenInput and kHiddenAux written out again as type and number; a change to
    // either constant has to be made here too.
    std::set<std::pair<int, int>> mHidden{{INPUT_CHANNEL, 9}, {MONO_AUX_CHANNEL, 3}};
};

// The surface's factory with the two keys only IP controllers have, as the
// controller managers are given it.
class cControllerSettingFactory : public cSurfaceSoftSettingFactory
{
public:
    // The caller gets a newly made object. For a stored key it is just the starting point: layer
    // and colour given here are replaced when the stored image is read into it.
    cSoftSetting* CreateBlankSoftSetting(nSoftKey::eFunction function) const override
    {
        switch (function)
        {
        case nSoftKey::LAYER_CHANGE_FUNCTION:
            return new cIPCtlrLayerSoftSetting(function, 0, RGB_LED_GREEN);
        case nSoftKey::LCD_VIEW_CHANGE_FUNCTION:
            return new cIPCtlrLCDViewSoftSetting(function, RGB_LED_YELLOW);
        default:
            // The base factory doesn't know codes 18 and 19. Without the two cases above they
            // would end here and come back as unused keys with an error traced.
            return cSurfaceSoftSettingFactory::CreateBlankSoftSetting(function);
        }
    }
};

// The bytes one layer takes: both sentinels, a 70-byte block per key and LED, 12 per controller.
size_t LayerBytes(const nIPCtlrModel::sModel& model)
{
    // For a CY6 with 19 switches, 19 LEDs and 12 controllers this is 4 + 38 * 70 + 12 * 12 = 2808.
    // A CY1 has no keys and comes to 4 + 2 * 12 = 28.
    return 4 + (size_t(model.mKeySwitches) + model.mKeyLEDs) * 70 + size_t(model.mControllers) * 12;
}

// This is what a default-made controller setting leaves in storage, all 12 bytes that LayerBytes
// counts for it. The function code is the first byte, which a later test overwrites to get the
// image refused.
const tBytes kDefaultControllerImage{0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0};

class cIPCtlrLayerDataTest : public cSoftSettingTest
{
protected:
    void SetUp() override
    {
        cSoftSettingTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on to open
        // files in a folder that was never made.
        ASSERT_TRUE(mFolder.isValid());
    }

    // Blocks unaligned, so that the file's layout is the allocation order byte for byte.
    void OpenStorage()
    {
        // The layers go first because they were built on a reference to the storage manager and
        // must not outlive it.
        mLayers.clear();
        // The old manager has to be gone before the new one opens the same file. With the
        // assignment alone, the new one would be built while the old one still had the file
        // mapped.
        mStorage.reset();
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SurfaceNV.dat"), kStorageSize,
                                                                 false, false);
        // A fatal assertion inside a helper ends the helper and not the test that called it.
        ASSERT_TRUE(mStorage->IsMapped());
    }

    // The layers of one manager, one after another, as the manager makes them.
    void MakeLayers(const nIPCtlrModel::sModel& model, int count = nIPCtlrModel::kMaximumLayers)
    {
        // The order is the layout: each constructor takes the next free blocks, so layer i starts
        // at i * LayerBytes(model). A restart finds its data again because it makes the same
        // layers of the same model in the same order.
        for (int i = 0; i < count; ++i)
        {
            // The channel check and the factory go in as pointers to fixture members and may be
            // null, as two later tests show. The last argument is the key whose default is the LCD
            // view instead of unused.
            mLayers.emplace_back(new cIPCtlrLayerData(model.mKeySwitches, model.mKeyLEDs, model.mControllers,
                                                      *mStorage, &mChannels, &mFactory, model.mLCDViewKeyIndex));
        }
    }

    void Restart(const nIPCtlrModel::sModel& model)
    {
        // Reopening starts the allocation from the front of the file again, and the new layers
        // then read what the earlier ones left there. Pointers and references to the old layers
        // are dead after this call.
        OpenStorage();
        MakeLayers(model);
    }

    tBytes FileBytes()
    {
        // Layers and mapping are given up before the file is read through QFile, so a test has to
        // finish with its layers before it asks for the bytes.
        mLayers.clear();
        mStorage.reset();
        QFile file(mFolder.filePath("SurfaceNV.dat"));
        // A fatal assertion can't be used in a function that returns a value, so a failed open is
        // recorded and the function goes on to return what was read.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray all = file.readAll();
        return tBytes(all.begin(), all.end());
    }

    void WriteFileByte(size_t offset, UBYTE value)
    {
        // Nothing may have the file mapped while it is changed from outside. Calling this twice in
        // a row is fine, since clearing an empty vector and resetting a null pointer do nothing;
        // the storage must be opened again before layers are made.
        mLayers.clear();
        mStorage.reset();
        QFile file(mFolder.filePath("SurfaceNV.dat"));
        // ReadWrite keeps the existing content, where WriteOnly would cut the file to nothing, so
        // just the one byte at the offset changes.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(qint64(offset)));
        ASSERT_EQ(file.write(reinterpret_cast<const char*>(&value), 1), 1);
    }

    static void ExpectDefaults(const cIPCtlrLayerData& layer, UWORD lcdViewKey)
    {
        // One index serves the switch and the LED beside it, so this check needs a model with at
        // least as many LEDs as switches; otherwise the LED calls would run out of bounds.
        for (UWORD i = 0; i < layer.GetNumberOfKeySwitches(); ++i)
        {
            SCOPED_TRACE(i);
            for (const cSoftSetting* setting : {layer.GetSoftSwitchSetting(i), layer.GetSoftLEDSetting(i)})
            {
                if (i == lcdViewKey)
                {
                    EXPECT_EQ(TypeOf(*setting), typeid(cIPCtlrLCDViewSoftSetting));
                    EXPECT_EQ(setting->GetFunction(), nSoftKey::LCD_VIEW_CHANGE_FUNCTION);
                    // The default is white although the factory's blank LCD-view key is yellow, so
                    // the layer sets this colour itself and does not just take over the blank.
                    EXPECT_EQ(setting->GetLEDColour(), RGB_LED_WHITE);
                }
                else
                {
                    EXPECT_EQ(TypeOf(*setting), typeid(cUnusedSoftSetting));
                    EXPECT_EQ(setting->GetLEDColour(), RGB_LED_OFF);
                }
            }
        }
        for (UWORD i = 0; i < layer.GetNumberOfControllers(); ++i)
        {
            EXPECT_TRUE(*layer.GetContinuousControllerSetting(UBYTE(i)) == tCC()) << i;
        }
    }

    // Members are destroyed in reverse order of declaration, so the layers go before the storage
    // they were built on, and the storage before the folder that holds its file. Keep these three
    // in this order.
    QTemporaryDir mFolder;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::vector<std::unique_ptr<cIPCtlrLayerData>> mLayers;
    cHiddenChannels mChannels;
    cControllerSettingFactory mFactory;
};

TEST_F(cIPCtlrLayerDataTest, FirstStartGivesEveryLayerItsDefaultsAndStoresThem)
{
    const nIPCtlrModel::sModel& cy6 = kModels[nIPCtlrModel::CY6];
    OpenStorage();
    MakeLayers(cy6);
    // The layers are looked at before FileBytes is called, because that call destroys them.
    for (const auto& layer : mLayers)
    {
        EXPECT_TRUE(layer->IsStored());
        ExpectDefaults(*layer, 18);
    }

    const tBytes file = FileBytes();
    const size_t layerBytes = LayerBytes(cy6);
    for (size_t l = 0; l < nIPCtlrModel::kMaximumLayers; ++l)
    {
        SCOPED_TRACE(l);
        const size_t start = l * layerBytes;
        // 23343 and 41627, low byte first.
        EXPECT_EQ(tBytes(file.begin() + long(start), file.begin() + long(start) + 2), (tBytes{0x2F, 0x5B}));
        // The end sentinel is the last two bytes of the layer: for layer 0 these are 2806 and
        // 2807, and layer 1 starts at 2808.
        const size_t end = start + layerBytes - 2;
        EXPECT_EQ(tBytes(file.begin() + long(end), file.begin() + long(end) + 2), (tBytes{0x9B, 0xA2}));
        // The 19 switch blocks come first and the 19 LED blocks follow them directly.
        for (size_t key = 0; key < 38; ++key)
        {
            const size_t block = start + 2 + key * 70;
            // This holds for blocks 18 and 37, the switch and the LED of key 18.
            const bool lcdView = key % 19 == 18;
            // The first byte of a key's block is its function code, 19 for the LCD view, and the
            // second its colour, 7 for white. The rest of the 70 bytes is not checked here.
            EXPECT_EQ(file[block], lcdView ? 19 : 0) << key;
            EXPECT_EQ(file[block + 1], lcdView ? 7 : 0) << key;
        }
        for (size_t c = 0; c < 12; ++c)
        {
            // The controllers follow the last key block: the first starts at 2 + 38 * 70 = 2662,
            // the twelfth at 2794, and it ends right before the end sentinel at 2806.
            const auto block = file.begin() + long(start + 2 + 38 * 70 + c * 12);
            EXPECT_EQ(tBytes(block, block + 12), kDefaultControllerImage) << c;
        }
    }
}

TEST_F(cIPCtlrLayerDataTest, ARestartGivesBackEachLayerAsLastStored)
{
    const nIPCtlrModel::sModel& cy6 = kModels[nIPCtlrModel::CY6];
    OpenStorage();
    MakeLayers(cy6);
    // This one isn't const because its colour is changed after it has been handed over, to show
    // that the layer is not affected.
    cChannelBasedSoftSetting mute(nSoftKey::MUTE_FUNCTION, kShownInput, RGB_LED_RED);
    const cSendLevelSoftSetting send(nSoftKey::SEND_LEVEL_UP_FUNCTION, kShownInput, kShownAux, 3, 9, RGB_LED_BLUE);
    const cUnusedSoftSetting blue(RGB_LED_BLUE);
    const cIPCtlrLayerSoftSetting layerKey(nSoftKey::LAYER_CHANGE_FUNCTION, 4, RGB_LED_MAGENTA);
    const tCC fader(FX_SEND_LEVEL, kShownInput, {MONO_FX_SEND_CHANNEL, 1}, 5, 900, true, 2, true);
    // Switch 3 and LED 3 get settings of different classes, so a mix-up of the switch blocks with
    // the LED blocks would show after the restart.
    mLayers[2]->NewSoftSwitchSetting(mute, 3);
    mLayers[2]->NewSoftLEDSetting(send, 3);
    // The LCD-view key reassigned stays reassigned.
    mLayers[2]->NewSoftSwitchSetting(blue, 18);
    // Index 11 is the last of the 12 controllers, whose block lies right against the end sentinel.
    mLayers[2]->NewSoftContinuousControllerSetting(fader, 11);
    mLayers[2]->NewSoftLEDSetting(layerKey, 0);
    // The layer keeps a copy: the caller's setting is still the caller's.
    mute.SetLEDColour(RGB_LED_GREEN);
    EXPECT_EQ(mLayers[2]->GetSoftSwitchSetting(3)->GetLEDColour(), RGB_LED_RED);

    Restart(cy6);
    const cIPCtlrLayerData& layer = *mLayers[2];
    // The expected setting is built anew because mute itself is green by now, while the layer was
    // given it in red.
    EXPECT_TRUE(*layer.GetSoftSwitchSetting(3) == cChannelBasedSoftSetting(nSoftKey::MUTE_FUNCTION, kShownInput,
                                                                             RGB_LED_RED));
    EXPECT_EQ(TypeOf(*layer.GetSoftLEDSetting(3)), typeid(cSendLevelSoftSetting));
    EXPECT_TRUE(*layer.GetSoftLEDSetting(3) == send);
    EXPECT_TRUE(*layer.GetSoftSwitchSetting(18) == blue);
    // Reassigning switch 18 must leave LED 18 with its default, since the two are stored
    // separately.
    EXPECT_EQ(layer.GetSoftLEDSetting(18)->GetFunction(), nSoftKey::LCD_VIEW_CHANGE_FUNCTION);
    EXPECT_TRUE(*layer.GetContinuousControllerSetting(11) == fader);
    EXPECT_TRUE(*layer.GetSoftLEDSetting(0) == layerKey);
    // The neighbours on both sides of layer 2 must still hold their defaults; a write past either
    // end of its blocks would show here.
    for (size_t other : {size_t(1), size_t(3)})
    {
        SCOPED_TRACE(other);
        ExpectDefaults(*mLayers[other], 18);
    }
    EXPECT_EQ(mTraces.ErrorCount(), 0u);
}

TEST_F(cIPCtlrLayerDataTest, BrokenSentinelsGiveThatLayerItsDefaultsAgain)
{
    const nIPCtlrModel::sModel& cy8 = kModels[nIPCtlrModel::CY8];
    const size_t layerBytes = LayerBytes(cy8);
    const cChannelBasedSoftSetting on(nSoftKey::ON_FUNCTION, kShownInput, RGB_LED_GREEN);
    const tCC level(INPUT_LEVEL, kShownInput);
    OpenStorage();
    MakeLayers(cy8);
    // Every layer is moved away from its defaults first, so that a layer that was reset can be
    // told from one that was kept.
    for (const auto& layer : mLayers)
    {
        layer->NewSoftSwitchSetting(on, 0);
        layer->NewSoftContinuousControllerSetting(level, 7);
    }
    // The start sentinel of layer 0 and the end sentinel of layer 1.
    WriteFileByte(0, 0x00);
    // The offset is the high byte of layer 1's end sentinel, 0xA2 before the write. One wrong byte
    // in either sentinel is enough to give up the whole layer, although its keys and controllers
    // are unharmed.
    WriteFileByte(2 * layerBytes - 1, 0x00);

    Restart(cy8);
    ExpectDefaults(*mLayers[0], 22);
    ExpectDefaults(*mLayers[1], 22);
    EXPECT_TRUE(*mLayers[2]->GetSoftSwitchSetting(0) == on);
    EXPECT_TRUE(*mLayers[2]->GetContinuousControllerSetting(7) == level);

    // The defaults were stored with fresh sentinels, so the next start keeps them.
    Restart(cy8);
    ExpectDefaults(*mLayers[0], 22);
    EXPECT_TRUE(*mLayers[5]->GetSoftSwitchSetting(0) == on);
}

TEST_F(cIPCtlrLayerDataTest, RefusedImagesInIntactStorageBecomeDefaultsAndTheRestIsKept)
{
    const nIPCtlrModel::sModel& cy6 = kModels[nIPCtlrModel::CY6];
    const cChannelBasedSoftSetting on(nSoftKey::ON_FUNCTION, kShownInput, RGB_LED_GREEN);
    OpenStorage();
    // With a single layer made, its start sentinel is at offset 0 of the file and key 0's block at
    // offset 2, which the offsets below count on.
    MakeLayers(cy6, 1);
    mLayers[0]->NewSoftSwitchSetting(on, 0);
    // Key 1 and controller 1 stay intact and show that a refused neighbour does not take them
    // along.
    mLayers[0]->NewSoftSwitchSetting(on, 1);
    mLayers[0]->NewSoftContinuousControllerSetting(tCC(SCENE_SELECT, {}, {}, 100, 500), 0);
    mLayers[0]->NewSoftContinuousControllerSetting(tCC(ZONE_CONTROL_LEVEL, {}, {}, 0, 0xFFFF, false, 2), 1);
    // Key 0's and controller 0's function bytes name no function.
    WriteFileByte(2, 0xEE);
    // Controller 0 starts behind the sentinel and the 38 key blocks, at 2662. The value 0x7F is
    // the 127 in the trace, as 0xEE is the 238 in the other.
    WriteFileByte(2 + 38 * 70, 0x7F);

    OpenStorage();
    MakeLayers(cy6, 1);
    // The offset in the trace counts from the start of the controller's own image, not from the
    // start of the file.
    EXPECT_EQ(mTraces.CountErrors("Unknown controller function 127 at offset 0"), 1);
    EXPECT_EQ(mTraces.CountErrors("Stored key 0 (function 238) cannot be used: its default is kept"), 1);
    EXPECT_EQ(TypeOf(*mLayers[0]->GetSoftSwitchSetting(0)), typeid(cUnusedSoftSetting));
    EXPECT_TRUE(*mLayers[0]->GetSoftSwitchSetting(1) == on);
    EXPECT_TRUE(*mLayers[0]->GetContinuousControllerSetting(0) == tCC());
    EXPECT_EQ(mLayers[0]->GetContinuousControllerSetting(1)->GetFunction(), ZONE_CONTROL_LEVEL);

    // Both defaults were written back.
    mTraces.Clear();
    OpenStorage();
    MakeLayers(cy6, 1);
    // Had the defaults been kept in memory alone, the bytes 0xEE and 0x7F would still be in the
    // file and both errors would come again.
    EXPECT_EQ(mTraces.ErrorCount(), 0u);
    EXPECT_EQ(TypeOf(*mLayers[0]->GetSoftSwitchSetting(0)), typeid(cUnusedSoftSetting));
    EXPECT_TRUE(*mLayers[0]->GetContinuousControllerSetting(0) == tCC());
}

TEST_F(cIPCtlrLayerDataTest, EachModelTakesItsBlocksAndACY1HasNoLCDViewKey)
{
    for (const nIPCtlrModel::sModel& model : kModels)
    {
        SCOPED_TRACE(model.mModelText);
        OpenStorage();
        // The address is taken after the storage is opened and before the layer is made, so the
        // difference is what this one layer allocated.
        const UBYTE* before = mStorage->GetNextFreeAddress();
        MakeLayers(model, 1);
        EXPECT_EQ(size_t(mStorage->GetNextFreeAddress() - before), LayerBytes(model));
    }
    // The loop leaves the layer of the last model in kModels behind, and the checks below take it
    // to be the CY1. A model added after it would have them look at the wrong layer.
    const cIPCtlrLayerData& cy1 = *mLayers[0];
    EXPECT_EQ(LayerBytes(kModels[nIPCtlrModel::CY1]), 28u);
    EXPECT_EQ(cy1.GetSoftSwitchSetting(0), cy1.GetInvalidSoftSwitchSetting());
    EXPECT_FALSE(cy1.IsSoftLEDSettingValid(0));
    // One trace comes from the switch getter and one from the LED validity check; asking for the
    // invalid setting itself traces nothing.
    EXPECT_EQ(mTraces.CountErrors("Index 0 out of bounds"), 2);
}

TEST_F(cIPCtlrLayerDataTest, IndexesBeyondTheCountsAreTracedAndChangeNothing)
{
    OpenStorage();
    // This has to be read before the layer is made, as it is then the address of the layer's first
    // byte.
    UBYTE* start = mStorage->GetNextFreeAddress();
    MakeLayers(kModels[nIPCtlrModel::CY6], 1);
    cIPCtlrLayerData& layer = *mLayers[0];
    const tBytes stored(start, start + LayerBytes(kModels[nIPCtlrModel::CY6]));

    EXPECT_EQ(layer.GetSoftSwitchSetting(19), layer.GetInvalidSoftSwitchSetting());
    EXPECT_EQ(layer.GetSoftLEDSetting(0xFFFF), layer.GetInvalidSoftLEDSetting());
    EXPECT_EQ(layer.GetInvalidSoftSwitchSetting(), layer.GetInvalidSoftLEDSetting());
    EXPECT_EQ(layer.GetInvalidSoftSwitchSetting()->GetFunction(), nSoftKey::NO_FUNCTION);
    EXPECT_EQ(layer.GetInvalidSoftSwitchSetting()->GetLEDColour(), RGB_LED_OFF);
    EXPECT_EQ(layer.GetContinuousControllerSetting(12), layer.GetInvalidContinuousControllerSetting());
    EXPECT_TRUE(*layer.GetInvalidContinuousControllerSetting() == tCC());
    EXPECT_FALSE(layer.IsSoftSwitchSettingValid(19));
    EXPECT_FALSE(layer.IsContinuousControllerSettingValid(12));

    const cChannelBasedSoftSetting on(nSoftKey::ON_FUNCTION, kShownInput, RGB_LED_GREEN);
    layer.NewSoftSwitchSetting(on, 19);
    layer.NewSoftLEDSetting(on, 400);
    layer.NewSoftContinuousControllerSetting(tCC(INPUT_LEVEL, kShownInput), 12);
    // The three refused calls must leave the layer's whole stretch of storage as it was, sentinels
    // included.
    EXPECT_EQ(tBytes(start, start + stored.size()), stored);
    // Getter, validity check and setter each trace the index once, which makes three for 19 and
    // likewise three for 12.
    EXPECT_EQ(mTraces.CountErrors("Index 19 out of bounds"), 3);
    EXPECT_EQ(mTraces.CountErrors("Index 12 out of bounds"), 3);
    EXPECT_EQ(mTraces.CountErrors("Index 65535 out of bounds"), 1);
    EXPECT_EQ(mTraces.CountErrors("Index 400 out of bounds"), 1);
}

TEST_F(cIPCtlrLayerDataTest, AKeyIsValidOnlyWhileTheStripsItWorksOnAreShown)
{
    using namespace nSoftKey;
    struct sCase
    {
        const char* mName;
        std::shared_ptr<cSoftSetting> mSetting;
        bool mValid;
    };
    // A setting on one strip needs that strip shown; a send needs both sender and receiver, so
    // either one hidden makes it invalid.
    const sCase cases[] = {
        {"on, shown", std::make_shared<cChannelBasedSoftSetting>(ON_FUNCTION, kShownInput, RGB_LED_GREEN), true},
        {"on, hidden", std::make_shared<cChannelBasedSoftSetting>(ON_FUNCTION, kHiddenInput, RGB_LED_GREEN), false},
        {"fader start, hidden",
         std::make_shared<cChannelBasedSoftSetting>(FADER_START_FUNCTION, kHiddenInput, RGB_LED_RED), false},
        {"PAFL, hidden", std::make_shared<cPAFLSoftSetting>(kHiddenInput, RGB_LED_YELLOW, 0, false), false},
        {"level down, hidden",
         std::make_shared<cLevelSoftSetting>(LEVEL_DOWN_FUNCTION, kHiddenInput, 0, 0, RGB_LED_GREEN), false},
        {"send level, both shown",
         std::make_shared<cSendLevelSoftSetting>(SEND_LEVEL_UP_FUNCTION, kShownInput, kShownAux, 0, 0, RGB_LED_BLUE),
         true},
        {"send level, receiver hidden",
         std::make_shared<cSendLevelSoftSetting>(SEND_LEVEL_DOWN_FUNCTION, kShownInput, kHiddenAux, 0, 0,
                                                 RGB_LED_BLUE),
         false},
        {"send assign, sender hidden",
         std::make_shared<cSendToggleSoftSetting>(SEND_ASSIGN_FUNCTION, kHiddenInput, kShownAux, RGB_LED_BLUE), false},
        {"send assign invert, receiver hidden",
         std::make_shared<cSendToggleSoftSetting>(SEND_ASSIGN_INVERT_FUNCTION, kShownInput, kHiddenAux, RGB_LED_RED),
         false},
        {"processing, hidden",
         std::make_shared<cChannelProcessingSoftSetting>(cChannelProcessingSoftSetting::PREAMP_MODEL_IN, kHiddenInput,
                                                         RGB_LED_GREEN),
         false},
        {"processing, shown",
         std::make_shared<cChannelProcessingSoftSetting>(cChannelProcessingSoftSetting::PREAMP_MODEL_IN, kShownInput,
                                                         RGB_LED_GREEN),
         true},
        // Functions that name a strip but are not checked against it.
        {"select, hidden", std::make_shared<cSelSoftSetting>(kHiddenInput, false, false, RGB_LED_GREEN), true},
        {"PAFL combo, hidden",
         std::make_shared<cPAFLComboSoftSetting>(kHiddenInput, 0xFFFF, RGB_LED_YELLOW, 0, false, true, true, true),
         true},
        {"unused", std::make_shared<cUnusedSoftSetting>(RGB_LED_OFF), true},
        {"scene recall", std::make_shared<cSceneRecallSoftSetting>(4, RGB_LED_GREEN), true},
    };
    OpenStorage();
    MakeLayers(kModels[nIPCtlrModel::CY8], 1);
    cIPCtlrLayerData& layer = *mLayers[0];
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        layer.NewSoftSwitchSetting(*c.mSetting, 5);
        layer.NewSoftLEDSetting(*c.mSetting, 6);
        EXPECT_EQ(layer.IsSoftSwitchSettingValid(5), c.mValid);
        EXPECT_EQ(layer.IsSoftLEDSettingValid(6), c.mValid);
        // The direct check gives the same answer for a setting that is not stored in the layer,
        // here the case's own object.
        EXPECT_EQ(layer.SoftSettingChannelsAreValid(c.mSetting.get()), c.mValid);
    }
    // An invalid setting is an ordinary state and not an error: it is still stored, and nothing is
    // traced.
    EXPECT_EQ(mTraces.ErrorCount(), 0u);
}

TEST_F(cIPCtlrLayerDataTest, AControllerIsValidOnlyWhileTheStripsItWorksOnAreShown)
{
    struct sCase
    {
        const char* mName;
        tCC mSetting;
        bool mValid;
    };
    // The function decides first. An unused controller is invalid even with shown strips, unlike
    // an unused key, and zone and scene functions are valid even with hidden ones. The strips
    // count just for functions that work on them.
    const sCase cases[] = {
        {"unused", tCC(), false},
        {"unused naming shown strips", tCC(UNUSED, kShownInput, kShownAux), false},
        {"input level, shown", tCC(INPUT_LEVEL, kShownInput), true},
        {"input level, hidden", tCC(INPUT_LEVEL, kHiddenInput), false},
        {"gain, hidden", tCC(GAIN_LEVEL, kHiddenInput), false},
        {"pan, shown", tCC(CHANNEL_PAN, kShownInput), true},
        {"aux send, both shown", tCC(AUX_SEND_LEVEL, kShownInput, kShownAux), true},
        {"aux send, receiver hidden", tCC(AUX_SEND_LEVEL, kShownInput, kHiddenAux), false},
        {"matrix send pan, sender hidden", tCC(MATRIX_SEND_PAN, kHiddenInput, kShownAux), false},
        {"zone level", tCC(ZONE_CONTROL_LEVEL, kHiddenInput, kHiddenAux), true},
        {"zone source", tCC(ZONE_CONTROL_SOURCE), true},
        {"scene select", tCC(SCENE_SELECT, kHiddenInput, kHiddenAux, 100, 200), true},
    };
    OpenStorage();
    MakeLayers(kModels[nIPCtlrModel::CY6], 1);
    cIPCtlrLayerData& layer = *mLayers[0];
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        layer.NewSoftContinuousControllerSetting(c.mSetting, 4);
        EXPECT_EQ(layer.IsContinuousControllerSettingValid(4), c.mValid);
        EXPECT_EQ(layer.SoftCCSettingChannelsAreValid(&c.mSetting), c.mValid);
    }
    // A null setting is answered with false in both checks and is not dereferenced.
    EXPECT_FALSE(layer.SoftCCSettingChannelsAreValid(nullptr));
    EXPECT_FALSE(layer.SoftSettingChannelsAreValid(nullptr));
}

TEST_F(cIPCtlrLayerDataTest, ALayerWithoutChannelCheckUsesNoStripSetting)
{
    OpenStorage();
    // Two switches, two LEDs and two controllers, with key 0 as the LCD view and no channel check.
    // Being local, the layer is destroyed before the fixture's storage.
    cIPCtlrLayerData layer(2, 2, 2, *mStorage, nullptr, &mFactory, 0);
    layer.NewSoftContinuousControllerSetting(tCC(INPUT_LEVEL, kShownInput), 0);
    layer.NewSoftContinuousControllerSetting(tCC(SCENE_SELECT), 1);
    // With nobody to ask, a strip counts as not shown, even one the fixture's check would allow.
    // Scene select and the LCD-view key work on no strip and stay valid.
    EXPECT_FALSE(layer.IsContinuousControllerSettingValid(0));
    EXPECT_TRUE(layer.IsContinuousControllerSettingValid(1));
    EXPECT_TRUE(layer.IsSoftSwitchSettingValid(0));
}
TEST_F(cIPCtlrLayerDataTest, ALayerWithoutFactoryLeavesTheStoredKeysAlone)
{
    const nIPCtlrModel::sModel& cy8 = kModels[nIPCtlrModel::CY8];
    const cChannelBasedSoftSetting on(nSoftKey::ON_FUNCTION, kShownInput, RGB_LED_GREEN);
    OpenStorage();
    MakeLayers(cy8, 1);
    mLayers[0]->NewSoftSwitchSetting(on, 2);

    OpenStorage();
    {
        // It takes the same first blocks as the layer before it, so its sentinels are intact and
        // the stored key is there to be read. The inner scope ends it before Restart replaces the
        // storage.
        cIPCtlrLayerData blind(cy8.mKeySwitches, cy8.mKeyLEDs, cy8.mControllers, *mStorage, &mChannels, nullptr,
                               cy8.mLCDViewKeyIndex);
        EXPECT_EQ(TypeOf(*blind.GetSoftSwitchSetting(2)), typeid(cUnusedSoftSetting));
    }
    EXPECT_EQ(mTraces.CountErrors("No soft-setting factory: the stored keys are not read"), 2);

    Restart(cy8);
    // The unused key that the blind layer showed was never written back, so a layer with a factory
    // finds the stored one again.
    EXPECT_TRUE(*mLayers[0]->GetSoftSwitchSetting(2) == on);
}
TEST_F(cIPCtlrLayerDataTest, LayersBeyondTheEndOfStorageStillAnswerButAreNotKept)
{
    const nIPCtlrModel::sModel& cy6 = kModels[nIPCtlrModel::CY6];
    // The file is exactly three CY6 layers long, 3 * 2808 = 8424 bytes, so layers 0 to 2 fit and
    // layer 3 finds no room at all.
    mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SmallNV.dat"),
                                                             qint64(3 * LayerBytes(cy6)), false, false);
    ASSERT_TRUE(mStorage->IsMapped());
    MakeLayers(cy6);
    for (size_t l = 0; l < mLayers.size(); ++l)
    {
        SCOPED_TRACE(l);
        EXPECT_EQ(mLayers[l]->IsStored(), l < 3);
        // A layer without storage still holds its defaults in memory and answers for every index.
        ExpectDefaults(*mLayers[l], 18);
    }
    EXPECT_GT(mTraces.ErrorCount(), 0u);
}
} // namespace
