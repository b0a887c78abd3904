/*
 * Turns socket settings into codes, bits and trims for the input board: a gain is looked up in a
 * table, its switch code and trim are kept per input, and the trim goes on to the channel mapper.
 * The setters that alter stored values also raise a flag. USBSetup answers start cycles according
 * to the pending flags, with the converter type read ahead of the converter mode write, and
 * USBReturn collects the reply to that read.
 */
#include "StageBox/Core/StageBoxInputDriver.h"

#include "Common/AnalogueInput.h"
#include "Common/DigitalInput.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/ChannelMapper.h"

#include <algorithm>
#include <cstdio>

namespace
{
// Indexed by the whole-decibel gain; the trim makes switch plus trim equal the gain.
constexpr sStageBoxGainStep kGainSteps[] = {
    {0x88, -256}, {0x88, 0},    {0x88, 256},  {0x88, 512},  {0x88, 768},  {0x48, -691}, {0x48, -435}, {0x48, -179},
    {0x48, 76},   {0x40, -128}, {0x40, 102},  {0x44, -76},  {0x28, -153}, {0x20, -179}, {0x24, -230}, {0x82, 0},
    {0x02, -25},  {0x42, 0},    {0x68, 0},    {0x22, -25},  {0x64, 153},  {0x86, 0},    {0x46, 0},    {0x26, -25},
    {0x83, 0},    {0x23, -128}, {0x18, -153}, {0x14, -25},  {0x12, -128}, {0x12, 128},  {0x16, 0},    {0x13, -25},
    {0x81, -25},  {0x21, 51},   {0x61, 128},  {0x45, 25},   {0x11, 76},   {0x58, -25},  {0x56, -76},  {0x30, -51},
    {0x36, 0},    {0x51, 0},    {0x31, -51},  {0x35, -51},  {0x35, 204},  {0x70, 0},    {0x17, 0},    {0x71, 51},
    {0x57, 0},    {0x37, 102},  {0x37, 358},  {0x77, -25},  {0x77, 230},  {0x77, 486},  {0x77, 742},  {0x77, 998},
    {0x77, 1254}, {0x77, 1510}, {0x77, 1766}, {0x77, 2022}, {0x77, 2278}};
static_assert(sizeof(kGainSteps) / sizeof(kGainSteps[0]) == cStageBoxInputDriver::kNumberOfGainSteps,
              "one row per whole decibel from 0 to 60 dB");

// Reads one byte from bus device 0x00, register 0x1C00: the converter type.
constexpr UBYTE kReadConverterType[] = {0x00, 0x0B, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x1C, 0x00, 0x00};
// Writes the converter mode; the last byte is filled in.
constexpr UBYTE kWriteConverterType[] = {0x00, 0x0F, 0x02, 0x00, 0x00, 0x00, 0x05, 0x3E,
                                         0x01, 0x00, 0xE1, 0x00, 0x00, 0x03, 0x00};
static_assert(sizeof(kReadConverterType) == 0x0B && sizeof(kWriteConverterType) == 0x0F,
              "each request begins with its own length");
} // namespace

cStageBoxInputDriver::cStageBoxInputDriver(cUSBManager* usb, cNonVolatileStorageManager& storage,
                                           cChannelMapper* mapper)
    : cUSBDriverBase(usb), mMapper(mapper)
{
    // Code 0x88 with trim -256 is row 0 of the gain table, so the inputs start at 0 dB. The bits
    // 0xAA are binary 10101010: pad on and phantom power off for each input.
    mCodes.fill(kInitialCode);
    mTrims.fill(kInitialTrim);
    mBits.fill(kInitialBits);
    for (UWORD input = 0; input < kNumberOfAnalogueInputs; ++input)
    {
        char name[64];
        snprintf(name, sizeof(name), kAnalogueInputNameFormat, int(input) + 1);
        mAnalogueInputs[input] = std::make_unique<cAnalogueInput>(storage, this, input, name);
    }
    mDigitalInput = std::make_unique<cDigitalInput>(storage, this, 0, kDigitalInputName);
    mSettingsChanged = true;
    mReadConverterTypePending = true;
    AddDriver(kPriority, 0, USB_DRIVER_STAGE_BOX_INPUT);
    USBStart();
    mWriteConverterTypePending = true;
    USBStart();
}

cStageBoxInputDriver::~cStageBoxInputDriver()
{
    RemoveDriver();
    for (std::unique_ptr<cAnalogueInput>& input : mAnalogueInputs)
    {
        input.reset();
    }
    mDigitalInput.reset();
}

const sStageBoxGainStep& cStageBoxInputDriver::GainStep(SWORD gain)
{
    // Gains are in 1/256 dB and the fraction of a decibel is dropped: 2700 / 256 gives row 10,
    // code 0x40 with trim 102. Limiting first keeps the row within 0 to 60 for negative or
    // oversized gains.
    const int limited = std::max<int>(0, std::min<int>(kMaximumGain, gain));
    return kGainSteps[limited / 256];
}

