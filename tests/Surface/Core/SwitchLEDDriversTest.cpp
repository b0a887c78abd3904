// The surface's keys and lights: where each sits in the switch and LED
// images on both unit types, how keys read (momentary, latching, held,
// on-only, layer keys), how lights write, and the radio groups and the
// surface switch manager on top of them.
#include "Platform/SurfaceUSB/SurfaceBoardStandIn.h"
#include "Surface/Core/Drivers/LayerSwitchDriver.h"
#include "Surface/Core/Drivers/RadioSwitchManager.h"
#include "Surface/Core/Drivers/SurfaceLEDDrivers.h"
#include "Surface/Core/Drivers/SurfacePermissionSource.h"
#include "Surface/Core/Drivers/SwitchDriver.h"
#include "Surface/Core/Drivers/SwitchLEDUSBDriver.h"
#include "Surface/Core/SurfaceSwitchManager.h"
#include "tests/Surface/Core/SurfaceDriverFixture.h"

#include "Common/StageBox/RGBLEDColours.h"
#include "JVNet/Core/LEDBaseDriver.h"
#include "JVNet/Core/SwitchObject.h"

#include <array>
#include <set>

namespace
{
// Stands for a switch byte on a unit that has no place for the key. The table pairs it with mask
// 0, so neither the byte nor the mask can match a bit in the switch image.
constexpr UBYTE kNone = 255;
// LED bytes are UWORD, so the marker for a missing light is wider than kNone. The light test
// compares against it before indexing the expected image.
constexpr UWORD kNoLED = 0xFFFF;

// Expected place of one key on one unit type, as a byte index and a single-bit mask for the switch
// and for the LED. A key can have a switch place and no LED place, but the rows without a switch
// place have no LED place either.
struct sKeyCase
{
    eUnitType mUnitType;
    const char* mName;
    UBYTE mSwitchByte;
    UBYTE mSwitchMask;
    UWORD mLEDByte;
    UBYTE mLEDMask;
};

// Several names appear once per unit type because the place depends on the unit. GEQ Fader Flip,
// for example, is byte 16 mask 0x10 on the full unit and byte 15 mask 0x01 on the half one. Rows
// with kNone are keys that exist as drivers on the half unit but have nothing behind them.
const sKeyCase kKeyCases[] = {
    {TRELON_FULL, "Control Surface Channel 01 PAFL Switch", 3, 0x10, 19, 0x08},
    {TRELON_FULL, "Control Surface Channel 02 Mute Switch", 3, 0x08, 19, 0x10},
    {TRELON_FULL, "Control Surface Channel 13 Mix Switch", 19, 0x20, kNoLED, 0},
    {TRELON_HALF, "Control Surface Channel 24 PAFL Switch", 24, 0x01, 36, 0x80},
    {TRELON_FULL, "Control Surface Encoder Function 06 Switch", 10, 0x20, 5, 0x20},
    {TRELON_FULL, "Control Surface Fader Bank 01 Layer 06 Switch", 12, 0x01, 3, 0x80},
    {TRELON_HALF, "Control Surface Fader Bank 01 Layer 05 Switch", 13, 0x80, 3, 0x40},
    {TRELON_FULL, "Control Surface Fader Bank 02 Layer 01 Switch", 17, 0x40, 25, 0x04},
    {TRELON_FULL, "Control Surface Fader Bank 02 Layer 03 Switch", 16, 0x01, 25, 0x10},
    {TRELON_HALF, "Control Surface Fader Bank 02 Layer 03 Switch", kNone, 0, kNoLED, 0},
    {TRELON_FULL, "Control Surface GEQ Fader Flip Switch", 16, 0x10, kNoLED, 0},
    {TRELON_HALF, "Control Surface GEQ Fader Flip Switch", 15, 0x01, kNoLED, 0},
    {TRELON_FULL, "Control Surface View Switch 02", 30, 0x08, kNoLED, 0},
    {TRELON_HALF, "Control Surface View Switch 02", kNone, 0, kNoLED, 0},
    {TRELON_FULL, "Control Surface Freeze In Layers Switch", 9, 0x04, kNoLED, 0},
    {TRELON_FULL, "Control Surface User 09 Switch", 28, 0x04, kNoLED, 0},
    {TRELON_HALF, "Control Surface User 09 Switch", 16, 0x01, kNoLED, 0},
    {TRELON_FULL, "Control Surface User 24 Switch", 9, 0x10, kNoLED, 0},
    {TRELON_HALF, "Control Surface User 17 Switch", 9, 0x08, kNoLED, 0},
    {TRELON_HALF, "Control Surface User 20 Switch", kNone, 0, kNoLED, 0},
};

// A light written with a value and where it must show: a masked bit (lit = 0) or a nibble's colour.
struct sLightCase
{
    eUnitType mUnitType;
    const char* mName;
    // For a masked light the rows use 1 for lit. For an RGB light this is the colour itself, which
    // has to fit four bits because the image keeps one nibble per light.
    UBYTE mValue;
    UWORD mLEDByte; // kNoLED: nothing in the image changes
    UBYTE mMask;    // 0: an RGB nibble
    // Read only when mMask is 0 and there is an LED byte; it then picks bits 4 to 7 instead of
    // bits 0 to 3.
    bool mUpper;
};

// Worked row: Channel 04 Rotary with colour 3 turns the upper nibble of byte 16 into ~3 & 0x0F =
// 0xC, so a dark 0xFF becomes 0xCF. On the full unit byte 50 serves two kinds of light: Soft
// Rotary 04 in the upper nibble and the right screen's light on bit 0.
const sLightCase kLightCases[] = {
    {TRELON_FULL, "Control Surface Channel 01 Mix Switch LED", 1, 19, 0x04, false},
    {TRELON_FULL, "Control Surface Channel 06 DCA Mute LED", 1, 15, 0x02, false},
    {TRELON_HALF, "Control Surface Channel 24 DCA Mute LED", 1, 38, 0x08, false},
    {TRELON_FULL, "Control Surface Channel 04 Rotary LED", 3, 16, 0, true},
    {TRELON_FULL, "Control Surface Channel 23 Rotary LED", 5, 34, 0, false},
    {TRELON_FULL, "Control Surface User 02 LED", 1, 33, 0, true},
    {TRELON_HALF, "Control Surface User 02 LED", 1, 29, 0, true},
    {TRELON_HALF, "Control Surface User 21 LED", 1, kNoLED, 0, false},
    {TRELON_FULL, "Control Surface Soft Rotary 04 LED", 2, 50, 0, true},
    {TRELON_HALF, "Control Surface Soft Rotary 04 LED", 2, kNoLED, 0, false},
    {TRELON_FULL, "Control Surface Right Screen TFT LED", 1, 50, 0x01, false},
    {TRELON_HALF, "Control Surface Right Screen TFT LED", 1, kNoLED, 0, false},
    {TRELON_FULL, "Control Surface Fader Bank 02 Layer 06 Peak LED", 1, 24, 0x80, false},
    {TRELON_HALF, "Control Surface Fader Bank 02 Layer 06 Peak LED", 1, kNoLED, 0, false},
};

// Copies the whole image through the public getter, so a comparison of two copies also catches a
// write that lands in a neighbouring bit or byte.
std::array<UBYTE, cSwitchLEDUSBDriver::kLEDImageSize> LEDImage(const cSwitchLEDUSBDriver& driver)
{
    std::array<UBYTE, cSwitchLEDUSBDriver::kLEDImageSize> image{};
    for (UWORD byte = 0; byte < image.size(); ++byte)
    {
        image[byte] = driver.GetLEDImageByte(byte);
    }
    return image;
}

// Gives the same answer for whichever permission is asked, refusing until mAllowed is set, and
// counts how often the caller reports a blocked press.
class cAnswerPermissions : public cSurfacePermissionSource
{
public:
    bool GetCurrentUserPermission(nPermissions::eUserPermissions) const override { return mAllowed; }
    void NotifyPermissionBlocked() override { ++mBlocked; }
    bool mAllowed = false;
    int mBlocked = 0;
};
} // namespace

