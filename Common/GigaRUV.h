#pragma once

// The RUV logic of a gigabit RUV card: the link state, transmit format,
// clock-control and status registers as last read, and the register
// transactions that read and set them (each one port-B SPI transaction).
// cGigaRUVStatus publishes that state on JVNet, sampling it on every action
// tick. The registers are written by the USB cycle (under the USB manager's
// lock) and read by the status object on the syscall thread: each is atomic,
// no lock.
#include "Common/MacAddress.h"
#include "Common/OptionCardDriverBase.h"
#include "Common/USBDriverBase.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <atomic>
#include <cstdio>
#include <memory>

enum eGigaRUVTxFormat : SLONG
{
    GIGA_RUV_TX_FORMAT_1 = 1,
    GIGA_RUV_TX_FORMAT_2 = 2,
};

class cGigaRUVStatus;

class cGigaRUVBase
{
public:
    static constexpr UBYTE kRxRegistersReplyLength = 18;
    static constexpr UBYTE kClkCtrlReplyLength = 5;
    static constexpr UBYTE kMiscRegistersReplyLength = 7;
    static constexpr UBYTE kEthernetHeaderLength = 28;

    cGigaRUVBase(const char* statusName, bool formatDetection);
    virtual ~cGigaRUVBase();

    cGigaRUVBase(const cGigaRUVBase&) = delete;
    cGigaRUVBase& operator=(const cGigaRUVBase&) = delete;

    virtual void ReceivedLinkStateChanged(SLONG) {}
    virtual void ReceivedTxFormatChanged(eGigaRUVTxFormat) {}

    // The transactions; each answers false (traced) when the write comes short or there is no device.
    bool SetEthernetHeaders(FILE* file, UBYTE device, const cMacAddress& mac);
    bool GetRxRegistersTx(FILE* file, UBYTE device);
    bool ReadClkCtrlTx(FILE* file, UBYTE device);
    bool GetMiscRegistersTx(FILE* file, UBYTE device);
    bool ResetRx(FILE* file, UBYTE device);
    bool SetTX_PAD_0(FILE* file, UBYTE device, UBYTE value);
    bool SetTxFormat(FILE* file, UBYTE device, eGigaRUVTxFormat format);

    // The replies; a reply that does not come whole is traced and changes nothing.
    void GetRxRegistersRx(FILE* file);
    void ReadClkCtrlRx(FILE* file);
    void GetMiscRegistersRx(FILE* file);
    // The decoding of each reply, on bytes already read.
    void TakeRxRegisters(const UBYTE (&reply)[kRxRegistersReplyLength]);

    SLONG GetLinkState() const { return mLinkState.load(); }
    eGigaRUVTxFormat GetTxFormat() const { return mTxFormat.load(); }
    UBYTE GetClkCtrl() const { return mClkCtrl.load(); }
    UBYTE GetStatusRegister() const { return mStatusRegister.load(); }
    cGigaRUVStatus* GetStatusNetObject() const { return mStatus.get(); }

    // The 28 bytes of the header template for mac.
    static void BuildEthernetHeader(const cMacAddress& mac, UBYTE (&header)[kEthernetHeaderLength]);

protected:
    std::atomic<SLONG> mLinkState{1};
    std::atomic<eGigaRUVTxFormat> mTxFormat{GIGA_RUV_TX_FORMAT_1};
    bool mFormatDetection;
    std::atomic<UBYTE> mClkCtrl{0xFF};
    std::atomic<UBYTE> mStatusRegister{0};
    std::unique_ptr<cGigaRUVStatus> mStatus;
};

// Link up flags, status bits, link state and transmit format of one RUV link.
class cGigaRUVStatus : public cNetObject
{
public:
    static constexpr UWORD kNumberOfParameters = 5;
    enum eParameter : UWORD
    {
        PARAM_LINK_0_UP = PARAMETER_BASE + 0,
        PARAM_LINK_1_UP = PARAMETER_BASE + 1,
        PARAM_STATUS_BITS = PARAMETER_BASE + 2,
        PARAM_LINK_STATE = PARAMETER_BASE + 3,
        PARAM_TX_FORMAT = PARAMETER_BASE + 4,
    };

    cGigaRUVStatus(const char* name, cGigaRUVBase* base);
    ~cGigaRUVStatus() override;

    void ActionTick() override;
    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    UBYTE GetPublished(UBYTE parameter) const { return parameter < kNumberOfParameters ? mPublished[parameter] : 0; }

private:
    // The value of each parameter as the base holds it now.
    UBYTE Current(UBYTE parameter) const;
    void HandleParameter(const cJVNetMessage& message);

    cGigaRUVBase* mBase;
    UBYTE mPublished[kNumberOfParameters];
};

// A plain USB driver with an RUV base (no format detection); it writes nothing.
class cGigaRUVDriver : public cUSBDriverBase, public cGigaRUVBase
{
public:
    static constexpr UBYTE kUSBAddress = 16;

    cGigaRUVDriver(cUSBManager* usb, UBYTE device, ULONGLONG macAddress, const char* statusName);
    ~cGigaRUVDriver() override;

    bool USBSetup() override { return false; }
    void USBReturn() override {}

    UBYTE GetDevice() const { return mDevice; }
    ULONGLONG GetMacAddress() const { return mMacAddress; }

private:
    UBYTE mDevice;
    ULONGLONG mMacAddress;
};

namespace PortBSPI
{
// Reads count reply bytes; false (traced) when they do not all come.
bool Read(FILE* file, UBYTE* bytes, UBYTE count, const char* operation);
} // namespace PortBSPI
