/*
 * Runs the FX card as a state machine: a DoNextTransaction call checks the attempt's time limit,
 * then carries out one step. A wrong version byte leads through erasing, programming and verifying
 * the flash; after that the FPGAs boot, are checked, and the running state watches temperature and
 * fan. The flash steps share mFlashAddress as their cursor, and mFollowOnState names the state to
 * enter after a write enable or a busy wait. A failed transfer or a verify mismatch stops the
 * machine, while a timeout or a failed device check uses up an attempt.
 */
#include "StageBox/Core/FDSPFxBoardDriver.h"

#include "StageBox/Core/FPGASystemControl.h"
#include "StageBox/Core/GenericUSBSPIDriver.h"
#include "StageBox/Core/MixFPGASensorsDriver.h"

#include "JVNet/Core/Trace.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>

namespace
{
constexpr UWORD kBusRegister = 0x1800;
constexpr UBYTE kBusDevice = 17;
constexpr UBYTE kPriority = 16;
constexpr UBYTE kFlashLead = 0x0C;
constexpr UBYTE kBoardLead = 0x0D;
constexpr UBYTE kRead = 0x03;
constexpr UBYTE kWriteEnable = 0x06;
constexpr UBYTE kSectorErase = 0x20;
constexpr UBYTE kBlockErase = 0xD8;
constexpr UBYTE kReadStatus = 0x05;
constexpr UBYTE kPageProgram = 0x02;
constexpr ULONG kPageSize = 256;
constexpr ULONG kBlockSize = 0x10000;
constexpr UBYTE kStartControl = 0x01;
constexpr UBYTE kRunControl = 0xFE;
// The gap between the two limits keeps the fan from toggling: at 80 degrees the over-temperature
// state stays as it was.
constexpr float kOverTemperature = 85.0f;
constexpr float kCooledDown = 75.0f;
constexpr const char* kGivingUp = "Fx card boot giving up after %d attempt%s";

// Zero-initialised and never written: the design itself is not part of this program.
UBYTE gFlashImage[cFDSPFxBoardDriver::kFlashImageSize];
} // namespace

cFDSPFxBoardDriver::cFDSPFxBoardDriver(cUSBManager* usb, UBYTE fpgaCount)
    : mFPGACount(fpgaCount), mTransmit(kBufferSize, 0), mReceive(kBufferSize, 0), mBootFlags(fpgaCount, 0),
      mClock([] { return std::time(nullptr); }),
      mSleep([](ULONG milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); })
{
    if (fpgaCount > kMaximumFPGAs)
    {
        DEBUG_ERR_TRACE("Maximum of %d FX FPGAs are supported; requested %d", int(kMaximumFPGAs), int(fpgaCount));
    }
    mTransport = std::make_unique<cGenericUSBSPIDriver>(USB_DRIVER_FDSP_FX_BOARD_SPI, usb, this, kBusRegister,
                                                        kBusDevice, kPriority, USB_INTERLEAVE, 0, nullptr, false);
    mBootStart = mClock();
    for (UBYTE fpga = 0; fpga < fpgaCount; ++fpga)
    {
        mSystemControls.push_back(std::make_unique<cFPGASystemControl>(UBYTE(fpga + 1), usb, 1, true, fpga));
    }
    mTransport->USBStart();
    for (UBYTE fpga = 0; fpga < fpgaCount; ++fpga)
    {
        mSensors.push_back(std::make_unique<cMixFPGASensorsDriver>(usb, kBusDevice, 32,
                                                                   "Fx FPGA " + std::to_string(fpga), 2, false,
                                                                   true, fpga));
    }
    mSensorsPresent = true;
}

cFDSPFxBoardDriver::~cFDSPFxBoardDriver()
{
    // The transport goes first: no cycle may reach this driver once it is being taken apart.
    mTransport.reset();
    mSensors.clear();
    mSystemControls.clear();
}