class SwitchLEDDriversTest : public cSurfaceDriverFixture
{
};

// The set drops duplicates, so its size matches the sum of both driver counts only if no key or
// light shares a name with another.
TEST_F(SwitchLEDDriversTest, BothUnitTypesHaveEveryDriverWithTheSameNames)
{
    std::set<std::string> fullNames;
    // The full unit has to come first: its names are stored in fullNames, and the half unit's pass
    // compares against them.
    for (eUnitType unitType : {TRELON_FULL, TRELON_HALF})
    {
        const auto discovery = Discovery(unitType);
        cSwitchLEDUSBDriver driver(discovery.get(), mBoard.get());
        ASSERT_EQ(driver.GetSwitchDrivers().size(), cSwitchLEDUSBDriver::kNumberOfSwitchDrivers);
        ASSERT_EQ(driver.GetLEDDrivers().size(), cSwitchLEDUSBDriver::kNumberOfLEDDrivers);
        EXPECT_EQ(driver.GetRadioSwitchManagers().size(), 3u);
        std::set<std::string> names;
        for (const auto& key : driver.GetSwitchDrivers())
        {
            names.insert(key->GetAudioObject()->GetName());
        }
        for (const auto& light : driver.GetLEDDrivers())
        {
            names.insert(light->GetAudioObject()->GetName());
        }
        EXPECT_EQ(names.size(), cSwitchLEDUSBDriver::kNumberOfSwitchDrivers + cSwitchLEDUSBDriver::kNumberOfLEDDrivers)
            << "every name once";
        if (unitType == TRELON_FULL)
        {
            fullNames = names;
        }
        else
        {
            EXPECT_EQ(names, fullNames);
        }
        // Everything starts dark and released.
        for (UWORD byte = 0; byte < cSwitchLEDUSBDriver::kLEDImageSize; ++byte)
        {
            // LED bits are active low, so a dark byte is 0xFF and not 0.
            EXPECT_EQ(driver.GetLEDImageByte(byte), 0xFF) << byte;
        }
    }
}

