/*
 * Converts raw sensor codes to temperatures and keeps one status bit for each sensor that reads
 * plausibly. Codes are put in with SetRawReading, ConvertADCRead turns them all at once, and the
 * results stay until the next conversion.
 */
#include "StageBox/Core/TempSensUSBDriver.h"

#include "JVNet/Core/Trace.h"

#include <atomic>

namespace
{
constexpr UBYTE kPriority = 32;
// Told once in the whole run of the program, whichever driver finds it first.
std::atomic<bool> gNoSensorsTold{false};
} // namespace

cTempSensUSBDriver::cTempSensUSBDriver(cUSBManager* usb) : cUSBDriverBase(usb)
{
    AddDriver(kPriority, 0, USB_DRIVER_TEMPERATURE_SENSOR);
    USBStart();
}

cTempSensUSBDriver::~cTempSensUSBDriver()
{
    RemoveDriver();
}

float cTempSensUSBDriver::ConvertReading(UBYTE sensor, UWORD reading)
{
    // Code 233 is about 0.751 V, which gives 25.1 degrees, or 29.1 for sensors 0 and 2.
    float degrees = (float(reading) * 0.0032226562f - 0.5f) / 0.01f;
    if (sensor == TSENSOR_M4_0 || sensor == TSENSOR_M4_2)
    {
        degrees += 4.0f;
    }
    return degrees;
}

void cTempSensUSBDriver::ConvertADCRead()
{
    for (UBYTE sensor = 0; sensor < kNumberOfSensors; ++sensor)
    {
        const UWORD reading = mRawReadings[sensor];
        const UBYTE bit = UBYTE(1u << sensor);
        // A code outside 1 to 464 clears the sensor's bit but keeps its last temperature, so the
        // status must be checked before a temperature is believed. With only sensors 0 and 2 valid
        // the status is 5.
        if (reading >= 1 && reading <= kHighestValidReading)
        {
            mTemperatures[sensor] = ConvertReading(sensor, reading);
            mSensorStatus = UBYTE(mSensorStatus | bit);
        }
        else
        {
            mSensorStatus = UBYTE(mSensorStatus & ~bit);
        }
    }
    if (mSensorStatus == 0 && !gNoSensorsTold.exchange(true))
    {
        DEBUG_ERR_TRACE("%s", kNoSensorsText);
    }
}

float cTempSensUSBDriver::ReturnTemperature(eTSENSORS_M4 sensor) const
{
    return sensor < kNumberOfSensors ? mTemperatures[sensor] : 0.0f;
}

void cTempSensUSBDriver::SetRawReading(eTSENSORS_M4 sensor, UWORD reading)
{
    if (sensor < kNumberOfSensors)
    {
        mRawReadings[sensor] = reading;
    }
}
