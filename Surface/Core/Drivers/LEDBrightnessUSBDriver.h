#pragma once

// The surface's light levels: the net object "LED Brightness" keeps five
// settings in non-volatile storage (LEDs, switch backlights, screens, LED
// strip level and balance) plus a PWM enable, and turns them through the
// brightness curve into the duty values of six PWM lines, which its USB
// driver holds with the frames that carry them to the processing board. The
// surface makes and owns the driver (which owns the net object) under the
// message-poll lock; the net object runs on the syscall thread and writes the
// driver's duty values directly; the board exchange clears the dirty marks.
#include "Common/USBDriverBase.h"
#include "Common/Qt/GuardedStorageBlock.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <array>
#include <atomic>
#include <memory>

class cLEDBrightnessUSBDriver;
class cNonVolatileStorageManager;
class cUSBManager;

namespace nLEDBrightness
{
constexpr UBYTE kNumberOfLines = 6;
constexpr UBYTE kNumberOfSettings = 5;
constexpr UWORD kMaximumLevel = 1024;
constexpr UWORD kBalanceCentre = 1024;
// Lines 0 and 1 LEDs, 2 and 3 the LED strip, 4 the switch backlight, 5 the screens.
constexpr UBYTE kSwitchBacklightLine = 4;
// The duty value of a line value: above 1024 full, below the line's minimum off, the backlight straight,
// up to 800 on the curve, above it straight.
UWORD Curve(UBYTE line, UWORD value, UWORD minimum);
} // namespace nLEDBrightness

class cLEDBrightnessNetObject : public cNetObject
{
public:
    static constexpr const char* kName = "LED Brightness";
    static constexpr UWORD kNumberOfParameters = 6;
    static constexpr UWORD SENTINEL_BEGINNING = 0xFACE;
    static constexpr UWORD SENTINEL_END = 0xAC31;
    static constexpr UBYTE LED_BRIGHTNESS_VERSION = 1;
    static constexpr UWORD kStatusLength = 13;
    static constexpr UWORD M_FIRST_SETTING = 0x1000;
    static constexpr UWORD M_PWM_ENABLE = 0x1005;
    static constexpr std::array<UWORD, nLEDBrightness::kNumberOfSettings> kDefaults = {512, 20, 512, 512, 512};

    cLEDBrightnessNetObject(cLEDBrightnessUSBDriver* driver, cNonVolatileStorageManager& storage);
    ~cLEDBrightnessNetObject() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    void GetStatus(const cJVNetMessage& message);
    void SetStatus(const cJVNetMessage& message);
    void SetTrackingChanges(const cJVNetMessage& message);
    void UpdateCurrentStore(const cJVNetMessage& message);
    void SetBrightnessArray();

    void SetRecallFiltered(bool filtered) { mRecallFiltered = filtered; }
    UWORD GetSetting(UBYTE index) const;
    UWORD GetLineValue(UBYTE line) const { return line < mLineValues.size() ? mLineValues[line] : 0; }
    bool GetChangedSinceStore() const { return mChangedSinceStore; }
    bool GetPWMEnable() const { return mPWMEnable; }

private:
    using tBlock = cGuardedStorageBlock<UWORD, UWORD, UWORD, UWORD, UWORD>;

    void StoreSetting(UBYTE index, UWORD value);
    void SetSettingFromMessage(const cJVNetMessage& message);
    void SetPWMEnableFromMessage(const cJVNetMessage& message);

    cLEDBrightnessUSBDriver* mDriver;
    tBlock mBlock;
    std::array<UWORD, nLEDBrightness::kNumberOfLines> mLineValues{};
    bool mRecallFiltered = false;
    bool mTrackingChanges = false;
    bool mChangedSinceStore = false;
    bool mPWMEnable = true;
};

class cLEDBrightnessUSBDriver : public cUSBDriverBase
{
public:
    static constexpr std::array<UWORD, nLEDBrightness::kNumberOfLines> mLINE_BRIGHTNESS_MINIMUMS = {0, 0, 0, 0, 0, 0};
    static constexpr UBYTE kPWMEnableCommand = 0x13;
    static constexpr UBYTE kDutyCycleCommand = 0x0D;

    cLEDBrightnessUSBDriver(cUSBManager* manager, cNonVolatileStorageManager& storage);
    ~cLEDBrightnessUSBDriver() override;

    // A line above 5 is traced and changes nothing.
    void SetGenBrightness(UBYTE line, UWORD value);
    void LEDPWMEnable(bool enable);
    void SetRecallFilter(bool filtered);

    bool USBSetup() override;
    void USBReturn() override {}
    // The two frames to the board; false, with "Error Tx File", when a frame cannot be written whole.
    bool USBWritePWMEnable();
    bool USBWriteDutyCycle(UBYTE line);

    UWORD GetDutyValue(UBYTE line) const { return line < mDutyValues.size() ? mDutyValues[line].load() : 0; }
    UBYTE GetPWMEnable() const { return mPWMEnable; }
    bool GetEnableChanged() const { return mEnableChanged; }
    ULONG GetDirtyLines() const { return mDirtyLines; }
    cLEDBrightnessNetObject* GetNetObject() const { return mNetObject.get(); }

private:
    bool WriteFrame(const UBYTE* frame, size_t length);

    std::atomic<UBYTE> mPWMEnable{0};
    std::array<std::atomic<UWORD>, nLEDBrightness::kNumberOfLines> mDutyValues;
    std::atomic<bool> mEnableChanged{false};
    std::atomic<ULONG> mDirtyLines{0};
    std::unique_ptr<cLEDBrightnessNetObject> mNetObject;
};