TEST_F(SwitchLEDDriversTest, KeysSitWhereTheTablesPutThemOnEitherUnit)
{
    // Each row gets a fresh driver, so the bits set for one key cannot carry over into the next
    // row.
    for (const sKeyCase& c : kKeyCases)
    {
        const auto discovery = Discovery(c.mUnitType);
        cSwitchLEDUSBDriver driver(discovery.get(), mBoard.get());
        cSwitchDriver* const key = driver.FindSwitchDriver(c.mName);
        // A key without a place on this unit must still be found by name; it is its position that
        // says it is absent, not a null pointer.
        ASSERT_NE(key, nullptr) << c.mName;
        EXPECT_EQ(key->GetSwitchByte(), c.mSwitchByte) << c.mName << " unit " << c.mUnitType;
        EXPECT_EQ(key->GetSwitchMask(), c.mSwitchMask) << c.mName << " unit " << c.mUnitType;
        EXPECT_EQ(key->GetLEDByte(), c.mLEDByte) << c.mName << " unit " << c.mUnitType;
        EXPECT_EQ(key->GetLEDMask(), c.mLEDMask) << c.mName << " unit " << c.mUnitType;
        // A key without a place reads released whatever the board reports.
        cSurfaceBoardStandIn board(&driver, nullptr, {});
        // The counter is a UBYTE, so this loop ends only while kSwitchImageSize is at most 255.
        // That also keeps index 255, the value of kNone, outside the image.
        for (UBYTE byte = 0; byte < cSwitchLEDUSBDriver::kSwitchImageSize; ++byte)
        {
            board.SetSwitchBits(byte, 0xFF, true);
        }
        // With each switch bit set, a placed key must read pressed, while byte 255 with mask 0
        // must read released without touching the image.
        EXPECT_EQ(driver.GetSwitchValue(key->GetSwitchByte(), key->GetSwitchMask()), c.mSwitchByte != kNone)
            << c.mName;
    }
}

TEST_F(SwitchLEDDriversTest, LightsWriteTheirBitsOrTheComplementOfTheirColour)
{
    for (const sLightCase& c : kLightCases)
    {
        const auto discovery = Discovery(c.mUnitType);
        cSwitchLEDUSBDriver driver(discovery.get(), mBoard.get());
        cLEDBaseDriver* const light = driver.FindLEDDriver(c.mName);
        ASSERT_NE(light, nullptr) << c.mName;
        // Expected values are built from this copy rather than from constants, so the test checks
        // what the write changes and that the rest of the image stays as it was.
        const auto before = LEDImage(driver);
        light->WriteLed(c.mValue);
        auto expected = before;
        // Lighting a masked LED clears its bit: with mask 0x04, 0xFF becomes 0xFB. A row with
        // kNoLED takes neither branch, so there the write must leave the image untouched.
        if (c.mLEDByte != kNoLED && c.mMask != 0)
        {
            expected[c.mLEDByte] = UBYTE(expected[c.mLEDByte] & ~c.mMask);
        }
        else if (c.mLEDByte != kNoLED)
        {
            // The complement makes colour 0 the all-ones nibble, which is dark. Colour 5 gives
            // 0xA, so a low nibble in 0xFF becomes 0xFA, and the other nibble is kept because it
            // may belong to another light.
            const UBYTE nibble = UBYTE(~c.mValue & 0x0F);
            expected[c.mLEDByte] = c.mUpper ? UBYTE((expected[c.mLEDByte] & 0x0F) | (nibble << 4))
                                            : UBYTE((expected[c.mLEDByte] & 0xF0) | nibble);
        }
        EXPECT_EQ(LEDImage(driver), expected) << c.mName << " unit " << c.mUnitType;
        // Writing 0 must bring back the exact starting image, which shows that the light sets its
        // own bits again and no others.
        light->WriteLed(0);
        EXPECT_EQ(LEDImage(driver), before) << c.mName << " dark again";
    }
}

