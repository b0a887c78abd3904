// The surface's switch and LED tables row by row on both unit types, read
// back from the objects the switch and LED driver makes: names in table
// order, plain or layer key, toggling, and where each key and light sits in
// the images; and, on the half-size surface, the second fader bank and the
// second view switch kept by name, linkable, never pressed and never lit.
#include "Platform/SurfaceUSB/SurfaceBoardStandIn.h"
#include "Surface/Core/Drivers/LayerSwitchDriver.h"
#include "Surface/Core/Drivers/SurfaceLEDDrivers.h"
#include "Surface/Core/Drivers/SwitchDriver.h"
#include "Surface/Core/Drivers/SwitchLEDUSBDriver.h"
#include "tests/Surface/Core/SurfaceDriverFixture.h"

#include "JVNet/Core/SwitchObject.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
constexpr UBYTE kNoSwitch = 255;
constexpr UWORD kNoLED = 0xFFFF;
// The channel strips' keys and lights come first in the driver's lists.
constexpr size_t kFirstTableSwitch = 72;
// Row 0 of LEDRecords is compared with light 72, row 13 with light 85. The switch list has the
// same offset but its own constant, because the two lists are indexed separately.
constexpr size_t kFirstTableLED = 72;

struct sBits
{
    // A key without a place holds byte 255 with mask 0, and a missing light holds byte 0xFFFF with
    // mask 0. The light byte is the wider type so that it can hold that marker.
    UBYTE mSwitchByte;
    UBYTE mSwitchMask;
    UWORD mLEDByte;
    UBYTE mLEDMask;
};

struct sSwitchRecord
{
    std::string mName;
    sBits mFull;
    sBits mHalf;
    // True when the driver must have made a cLayerSwitchDriver for the row. In that case mToggles
    // is not compared.
    bool mLayerSwitch;
    bool mToggles;
};

std::string Named(const char* pattern, int first, int second = 0)
{
    // snprintf cuts a longer name to 64 characters and still ends it with a zero. A pattern with a
    // single number ignores the second argument, so both kinds of pattern can share this helper.
    char name[65];
    snprintf(name, sizeof(name), pattern, first, second);
    return name;
}

// The switch records as the console's documents list them, patterns expanded.
std::vector<sSwitchRecord> SwitchRecords()
{
    const sBits none{kNoSwitch, 0, kNoLED, 0};
    std::vector<sSwitchRecord> records;
    for (int n = 1; n <= 6; ++n)
    {
        // Function 1 gives 0x01 and function 6 gives 0x20. The same mask serves the key in switch
        // byte 10 and its light in LED byte 5.
        const UBYTE mask = UBYTE(1 << (n - 1));
        const sBits bits{10, mask, 5, mask};
        records.push_back({Named("Control Surface Encoder Function %02d Switch", n), bits, bits, false, true});
    }
    records.push_back({"Control Surface Pre Post Switch", {9, 0x01, kNoLED, 0}, {9, 0x01, kNoLED, 0}, false, true});
    records.push_back({"Control Surface Assign Switch", {10, 0x80, kNoLED, 0}, {10, 0x80, kNoLED, 0}, false, true});
    // The six layer keys cross a byte boundary: layers 1 to 5 take bits 3 to 7 of byte 13, and
    // layer 6 takes bit 0 of byte 12. A shift by layer number cannot express that, so the places
    // are listed.
    const UBYTE bank1Switch[6][2] = {{13, 0x08}, {13, 0x10}, {13, 0x20}, {13, 0x40}, {13, 0x80}, {12, 0x01}};
    for (int layer = 1; layer <= 6; ++layer)
    {
        // The lights do run on without a break: layer 1 is 0x04 and layer 6 is 0x04 << 5 = 0x80,
        // the top bit of LED byte 3.
        const sBits bits{bank1Switch[layer - 1][0], bank1Switch[layer - 1][1], 3, UBYTE(0x04 << (layer - 1))};
        records.push_back({Named("Control Surface Fader Bank %02d Layer %02d Switch", 1, layer), bits, bits, true,
                           false});
    }
    const struct
    {
        const char* mName;
        UBYTE mByte;
        UBYTE mMask;
    } plain[] = {
        {"Control Surface Copy Switch", 13, 0x01},  {"Control Surface Paste Switch", 13, 0x02},
        {"Control Surface Reset Switch", 13, 0x04}, {"Control Surface Safes Switch", 9, 0x02},
        {"Control Surface Freeze In Layers Switch", 9, 0x04},
    };
    for (const auto& key : plain)
    {
        const sBits bits{key.mByte, key.mMask, kNoLED, 0};
        records.push_back({key.mName, bits, bits, false, true});
    }
    // The break comes earlier in this bank: layers 1 and 2 end byte 17, and layers 3 to 6 start
    // byte 16 at bit 0.
    const UBYTE bank2Switch[6][2] = {{17, 0x40}, {17, 0x80}, {16, 0x01}, {16, 0x02}, {16, 0x04}, {16, 0x08}};
    for (int layer = 1; layer <= 6; ++layer)
    {
        const sBits bits{bank2Switch[layer - 1][0], bank2Switch[layer - 1][1], 25, UBYTE(0x04 << (layer - 1))};
        records.push_back({Named("Control Surface Fader Bank %02d Layer %02d Switch", 2, layer), bits, none, true,
                           false});
    }
    // The one row whose key is present on both units but in different places: byte 16 mask 0x10 on
    // the full-size unit, byte 15 mask 0x01 on the half-size one.
    records.push_back({"Control Surface GEQ Fader Flip Switch", {16, 0x10, kNoLED, 0}, {15, 0x01, kNoLED, 0},
                       false, true});
    records.push_back({Named("Control Surface View Switch %02d", 1), {1, 0x08, kNoLED, 0}, {1, 0x08, kNoLED, 0},
                       false, true});
    records.push_back({Named("Control Surface View Switch %02d", 2), {30, 0x08, kNoLED, 0}, none, false, true});
    return records;
}

