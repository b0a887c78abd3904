/*
 * Drives two cards that both need one byte written to a programming register, which each does on
 * its first USBSetup call. The adapter also stands in for the card plugged into it: the
 * constructor reads that card's ID from the settings, SetupCard turns the ID into a driver, and
 * the net object and recall filter calls are handed on to that driver. SetupCard therefore has to
 * run before CreateNetObjects, which otherwise does nothing.
 */
#include "Common/PortBAdapter.h"

#include "Common/MADIOptionCard.h"
#include "Common/Misc/Settings.h"
#include "Common/RUVOptionCard.h"
#include "JVNet/Core/Trace.h"

namespace
{
// The byte goes to the programming device, not to the card's own device number that the base class
// was given.
bool WriteProgrammingRegister(cOptionCardDriverBase& card, UBYTE device, UBYTE value)
{
    const UBYTE bytes[] = {value};
    return card.WriteSPITransaction(device, cOptionCardDriverBase::SPI_WRITE, bytes, 1, "SetupProgReg");
}

UBYTE ReadInnerCardID(UBYTE portIndex)
{
    const bool rack = portIndex < 2;
    const QStringList entries =
        nSettings::ReadOptionCards(rack ? nSettings::kPendrixOptionCardsKey : nSettings::kSurfaceOptionCardsKey);
    // Each settings list counts from 0, so port index 3 reads entry 1 of the surface list.
    const int entry = rack ? portIndex : portIndex - 2;
    if (entry >= entries.size())
    {
        // An ID of 0 matches no case in SetupCard, so a port without an entry, or with one that
        // does not parse, gets no inner driver.
        return 0;
    }
    bool parsed = false;
    // Entries are hexadecimal: "0B" gives 11, the Dante case, while "11" gives 17, which has no
    // case.
    const uint value = entries[entry].trimmed().toUInt(&parsed, 16);
    return parsed ? UBYTE(value) : 0;
}
} // namespace

// ---------------------------------------------------------------- the Waves card

cPortBPlusWaves3::cPortBPlusWaves3(cUSBManager* usb, UBYTE programmingDevice, UBYTE cardDevice)
    : cOptionCardDriverBase(usb, cardDevice), mProgrammingDevice(programmingDevice)
{
    AddDriver(kUSBAddress, 0, USB_DRIVER_PORT_B_PLUS_WAVES3);
}

cPortBPlusWaves3::~cPortBPlusWaves3()
{
    RemoveDriver();
}

bool cPortBPlusWaves3::SetupProgReg()
{
    return WriteProgrammingRegister(*this, mProgrammingDevice, kProgrammingRegister);
}

// True only on the one call that writes the register.
bool cPortBPlusWaves3::USBSetup()
{
    if (!mProgrammingRegisterPending)
    {
        return false;
    }
    // A short write is traced and not repeated.
    mProgrammingRegisterPending = false;
    SetupProgReg();
    return true;
}

// ---------------------------------------------------------------- the adapter

cPortBAdapter::cPortBAdapter(cUSBManager* usb, UBYTE programmingDevice, UBYTE cardDevice, UBYTE portIndex)
    : cOptionCardDriverBase(usb, cardDevice), mProgrammingDevice(programmingDevice),
      mInnerCardID(ReadInnerCardID(portIndex))
{
    AddDriver(kUSBAddress, 0, USB_DRIVER_PORT_B_ADAPTER);
}

cPortBAdapter::~cPortBAdapter()
{
    // Destroys the inner driver while the adapter is still registered. Left to the member's own
    // destructor, it would go after RemoveDriver.
    mInnerDriver.reset();
    RemoveDriver();
}

void cPortBAdapter::SetupCard()
{
    cUSBManager* usb = GetManager();
    switch (mInnerCardID)
    {
    case 2:
    case 8:
        mInnerDriver = std::make_unique<cEthersoundOptionCardDriver>(usb, mSlotNumber);
        return;
    case 3:
        mInnerDriver = std::make_unique<cRUVOptionCardDriver>(usb, mSlotNumber);
        return;
    case 4:
        mInnerDriver = std::make_unique<cMADIOptionCardDriver>(usb, mSlotNumber);
        // MADI is the one inner driver whose own SetupCard is called here; the others are only
        // constructed.
        mInnerDriver->SetupCard();
        return;
    case 6:
        DEBUG_ERR_TRACE("Option card NYI, mOptionCardId = 0x%X", unsigned(mInnerCardID));
        return;
    case 11:
        mInnerDriver = std::make_unique<cDanteOptionCardDriver>(usb, mSlotNumber);
        return;
    case 14:
    case 15:
        mInnerDriver = std::make_unique<cWavesOptionCardDriver>(usb, mSlotNumber);
        return;
    default:
        return;
    }
}

void cPortBAdapter::CreateNetObjects(cNonVolatileStorageManager& storage, UBYTE index)
{
    if (mInnerDriver != nullptr)
    {
        mInnerDriver->CreateNetObjects(storage, index);
    }
}

cNetObject* cPortBAdapter::GetNetObject()
{
    // Null before SetupCard has run and for an ID that builds no driver, so callers must test the
    // result.
    return mInnerDriver != nullptr ? mInnerDriver->GetNetObject() : nullptr;
}

void cPortBAdapter::SetRecallFilter(bool filter)
{
    if (mInnerDriver != nullptr)
    {
        mInnerDriver->SetRecallFilter(filter);
    }
}

bool cPortBAdapter::SetupProgReg()
{
    return WriteProgrammingRegister(*this, mProgrammingDevice, kProgrammingRegister);
}

bool cPortBAdapter::USBSetup()
{
    if (mProgrammingRegisterPending)
    {
        // Cleared before the write, whose result is not looked at, so the register gets one
        // attempt.
        mProgrammingRegisterPending = false;
        SetupProgReg();
        return true;
    }
    if (mIDReadRequested && !mIDReadDone)
    {
        mIDReadInProgress = true;
    }
    return false;
}

void cPortBAdapter::USBReturn()
{
    if (!mIDReadInProgress)
    {
        return;
    }
    UBYTE bytes[2] = {};
    if (ReadSPIReply(bytes, 2))
    {
        mInnerCardID = bytes[1];
    }
    mIDReadInProgress = false;
    mIDReadDone = true;
}