TEST_F(SwitchLEDDriversTest, AnRGBLightOfColourZeroOrDisabledReadsAllOnes)
{
    const auto discovery = Discovery(TRELON_FULL);
    cSwitchLEDUSBDriver driver(discovery.get(), mBoard.get());
    // The lookup returns the base type and static_cast does not check it, so the name used here
    // has to belong to an RGB light.
    auto* const light = static_cast<cSurfaceRGBLEDDriver*>(driver.FindLEDDriver("Control Surface User 01 LED"));
    cSurfaceBoardStandIn board(&driver, nullptr, {});
    light->WriteLed(RGB_LED_CYAN);
    EXPECT_EQ(board.Colour(33, false), RGB_LED_CYAN);
    light->SetEnabled(false);
    // Only the low nibble is compared, because the upper nibble of byte 33 belongs to User 02 on
    // the full unit.
    EXPECT_EQ(driver.GetLEDImageByte(33) & 0x0F, 0x0F);
    // Kept while disabled and shown again when enabled.
    light->SetEnabled(true);
    EXPECT_EQ(board.Colour(33, false), RGB_LED_CYAN);
    light->WriteLed(RGB_LED_OFF);
    EXPECT_EQ(driver.GetLEDImageByte(33) & 0x0F, 0x0F);
}

// Four keys are built by hand on separate bits so that one report can press them together. Tick is
// not called here; the explicit ReadSwitch calls take the place of the polls, which matters for
// the held key because it counts reads.
TEST_F(SwitchLEDDriversTest, KeysReadMomentaryLatchingHeldAndOnOnly)
{
    const auto discovery = Discovery(TRELON_FULL);
    cSwitchLEDUSBDriver driver(discovery.get(), mBoard.get());
    cSurfaceBoardStandIn board(&driver, nullptr, {});
    // Unnamed keys on a spare bit of byte 0, with an LED on bit 0 of LED byte 49.
    cSwitchDriver momentary(nullptr, &driver, 0, 0x01, 49, 0x01, false, false, false, 0);
    // After the two byte and mask pairs come three flags, latching, on-only and inverted LED, and
    // then the hold count. A count of 2 means that three reads in a row must find the key pressed,
    // giving 0, 0, 1.
    cSwitchDriver held(nullptr, &driver, 0, 0x02, 49, 0x02, true, false, false, 2);
    cSwitchDriver onOnly(nullptr, &driver, 0, 0x04, 49, 0x04, true, true, false, 0);
    cSwitchDriver inverted(nullptr, &driver, 0, 0x08, 49, 0x08, false, false, true, 0);

    board.SetSwitchBits(0, 0x0F, true);
    EXPECT_EQ(momentary.ReadSwitch(), 1);
    EXPECT_TRUE(board.IsLit(49, 0x01));
    EXPECT_EQ(inverted.ReadSwitch(), 1);
    EXPECT_FALSE(board.IsLit(49, 0x08)) << "an inverted LED is dark while pressed";
    // Held: the press loads the count, the third read that finds it pressed toggles.
    EXPECT_EQ(held.ReadSwitch(), 0);
    EXPECT_EQ(held.ReadSwitch(), 0);
    EXPECT_EQ(held.ReadSwitch(), 1);
    EXPECT_TRUE(board.IsLit(49, 0x02));
    EXPECT_EQ(onOnly.ReadSwitch(), 1);

    board.SetSwitchBits(0, 0x0F, false);
    EXPECT_EQ(momentary.ReadSwitch(), 0);
    EXPECT_FALSE(board.IsLit(49, 0x01));
    // The held key also latches, so letting go leaves it at 1; only another full hold would toggle
    // it back.
    EXPECT_EQ(held.ReadSwitch(), 1);
    EXPECT_EQ(onOnly.ReadSwitch(), 1);
    // A short press of the held key changes nothing; a second press of the on-only key neither.
    board.SetSwitchBits(0, 0x06, true);
    // This is the single read during the short press. Two more would be needed to toggle, and the
    // release on the next report comes before them.
    EXPECT_EQ(held.ReadSwitch(), 1);
    EXPECT_EQ(onOnly.ReadSwitch(), 1);
    // Releasing here also matters for the on-only key: its bit must be up before state 0 is
    // written below, or the next read could find it pressed.
    board.SetSwitchBits(0, 0x06, false);
    EXPECT_EQ(held.ReadSwitch(), 1);
    // Only a written state switches the on-only key off; a momentary key takes no written state.
    onOnly.WriteSwitch(0);
    EXPECT_EQ(onOnly.ReadSwitch(), 0);
    EXPECT_FALSE(board.IsLit(49, 0x04));
    // The board reports this bit as released, and for a momentary key the reported bit decides the
    // next read, so the written 1 is not seen.
    momentary.WriteSwitch(1);
    EXPECT_EQ(momentary.ReadSwitch(), 0);
    // A disabled key keeps its state and darkens its LED.
    held.SetEnabled(false);
    // Disabling darkens the LED although the key's state is still 1, so a dark LED does not prove
    // that a key is off.
    EXPECT_FALSE(board.IsLit(49, 0x02));
    board.SetSwitchBits(0, 0x02, true);
    EXPECT_EQ(held.ReadSwitch(), 1);
}