struct sLEDRecord
{
    std::string mName;
    UWORD mFullByte;
    UBYTE mFullMask;
    UWORD mHalfByte;
    UBYTE mHalfMask;
};

std::vector<sLEDRecord> LEDRecords()
{
    std::vector<sLEDRecord> records;
    records.push_back({"Control Surface Left Screen TFT LED", 1, 0x01, 1, 0x01});
    records.push_back({"Control Surface Right Screen TFT LED", 50, 0x01, kNoLED, 0});
    for (int layer = 1; layer <= 6; ++layer)
    {
        // Peak lights use the same masks as the layer keys' own lights but sit one byte lower:
        // byte 2 against 3 for the first bank, 24 against 25 for the second.
        const UBYTE mask = UBYTE(0x04 << (layer - 1));
        records.push_back({Named("Control Surface Fader Bank %02d Layer %02d Peak LED", 1, layer), 2, mask, 2, mask});
    }
    for (int layer = 1; layer <= 6; ++layer)
    {
        const UBYTE mask = UBYTE(0x04 << (layer - 1));
        records.push_back({Named("Control Surface Fader Bank %02d Layer %02d Peak LED", 2, layer), 24, mask, kNoLED,
                           0});
    }
    return records;
}
} // namespace

class SwitchLEDTablesTest : public cSurfaceDriverFixture
{
};

TEST_F(SwitchLEDTablesTest, EverySwitchRecordMakesItsKeyInTableOrderOnBothUnits)
{
    const std::vector<sSwitchRecord> records = SwitchRecords();
    // 6 function keys, 2 single keys, 6 layer keys, 5 plain keys, 6 more layer keys and 3 last
    // ones make 28. A changed count stops the test before rows are compared out of step.
    ASSERT_EQ(records.size(), 28u);
    for (eUnitType unitType : {TRELON_FULL, TRELON_HALF})
    {
        const auto discovery = Discovery(unitType);
        // The driver gets a raw pointer to the discovery object, which is declared first and so is
        // destroyed after the driver at the end of each pass.
        cSwitchLEDUSBDriver driver(discovery.get(), mBoard.get());
        const auto& keys = driver.GetSwitchDrivers();
        // This has to be fatal, because the loop below indexes the list without a further check.
        ASSERT_GE(keys.size(), kFirstTableSwitch + records.size());
        for (size_t row = 0; row < records.size(); ++row)
        {
            const sSwitchRecord& record = records[row];
            const sBits& bits = unitType == TRELON_HALF ? record.mHalf : record.mFull;
            const cSwitchDriver& key = *keys[kFirstTableSwitch + row];
            const std::string where = record.mName + " (record " + std::to_string(row + 1) + ", unit " +
                                      std::to_string(int(unitType)) + ")";
            EXPECT_STREQ(key.GetAudioObject()->GetName(), record.mName.c_str()) << where;
            // Comparing the result of the cast with the flag checks both directions: a layer row
            // must be a layer key, and a plain row must not be one.
            EXPECT_EQ(dynamic_cast<const cLayerSwitchDriver*>(&key) != nullptr, record.mLayerSwitch) << where;
            if (!record.mLayerSwitch)
            {
                EXPECT_EQ(key.IsLatching(), record.mToggles) << where;
            }
            EXPECT_EQ(key.GetSwitchByte(), bits.mSwitchByte) << where;
            EXPECT_EQ(key.GetSwitchMask(), bits.mSwitchMask) << where;
            EXPECT_EQ(key.GetLEDByte(), bits.mLEDByte) << where;
            EXPECT_EQ(key.GetLEDMask(), bits.mLEDMask) << where;
        }
    }
}

