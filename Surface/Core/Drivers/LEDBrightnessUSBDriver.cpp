/*
 * Turns five stored settings into six duty values and writes the frames that carry them. A setting
 * comes in by its own message or within a whole status and is stored in mBlock; SetBrightnessArray
 * then works out all six lines and hands them to the driver's SetGenBrightness, which applies
 * Curve, stores the duty and marks the line dirty. Duties, dirty bits and the enable mark are
 * atomics, as the net object and the board exchange work on them from different sides. The frame
 * writers send whatever is stored when they are called.
 */
#include "Surface/Core/Drivers/LEDBrightnessUSBDriver.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <cmath>
#include <cstdio>

using namespace nLEDBrightness;

namespace
{
constexpr UBYTE kUSBPriority = 32;
constexpr UBYTE kKickPeriod = 0;
constexpr double kCurveSquare = 0.0012000000569969416;
constexpr UWORD kCurveTop = 800;

enum eBrightnessMethod : UWORD
{
    M_STATUS_REPLY = 2,
    M_NO_CHANGE_REPLY = 3,
    M_SET_STATUS = 10,
    M_GET_STATUS = 11,
    M_SCENE_RECALL = 14,
    M_UPDATE_CURRENT_STORE = 15,
    M_SET_TRACKING_CHANGES = 18,
};

// The setting word at offset 1 + 2i of the status, i in parameter order.
constexpr int StatusOffset(UBYTE setting)
{
    // Byte 0 holds the version, so setting 0 is at 1 and setting 4 at 9. For the count itself, 5,
    // this gives 11, the bytes a full status needs.
    return 1 + 2 * setting;
}
constexpr UWORD kStatusBytesRead = StatusOffset(kNumberOfSettings);

// The strip line dimmed by a balance away from the centre, clamped to 0 .. 1024 as a signed word.
UWORD DimmedStrip(UWORD level, UWORD distance)
{
    // Distance 0 keeps the level and 1024 turns it off: level 512 at distance 512 gives 256. A
    // distance beyond 1024 makes the result negative, which ends as 0. Dimming comes before the
    // clamp, so level 2000 at distance 512 gives 1000.
    const double factor = double(distance) * (1.0 / 1024.0);
    const SWORD value = SWORD(int(level) - int(std::trunc(double(level) * factor)));
    return UWORD(value < 0 ? 0 : (value > SWORD(kMaximumLevel) ? kMaximumLevel : value));
}

UWORD ClampStrip(UWORD level)
{
    // Read as signed, a level from 0x8000 up is negative and gives 0, while 2000 gives 1024.
    const SWORD value = SWORD(level);
    return UWORD(value < 0 ? 0 : (value > SWORD(kMaximumLevel) ? kMaximumLevel : value));
}
} // namespace

UWORD nLEDBrightness::Curve(UBYTE line, UWORD value, UWORD minimum)
{
    if (value > kMaximumLevel)
    {
        return kMaximumLevel;
    }
    // Tested before the backlight's straight path, so a minimum would hold for that line too.
    if (value < minimum)
    {
        return 0;
    }
    if (line == kSwitchBacklightLine || value > kCurveTop)
    {
        return value;
    }
    // For 512 this is 5.66 + 314.57, rounded to 320. At 800 the curve ends at 775, and 801 goes
    // out as 801.
    return UWORD(std::lround(std::sqrt(double(value)) * 0.25 + double(value) * double(value) * kCurveSquare));
}

// ---------------------------------------------------------------- net object

cLEDBrightnessNetObject::cLEDBrightnessNetObject(cLEDBrightnessUSBDriver* driver, cNonVolatileStorageManager& storage)
    : cNetObject(kName, kNumberOfParameters), mDriver(driver)
{
    // When the stored block cannot be taken over, all five settings get defaults, and the guards
    // are written after the values they enclose.
    if (!mBlock.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, kName))
    {
        mBlock.Get<0>() = kDefaults[0];
        mBlock.Get<1>() = kDefaults[1];
        mBlock.Get<2>() = kDefaults[2];
        mBlock.Get<3>() = kDefaults[3];
        mBlock.Get<4>() = kDefaults[4];
        mBlock.WriteGuards();
    }
    // This runs inside the driver's own constructor, so SetGenBrightness may use only driver
    // members that are already set up, and not mNetObject.
    SetBrightnessArray();
    mPWMEnable = true;
}

cLEDBrightnessNetObject::~cLEDBrightnessNetObject()
{
    Unregister();
}

UWORD cLEDBrightnessNetObject::GetSetting(UBYTE index) const
{
    switch (index)
    {
    case 0: return mBlock.Get<0>();
    case 1: return mBlock.Get<1>();
    case 2: return mBlock.Get<2>();
    case 3: return mBlock.Get<3>();
    case 4: return mBlock.Get<4>();
    default: return 0;
    }
}

