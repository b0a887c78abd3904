/*
 * Runs the metering cycle one step at a time: USBSetup writes the requests of the current step,
 * and USBReturn reads the answers, stores their levels, has the sources post them and moves mStep
 * on. Five steps are rows of one bank table and share their request and response code; the FX
 * units have their own path. Nothing read back is matched to its request, so responses must be
 * read in the order in which the reads were written. The sources read the driver's value table, so
 * a bank must be stored before it is posted.
 */
#include "StageBox/Core/MeteringDriver.h"

#include "Common/RackRequest.h"
#include "Common/USBManager.h"
#include "StageBox/Core/MeteringSources.h"

#include "JVNet/Core/Trace.h"

#include <cstring>

namespace
{
constexpr const char* kTxFailure = "Error Tx File";
constexpr const char* kRxFailure = "Metering driver: short meter response";
// The FX lengths, 401 and 391, exceed the longest bank read (352) and bank response (338), so they
// size the stack buffers of all banks. A longer row in kBanks needs larger buffers.
constexpr UWORD kLargestRequest = cMeteringDriver::kFXReadLength;
constexpr UWORD kLargestResponse = cMeteringDriver::kFXResponseLength;
constexpr size_t kRecordLength = 6;
constexpr size_t kMixFPGAResponseHeader = 2;
constexpr size_t kFXDSPResponseHeader = 7;

struct sBlock
{
    UBYTE mCode;
    UBYTE mOffset;
};

// The order here decides where levels land: block k fills the 48 values from 48k on, whatever its
// code and offset, so {0xE0, 0x80} at index 2 fills values 96 to 143.
constexpr sBlock kInputBlocks[] = {
    {0xE1, 0x00}, {0xE1, 0x30}, {0xE0, 0x80}, {0xE0, 0xB0}, {0xE4, 0x80}, {0xE4, 0xB0},
    {0xE5, 0x00}, {0xE5, 0x30}, {0xE0, 0x00}, {0xE0, 0x30}, {0xE1, 0x80}, {0xE1, 0xB0},
    {0xE3, 0x80}, {0xE3, 0xB0}, {0xE3, 0x00}, {0xE3, 0x30}, {0xE4, 0x00}, {0xE4, 0x30},
};
constexpr sBlock kMixBlocks[] = {
    {0xE0, 0x00}, {0xE0, 0x80}, {0xE1, 0x80}, {0xE2, 0x00}, {0xE3, 0x80},
    {0xE4, 0x00}, {0xE1, 0x00}, {0xE2, 0x80}, {0xE3, 0x00},
};

// Block k of a regular bank: code 0xE0 + k / perCode, offset step x (k mod perCode).
template <size_t tCount>
constexpr std::array<sBlock, tCount> RegularBlocks(int perCode, int step)
{
    // Monitor block 17, with 8 blocks per code and step 0x20, becomes code 0xE2, offset 0x20.
    // perCode times step may not exceed 0x100, or offsets would wrap in their byte.
    std::array<sBlock, tCount> blocks{};
    for (size_t k = 0; k < tCount; ++k)
    {
        blocks[k] = sBlock{UBYTE(0xE0 + int(k) / perCode), UBYTE(step * (int(k) % perCode))};
    }
    return blocks;
}
constexpr auto kDynamicsBlocks = RegularBlocks<18>(4, 0x40);
constexpr auto kMonitorBlocks = RegularBlocks<25>(8, 0x20);
constexpr auto kFXChannelBlocks = RegularBlocks<7>(7, 0x20);
static_assert(kDynamicsBlocks[17].mCode == 0xE4 && kDynamicsBlocks[17].mOffset == 0x40, "dynamics end at (E4,40)");
static_assert(kMonitorBlocks[24].mCode == 0xE3 && kMonitorBlocks[24].mOffset == 0x00, "monitor ends at (E3,00)");
static_assert(kFXChannelBlocks[6].mOffset == 0xC0, "FX channels end at (E0,C0)");

void PutWord(UBYTE* bytes, size_t at, UWORD value)
{
    bytes[at] = UBYTE(value >> 8);
    bytes[at + 1] = UBYTE(value);
}

// The header every request begins with: length, 02 00 00, length - 10, target.
void PutHeader(UBYTE* bytes, UWORD length, UBYTE target)
{
    // Only bytes 0 to 7 are written, so callers clear the rest of the frame beforehand. A length
    // below 10 would wrap the count.
    PutWord(bytes, 0, length);
    bytes[2] = 0x02;
    bytes[3] = 0x00;
    bytes[4] = 0x00;
    PutWord(bytes, 5, UWORD(length - 10));
    bytes[7] = target;
}

ULONG Value24(const UBYTE* bytes)
{
    return ULONG(bytes[0]) << 16 | ULONG(bytes[1]) << 8 | ULONG(bytes[2]);
}
} // namespace