TEST_F(SwitchLEDTablesTest, EveryLEDRecordMakesItsLightInTableOrderOnBothUnits)
{
    const std::vector<sLEDRecord> records = LEDRecords();
    ASSERT_EQ(records.size(), 14u);
    for (eUnitType unitType : {TRELON_FULL, TRELON_HALF})
    {
        const auto discovery = Discovery(unitType);
        cSwitchLEDUSBDriver driver(discovery.get(), mBoard.get());
        const auto& lights = driver.GetLEDDrivers();
        ASSERT_GE(lights.size(), kFirstTableLED + records.size());
        for (size_t row = 0; row < records.size(); ++row)
        {
            const sLEDRecord& record = records[row];
            const bool half = unitType == TRELON_HALF;
            const std::string where = record.mName + " (record " + std::to_string(row + 1) + ", unit " +
                                      std::to_string(int(unitType)) + ")";
            const auto* light = dynamic_cast<const cSurfaceLEDDriver*>(lights[kFirstTableLED + row].get());
            // A light of another class gives null here, and stopping avoids reading through it in
            // the checks that follow.
            ASSERT_NE(light, nullptr) << where;
            EXPECT_STREQ(light->GetAudioObject()->GetName(), record.mName.c_str()) << where;
            EXPECT_EQ(light->GetLEDByte(), half ? record.mHalfByte : record.mFullByte) << where;
            // No LED is byte 65535 with mask 0.
            EXPECT_EQ(light->GetLEDMask(), half ? record.mHalfMask : record.mFullMask) << where;
        }
    }
}

TEST_F(SwitchLEDTablesTest, HalfSizeKeepsTheSecondBankAndViewSwitchByNameButNeverPressesOrLightsThem)
{
    const auto discovery = Discovery(TRELON_HALF);
    cSwitchLEDUSBDriver driver(discovery.get(), mBoard.get());
    cSurfaceBoardStandIn board(&driver, nullptr, {});
    std::vector<std::string> keys = {"Control Surface View Switch 02"};
    std::vector<std::string> lights;
    for (int layer = 1; layer <= 6; ++layer)
    {
        keys.push_back(Named("Control Surface Fader Bank %02d Layer %02d Switch", 2, layer));
        lights.push_back(Named("Control Surface Fader Bank %02d Layer %02d Peak LED", 2, layer));
    }
    lights.push_back("Control Surface Right Screen TFT LED");
    // Every bit of the switch image reads pressed.
    for (UBYTE byte = 0; byte < cSwitchLEDUSBDriver::kSwitchImageSize; ++byte)
    {
        // Sets all eight bits of the byte. With the whole image pressed, a key that still read
        // some real bit would return nonzero, so the zero expected from ReadSwitch below shows
        // that none is read. The UBYTE counter needs an image of at most 255 bytes.
        board.SetSwitchBits(byte, 0xFF, true);
    }
    for (const std::string& name : keys)
    {
        cSwitchDriver* const key = driver.FindSwitchDriver(name.c_str());
        ASSERT_NE(key, nullptr) << name;
        // Another object links to it by name: the registry finds it.
        EXPECT_NE(gRegistryRouter->GetHandle(name.c_str()), kNoHandle) << name;
        EXPECT_FALSE(board.Press(name.c_str())) << name << " has no place in the switch image";
        EXPECT_EQ(key->ReadSwitch(), 0) << name;
        // Nothing is checked at once: a light wrongly written by a key shows up in the scan of the
        // whole LED image at the end.
        key->ShowLED(true);
    }
    for (const std::string& name : lights)
    {
        cLEDBaseDriver* const light = driver.FindLEDDriver(name.c_str());
        ASSERT_NE(light, nullptr) << name;
        EXPECT_NE(gRegistryRouter->GetHandle(name.c_str()), kNoHandle) << name;
        // Asks for the light to be on, so that the dark result is not merely the state it started
        // in.
        light->WriteLed(1);
        EXPECT_FALSE(board.IsLit(name.c_str())) << name;
    }
    for (UWORD byte = 0; byte < cSwitchLEDUSBDriver::kLEDImageSize; ++byte)
    {
        // A byte with nothing lit reads 0xFF. The scan runs after both loops and covers the whole
        // image, so it also catches a write that landed on some other light's place.
        EXPECT_EQ(driver.GetLEDImageByte(byte), 0xFF) << "nothing lit at byte " << byte;
    }
}
