#pragma once

// The engine board's four analogue temperature sensors: turns their 10-bit
// converter codes into degrees Celsius and tells which sensors read sensibly.
// The fan manager owns it and reads the status bits directly. The raw codes
// are not read from the board here: a hardware build fills them before
// ConvertADCRead. Created and deleted with its owner under the message-poll
// lock; no lock of its own (its owner serialises it).
#include "Common/USBDriverBase.h"
#include "JVNet/Core/Types.h"

enum eTSENSORS_M4 : UBYTE
{
    TSENSOR_M4_0 = 0,
    TSENSOR_M4_1 = 1,
    TSENSOR_M4_2 = 2,
    TSENSOR_M4_3 = 3,
};

class cTempSensUSBDriver : public cUSBDriverBase
{
public:
    static constexpr UBYTE kNumberOfSensors = 4;
    static constexpr UWORD kHighestValidReading = 464;
    static constexpr const char* kNoSensorsText = "No temperature sensors available";

    explicit cTempSensUSBDriver(cUSBManager* usb);
    ~cTempSensUSBDriver() override;

    bool USBSetup() override { return false; }
    void USBReturn() override {}

    void ConvertADCRead();
    float ReturnTemperature(eTSENSORS_M4 sensor) const;
    UBYTE GetSensorStatus() const { return mSensorStatus; }
    // Where the raw codes come from on a real board (and in tests).
    void SetRawReading(eTSENSORS_M4 sensor, UWORD reading);

    // The converter's 3.3 V over 1024 steps, 0.5 V at 0 degrees and 10 mV a degree; sensors 0 and 2 read 4 degrees low.
    static float ConvertReading(UBYTE sensor, UWORD reading);

private:
    UWORD mRawReadings[kNumberOfSensors] = {};
    float mTemperatures[kNumberOfSensors] = {};
    UBYTE mSensorStatus = 0;
};