// Until it runs or stops, the machine has a step waiting, so boot and reprogramming advance
// without a kick. Once running it takes a step only on a kick; stopping ends the fan messages too.
bool cFDSPFxBoardDriver::TransactionsPending(bool kicked)
{
    switch (mState)
    {
    case STATE_STOPPED:
        return false;
    case STATE_RUNNING:
        return kicked;
    default:
        return true;
    }
}

bool cFDSPFxBoardDriver::GetFXBootStatus() const
{
    // The flags come from the last status read and are cleared when a failed device check leads to
    // another attempt. With no FPGAs the result is true.
    return std::all_of(mBootFlags.begin(), mBootFlags.end(), [](UBYTE flag) { return flag != 0; });
}

float cFDSPFxBoardDriver::GetDeviceCoreTemperature(UBYTE fpga) const
{
    return mSensorsPresent && fpga < mSensors.size() ? mSensors[fpga]->GetCoreTemperature() : 0.0f;
}

cMixFPGASensorsDriver* cFDSPFxBoardDriver::GetSensorMonitor(UBYTE fpga) const
{
    return fpga < mSensors.size() ? mSensors[fpga].get() : nullptr;
}

const UBYTE* cFDSPFxBoardDriver::FlashImage()
{
    return gFlashImage;
}

UBYTE cFDSPFxBoardDriver::FanCurve(UBYTE percent)
{
    const double p = percent;
    // The polynomial divides the exponential and the quotient is truncated: 58 percent gives 18.17
    // / 0.960 = 18.9, so 18, and 99 percent gives 141.2 / 0.651 = 216.9, so 216.
    const double divisor = -1.6408e-7 * p * p * p * p + 3.264715e-5 * p * p * p - 0.00238542226 * p * p +
                           0.08883589105 * p - 0.68049538981;
    return UBYTE(ULONG(std::trunc(std::exp(p / 20.0) / divisor)) & 0xFF);
}

// Picks full speed wherever the curve does not apply: for 40 percent, which is under the minimum,
// for 100, and for any request while the over-temperature state lasts.
UBYTE cFDSPFxBoardDriver::DriveFor(UBYTE percent)
{
    if (percent < kMinimumFanPercent)
    {
        DEBUG_ERR_TRACE("Fx card minimum fan speed is %d%%", int(kMinimumFanPercent));
        return 255;
    }
    if (mOverTemperature || percent >= 100)
    {
        return 255;
    }
    return FanCurve(percent);
}

UBYTE cFDSPFxBoardDriver::SetFanSpeedPercent(UBYTE percent)
{
    // A request made while over temperature is not saved, so the percentage chosen before it comes
    // back after cooling. The new drive byte reaches the card with the next board control message.
    if (!mOverTemperature)
    {
        mSavedFanPercent = percent;
    }
    mFanDrive = DriveFor(percent);
    return mFanDrive;
}

bool cFDSPFxBoardDriver::TimedOut() const
{
    // The comparison is strict: an attempt started at second 100 times out at 111, or at 151 when
    // it reprograms the flash.
    const time_t limit = BOOT_TIME_LIMIT_SECONDS + (mReprogramming ? REPROGRAM_TIME_SECONDS : 0);
    return mClock() > mBootStart + limit;
}

void cFDSPFxBoardDriver::GiveUp()
{
    DEBUG_ERR_TRACE(kGivingUp, int(mAttempts), mAttempts == 1 ? "." : "s.");
    mState = STATE_STOPPED;
}

void cFDSPFxBoardDriver::DoNextTransaction()
{
    // Running and stopped have no deadline. A timeout with attempts left goes straight on to Step,
    // which restarts the clock in this same call; the fifth failure stops the machine instead.
    if (mState != STATE_RUNNING && mState != STATE_STOPPED && TimedOut())
    {
        ++mAttempts;
        ++mFailures;
        if (mAttempts < kMaximumAttempts)
        {
            mState = STATE_START_ATTEMPT;
        }
        else
        {
            GiveUp();
            return;
        }
    }
    Step();
}

