#pragma once

// The expansion port's expander link driver: "Stagebox PZ NetObject" is its
// expander status net object. Each kick of the USB manager is a new tick for
// its device manager; a cycle writes the link's transactions one at a time
// and hands each reply back, and the link's local status (which ports are
// up) is read whenever the device manager asks for it. Without a device file
// nothing is written. Created by the audio core under the message-poll lock
// and owned by it; the cycle runs under the USB manager's lock.
#include "Common/KessrinDriverBase.h"
#include "Common/OutputDriverBase.h"
#include "JVNet/Core/Types.h"

class cPZDriver : public cKessrinDriverBase
{
public:
    static constexpr const char* kName = "Stagebox PZ NetObject";
    static constexpr UBYTE kUSBAddress = 30;
    static constexpr UBYTE kUnitNumber = 0x05;
    static constexpr UWORD kTransmitBufferAddress = 0x1700;
    static constexpr UWORD kReceiveStatusAddress = 0x1800;
    static constexpr UWORD kLocalStatusAddress = 0x1900;
    static constexpr UBYTE kLocalStatusLength = 2;

    cPZDriver(cUSBManager* usb, cNonVolatileStorageManager& storage);
    ~cPZDriver() override;

    bool USBSetup() override;
    void USBReturn() override;
    bool RequestSnakeProtocolChange(eSnakeProtocol protocol) override;
    void UpdateDigitalGain(UWORD port) override;

    // The output mode of pairs 0..63 (0 for others), which the output-mode show helper keeps.
    eDigitalOutputMode GetMode(UWORD pair) const
    {
        return pair < kNumberOfPairs ? eDigitalOutputMode(GetDigitalOutputMode(UBYTE(pair))) : DIGITAL_OUTPUT_MODE_0;
    }
    void SetMode(UWORD pair, eDigitalOutputMode mode)
    {
        if (pair < kNumberOfPairs)
        {
            SetDigitalOutputMode(UBYTE(pair), SLONG(mode));
        }
    }

    // The trim the port's preamp row asks to be applied digitally (1/256 dB).
    SWORD GetDigitalTrim(UBYTE port) const { return port < kNumberOfPorts ? mDigitalTrim[port] : 0; }

private:
    void DecodeLocalStatus(const UBYTE* bytes, UBYTE count);

    bool mReadingLocalStatus = false;
    SWORD mDigitalTrim[kNumberOfPorts] = {};
};
