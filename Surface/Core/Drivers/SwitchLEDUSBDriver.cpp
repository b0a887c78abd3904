/*
 * Builds named switch, LED and radio-switch objects from the layout tables and keeps the two byte
 * arrays they work on. The constructor fills both arrays with 1 bits, makes the drivers for
 * channels, switches, LEDs and soft controls in turn, and joins the USB manager last. Key state
 * comes in through SetSwitchImageByte and is read with GetSwitchValue, while LED changes go into
 * the other array and are fetched with GetLEDImageByte. Several controls share a byte, so LED
 * updates are atomic read-modify-write steps. Positions outside an array are ignored on writing
 * and read as released or dark.
 */
#include "Surface/Core/Drivers/SwitchLEDUSBDriver.h"

#include "Common/SurfaceHardwareDiscoveryBase.h"
#include "Common/USBManager.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/SwitchObject.h"
#include "Surface/Core/Drivers/LayerSwitchDriver.h"
#include "Surface/Core/Drivers/RadioSwitchManager.h"
#include "Surface/Core/Drivers/SurfaceLEDDrivers.h"
#include "Surface/Core/Drivers/SwitchDriver.h"
#include "Surface/Core/Drivers/SwitchLEDTables.h"

#include <cstdio>
#include <cstring>

using namespace nSwitchLEDTables;

namespace
{
// The USB manager serves the switch and LED driver at this priority, kicked every tick.
constexpr UBYTE kUSBPriority = 32;
constexpr UBYTE kKickPeriod = 1;
constexpr int kNameLength = 64;

struct sName
{
    char mText[kNameLength];
};

// The text sits inside the returned object, so a pointer taken from a temporary result holds only
// until the end of the calling statement. snprintf cuts a longer name to 63 characters and a
// terminator.
sName Format(const char* format, int number)
{
    sName name{};
    snprintf(name.mText, sizeof(name.mText), format, number);
    return name;
}

// A linear search in which the first match wins. Drivers without an audio object are passed over,
// and the vector keeps ownership of the result.
template <typename tDriver>
tDriver* FindByName(const std::vector<std::unique_ptr<tDriver>>& drivers, const char* name)
{
    for (const std::unique_ptr<tDriver>& driver : drivers)
    {
        if (driver->GetAudioObject() != nullptr && strcmp(driver->GetAudioObject()->GetName(), name) == 0)
        {
            return driver.get();
        }
    }
    return nullptr;
}
} // namespace

cSwitchLEDUSBDriver::cSwitchLEDUSBDriver(cSurfaceHardwareDiscoveryBase* discovery, cUSBManager* manager)
    : cUSBDriverBase(manager), mDiscovery(discovery)
{
    Kick();
    for (std::atomic<UBYTE>& byte : mLEDImage)
    {
        // Both images are active-low, so 0xFF means eight dark LEDs here and eight released keys
        // below. No driver can then see a key as pressed before a byte has been reported.
        byte.store(0xFF);
    }
    for (std::atomic<UBYTE>& byte : mSwitchImage)
    {
        byte.store(0xFF);
    }
    mLEDDrivers.reserve(kNumberOfLEDDrivers);
    mSwitchDrivers.reserve(kNumberOfSwitchDrivers);
    // With no discovery object the full-size tables are used, and the strip count stays 0.
    const bool halfSize = mDiscovery != nullptr && mDiscovery->GetUnitType() == TRELON_HALF;
    InitDriversForChannels();
    InitDriversForSwitches(halfSize);
    InitDriversForLEDs(halfSize);
    InitDriversForSoftObjects(halfSize);
    // Joining the USB manager comes after the images are filled and the drivers exist, so an
    // exchange finds them complete.
    AddDriver(kUSBPriority, kKickPeriod, USB_DRIVER_SWITCH_LED);
    USBStart();
}

cSwitchLEDUSBDriver::~cSwitchLEDUSBDriver()
{
    // Leaves the USB manager before any driver goes. The radio managers are then dropped ahead of
    // the switch drivers whose names they work with.
    RemoveDriver();
    mRadioSwitchManagers.clear();
    mSwitchDrivers.clear();
    mLEDDrivers.clear();
}