// One row per step that reads the mix FPGA. mBank and mFX go into both the toggle and the read
// requests; mFirstValue is where block 0's levels start in the value table.
struct cMeteringDriver::sBank
{
    eBankStep mStep;
    UBYTE mBank;
    bool mFX;
    UWORD mReadLength;
    UWORD mResponseLength;
    const sBlock* mBlocks;
    UBYTE mNumberOfBlocks;
    UWORD mFirstValue;
    UBYTE mValuesPerBlock;
    eBankStep mNext;
};

namespace
{
using tBank = cMeteringDriver::sBank;
// The value ranges must not overlap: inputs fill 0 to 863, mixes 864 to 1367, dynamics 1624 to
// 2199, monitor 2200 to 2399 and FX channels 2400 to 2511, leaving 1368 to 1623 for the FX units.
// mNext, not the number of the step, sets the order.
constexpr tBank kBanks[] = {
    {cMeteringDriver::STEP_INPUTS, 0x60, false, 304, 290, kInputBlocks, 18, cMeteringDriver::kInputValues, 48,
     cMeteringDriver::STEP_MIXES},
    {cMeteringDriver::STEP_MIXES, 0x80, false, 352, 338, kMixBlocks, 9, cMeteringDriver::kMixValues, 56,
     cMeteringDriver::STEP_DYNAMICS},
    {cMeteringDriver::STEP_DYNAMICS, 0xA0, false, 208, 194, kDynamicsBlocks.data(), 18,
     cMeteringDriver::kDynamicsValues, 32, cMeteringDriver::STEP_MONITOR},
    {cMeteringDriver::STEP_MONITOR, 0xC0, false, 64, 50, kMonitorBlocks.data(), 25, cMeteringDriver::kMonitorValues,
     8, cMeteringDriver::STEP_FX_CHANNELS},
    {cMeteringDriver::STEP_FX_CHANNELS, 0x00, true, 112, 98, kFXChannelBlocks.data(), 7,
     cMeteringDriver::kFXChannelValues, 16, cMeteringDriver::STEP_FX_UNITS},
};

constexpr bool ResponsesHoldTheirBlocks()
{
    for (const tBank& bank : kBanks)
    {
        if (bank.mResponseLength != kMixFPGAResponseHeader + kRecordLength * bank.mValuesPerBlock ||
            bank.mReadLength != bank.mResponseLength + 14)
        {
            return false;
        }
    }
    return true;
}
static_assert(ResponsesHoldTheirBlocks(), "a response is 2 bytes and one 6-byte record per value");
static_assert(cMeteringDriver::kFXResponseLength == kFXDSPResponseHeader + kRecordLength * 64, "FX DSP response");

// Null for STEP_FX_UNITS as well as for an unknown step, so USBSetup and USBReturn handle the FX
// units first.
const tBank* FindBank(cMeteringDriver::eBankStep step)
{
    for (const tBank& bank : kBanks)
    {
        if (bank.mStep == step)
        {
            return &bank;
        }
    }
    return nullptr;
}
} // namespace

cMeteringDriver::cMeteringDriver(const char* sourcesName, cUSBManager* usb, UWORD rtaMeterDataProcessor)
    : cUSBDriverBase(usb)
{
    // The sources must exist before AddDriver, because PostBank uses them unchecked.
    mSources = std::make_unique<cMeteringSources>(sourcesName, this, rtaMeterDataProcessor);
    AddDriver(kPriority, kKickPeriod, USB_DRIVER_METERING);
}

