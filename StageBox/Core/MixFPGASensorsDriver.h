#pragma once

// An FPGA's on-chip monitor: die temperature and supply voltages, read one
// sensor at a time (an address write, then a value read). Only the core
// temperature (sensor 0) is kept; the FX board driver reads it. The engine
// box makes one for the mix FPGA ("Kintex"), the FX board driver one per FX
// FPGA. Its cycle does not poll here; the request operations write only to
// an open device. Built and deleted under the message-poll lock; the
// requests and replies run inside the USB manager's cycle, under its lock.
#include "Common/USBDriverBase.h"
#include "JVNet/Core/Types.h"

#include <string>

class cMixFPGASensorsDriver : public cUSBDriverBase
{
public:
    enum eSensorType : UBYTE
    {
        SENSOR_TYPE_VOLTAGE = 0,
        SENSOR_TYPE_TEMPERATURE = 1,
    };
    struct sSensor
    {
        UBYTE mRegister;
        eSensorType mType;
        const char* mName;
    };
    static constexpr UBYTE kNumberOfSensors = 9;
    static const sSensor kSensors[kNumberOfSensors];

    cMixFPGASensorsDriver(cUSBManager* usb, UBYTE busDevice, UBYTE registerBase, std::string name, int displayMode,
                          bool shortReply, bool subDevice, UBYTE subDeviceNumber);
    ~cMixFPGASensorsDriver() override;

    bool USBSetup() override { return false; }
    void USBReturn() override;

    bool SetSensorAddress();
    bool ReadSensorValue();
    static float ConvertRawSensorValue(float code, eSensorType type);
    // The 12-bit code of a value reply; false (and no code) for a reply of another length.
    static bool DecodeSensorReply(const UBYTE* bytes, size_t count, bool shortReply, bool subDevice, UWORD& code);
    static size_t ReplyLength(bool shortReply, bool subDevice);

    float GetCoreTemperature() const { return mCoreTemperature; }
    UBYTE GetSensorIndex() const { return mSensorIndex; }
    UBYTE GetPollState() const { return mPollState; }
    UBYTE GetExpectedReplyLength() const { return mExpectedReplyLength; }
    const std::string& GetName() const { return mName; }

private:
    void TakeValue(UWORD code);

    UBYTE mBusDevice;
    UBYTE mRegisterBase;
    std::string mName;
    int mDisplayMode;
    bool mShortReply;
    bool mSubDevice;
    UBYTE mSubDeviceNumber;
    UBYTE mExpectedReplyLength = 0;
    UBYTE mSensorIndex = 0;
    UBYTE mPollState = 0;
    float mCoreTemperature = 0.0f;
};