void cSwitchLEDUSBDriver::InitDriversForChannels()
{
    mStripCount = mDiscovery != nullptr ? mDiscovery->GetNumberOfStrips() : 0;
    for (UBYTE channel = 1; channel <= kNumberOfChannels; ++channel)
    {
        // Two neighbouring channels share one table entry: channels 1 and 2 use entry 0, channels
        // 23 and 24 use entry 11. The parity then picks the mask within the entry, 0 for the odd
        // channel and 1 for the even one.
        const sChannelPairData& pair = CHANNEL_DATA[(channel - 1) / 2];
        const int parity = (channel % 2 == 1) ? 0 : 1;
        for (const sChannelSwitchSetup& setup : CHANNEL_SWITCH_SETUP)
        {
            const sName name = Format(setup.mNameFormat, channel);
            // An LED that belongs to its switch is handed to the switch driver. Otherwise that
            // driver gets kNoLED with an empty mask, and the LED gets a driver of its own below,
            // so one LED never has two drivers from the same row.
            const UWORD ledByte = setup.mLEDOnSwitch ? pair.mLEDByte : cSwitchDriver::kNoLED;
            const UBYTE ledMask = setup.mLEDOnSwitch ? setup.mLEDMask[parity] : 0;
            mSwitchDrivers.push_back(std::make_unique<cSwitchDriver>(name.mText, this, pair.mSwitchByte,
                                                                     setup.mSwitchMask[parity], ledByte, ledMask,
                                                                     true, false, false, 0));
            if (!setup.mLEDOnSwitch)
            {
                mLEDDrivers.push_back(std::make_unique<cSurfaceLEDDriver>(Format(kMixLEDFormat, channel).mText, this,
                                                                          pair.mLEDByte, setup.mLEDMask[parity]));
            }
        }
        // The mask repeats every four channels: channel 1 gives 0x01, channel 6 gives 0x02 and
        // channel 24 gives 0x08.
        mLEDDrivers.push_back(std::make_unique<cSurfaceLEDDriver>(
            Format(kDCAMuteLEDFormat, channel).mText, this, pair.mDCAMuteLEDByte, UBYTE(0x01 << ((channel - 1) % 4))));
        mLEDDrivers.push_back(std::make_unique<cSurfaceRGBLEDDriver>(Format(kRotaryLEDFormat, channel).mText, this,
                                                                     pair.mRotaryLEDByte, parity == 1));
    }
}

void cSwitchLEDUSBDriver::InitDriversForSwitches(bool halfSize)
{
    for (const sSwitchRow& row : SWITCH_DATA)
    {
        // One row holds the positions for both unit sizes under a single name, so code that links
        // by name need not know the size.
        const sSwitchBits& bits = halfSize ? row.mHalf : row.mFull;
        if (row.mLayerSwitch)
        {
            mSwitchDrivers.push_back(std::make_unique<cLayerSwitchDriver>(
                row.mName, this, bits.mSwitchByte, bits.mSwitchMask, bits.mLEDByte, bits.mLEDMask));
        }
        else
        {
            mSwitchDrivers.push_back(std::make_unique<cSwitchDriver>(row.mName, this, bits.mSwitchByte,
                                                                     bits.mSwitchMask, bits.mLEDByte, bits.mLEDMask,
                                                                     row.mLatching, false, false, 0));
        }
    }
    // The managers receive a name pattern and a count instead of driver pointers, so renaming a
    // switch in the table means changing its pattern here too.
    mRadioSwitchManagers.push_back(std::make_unique<cRotaryFnRadioSwitchMgr>(
        kEncoderFunctionManagerName, "Control Surface Encoder Function %02d Switch", 6));
    mRadioSwitchManagers.push_back(std::make_unique<cRadioSwitchManager>(
        Format(kBankRadioManagerFormat, 1).mText, "Control Surface Fader Bank 01 Layer %02d Switch", 6));
    mRadioSwitchManagers.push_back(std::make_unique<cRadioSwitchManager>(
        Format(kBankRadioManagerFormat, 2).mText, "Control Surface Fader Bank 02 Layer %02d Switch", 6));
}

void cSwitchLEDUSBDriver::InitDriversForLEDs(bool halfSize)
{
    for (const sLEDRow& row : LED_DATA)
    {
        const sLEDBits& bits = halfSize ? row.mHalf : row.mFull;
        mLEDDrivers.push_back(std::make_unique<cSurfaceLEDDriver>(row.mName, this, bits.mLEDByte, bits.mLEDMask));
    }
}

