#pragma once

// Brings up the FX card of an engine rack and looks after it while it runs:
// reprograms the card's configuration flash when it does not hold the
// current FX FPGA image, lets the FPGAs boot, checks each one's SPI link and
// memory calibration, then on every kick takes the hottest FPGA's core
// temperature and drives the fan (full speed above 85 degrees until it falls
// below 75). Each DoNextTransaction is one step of its state machine, over
// an SPI transport of its own. Made by the engine box only with an open
// device; the steps run inside the USB manager's start cycles, under its
// lock, and the getters read plain fields without one.
#include "StageBox/Core/SPIDeviceDriverBase.h"
#include "JVNet/Core/Types.h"

#include <ctime>
#include <functional>
#include <memory>
#include <vector>

class cFPGASystemControl;
class cGenericUSBSPIDriver;
class cMixFPGASensorsDriver;
class cUSBManager;

class cFDSPFxBoardDriver : public cSPIDeviceDriverBase
{
public:
    static constexpr UBYTE CURRENT_FLASH_VERSION = 0x0F;
    static constexpr UBYTE USB_INTERLEAVE = 5;
    static constexpr time_t BOOT_TIME_LIMIT_SECONDS = 10;
    static constexpr time_t REPROGRAM_TIME_SECONDS = 40;
    static constexpr ULONG DDR_CALIBRATION_DELAY_MS = 250;
    static constexpr UBYTE SPI_TEST_EXPECTED_BYTE = 0x2E;
    static constexpr ULONG kFlashImageSize = 1098400;
    static constexpr ULONG kVersionAddress = 0x3FFFFF;
    static constexpr UBYTE kMaximumFPGAs = 6;
    static constexpr UBYTE kMaximumAttempts = 5;
    static constexpr UBYTE kMinimumFanPercent = 58;
    static constexpr size_t kBufferSize = 261;

    enum eState : ULONG
    {
        STATE_READ_VERSION = 0,
        STATE_WRITE_ENABLE = 1,
        STATE_ERASE_VERSION = 2,
        STATE_ERASE_BLOCKS = 3,
        STATE_WAIT_READY = 4,
        STATE_PROGRAM_PAGES = 5,
        STATE_VERIFY = 6,
        STATE_WRITE_VERSION = 7,
        STATE_START_BOOT_WAIT = 8,
        STATE_START_ATTEMPT = 9,
        STATE_WAIT_FOR_BOOT = 10,
        STATE_CALIBRATION_DELAY = 11,
        STATE_CHECK_DEVICES = 12,
        STATE_RUNNING = 13,
        STATE_STOPPED = 14,
    };

    cFDSPFxBoardDriver(cUSBManager* usb, UBYTE fpgaCount);
    ~cFDSPFxBoardDriver() override;

    bool TransactionsPending(bool kicked) override;
    void DoNextTransaction() override;

    bool GetFXBootStatus() const;
    float GetDeviceCoreTemperature(UBYTE fpga) const;
    float GetHighestCurrentCoreTemperatureCelcius() const { return mHighestTemperature; }
    UBYTE SetFanSpeedPercent(UBYTE percent);
    // The drive byte of the fan curve for 58 to 99 percent.
    static UBYTE FanCurve(UBYTE percent);
    // The FX FPGA configuration image written to the flash.
    static const UBYTE* FlashImage();

    // Where the time and the calibration wait come from; tests drive both.
    void SetClock(std::function<time_t()> clock) { mClock = std::move(clock); }
    void SetSleeper(std::function<void(ULONG milliseconds)> sleeper) { mSleep = std::move(sleeper); }

    ULONG GetState() const { return mState; }
    ULONG GetFollowOnState() const { return mFollowOnState; }
    ULONG GetFlashAddress() const { return mFlashAddress; }
    ULONG GetAttempts() const { return mAttempts; }
    ULONG GetFailures() const { return mFailures; }
    UBYTE GetFanDrive() const { return mFanDrive; }
    UBYTE GetSavedFanPercent() const { return mSavedFanPercent; }
    bool GetOverTemperature() const { return mOverTemperature; }
    bool GetReprogramming() const { return mReprogramming; }
    UBYTE GetBoardStatus() const { return mBoardStatus; }
    UBYTE GetFPGACount() const { return mFPGACount; }
    cMixFPGASensorsDriver* GetSensorMonitor(UBYTE fpga) const;

private:
    bool TimedOut() const;
    void Step();
    void GoTo(ULONG state, ULONG followOn);
    bool Write(const std::vector<UBYTE>& bytes);
    bool Read(const std::vector<UBYTE>& bytes);
    std::vector<UBYTE> FlashCommand(UBYTE instruction, ULONG address) const;
    std::vector<UBYTE> BoardControl(UBYTE control) const;
    void ReadVersion();
    void WaitReady();
    void EraseBlock();
    void ProgramPage();
    void VerifyPage();
    void WaitForBoot();
    void CheckDevices();
    void Run();
    void GiveUp();
    UBYTE DriveFor(UBYTE percent);

    UBYTE mFPGACount;
    ULONG mState = STATE_START_ATTEMPT;
    ULONG mFollowOnState = STATE_READ_VERSION;
    ULONG mFlashAddress = 0;
    ULONG mLastImageIndex = kFlashImageSize - 1;
    std::unique_ptr<cGenericUSBSPIDriver> mTransport;
    std::vector<UBYTE> mTransmit;
    std::vector<UBYTE> mReceive;
    bool mVerifyFailed = false;
    std::vector<UBYTE> mBootFlags;
    bool mResetReported = false;
    std::vector<std::unique_ptr<cMixFPGASensorsDriver>> mSensors;
    bool mSensorsPresent = false;
    UBYTE mFanDrive = 255;
    bool mOverTemperature = false;
    UBYTE mSavedFanPercent = 100;
    float mHighestTemperature = 0.0f;
    std::vector<std::unique_ptr<cFPGASystemControl>> mSystemControls;
    ULONG mAttempts = 0;
    ULONG mFailures = 0;
    time_t mBootStart = 0;
    UBYTE mBoardStatus = 0;
    bool mReprogramming = false;
    std::function<time_t()> mClock;
    std::function<void(ULONG)> mSleep;
};