void cLEDBrightnessNetObject::StoreSetting(UBYTE index, UWORD value)
{
    switch (index)
    {
    case 0: mBlock.Get<0>() = value; break;
    case 1: mBlock.Get<1>() = value; break;
    case 2: mBlock.Get<2>() = value; break;
    case 3: mBlock.Get<3>() = value; break;
    case 4: mBlock.Get<4>() = value; break;
    default: break;
    }
}

void cLEDBrightnessNetObject::SetBrightnessArray()
{
    const UWORD led = GetSetting(0);
    const UWORD level = GetSetting(3);
    const UWORD balance = GetSetting(4);
    mLineValues[0] = led;
    mLineValues[1] = led;
    mLineValues[4] = GetSetting(1);
    mLineValues[5] = GetSetting(2);
    if (balance < kBalanceCentre)
    {
        mLineValues[2] = DimmedStrip(level, UWORD(kBalanceCentre - balance));
        mLineValues[3] = ClampStrip(level);
    }
    else
    {
        mLineValues[2] = ClampStrip(level);
        mLineValues[3] = DimmedStrip(level, UWORD(balance - kBalanceCentre));
    }
    for (UBYTE line = 0; line < kNumberOfLines; ++line)
    {
        mDriver->SetGenBrightness(line, mLineValues[line]);
    }
}

void cLEDBrightnessNetObject::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_SET_STATUS: SetStatus(message); return;
    case M_GET_STATUS: GetStatus(message); return;
    case M_SCENE_RECALL:
        // The filter stops only scene recalls; M_SET_STATUS with the same payload still applies.
        if (!mRecallFiltered)
        {
            SetStatus(message);
        }
        return;
    case M_UPDATE_CURRENT_STORE: UpdateCurrentStore(message); return;
    case M_SET_TRACKING_CHANGES: SetTrackingChanges(message); return;
    case M_PWM_ENABLE: SetPWMEnableFromMessage(message); return;
    default: break;
    }
    if (message.mMethod >= M_FIRST_SETTING && message.mMethod < M_FIRST_SETTING + kNumberOfSettings)
    {
        SetSettingFromMessage(message);
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cLEDBrightnessNetObject::SetSettingFromMessage(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 2, GetName()))
    {
        return;
    }
    // The value is stored as received; limits apply only when line values and duties are worked
    // out from it.
    mChangedSinceStore = true;
    StoreSetting(UBYTE(message.mMethod - M_FIRST_SETTING), message.GetDataBufferUWORD(0));
    SetBrightnessArray();
    InformOtherObjects(message);
}

void cLEDBrightnessNetObject::SetPWMEnableFromMessage(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    mPWMEnable = UBYTEToBool(message.GetDataBufferUBYTE(0));
    if (mPWMEnable)
    {
        SetBrightnessArray();
    }
    else
    {
        // Only the line values are zeroed. The settings in mBlock stay, so enabling again rebuilds
        // the lines from them.
        mLineValues.fill(0);
        for (UBYTE line = 0; line < kNumberOfLines; ++line)
        {
            mDriver->SetGenBrightness(line, 0);
        }
    }
    mDriver->LEDPWMEnable(mPWMEnable);
}

void cLEDBrightnessNetObject::GetStatus(const cJVNetMessage& message)
{
    cJVNetMessage reply;
    reply.AppendDataBufferUBYTE(LED_BRIGHTNESS_VERSION);
    for (UBYTE setting = 0; setting < kNumberOfSettings; ++setting)
    {
        reply.AppendDataBufferUWORD(GetSetting(setting));
    }
    // Version and settings take 11 bytes; two zeros fill the reply to 13. SetStatus asks for just
    // the first 11.
    while (reply.GetLength() < kStatusLength)
    {
        reply.AppendDataBufferUBYTE(0);
    }
    reply.mConnectionId = message.mConnectionId;
    reply.mDestination = message.mSource;
    reply.mSource = GetHandle();
    reply.mMethod = M_STATUS_REPLY;
    SyscallSendMessage(reply);
}

void cLEDBrightnessNetObject::SetStatus(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, kStatusBytesRead, GetName()))
    {
        return;
    }
    // On another version the payload is ignored and the lines are set again from the settings
    // already held.
    if (message.GetDataBufferUBYTE(0) != LED_BRIGHTNESS_VERSION)
    {
        DEBUG_ERR_TRACE("Version mismatch");
        SetBrightnessArray();
        return;
    }
    for (UBYTE setting = 0; setting < kNumberOfSettings; ++setting)
    {
        const UWORD value = message.GetDataBufferUWORD(StatusOffset(setting));
        // Only settings that differ are announced, while the change mark below is set even if none
        // did.
        if (value != GetSetting(setting))
        {
            StoreSetting(setting, value);
            InformParameterUWORD(UWORD(M_FIRST_SETTING + setting), value);
        }
    }
    mChangedSinceStore = true;
    SetBrightnessArray();
}

void cLEDBrightnessNetObject::SetTrackingChanges(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    mTrackingChanges = message.GetDataBufferUBYTE(0) != 0;
    // Cleared whether tracking goes on or off, so changes count from this message.
    mChangedSinceStore = false;
}