void cStageBoxInputDriver::SetGain(UWORD input, SWORD gain)
{
    if (input >= kNumberOfAnalogueInputs || GetOffline())
    {
        return;
    }
    const sStageBoxGainStep& step = GainStep(gain);
    mCodes[input] = step.mCode;
    mTrims[input] = step.mTrim;
    if (mMapper != nullptr)
    {
        mMapper->SetStageBoxInputGain(UBYTE(input), step.mTrim);
    }
    mSettingsChanged = true;
}

void cStageBoxInputDriver::SetBit(UWORD input, UBYTE bit, bool on)
{
    // Four inputs share a byte, two bits each: the pad of input 6 is byte 1, bit 2 * 2 + 1 = 5,
    // mask 0x20. The index is not checked here, so callers must limit it to the twelve inputs
    // first.
    const UBYTE mask = UBYTE(1u << bit);
    UBYTE& byte = mBits[input / 4];
    byte = on ? UBYTE(byte | mask) : UBYTE(byte & ~mask);
    mSettingsChanged = true;
}

void cStageBoxInputDriver::SetPad(UWORD input, bool pad)
{
    if (input < kNumberOfAnalogueInputs && !GetOffline())
    {
        SetBit(input, UBYTE(2 * (input % 4) + 1), pad);
    }
}

void cStageBoxInputDriver::SetPhPwr(UWORD input, bool phantomPower)
{
    if (input < kNumberOfAnalogueInputs && !GetOffline())
    {
        SetBit(input, UBYTE(2 * (input % 4)), phantomPower);
    }
}

void cStageBoxInputDriver::MuteInput(UWORD input)
{
    if (mMapper != nullptr && input < kNumberOfAnalogueInputs)
    {
        // The stored trim is left alone, which is what lets UnMuteInput restore it.
        mMapper->SetStageBoxInputGain(UBYTE(input), -32767);
    }
}

void cStageBoxInputDriver::UnMuteInput(UWORD input)
{
    if (mMapper != nullptr && input < kNumberOfAnalogueInputs)
    {
        mMapper->SetStageBoxInputGain(UBYTE(input), mTrims[input]);
    }
}

void cStageBoxInputDriver::SetSRCBypass(UWORD, bool bypass)
{
    // Bit 0 carries the bypass and the other bits are kept. The input number is ignored because
    // there is one digital input.
    mConverter = bypass ? UBYTE(mConverter | 0x01) : UBYTE(mConverter & ~0x01);
    mSettingsChanged = true;
}

cAnalogueInput* cStageBoxInputDriver::GetAnalogueInput(UWORD input) const
{
    if (input >= kNumberOfAnalogueInputs)
    {
        DEBUG_ERR_TRACE("Invalid Port Number %d", int(input));
        return nullptr;
    }
    return mAnalogueInputs[input].get();
}

cDigitalInput* cStageBoxInputDriver::GetDigitalInput(UWORD) const
{
    return mDigitalInput.get();
}

void cStageBoxInputDriver::SetHardwareOffline(bool offline)
{
    for (std::unique_ptr<cAnalogueInput>& input : mAnalogueInputs)
    {
        input->SetOffline(offline);
    }
}

// ---------------------------------------------------------------- start cycles

void cStageBoxInputDriver::Write(const UBYTE* request, size_t length)
{
    // Without a device file the request is skipped silently. A short write is traced but not
    // repeated.
    if (mDeviceFile != nullptr && std::fwrite(request, 1, length, mDeviceFile) != length)
    {
        DEBUG_ERR_TRACE("Local input board: request of %d bytes not written", int(length));
    }
}

bool cStageBoxInputDriver::USBSetup()
{
    // The read goes first because the mode written next depends on the type it returns. Its flag
    // stays up until USBReturn, which uses it to tell that a reply is due.
    if (mReadConverterTypePending)
    {
        Write(kReadConverterType, sizeof(kReadConverterType));
        return true;
    }
    if (mWriteConverterTypePending)
    {
        UBYTE request[sizeof(kWriteConverterType)];
        std::copy(std::begin(kWriteConverterType), std::end(kWriteConverterType), request);
        // Types 1 and 16 get mode byte 0. Others get 1, including the initial type 0 that remains
        // when the read failed.
        request[sizeof(request) - 1] = UBYTE(mConverterType == 1 || mConverterType == 16 ? 0 : 1);
        Write(request, sizeof(request));
        mWriteConverterTypePending = false;
        return true;
    }
    if (mSettingsChanged)
    {
        mSettingsChanged = false;
        return true;
    }
    return false;
}

void cStageBoxInputDriver::USBReturn()
{
    if (!mReadConverterTypePending)
    {
        return;
    }
    // Cleared before the outcome is known, so a failed read is not repeated and the mode write can
    // follow.
    mReadConverterTypePending = false;
    if (mDeviceFile != nullptr)
    {
        // C streams need a flush or a reposition between writing and reading the same file; it
        // also pushes the buffered request out before the reply is awaited.
        std::fflush(mDeviceFile);
        UBYTE type = 0;
        if (std::fread(&type, 1, 1, mDeviceFile) == 1)
        {
            mConverterType = type;
        }
        else
        {
            DEBUG_ERR_TRACE("Local input board: no converter type read");
        }
    }
}