void cFDSPFxBoardDriver::GoTo(ULONG state, ULONG followOn)
{
    mState = state;
    mFollowOnState = followOn;
}

// Failure sets STATE_STOPPED here, so a caller may set the next state only after a true result;
// otherwise it would overwrite the stop.
bool cFDSPFxBoardDriver::Write(const std::vector<UBYTE>& bytes)
{
    if (mTransport->Write(bytes.data(), ULONG(bytes.size())))
    {
        return true;
    }
    DEBUG_ERR_TRACE("Fx card SPI transaction failure, aborting");
    mState = STATE_STOPPED;
    return false;
}

bool cFDSPFxBoardDriver::Read(const std::vector<UBYTE>& bytes)
{
    // Clearing first keeps bytes of an earlier reply from being taken for this one. The longest
    // request, a verify page, is 5 + 256 = 261 bytes, exactly kBufferSize.
    std::fill(mReceive.begin(), mReceive.end(), 0);
    if (mTransport->Transaction(bytes.data(), ULONG(bytes.size()), true, mReceive.data()))
    {
        return true;
    }
    DEBUG_ERR_TRACE("Fx card SPI transaction failure, aborting");
    mState = STATE_STOPPED;
    return false;
}

std::vector<UBYTE> cFDSPFxBoardDriver::FlashCommand(UBYTE instruction, ULONG address) const
{
    return {kFlashLead, instruction, UBYTE(address >> 16), UBYTE(address >> 8), UBYTE(address)};
}

std::vector<UBYTE> cFDSPFxBoardDriver::BoardControl(UBYTE control) const
{
    return {kBoardLead, mFanDrive, control};
}

void cFDSPFxBoardDriver::Step()
{
    switch (mState)
    {
    case STATE_START_ATTEMPT:
        mBootStart = mClock();
        mReprogramming = false;
        if (Write(BoardControl(kStartControl)))
        {
            mState = mFollowOnState;
        }
        break;
    case STATE_READ_VERSION:
        ReadVersion();
        break;
    case STATE_WRITE_ENABLE:
        if (Write({kFlashLead, kWriteEnable}))
        {
            mState = mFollowOnState;
        }
        break;
    case STATE_ERASE_VERSION:
        // The version is erased before the image is touched and written only after verification,
        // so an interrupted update leaves no current version behind and the next start programs
        // the flash again.
        if (Write(FlashCommand(kSectorErase, kVersionAddress)))
        {
            GoTo(STATE_WAIT_READY, STATE_ERASE_BLOCKS);
            mFlashAddress = 0;
        }
        break;
    case STATE_ERASE_BLOCKS:
        EraseBlock();
        break;
    case STATE_WAIT_READY:
        WaitReady();
        break;
    case STATE_PROGRAM_PAGES:
        ProgramPage();
        break;
    case STATE_VERIFY:
        VerifyPage();
        break;
    case STATE_WRITE_VERSION:
    {
        std::vector<UBYTE> version = FlashCommand(kPageProgram, kVersionAddress);
        version.push_back(CURRENT_FLASH_VERSION);
        if (Write(version))
        {
            GoTo(STATE_WAIT_READY, STATE_START_BOOT_WAIT);
        }
        break;
    }
    case STATE_START_BOOT_WAIT:
        if (Write(BoardControl(kRunControl)))
        {
            DEBUG_DIAGNOSTIC_TRACE("Fx card waiting for devices to boot");
            mState = STATE_WAIT_FOR_BOOT;
        }
        break;
    case STATE_WAIT_FOR_BOOT:
        WaitForBoot();
        break;
    case STATE_CALIBRATION_DELAY:
        mSleep(DDR_CALIBRATION_DELAY_MS);
        mState = STATE_CHECK_DEVICES;
        break;
    case STATE_CHECK_DEVICES:
        CheckDevices();
        break;
    case STATE_RUNNING:
        Run();
        break;
    default:
        break;
    }
}

