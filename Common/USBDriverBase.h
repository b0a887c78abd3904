#pragma once

// Base of every driver that reaches a board through a cUSBManager. A driver
// registers with its manager in its constructor (AddDriver) and unregisters
// in its destructor (RemoveDriver); start cycles offer it the device, and the
// manager's kicker sets its kick flag when its polling period has elapsed.
// On this machine no device is open, so no cycle ever reaches USBSetup.
// Built and destroyed under the message-poll lock; the flags are atomic
// because the manager's lock, not the driver's, guards the cycles and the
// kicker may run on another thread.
#include "JVNet/Core/Types.h"

#include <atomic>
#include <cstdio>

class cUSBManager;

// The kind of each registered driver, as its constructor passes it.
enum eUSBDriverIdentifier : ULONG
{
    USB_DRIVER_MOTOR_FADER = 0,
    USB_DRIVER_AUTO_MIC_MIXER = 1,
    USB_DRIVER_CHANNEL_MAPPER = 2,
    USB_DRIVER_CLOCK_SOURCE_SELECTOR = 3,
    USB_DRIVER_DATE_TIME = 4,
    USB_DRIVER_FDSP_FX_BOARD_SPI = 9,
    USB_DRIVER_FX_ROUTER_SPI = 10,
    USB_DRIVER_FPGA_SYSTEM_CONTROL_SPI = 11,
    USB_DRIVER_METERING = 12,
    USB_DRIVER_MIX_FPGA_HS_LINK_STATUS = 13,
    USB_DRIVER_PENDRIX_FPGA_PROGRAMMING = 14,
    USB_DRIVER_PENDRIX_HARDWARE_DISCOVERY = 15,
    USB_DRIVER_PSU_STATUS_MONITOR = 16,
    USB_DRIVER_DSP = 18,
    USB_DRIVER_FDSP = 19,
    USB_DRIVER_WORD_CLOCK_OUT_SELECTOR = 20,
    USB_DRIVER_DIGITAL_INPUT_SETUP = 21,
    USB_DRIVER_DIGITAL_OUTPUT_SETUP = 22,
    USB_DRIVER_LED_BRIGHTNESS = 24,
    USB_DRIVER_ROTARY = 28,
    USB_DRIVER_AES_CONFIGURATOR = 29,
    USB_DRIVER_SURFACE_HARDWARE_DISCOVERY = 34,
    USB_DRIVER_SWITCH_LED = 39,
    USB_DRIVER_RUV_OPTION_CARD = 40,
    USB_DRIVER_FPGA_LOADER = 42,
    USB_DRIVER_FPGA_ROUTER = 43,
    USB_DRIVER_GIGA_RUV = 44,
    USB_DRIVER_MADI_OPTION_CARD = 45,
    USB_DRIVER_MIX_FPGA_SENSORS = 46,
    USB_DRIVER_PORT_B_ADAPTER = 47,
    USB_DRIVER_PORT_B_PLUS_AES_XLR = 48,
    USB_DRIVER_PORT_B_PLUS_KQ = 49,
    USB_DRIVER_PORT_B_PLUS_DANTE = 50,
    USB_DRIVER_PORT_B_PLUS_GIGA_RUV = 51,
    USB_DRIVER_PORT_B_PLUS_MADI_MK2 = 52,
    USB_DRIVER_PORT_B_PLUS_MANAGER = 53,
    USB_DRIVER_PORT_B_PLUS_KESSRIN = 54,
    USB_DRIVER_PORT_B_PLUS_WAVES3 = 55,
    USB_DRIVER_STAGE_BOX_INPUT = 57,
    USB_DRIVER_PZ = 58,
    USB_DRIVER_STAGE_BOX_FAN = 59,
    USB_DRIVER_TEMPERATURE_SENSOR = 60,
    USB_DRIVER_TRELON_FDSP_FX_SPI = 61,
    USB_DRIVER_EXPANSION_MODULE = 63,
    USB_DRIVER_AES_MODE_SELECTOR = 64,
};

class cUSBDriverBase
{
public:
    // manager may be null: registration, removal and start cycles then do nothing.
    explicit cUSBDriverBase(cUSBManager* manager);
    virtual ~cUSBDriverBase();

    cUSBDriverBase(const cUSBDriverBase&) = delete;
    cUSBDriverBase& operator=(const cUSBDriverBase&) = delete;

    virtual void SetOffline(bool offline);
    // Writes the driver's next request; true when a reply must be read by USBReturn.
    virtual bool USBSetup() = 0;
    virtual void USBReturn();

    void AddDriver(UBYTE priority, UBYTE kickPeriod, eUSBDriverIdentifier identifier);
    void RemoveDriver();
    // Runs the manager's start cycle, on the calling thread.
    void USBStart();

    bool GetOffline() const { return mOffline.load(); }
    cUSBManager* GetManager() const { return mManager; }

    // Set by the manager's kicker; the driver clears it when it acts on it.
    void Kick() { mKick.store(true); }
    bool GetKick() const { return mKick.load(); }
    void ClearKick() { mKick.store(false); }

protected:
    // The manager's device stream when the driver was made: always null here.
    FILE* mDeviceFile = nullptr;
    cUSBManager* mManager = nullptr;
    std::atomic<bool> mKick{false};
    std::atomic<bool> mOffline{false};
};