void cLEDBrightnessNetObject::UpdateCurrentStore(const cJVNetMessage& message)
{
    // Without tracking, the full status is sent even if nothing changed.
    if (mTrackingChanges && !mChangedSinceStore)
    {
        SendReply(message.mConnectionId, message.mSource, M_NO_CHANGE_REPLY);
        return;
    }
    GetStatus(message);
}

void cLEDBrightnessNetObject::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                              UWORD sourceMethod)
{
    if (sourceMethod == M_PWM_ENABLE)
    {
        SendUBYTE(connectionId, handle, destinationMethod, BoolToUBYTE(mPWMEnable));
        return;
    }
    // The settings cover 0x1000 to 0x1004; M_PWM_ENABLE follows directly at 0x1005 and is answered
    // above.
    if (sourceMethod < M_FIRST_SETTING || sourceMethod >= M_FIRST_SETTING + kNumberOfSettings)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    cJVNetMessage message;
    message.AppendDataBufferUWORD(GetSetting(UBYTE(sourceMethod - M_FIRST_SETTING)));
    message.mConnectionId = connectionId;
    message.mDestination = handle;
    message.mSource = GetHandle();
    message.mMethod = destinationMethod;
    SyscallSendMessage(message);
}

// ---------------------------------------------------------------- driver

cLEDBrightnessUSBDriver::cLEDBrightnessUSBDriver(cUSBManager* manager, cNonVolatileStorageManager& storage)
    : cUSBDriverBase(manager)
{
    // Must come before the net object is made: its constructor calls SetGenBrightness, which
    // compares against these values.
    for (std::atomic<UWORD>& duty : mDutyValues)
    {
        duty.store(0);
    }
    mNetObject = std::make_unique<cLEDBrightnessNetObject>(this, storage);
    LEDPWMEnable(true);
    AddDriver(kUSBPriority, kKickPeriod, USB_DRIVER_LED_BRIGHTNESS);
    USBStart();
}

cLEDBrightnessUSBDriver::~cLEDBrightnessUSBDriver()
{
    // The disable is marked and the exchange started while the driver is still registered. The net
    // object goes last, as it holds a plain pointer to this driver.
    LEDPWMEnable(false);
    USBStart();
    RemoveDriver();
    mNetObject.reset();
}

void cLEDBrightnessUSBDriver::SetGenBrightness(UBYTE line, UWORD value)
{
    if (line >= kNumberOfLines)
    {
        DEBUG_ERR_TRACE("Error: PWMLine value %d out of range", line);
        return;
    }
    if (value == mDutyValues[line].load())
    {
        return;
    }
    mDutyValues[line].store(Curve(line, value, mLINE_BRIGHTNESS_MINIMUMS[line]));
    mDirtyLines.fetch_or(ULONG(1) << line);
}

void cLEDBrightnessUSBDriver::LEDPWMEnable(bool enable)
{
    const UBYTE value = enable ? 1 : 0;
    // The exchange returns the previous value, so repeating the same state raises no mark. The
    // member starts at 0, which makes the constructor's enable count as a change.
    if (mPWMEnable.exchange(value) != value)
    {
        mEnableChanged = true;
    }
}

void cLEDBrightnessUSBDriver::SetRecallFilter(bool filtered)
{
    if (mNetObject)
    {
        mNetObject->SetRecallFiltered(filtered);
    }
}

bool cLEDBrightnessUSBDriver::USBSetup()
{
    // Marks made before setup are dropped, but the duties and the enable value stay stored.
    mDirtyLines = 0;
    mEnableChanged = false;
    return false;
}

bool cLEDBrightnessUSBDriver::WriteFrame(const UBYTE* frame, size_t length)
{
    // With an element size of 1, fwrite returns bytes, so a partly written frame also counts as
    // failed.
    if (mDeviceFile == nullptr || fwrite(frame, 1, length, mDeviceFile) != length)
    {
        DEBUG_ERR_TRACE("Error Tx File");
        return false;
    }
    return true;
}

bool cLEDBrightnessUSBDriver::USBWritePWMEnable()
{
    const UBYTE frame[4] = {0x00, 0x04, kPWMEnableCommand, mPWMEnable.load()};
    return WriteFrame(frame, sizeof(frame));
}

bool cLEDBrightnessUSBDriver::USBWriteDutyCycle(UBYTE line)
{
    if (line >= kNumberOfLines)
    {
        DEBUG_ERR_TRACE("Error: PWMLine value %d out of range", line);
        return false;
    }
    // Loaded once so that both bytes come from the same value even if a new duty is stored
    // meanwhile. The high byte goes first: 775 is sent as 0x03, 0x07.
    const UWORD duty = mDutyValues[line].load();
    const UBYTE frame[6] = {0x00, 0x06, kDutyCycleCommand, line, UBYTE(duty >> 8), UBYTE(duty & 0xFF)};
    return WriteFrame(frame, sizeof(frame));
}