void cFDSPFxBoardDriver::ReadVersion()
{
    std::vector<UBYTE> request = FlashCommand(kRead, kVersionAddress);
    // The filler byte clocks the version out after the five command bytes, which is why the answer
    // is in mReceive[5].
    request.push_back(0x00);
    if (!Read(request))
    {
        return;
    }
    if (mReceive[5] == CURRENT_FLASH_VERSION)
    {
        mState = STATE_START_BOOT_WAIT;
        return;
    }
    GoTo(STATE_WRITE_ENABLE, STATE_ERASE_VERSION);
    mReprogramming = true;
}

void cFDSPFxBoardDriver::WaitReady()
{
    if (!Read({kFlashLead, kReadStatus, 0x00}))
    {
        return;
    }
    // Bit 0 is the flash's busy bit; while it is set the state stays, so the next call polls
    // again.
    if ((mReceive[2] & 0x01) != 0)
    {
        return;
    }
    // Erasing and programming need the write enable again before each next command.
    if (mFollowOnState == STATE_ERASE_BLOCKS || mFollowOnState == STATE_PROGRAM_PAGES)
    {
        mState = STATE_WRITE_ENABLE;
    }
    else
    {
        mState = mFollowOnState;
    }
}

void cFDSPFxBoardDriver::EraseBlock()
{
    // 1098400 / 65536 is 16.8, so 17 blocks are erased, the last at 0x100000. The step past the
    // end rewinds the cursor and goes through the wait again, which gives the first page its write
    // enable.
    if (mFlashAddress > mLastImageIndex)
    {
        GoTo(STATE_WAIT_READY, STATE_PROGRAM_PAGES);
        mFlashAddress = 0;
        return;
    }
    if (Write(FlashCommand(kBlockErase, mFlashAddress)))
    {
        mFlashAddress += kBlockSize;
        GoTo(STATE_WAIT_READY, STATE_ERASE_BLOCKS);
    }
}

void cFDSPFxBoardDriver::ProgramPage()
{
    if (mFlashAddress > mLastImageIndex)
    {
        GoTo(STATE_WAIT_READY, STATE_VERIFY);
        mVerifyFailed = false;
        mFlashAddress = 0;
        return;
    }
    // The last page is short: 4290 full pages cover 1098240 bytes and leave 160. Pages start on
    // multiples of 256, so no command crosses a page boundary, where the flash would wrap to the
    // start of the page.
    const ULONG count = std::min(kPageSize, mLastImageIndex + 1 - mFlashAddress);
    std::vector<UBYTE> request = FlashCommand(kPageProgram, mFlashAddress);
    request.insert(request.end(), FlashImage() + mFlashAddress, FlashImage() + mFlashAddress + count);
    if (Write(request))
    {
        mFlashAddress += count;
        GoTo(STATE_WAIT_READY, STATE_PROGRAM_PAGES);
    }
}

void cFDSPFxBoardDriver::VerifyPage()
{
    // A mismatch is only recorded when found; the stop follows on the next call, without another
    // attempt.
    if (mVerifyFailed)
    {
        DEBUG_ERR_TRACE("Fx card programming operation failed");
        mState = STATE_STOPPED;
        mFlashAddress = 0;
        return;
    }
    if (mFlashAddress > mLastImageIndex)
    {
        GoTo(STATE_WRITE_ENABLE, STATE_WRITE_VERSION);
        mFlashAddress = 0;
        return;
    }
    std::vector<UBYTE> request = FlashCommand(kRead, mFlashAddress);
    request.resize(request.size() + kPageSize, 0);
    if (!Read(request))
    {
        return;
    }
    // Data starts behind the five command bytes. A full page is read even at the end, so the
    // address test ends the comparison after the last image byte and ignores the remaining 96.
    for (size_t at = 5; at < request.size() && mFlashAddress <= mLastImageIndex; ++at, ++mFlashAddress)
    {
        if (mReceive[at] != FlashImage()[mFlashAddress])
        {
            DEBUG_ERR_TRACE("Fx card program verify failed, address 0x%06x, aborting", unsigned(mFlashAddress));
            mVerifyFailed = true;
            return;
        }
    }
}