cMeteringDriver::~cMeteringDriver()
{
    // Removal comes first, since a step still running would post through the sources deleted here.
    RemoveDriver();
    mSources.reset();
}

// ---------------------------------------------------------------- the cycle

bool cMeteringDriver::USBSetup()
{
    // Without a kick or a stream the step stays where it is. The kick is cleared here only at the
    // FX units, so one kick can carry all six steps.
    if (!GetKick() || mDeviceFile == nullptr)
    {
        return false;
    }
    if (mStep == STEP_FX_UNITS)
    {
        for (UBYTE dsp = 0; dsp < kNumberOfFXDSPs; ++dsp)
        {
            // Two frames go out per DSP, but ReadFXUnits reads one response each; the toggle
            // counts as unanswered.
            ToggleFXProcessingBank(dsp);
            GetFXMeters(dsp);
        }
        // The kicker starts the next cycle.
        ClearKick();
        return true;
    }
    const sBank* bank = FindBank(mStep);
    if (bank == nullptr)
    {
        DEBUG_ERR_TRACE("Metering driver: step %u unknown, back to the inputs", unsigned(mStep));
        mStep = STEP_INPUTS;
        return false;
    }
    // One toggle precedes all of the bank's reads: the inputs take 19 frames, then 18 responses.
    ToggleProcessingBank(bank->mBank, bank->mFX);
    WriteBankReads(*bank);
    return true;
}

void cMeteringDriver::USBReturn()
{
    if (mStep == STEP_FX_UNITS)
    {
        ReadFXUnits();
        PostBank(mStep);
        mStep = STEP_INPUTS;
        return;
    }
    const sBank* bank = FindBank(mStep);
    if (bank == nullptr)
    {
        return;
    }
    ReadBank(*bank);
    PostBank(mStep);
    mStep = bank->mNext;
}

void cMeteringDriver::ReadBank(const sBank& bank)
{
    UBYTE response[kLargestResponse];
    for (UBYTE block = 0; block < bank.mNumberOfBlocks; ++block)
    {
        // What a short read leaves out reads as silence.
        memset(response, 0, bank.mResponseLength);
        RackRequest::Read(mDeviceFile, response, bank.mResponseLength, kRxFailure);
        ExtractFDSPMeterData(response, &mValues[bank.mFirstValue + block * bank.mValuesPerBlock],
                             bank.mValuesPerBlock);
    }
}

void cMeteringDriver::ReadFXUnits()
{
    UBYTE response[kLargestResponse];
    for (UBYTE dsp = 0; dsp < kNumberOfFXDSPs; ++dsp)
    {
        memset(response, 0, kFXResponseLength);
        RackRequest::Read(mDeviceFile, response, kFXResponseLength, kRxFailure);
        ExtractFXFDSPMeterData(response, &mValues[kFXUnitValues + dsp * kValuesPerFXDSP], kValuesPerFXDSP);
    }
}

void cMeteringDriver::PostBank(eBankStep step)
{
    switch (step)
    {
    case STEP_INPUTS:
        mSources->PostInputProcessingMeters();
        break;
    case STEP_MIXES:
        mSources->PostMixProcessingMeters();
        break;
    case STEP_DYNAMICS:
        mSources->PostDynamicsProcessingMeters();
        break;
    case STEP_MONITOR:
        mSources->PostMonitorProcessingMeters();
        break;
    case STEP_FX_CHANNELS:
        mSources->PostFXChannelProcessingMeters();
        break;
    case STEP_FX_UNITS:
        mSources->PostFXUnitProcessingMeters();
        break;
    }
}

void cMeteringDriver::ExtractFDSPMeterData(const UBYTE* response, ULONG* values, UBYTE count)
{
    for (UBYTE k = 0; k < count; ++k)
    {
        // Skips the record's first three bytes: value 0 is at bytes 5 to 7, and value 47 of an
        // input block at 287 to 289, the end of its 290 bytes.
        values[k] = Value24(response + kMixFPGAResponseHeader + kRecordLength * k + 3);
    }
}

