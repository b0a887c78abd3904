#include "StageBox/Core/MixFPGASensorsDriver.h"

#include "Common/RackRequest.h"

#include "JVNet/Core/Trace.h"

#include <vector>

namespace
{
constexpr UBYTE kPriority = 21;
constexpr UBYTE kKickPeriod = 125;
constexpr UBYTE kPollAddress = 0;
constexpr UBYTE kPollValue = 1;
constexpr size_t kReplyLength = 11;
constexpr size_t kShortening = 4;
constexpr size_t kValueOffset = 9;
constexpr const char* kTxFailure = "Error Tx File";
} // namespace

const cMixFPGASensorsDriver::sSensor cMixFPGASensorsDriver::kSensors[kNumberOfSensors] = {
    {0x00, SENSOR_TYPE_TEMPERATURE, "Core Temperature (C)"},
    {0x20, SENSOR_TYPE_TEMPERATURE, "Core Temp Max (C)"},
    {0x24, SENSOR_TYPE_TEMPERATURE, "Core Temp Min (C)"},
    {0x01, SENSOR_TYPE_VOLTAGE, "Core Voltage (V)"},
    {0x21, SENSOR_TYPE_VOLTAGE, "Core Voltage Max (V)"},
    {0x25, SENSOR_TYPE_VOLTAGE, "Core Voltage Min (V)"},
    {0x02, SENSOR_TYPE_VOLTAGE, "VCCAux (V)"},
    {0x22, SENSOR_TYPE_VOLTAGE, "VCCAux Max (V)"},
    {0x26, SENSOR_TYPE_VOLTAGE, "VCCAux Min (V)"},
};

cMixFPGASensorsDriver::cMixFPGASensorsDriver(cUSBManager* usb, UBYTE busDevice, UBYTE registerBase, std::string name,
                                             int displayMode, bool shortReply, bool subDevice,
                                             UBYTE subDeviceNumber)
    : cUSBDriverBase(usb), mBusDevice(busDevice), mRegisterBase(registerBase), mName(std::move(name)),
      mDisplayMode(displayMode), mShortReply(shortReply), mSubDevice(subDevice), mSubDeviceNumber(subDeviceNumber)
{
    AddDriver(kPriority, kKickPeriod, USB_DRIVER_MIX_FPGA_SENSORS);
}

cMixFPGASensorsDriver::~cMixFPGASensorsDriver()
{
    RemoveDriver();
}

bool cMixFPGASensorsDriver::SetSensorAddress()
{
    const UBYTE extra = mSubDevice ? 1 : 0;
    std::vector<UBYTE> request = {0x00, UBYTE(0x0F + extra), 0x02, 0x00, 0x00, 0x00, UBYTE(0x05 + extra),
                                  mBusDevice, 0x1D, 0x00};
    if (mSubDevice)
    {
        request.push_back(mSubDeviceNumber);
    }
    const UBYTE tail[] = {UBYTE(mRegisterBase | 0x01), 0x00, 0x00, 0x02, kSensors[mSensorIndex].mRegister};
    request.insert(request.end(), std::begin(tail), std::end(tail));
    mExpectedReplyLength = UBYTE(5 + extra);
    return RackRequest::Write(mDeviceFile, request.data(), request.size(), kTxFailure);
}

bool cMixFPGASensorsDriver::ReadSensorValue()
{
    const UBYTE extra = mSubDevice ? 1 : 0;
    std::vector<UBYTE> request = {0x00, UBYTE(0x15 + extra), 0x02, 0x00, 0x00, 0x00, UBYTE(0x0B + extra),
                                  mBusDevice, 0x1C, 0x00};
    if (mSubDevice)
    {
        request.push_back(mSubDeviceNumber);
    }
    const UBYTE tail[] = {UBYTE(mRegisterBase | 0x04), 0x00, 0x00, 0x02, 0, 0, 0, 0, 0, 0, 0};
    request.insert(request.end(), std::begin(tail), std::end(tail));
    mExpectedReplyLength = UBYTE(kReplyLength + extra);
    return RackRequest::Write(mDeviceFile, request.data(), request.size(), kTxFailure);
}

size_t cMixFPGASensorsDriver::ReplyLength(bool shortReply, bool subDevice)
{
    return kReplyLength + (subDevice ? 1 : 0) - (shortReply ? kShortening : 0);
}

bool cMixFPGASensorsDriver::DecodeSensorReply(const UBYTE* bytes, size_t count, bool shortReply, bool subDevice,
                                              UWORD& code)
{
    if (bytes == nullptr || count != ReplyLength(shortReply, subDevice))
    {
        return false;
    }
    const size_t at = kValueOffset + (subDevice ? 1 : 0) - (shortReply ? kShortening : 0);
    code = UWORD(((UWORD(bytes[at]) << 8) | bytes[at + 1]) >> 4);
    return true;
}

float cMixFPGASensorsDriver::ConvertRawSensorValue(float code, eSensorType type)
{
    switch (type)
    {
    case SENSOR_TYPE_TEMPERATURE:
        return code * 0.12304077f - 273.15f;
    case SENSOR_TYPE_VOLTAGE:
        return code * 3.0f / 4096.0f;
    }
    return 0.0f;
}

void cMixFPGASensorsDriver::USBReturn()
{
    if (mPollState == kPollAddress)
    {
        mPollState = kPollValue;
        return;
    }
    UWORD code = 0;
    if (mDeviceFile != nullptr)
    {
        UBYTE bytes[kReplyLength + 1] = {};
        const size_t length = ReplyLength(mShortReply, mSubDevice);
        if (!RackRequest::Read(mDeviceFile, bytes, length, "Sensor reply short") ||
            !DecodeSensorReply(bytes, length, mShortReply, mSubDevice, code))
        {
            // A broken reply changes no reading; the next poll starts again at the address.
            mPollState = kPollAddress;
            return;
        }
    }
    TakeValue(code);
}

void cMixFPGASensorsDriver::TakeValue(UWORD code)
{
    const float value = ConvertRawSensorValue(float(code), kSensors[mSensorIndex].mType);
    if (mSensorIndex == 0)
    {
        mCoreTemperature = value;
        if (mDisplayMode != 0 && mDisplayMode != 2)
        {
            DEBUG_DIAGNOSTIC_TRACE("%s Sensor readings:", mName.c_str());
        }
    }
    mSensorIndex = UBYTE((mSensorIndex + 1) % kNumberOfSensors);
    mPollState = kPollAddress;
}