TEST_F(SwitchLEDDriversTest, ALayerKeyReportsEveryNewPressAndOnlyAWrittenStateSwitchesItOff)
{
    const auto discovery = Discovery(TRELON_FULL);
    cSwitchLEDUSBDriver driver(discovery.get(), mBoard.get());
    cSurfaceBoardStandIn board(&driver, nullptr, {});
    // Checks the dynamic type, since the lookup returns the base class and a plain latching key
    // under this name would behave differently on a second press.
    EXPECT_NE(dynamic_cast<cLayerSwitchDriver*>(driver.FindSwitchDriver("Control Surface Fader Bank 02 Layer 06 Switch")),
              nullptr);
    // One of its own on a spare bit, so that no radio group answers it.
    cLayerSwitchDriver key("Spare Layer Key", &driver, 0, 0x10, 49, 0x10);
    cRecordingObject recorder("Recorder", 1);
    // A key publishes its state as one byte on method 0x1000 of its audio object, and the same
    // method accepts a written state.
    Subscribe(*key.GetAudioObject(), kLocalConnection, recorder.GetHandle(), 0x1000, 0x1000);
    Tick(); // the first read reports nothing
    recorder.mReceived.clear();

    board.SetSwitchBits(0, 0x10, true);
    Tick();
    Tick(); // held: one report
    // Payloads leaves the received messages in the recorder, so the later check in this test lists
    // this report together with the second one.
    EXPECT_EQ(Payloads(recorder, 0x1000), std::vector<QByteArray>{Bytes({1})});
    EXPECT_TRUE(board.IsLit(49, 0x10));
    board.SetSwitchBits(0, 0x10, false);
    Tick(); // a release reports nothing
    board.SetSwitchBits(0, 0x10, true);
    Tick(); // on already: reported again
    EXPECT_EQ(Payloads(recorder, 0x1000), (std::vector<QByteArray>{Bytes({1}), Bytes({1})}));
    // Its radio group writes it off.
    board.SetSwitchBits(0, 0x10, false);
    // The bit is released first, so the tick that follows finds no press and cannot switch the key
    // on again.
    Deliver(kLocalConnection, kNoHandle, key.GetAudioObject()->GetHandle(), 0x1000, Bytes({0}));
    EXPECT_FALSE(board.IsLit(49, 0x10));
    // Drops whatever the written state itself caused, so the check after the tick covers just the
    // poll.
    recorder.mReceived.clear();
    Tick();
    EXPECT_FALSE(key.GetState());
    EXPECT_TRUE(recorder.mReceived.empty());
}

// The on-screen surface presses a layer key by writing its state on, and never writes it off: the
// radio group of the key's bank moves to it, switches the bank's other keys off, and the selection
// stays over the ticks; the other bank keeps its own.
TEST_F(SwitchLEDDriversTest, APressWrittenToALayerKeyMovesOnlyItsBanksSelectionAndItStays)
{
    const auto discovery = Discovery(TRELON_FULL);
    cSwitchLEDUSBDriver driver(discovery.get(), mBoard.get());
    DeliverAll();
    ASSERT_EQ(driver.GetRadioSwitchManagers().size(), 3u);
    // Entries 1 and 2 are the groups of fader banks 1 and 2, so the position in this array is the
    // bank number less one.
    const cRadioSwitchManager* const banks[] = {driver.GetRadioSwitchManagers()[1].get(),
                                                driver.GetRadioSwitchManagers()[2].get()};
    const auto key = [&](int bank, int layer) {
        // The longest name made here has 45 characters, which leaves room in the buffer for the
        // terminator. Bank and layer count from 1 and are padded to two digits, as the driver
        // names are.
        char name[64];
        snprintf(name, sizeof(name), "Control Surface Fader Bank %02d Layer %02d Switch", bank, layer);
        return driver.FindSwitchDriver(name);
    };
    Tick(); // the first reads report nothing
    DeliverAll();
    struct sPress
    {
        int mBank;
        int mLayer;
    };
    // The repeated {2, 3} checks that pressing the selected layer again keeps it, rather than
    // going back to the previous one. The expected pair of layers runs {1, 3}, {1, 3}, {6, 3}, {6,
    // 1}, {2, 1}, {2, 6}.
    const sPress presses[] = {{2, 3}, {2, 3}, {1, 6}, {2, 1}, {1, 2}, {2, 6}};
    // Both banks are expected to start on layer 1. The first press is on bank 2, so its check
    // already covers bank 1 at that starting value.
    int selected[] = {1, 1};
    for (const sPress& press : presses)
    {
        SCOPED_TRACE(testing::Message() << "bank " << press.mBank << " layer " << press.mLayer);
        cSwitchDriver* const pressed = key(press.mBank, press.mLayer);
        ASSERT_NE(pressed, nullptr);
        Deliver(kLocalConnection, kNoHandle, pressed->GetAudioObject()->GetHandle(), 0x1000, Bytes({1}));
        // Lets the group's answers reach the other keys before the first poll.
        DeliverAll();
        selected[press.mBank - 1] = press.mLayer;
        // Several polls follow because no board is attached here: reading the keys must neither
        // undo the written press nor make an old key win the selection back.
        for (int tick = 0; tick < 5; ++tick)
        {
            Tick();
            DeliverAll();
        }
        for (int bank = 1; bank <= 2; ++bank)
        {
            // GetSelection counts from 0 while layers count from 1, so layer 3 is selection 2.
            EXPECT_EQ(banks[bank - 1]->GetSelection(), selected[bank - 1] - 1) << "bank " << bank;
            for (int layer = 1; layer <= 6; ++layer)
            {
                // Exactly one key per bank may be on, and this is checked for the bank that was
                // not pressed as well.
                EXPECT_EQ(key(bank, layer)->GetState(), layer == selected[bank - 1]) << bank << "/" << layer;
            }
        }
    }
}