void cMeteringDriver::ExtractFXFDSPMeterData(const UBYTE* response, ULONG* values, UBYTE count)
{
    for (UBYTE k = 0; k < count; ++k)
    {
        values[k] = Value24(response + kFXDSPResponseHeader + kRecordLength * k + 3);
    }
}

// ---------------------------------------------------------------- requests

void cMeteringDriver::WriteRequest(const UBYTE* bytes, UWORD length, bool withErrno)
{
    RackRequest::Write(mDeviceFile, bytes, length, kTxFailure, withErrno);
}

void cMeteringDriver::ToggleProcessingBank(UBYTE bank, bool fx)
{
    UBYTE request[kToggleLength] = {};
    PutHeader(request, kToggleLength, kMixFPGATarget);
    request[8] = 0x01;
    // Bank codes have a zero low nibble, so the OR keeps them intact: the inputs give 0x6D here
    // and 0x68 in the reads.
    request[10] = UBYTE(bank | 0x0D);
    request[11] = fx ? 0xFF : 0x00;
    request[12] = 0xE3;
    WriteRequest(request, kToggleLength, false);
}

void cMeteringDriver::WriteBankReads(const sBank& bank)
{
    UBYTE request[kLargestRequest];
    for (UBYTE block = 0; block < bank.mNumberOfBlocks; ++block)
    {
        // Bytes 8, 9 and those after 13 are not set below, so the buffer is cleared for every
        // block to send them as zeros.
        memset(request, 0, bank.mReadLength);
        PutHeader(request, bank.mReadLength, kMixFPGATarget);
        request[10] = UBYTE(bank.mBank | 0x08);
        request[11] = bank.mFX ? 0xFF : 0x00;
        request[12] = bank.mBlocks[block].mCode;
        request[13] = bank.mBlocks[block].mOffset;
        WriteRequest(request, bank.mReadLength, false);
    }
}

// Sends only the block reads; the bank toggle and the collecting of the responses are up to the
// caller, as in the four methods after it. FindBank cannot return null here, because each of their
// steps has a row.
void cMeteringDriver::GetInputProcessingMeters()
{
    WriteBankReads(*FindBank(STEP_INPUTS));
}

void cMeteringDriver::GetMixProcessingMeters()
{
    WriteBankReads(*FindBank(STEP_MIXES));
}

void cMeteringDriver::GetDynamicsProcessingMeters()
{
    WriteBankReads(*FindBank(STEP_DYNAMICS));
}

void cMeteringDriver::GetMonitorProcessingMeters()
{
    WriteBankReads(*FindBank(STEP_MONITOR));
}

void cMeteringDriver::GetFXChannelProcessingMeters()
{
    WriteBankReads(*FindBank(STEP_FX_CHANNELS));
}

void cMeteringDriver::ToggleFXProcessingBank(UBYTE fxDSP)
{
    UBYTE request[kFXToggleLength] = {};
    PutHeader(request, kFXToggleLength, kFXDSPTarget);
    request[8] = 0x01;
    request[10] = fxDSP;
    request[11] = 0x09;
    request[13] = 0xE3;
    WriteRequest(request, kFXToggleLength, false);
}

// The count in the header, 401 - 10, equals the 391 bytes that ReadFXUnits expects back.
void cMeteringDriver::GetFXMeters(UBYTE fxDSP)
{
    UBYTE request[kFXReadLength] = {};
    PutHeader(request, kFXReadLength, kFXDSPTarget);
    request[8] = 0x10;
    request[10] = fxDSP;
    request[11] = 0x08;
    request[13] = 0xE0;
    WriteRequest(request, kFXReadLength, true);
}

void cMeteringDriver::GetDSPMeters()
{
    // A bare three-byte frame: the first two bytes are its own length, as in PutHeader, and
    // USBReturn reads no answer for it.
    const UBYTE request[] = {0x00, 0x03, 0x08};
    WriteRequest(request, sizeof(request), false);
}
