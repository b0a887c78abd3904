#pragma once

// The surface's keys and lights behind the processing board: an image of
// every switch input and every LED output (both active-low: a 0 bit is a
// pressed key or a lit LED) and one driver with its own net object for each
// key and light, named after the control, plus the three radio-switch
// managers over the encoder-function and layer keys. Banks, strips and
// managers link to those names and never touch the images. The surface makes
// and owns it under the message-poll lock; the drivers read and write the
// images on the syscall thread, the board exchange writes the switch image
// (each byte is atomic, so the two may run on different threads).
#include "Common/USBDriverBase.h"
#include "JVNet/Core/Types.h"

#include <array>
#include <atomic>
#include <memory>
#include <vector>

class cLEDBaseDriver;
class cRadioSwitchManager;
class cSurfaceHardwareDiscoveryBase;
class cSwitchDriver;
class cUSBManager;

class cSwitchLEDUSBDriver : public cUSBDriverBase
{
public:
    static constexpr UWORD kLEDImageSize = 51;
    static constexpr UBYTE kSwitchImageSize = 31;
    static constexpr size_t kNumberOfSwitchDrivers = 124;
    static constexpr size_t kNumberOfLEDDrivers = 116;
    static constexpr UBYTE kNumberOfChannels = 24;
    static constexpr const char* kEncoderFunctionManagerName = "Control Surface Encoder Function Switch Manager";
    static constexpr const char* kBankRadioManagerFormat = "Control Surface Fader Bank %02d Radio Switch Manager";

    // discovery gives the unit type (3: the half-size tables) and outlives the driver.
    cSwitchLEDUSBDriver(cSurfaceHardwareDiscoveryBase* discovery, cUSBManager* manager);
    ~cSwitchLEDUSBDriver() override;

    // clear set: the mask bits go to 0 (lit); else to 1 (dark). A byte beyond the image touches nothing.
    void SetLedValue(UWORD ledByte, UBYTE mask, bool clear);
    // Writes the complement of the colour into the chosen nibble.
    void SetRGBLEDValue(UWORD ledByte, bool upper, UBYTE colour);
    // True when the byte exists and the masked bits are all 0.
    bool GetSwitchValue(UBYTE switchByte, UBYTE mask) const;
    void SetSurfaceLock(bool locked) { mSurfaceLock = locked; }
    bool GetSurfaceLock() const { return mSurfaceLock; }

    bool USBSetup() override;
    void USBReturn() override {}

    // A board is there once its manager has a device open or a board report has been written;
    // until then the switch image holds no reading.
    bool HasBoard() const;

    // The board's side of the exchange: the switch bytes it reports, and the LED bytes it is sent.
    void SetSwitchImageByte(UBYTE switchByte, UBYTE value);
    UBYTE GetSwitchImageByte(UBYTE switchByte) const;
    UBYTE GetLEDImageByte(UWORD ledByte) const;

    const std::vector<std::unique_ptr<cSwitchDriver>>& GetSwitchDrivers() const { return mSwitchDrivers; }
    const std::vector<std::unique_ptr<cLEDBaseDriver>>& GetLEDDrivers() const { return mLEDDrivers; }
    const std::vector<std::unique_ptr<cRadioSwitchManager>>& GetRadioSwitchManagers() const
    {
        return mRadioSwitchManagers;
    }
    // By net-object name; null when there is none.
    cSwitchDriver* FindSwitchDriver(const char* name) const;
    cLEDBaseDriver* FindLEDDriver(const char* name) const;
    UBYTE GetStripCount() const { return mStripCount; }

private:
    void InitDriversForChannels();
    void InitDriversForSwitches(bool halfSize);
    void InitDriversForLEDs(bool halfSize);
    void InitDriversForSoftObjects(bool halfSize);

    cSurfaceHardwareDiscoveryBase* mDiscovery;
    std::array<std::atomic<UBYTE>, kLEDImageSize> mLEDImage;
    std::array<std::atomic<UBYTE>, kSwitchImageSize> mSwitchImage;
    UBYTE mStripCount = 0;
    std::vector<std::unique_ptr<cLEDBaseDriver>> mLEDDrivers;
    std::vector<std::unique_ptr<cSwitchDriver>> mSwitchDrivers;
    std::vector<std::unique_ptr<cRadioSwitchManager>> mRadioSwitchManagers;
    std::atomic<bool> mSurfaceLock{false};
    std::atomic<bool> mBoardReported{false};
};