TEST_F(SwitchLEDDriversTest, APressedKeyTravelsOverItsSwitchObjectOnTheTick)
{
    const auto discovery = Discovery(TRELON_HALF);
    cSwitchLEDUSBDriver driver(discovery.get(), mBoard.get());
    cSurfaceBoardStandIn board(&driver, nullptr, {});
    cSwitchDriver* const mute = driver.FindSwitchDriver("Control Surface Channel 12 Mute Switch");
    cRecordingObject recorder("Recorder", 1);
    Subscribe(*mute->GetAudioObject(), kLocalConnection, recorder.GetHandle(), 0x1000, 0x1000);
    Tick();
    recorder.mReceived.clear();
    // A tick runs between press and release because the key is read on the tick; a press and
    // release between two ticks would leave the poll nothing to see.
    ASSERT_TRUE(board.Press("Control Surface Channel 12 Mute Switch"));
    Tick();
    board.Release("Control Surface Channel 12 Mute Switch");
    Tick();
    EXPECT_EQ(Payloads(recorder, 0x1000), std::vector<QByteArray>{Bytes({1})}) << "latching: on until pressed again";
    EXPECT_TRUE(board.IsLit(8, 0x10));
}

TEST_F(SwitchLEDDriversTest, WithoutABoardAKeyHeldByMessageStaysHeldUntilReleasedByMessage)
{
    const auto discovery = Discovery(TRELON_FULL);
    cSwitchLEDUSBDriver driver(discovery.get(), mBoard.get());
    ASSERT_FALSE(driver.HasBoard());
    // One momentary and one latching key, since a momentary key would be the one to fall back if
    // the poll read an unreported image as released.
    struct sCase
    {
        const char* mName;
        bool mLatching;
    } const cases[] = {{"Control Surface User 01 Switch", false}, {"Control Surface Channel 03 Mute Switch", true}};
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        cSwitchDriver* const key = driver.FindSwitchDriver(c.mName);
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->IsLatching(), c.mLatching);
        cRecordingObject recorder("Recorder", 1);
        Subscribe(*key->GetAudioObject(), kLocalConnection, recorder.GetHandle(), 0x1000, 0x1000);
        Tick();
        recorder.mReceived.clear();
        Deliver(kLocalConnection, kNoHandle, key->GetAudioObject()->GetHandle(), 0x1000, Bytes({1}));
        // Clears any report caused by the message itself, so that what arrives after the ticks can
        // only come from polling.
        recorder.mReceived.clear();
        Tick();
        Tick();
        EXPECT_TRUE(recorder.mReceived.empty()) << "the poll let the key go";
        EXPECT_EQ(key->ReadSwitch(), 1);
        Deliver(kLocalConnection, kNoHandle, key->GetAudioObject()->GetHandle(), 0x1000, Bytes({0}));
        recorder.mReceived.clear();
        Tick();
        EXPECT_TRUE(recorder.mReceived.empty());
        EXPECT_EQ(key->ReadSwitch(), 0);
    }

    // Once a board reports, a momentary key follows it and a written press no longer holds it.
    cSurfaceBoardStandIn board(&driver, nullptr, {});
    // A report with no key pressed is enough to change the source of truth: from here the reported
    // bit, not the last written state, decides what the momentary key reads.
    board.ReleaseAll();
    EXPECT_TRUE(driver.HasBoard());
    cSwitchDriver* const user = driver.FindSwitchDriver("Control Surface User 01 Switch");
    user->WriteSwitch(1);
    EXPECT_EQ(user->ReadSwitch(), 0);
    ASSERT_TRUE(board.Press("Control Surface User 01 Switch"));
    EXPECT_EQ(user->ReadSwitch(), 1);
}

// ---------------------------------------------------------------- radio groups

