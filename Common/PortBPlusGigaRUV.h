#pragma once

// The port-B gigabit RUV card: runs the card's set-up and polling sequence
// (programming register, MAC read, Ethernet headers, then the receive,
// clock-control and status registers on every kick), stores a new MAC address
// in the card's memory, and answers whether expander traffic may use the
// link. "Port B Plus gigaRUV MAC Address Setup. Option Card, %02d" reads and
// sets that address. The cycle runs under the USB manager's lock; the MAC
// object on the syscall thread: what they share is atomic, no lock.
#include "Common/GigaRUV.h"
#include "Common/OptionCardDriverBase.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <atomic>
#include <chrono>
#include <memory>

class cPortBGigaRUVMACAddressNetObject;

class cPortBPlusGigaRUV : public cOptionCardDriverBase, public cGigaRUVBase
{
public:
    static constexpr const char* kStatusNameFormat = "Port B Giga RUV Status - Port %d";
    static constexpr const char* kMACNameFormat = "Port B Plus gigaRUV MAC Address Setup. Option Card, %02d";
    static constexpr UBYTE kUSBAddress = 21;
    static constexpr UBYTE kKickPeriod = 25;
    static constexpr std::chrono::milliseconds kNVMSettle{10};
    static constexpr UBYTE kMACReadLength = 9;

    enum eSetupState : SLONG
    {
        GIGA_START = 0,
        GIGA_IDLE = 1,
        GIGA_SETUP_BEGIN = 2,
        GIGA_READ_MAC = 3,
        GIGA_PROG_3F = 4,
        GIGA_PROG_BF = 5,
        GIGA_HEADERS = 6,
        GIGA_TX_PAD = 7,
        GIGA_POLL_RX = 8,
        GIGA_POLL_STATUS = 9,
        GIGA_STORE_PROG_3F = 10,
        GIGA_STORE_PROG_7F = 11,
        GIGA_NVM_ENABLE = 12,
        GIGA_NVM_WRITE = 13,
        GIGA_NVM_DISABLE = 14,
        GIGA_TX_FORMAT = 15,
    };

    cPortBPlusGigaRUV(cUSBManager* usb, UBYTE programmingDevice, UBYTE cardDevice, UBYTE portIndex,
                      const char* statusName);
    ~cPortBPlusGigaRUV() override;

    bool USBSetup() override;
    void USBReturn() override;
    void CreateNetObjects(cNonVolatileStorageManager& storage, UBYTE index) override;
    bool IsExternalSPITransactionAllowed() override;
    void ReceivedTxFormatChanged(eGigaRUVTxFormat format) override;

    ULONGLONG GetMacAddress() const { return mMacAddress.load(); }
    void StoreMacAddress(const cMacAddress& mac);

    bool ProgRegSPITransaction(UBYTE value);
    bool ReadMACSPITransactionTx();
    void ReadMACSPITransactionRx();
    bool EnableWritesToNVM();
    bool WriteMACAddress();
    bool DisableWritesToNVM();

    eSetupState GetSetupState() const { return mSetupState; }
    eGigaRUVTxFormat GetAppliedTxFormat() const { return mAppliedTxFormat.load(); }
    bool IsMACStorePending() const { return mMACStorePending.load(); }
    cPortBGigaRUVMACAddressNetObject* GetMACNetObject() const { return mMACObject.get(); }

private:
    bool WriteState();
    void TakeReply();
    void AfterStatusPoll();
    cMacAddress MacOctets() const;

    std::unique_ptr<cPortBGigaRUVMACAddressNetObject> mMACObject;
    std::atomic<ULONGLONG> mMacAddress{0};
    UBYTE mProgrammingDevice;
    UBYTE mPortIndex;
    eSetupState mSetupState = GIGA_START;
    std::atomic<eGigaRUVTxFormat> mAppliedTxFormat{GIGA_RUV_TX_FORMAT_1};
    std::atomic<eGigaRUVTxFormat> mRequestedTxFormat{GIGA_RUV_TX_FORMAT_1};
    std::atomic<bool> mTxFormatChangePending{false};
    std::atomic<bool> mMACStorePending{false};
    std::chrono::steady_clock::time_point mWaitUntil{};
    bool mAwaitingReply = false;
};

// One parameter: the card's MAC address (last octet first when asked, first octet first when set).
class cPortBGigaRUVMACAddressNetObject : public cNetObject
{
public:
    cPortBGigaRUVMACAddressNetObject(const char* name, cPortBPlusGigaRUV* card);
    ~cPortBGigaRUVMACAddressNetObject() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

private:
    cPortBPlusGigaRUV* mCard;
};