void cFDSPFxBoardDriver::WaitForBoot()
{
    if (!Read(BoardControl(kRunControl)))
    {
        return;
    }
    // Bits 0 to 5 are the boot flags of up to six FPGAs, bit 6 is the on-board reset and bit 7
    // ends the wait: 0xBF means six booted, no reset, go on. Bit 7 decides alone, whatever the
    // flags say.
    mBoardStatus = mReceive[1];
    for (UBYTE fpga = 0; fpga < mFPGACount; ++fpga)
    {
        mBootFlags[fpga] = fpga < 8 ? UBYTE((mBoardStatus >> fpga) & 1u) : 0;
    }
    const bool reset = (mBoardStatus & 0x40) != 0;
    if (reset && !mResetReported)
    {
        DEBUG_ERR_TRACE("Fx card on-board reset asserted");
    }
    mResetReported = reset;
    if ((mBoardStatus & 0x80) != 0)
    {
        mState = STATE_CALIBRATION_DELAY;
    }
}

void cFDSPFxBoardDriver::CheckDevices()
{
    bool allGood = true;
    for (UBYTE fpga = 0; fpga < mFPGACount; ++fpga)
    {
        // A good device has 0xBB in the low byte: 0x2E in bits 2 to 7 and both calibration bits
        // set. After a wrong code the calibration bits cannot be relied on, so they are skipped.
        const ULONG gpio = mSystemControls[fpga]->ReadGPIO();
        const UBYTE code = UBYTE((gpio >> 2) & 0x3F);
        if (code != SPI_TEST_EXPECTED_BYTE)
        {
            DEBUG_DIAGNOSTIC_TRACE("Fx device %d SPI communication failed (expected 0x%02X. received 0x%02X)",
                                   int(fpga), unsigned(SPI_TEST_EXPECTED_BYTE), unsigned(code));
            allGood = false;
            continue;
        }
        if ((gpio & 0x01) == 0)
        {
            DEBUG_DIAGNOSTIC_TRACE("Fx device %d DDR 0 calibration failed.", int(fpga));
            allGood = false;
        }
        if ((gpio & 0x02) == 0)
        {
            DEBUG_DIAGNOSTIC_TRACE("Fx device %d DDR 1 calibration failed.", int(fpga));
            allGood = false;
        }
    }
    if (allGood)
    {
        mState = STATE_RUNNING;
        return;
    }
    // The attempt count is never reset, so timeouts and failed checks draw on the same five
    // attempts.
    ++mFailures;
    ++mAttempts;
    if (mAttempts >= kMaximumAttempts)
    {
        GiveUp();
        return;
    }
    GoTo(STATE_START_ATTEMPT, STATE_READ_VERSION);
    std::fill(mBootFlags.begin(), mBootFlags.end(), 0);
}

void cFDSPFxBoardDriver::Run()
{
    float highest = 0.0f;
    if (mSensorsPresent && !mSensors.empty())
    {
        highest = mSensors[0]->GetCoreTemperature();
        for (const std::unique_ptr<cMixFPGASensorsDriver>& sensor : mSensors)
        {
            highest = std::max(highest, sensor->GetCoreTemperature());
        }
    }
    mHighestTemperature = highest;
    if (highest > kOverTemperature && !mOverTemperature)
    {
        mOverTemperature = true;
        mFanDrive = 255;
    }
    else if (highest < kCooledDown && mOverTemperature)
    {
        // The flag is cleared before DriveFor, which would return 255 while it is set.
        mOverTemperature = false;
        mFanDrive = DriveFor(mSavedFanPercent);
    }
    Write(BoardControl(kRunControl));
}