class RadioSwitchManagerTest : public cSurfaceDriverFixture
{
protected:
    void SetUp() override
    {
        // The order matters: the base fixture comes first, then the keys, then the manager that
        // looks for them, and the recorder last. Clearing at the end leaves each test with only
        // its own informs.
        cSurfaceDriverFixture::SetUp();
        // The keys it links to, so that its links are made.
        for (const char* name : {"Key 01", "Key 02", "Key 03", "Key 04", "Key 05", "Key 06", "Function 01",
                                 "Function 02", "Function 03", "Function 04", "Function 05", "Function 06"})
        {
            mKeys.push_back(std::make_unique<cRecordingObject>(name, 1));
        }
        // The pattern expands to Key 01 up to Key 06, while the manager itself counts its keys
        // from 0 to 5.
        mManager = std::make_unique<cRadioSwitchManager>("Radio", "Key %02d", 6);
        DeliverAll();
        mRecorder = std::make_unique<cRecordingObject>("Recorder", 1);
        // Covers 0x1000 to 0x1009. Method 0x1000 carries the selection, 0x1002 the all-off state,
        // 0x1003 the index of a pressed key, and 0x1004 plus the index carries the state of each
        // of the six keys.
        for (UWORD method = 0x1000; method < 0x100A; ++method)
        {
            Subscribe(*mManager, kLocalConnection, mRecorder->GetHandle(), method, method);
        }
        mRecorder->mReceived.clear();
    }
    void TearDown() override
    {
        // Takes things down in the reverse of SetUp: the recorder, then the manager, then the keys
        // it links to, and all of them before the base fixture goes.
        mRecorder.reset();
        mManager.reset();
        mKeys.clear();
        cSurfaceDriverFixture::TearDown();
    }
    void Send(UWORD method, UBYTE value)
    {
        Deliver(kLocalConnection, kNoHandle, mManager->GetHandle(), method, Bytes({value}));
    }

    std::vector<std::unique_ptr<cRecordingObject>> mKeys;
    std::unique_ptr<cRadioSwitchManager> mManager;
    std::unique_ptr<cRecordingObject> mRecorder;
};

TEST_F(RadioSwitchManagerTest, PressingTheLitKeyAgainReturnsToThePreviousSelection)
{
    Send(0x1000, 2); // selection 2, previous stays 0
    // Informs gives method and value in hex and empties the recorder, so each check lists just
    // what the latest message caused. Here key 0 goes dark, key 2 lights and the selection
    // follows.
    EXPECT_EQ(Informs(*mRecorder), (std::vector<std::string>{"1004:00", "1006:01", "1000:02"}));
    Send(0x1009, 1); // key 5 pressed on
    EXPECT_EQ(Informs(*mRecorder), (std::vector<std::string>{"1006:00", "1009:01", "1000:05", "1003:05"}));
    EXPECT_EQ(mManager->GetPreviousSelection(), 2);
    Send(0x1009, 0); // key 5 turned off again
    // There is no 1009:00, because key 5 already turned itself off by sending the message.
    // Selection and previous swap, 5 and 2 becoming 2 and 5, so key 5 is now the one to return to.
    EXPECT_EQ(Informs(*mRecorder), (std::vector<std::string>{"1006:01", "1000:02"}));
    EXPECT_EQ(mManager->GetSelection(), 2);
    EXPECT_EQ(mManager->GetPreviousSelection(), 5);
}

TEST_F(RadioSwitchManagerTest, TheOnlySelectionStaysLitAndAllOffKeepsEveryKeyDark)
{
    Send(0x1004, 0); // selection 0 equals previous 0
    // With selection and previous both 0 there is nothing to return to, so the manager answers the
    // switch-off by lighting key 0 again.
    EXPECT_EQ(Informs(*mRecorder), std::vector<std::string>{"1004:01"});
    Send(0x1002, 1);
    EXPECT_EQ(Informs(*mRecorder), (std::vector<std::string>{"1004:00", "1002:01"}));
    // Under all-off a press is answered by turning the key dark again. The press is still
    // announced as index 3 on 0x1003, but the selection stays at 0.
    Send(0x1007, 1);
    EXPECT_EQ(Informs(*mRecorder), (std::vector<std::string>{"1007:00", "1003:03"}));
    EXPECT_EQ(mManager->GetSelection(), 0);
}

TEST_F(RadioSwitchManagerTest, ABadSelectionOrAnEmptyMessageChangesNothing)
{
    const std::string errors = CaptureErrors([&] {
        // Six keys give valid selections 0 to 5, so 6 is the first value out of range. The second
        // message is for key 1 and carries no byte to read a state from.
        Send(0x1000, 6);
        Deliver(kLocalConnection, kNoHandle, mManager->GetHandle(), 0x1005);
    });
    EXPECT_TRUE(Contains(errors, "Radio Switch Radio, Out-of-range, 6")) << errors;
    EXPECT_TRUE(Informs(*mRecorder).empty());
    EXPECT_EQ(mManager->GetSelection(), 0);
}

