#pragma once

// Asks once, while it is built, which expansion module is fitted; the engine
// box hands the answer to the audio core. It registers with its USB manager
// only during its own construction, and with no device nothing is asked, so
// the type reads "none". Created and owned by the engine box under the
// message-poll lock; read on that thread.
#include "Common/USBDriverBase.h"
#include "JVNet/Core/Types.h"

class cUSBManager;

// The other module types come with the expansion module's hardware.
enum eExpansionModuleType : UBYTE
{
    EXPANSION_MODULE_NONE = 0xFF,
};

class cExpansionModule : public cUSBDriverBase
{
public:
    static constexpr UBYTE kUSBAddress = 32;

    explicit cExpansionModule(cUSBManager* usb);
    ~cExpansionModule() override;

    bool USBSetup() override;

    eExpansionModuleType GetExpansionModuleType() const { return mExpansionModuleType; }

private:
    eExpansionModuleType mExpansionModuleType = EXPANSION_MODULE_NONE;
};