void cSwitchLEDUSBDriver::InitDriversForSoftObjects(bool halfSize)
{
    // Each unit size has its own table, read for the same number of keys. The number in a name
    // comes from the row's mKey, not from the loop index, so rows may stand in any order.
    const sSoftKeyRow* const keys = halfSize ? SOFT_KEY_DATA_HALF : SOFT_KEY_DATA;
    for (size_t key = 0; key < kNumberOfSoftKeys; ++key)
    {
        mSwitchDrivers.push_back(std::make_unique<cSwitchDriver>(Format(kSoftKeySwitchFormat, keys[key].mKey).mText,
                                                                 this, keys[key].mSwitchByte,
                                                                 keys[key].mSwitchMask, false, true));
    }
    for (size_t key = 0; key < kNumberOfSoftKeys; ++key)
    {
        mLEDDrivers.push_back(std::make_unique<cSurfaceRGBLEDDriver>(Format(kSoftKeyLEDFormat, keys[key].mKey).mText,
                                                                     this, keys[key].mLEDByte,
                                                                     keys[key].mUpperNibble != 0));
    }
    const sSoftRotaryLEDRow* const rotaries = halfSize ? SOFT_ROTARY_LEDS_HALF : SOFT_ROTARY_LEDS;
    for (size_t rotary = 0; rotary < kNumberOfSoftRotaries; ++rotary)
    {
        mLEDDrivers.push_back(std::make_unique<cSurfaceRGBLEDDriver>(
            Format(kSoftRotaryLEDFormat, rotaries[rotary].mRotary).mText, this, rotaries[rotary].mLEDByte,
            rotaries[rotary].mUpperNibble != 0));
    }
}

void cSwitchLEDUSBDriver::SetLedValue(UWORD ledByte, UBYTE mask, bool clear)
{
    if (ledByte >= kLEDImageSize)
    {
        return;
    }
    std::atomic<UBYTE>& byte = mLEDImage[ledByte];
    if (clear)
    {
        // The atomic operation keeps a simultaneous change to another LED in the same byte. With
        // 0xFF and mask 0x04, lighting gives 0xFB and darkening restores 0xFF.
        byte.fetch_and(UBYTE(~mask));
    }
    else
    {
        byte.fetch_or(mask);
    }
}

void cSwitchLEDUSBDriver::SetRGBLEDValue(UWORD ledByte, bool upper, UBYTE colour)
{
    if (ledByte >= kLEDImageSize)
    {
        return;
    }
    // Only the low four bits of the colour count. Colour 0x05 becomes nibble 0x0A, so an old byte
    // of 0x3C turns into 0xAC for the upper half or 0x3A for the lower. Colour 0 stores 0x0F,
    // which is dark.
    const UBYTE nibble = UBYTE(~colour & 0x0F);
    std::atomic<UBYTE>& byte = mLEDImage[ledByte];
    UBYTE old = byte.load();
    UBYTE value;
    do
    {
        // A failed exchange reloads old with the current byte, so the value must be worked out
        // again inside the loop to keep the other nibble's latest state.
        value = upper ? UBYTE((old & 0x0F) | (nibble << 4)) : UBYTE((old & 0xF0) | nibble);
    } while (!byte.compare_exchange_weak(old, value));
}

bool cSwitchLEDUSBDriver::GetSwitchValue(UBYTE switchByte, UBYTE mask) const
{
    // With 0xFB in the image, mask 0x04 reads as pressed but mask 0x06 does not, since bit 0x02 is
    // still 1. An empty mask on an existing byte reads as pressed.
    return switchByte < kSwitchImageSize && (mSwitchImage[switchByte].load() & mask) == 0;
}

bool cSwitchLEDUSBDriver::USBSetup()
{
    if (!GetKick())
    {
        return false;
    }
    // Clearing the kick makes each one good for a single true answer; the next call returns false
    // until another kick is made.
    ClearKick();
    return true;
}

bool cSwitchLEDUSBDriver::HasBoard() const
{
    return mBoardReported.load() || (GetManager() != nullptr && GetManager()->GetDeviceFile() != nullptr);
}

void cSwitchLEDUSBDriver::SetSwitchImageByte(UBYTE switchByte, UBYTE value)
{
    if (switchByte < kSwitchImageSize)
    {
        // The value is stored before the flag, so a thread that learns of the board through the
        // flag also finds this byte in place. A byte beyond the image does not count as a report.
        mSwitchImage[switchByte].store(value);
        mBoardReported.store(true);
    }
}

UBYTE cSwitchLEDUSBDriver::GetSwitchImageByte(UBYTE switchByte) const
{
    return switchByte < kSwitchImageSize ? mSwitchImage[switchByte].load() : 0xFF;
}

UBYTE cSwitchLEDUSBDriver::GetLEDImageByte(UWORD ledByte) const
{
    return ledByte < kLEDImageSize ? mLEDImage[ledByte].load() : 0xFF;
}

cSwitchDriver* cSwitchLEDUSBDriver::FindSwitchDriver(const char* name) const
{
    return FindByName(mSwitchDrivers, name);
}

cLEDBaseDriver* cSwitchLEDUSBDriver::FindLEDDriver(const char* name) const
{
    return FindByName(mLEDDrivers, name);
}