TEST_F(RadioSwitchManagerTest, ANewSubscriberHearsTheSelectionAndEachKeysState)
{
    Send(0x1000, 3);
    cRecordingObject late("Late", 1);
    // The final true asks for the current value at once. Selection 3 therefore arrives as 1000:03,
    // key 3 on 0x1007 as lit and key 0 on 0x1004 as dark.
    Subscribe(*mManager, kLocalConnection, late.GetHandle(), 0x1000, 0x1000, true);
    Subscribe(*mManager, kLocalConnection, late.GetHandle(), 0x1007, 0x1007, true);
    Subscribe(*mManager, kLocalConnection, late.GetHandle(), 0x1004, 0x1004, true);
    EXPECT_EQ(Informs(late), (std::vector<std::string>{"1000:03", "1007:01", "1004:00"}));
}

TEST_F(RadioSwitchManagerTest, AnEncoderFunctionKeyWithoutThePermissionSpringsBack)
{
    cRotaryFnRadioSwitchMgr functions("Functions", "Function %02d", 6);
    cAnswerPermissions permissions;
    functions.SetPermissionSource(&permissions);
    cRecordingObject recorder("Watcher", 1);
    // Watches just the selection and key 2, whose method is 0x1004 + 2. If a refused press moved
    // the selection, an extra 1000 entry would show it.
    for (UWORD method : {UWORD(0x1000), UWORD(0x1006)})
    {
        Subscribe(functions, kLocalConnection, recorder.GetHandle(), method, method);
    }
    recorder.mReceived.clear();
    Deliver(kLocalConnection, kNoHandle, functions.GetHandle(), 0x1006, Bytes({1}));
    // The key has already switched itself on at its own end, so a refusal must send 0 back to it;
    // ignoring the press would leave it lit.
    EXPECT_EQ(Informs(recorder), std::vector<std::string>{"1006:00"});
    EXPECT_EQ(permissions.mBlocked, 1);
    EXPECT_EQ(functions.GetSelection(), 0);
    // The manager holds a pointer to the source and asks again on each press, so changing the
    // answer is enough and the same message now selects key 2.
    permissions.mAllowed = true;
    Deliver(kLocalConnection, kNoHandle, functions.GetHandle(), 0x1006, Bytes({1}));
    EXPECT_EQ(functions.GetSelection(), 2);
}

// ---------------------------------------------------------------- surface switch manager

TEST_F(SwitchLEDDriversTest, TheSwitchManagerHoldsOneKeyAtATime)
{
    cSurfaceSwitchManager manager;
    cRecordingObject recorder("Recorder", 1);
    // Five methods, one per key. The checks below show copy on 0x1000, paste on 0x1001 and freeze
    // on 0x1004.
    for (UWORD method = 0x1000; method < 0x1005; ++method)
    {
        Subscribe(manager, kLocalConnection, recorder.GetHandle(), method, method);
    }
    recorder.mReceived.clear();
    Deliver(kLocalConnection, kNoHandle, manager.GetHandle(), 0x1000, Bytes({1}));
    Deliver(kLocalConnection, kNoHandle, manager.GetHandle(), 0x1001, Bytes({1}));
    // The second press releases the first key before it reports its own, so a subscriber never
    // sees two keys held at once.
    EXPECT_EQ(Informs(recorder), (std::vector<std::string>{"1000:01", "1000:00", "1001:01"}));
    EXPECT_TRUE(manager.CurrentlyPressedSwitchesContains(SURFACE_SWITCH_PASTE));
    EXPECT_FALSE(manager.CurrentlyPressedSwitchesContains(SURFACE_SWITCH_COPY));
    // A release of a key that is not held only releases what is.
    Deliver(kLocalConnection, kNoHandle, manager.GetHandle(), 0x1002, Bytes({0}));
    // The release names 0x1002, which was not held, yet the inform is for paste on 0x1001: any
    // release lets go of whichever key is held.
    EXPECT_EQ(Informs(recorder), std::vector<std::string>{"1001:00"});
    Deliver(kLocalConnection, kNoHandle, manager.GetHandle(), 0x1004, Bytes({1}));
    EXPECT_TRUE(manager.GetFreeze());
    // A short message is dropped whole: the freeze stays held.
    Deliver(kLocalConnection, kNoHandle, manager.GetHandle(), 0x1003);
    EXPECT_TRUE(manager.GetFreeze());
    cRecordingObject late("Late", 1);
    // Subscribing with an immediate answer also shows that the freeze state is kept in the manager
    // and not just sent once when it changes.
    Subscribe(manager, kLocalConnection, late.GetHandle(), 0x1004, 0x1004, true);
    EXPECT_EQ(Payloads(late, 0x1004), std::vector<QByteArray>{Bytes({1})});
}
