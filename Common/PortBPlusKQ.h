#pragma once

// The port-B KQ link card (card ID 27): links the unit to KQ expanders and
// can run a redundant link. The driver reads and writes the card's MAC
// address in the card's non-volatile memory and completes redundancy changes
// after a countdown of kicks; "Port B Plus KQ Link Option Card, %02d" keeps
// the redundant flag across restarts and carries it and the MAC on JVNet.
//
// A MAC set by message follows the slot RUV card's rules: a multicast,
// all-zero or all-FF address is refused with a trace, an accepted one is
// logged, and a MAC write always ends with its write-disable. Setters run on
// the syscall thread (atomic flags); the cycle on the USB thread under the
// USB manager's lock. The MAC field is guarded by the driver's own lock,
// never held across a device-file access. Created and destroyed by the
// port-B manager under the message-poll lock.
#include "Common/OptionCardDriverBase.h"
#include "Common/Qt/GuardedStorageBlock.h"
#include "Common/RUVOptionCard.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>

class cPortBPlusKQNetObject;

class cPortBPlusKQ : public cOptionCardDriverBase
{
public:
    static constexpr UBYTE kUSBAddress = 21;
    static constexpr UBYTE kKickInterval = 4;
    static constexpr SLONG kStateRunning = 12;
    static constexpr SLONG kRedundancyCountdownStart = 20;
    static constexpr SLONG kRedundancyCountdownStep = 80;
    static constexpr SLONG kRedundancyCountdownDone = 299;
    static constexpr std::chrono::milliseconds kNVMSettle{10};

    cPortBPlusKQ(cUSBManager* usb, UBYTE programmingDevice, UBYTE cardDevice);
    ~cPortBPlusKQ() override;

    bool USBSetup() override;
    void USBReturn() override;
    void CreateNetObjects(cNonVolatileStorageManager& storage, UBYTE index) override;
    // The KQ card hands out no net object to the manager's callers.
    cNetObject* GetNetObject() override { return nullptr; }
    void SetRecallFilter(bool filter) override;
    bool IsExternalSPITransactionAllowed() override;

    void SetEnableRedundant(bool on);
    bool GetRedundant() const { return mRedundant.load(); }
    bool IsRedundancyChangePending() const { return mRedundancyChangePending.load(); }
    SLONG GetRedundancyCountdown() const { return mRedundancyCountdown.load(); }
    // Six octets, first octet first; the top 16 bits of the field are kept.
    void StoreMacAddress(const sRUVMAC& mac);
    ULONGLONG GetMacAddress() const;
    bool IsMacStorePending() const { return mMacStorePending.load(); }
    SLONG GetSetupState() const { return mSetupState; }
    // Starts the set-up sequence (MAC read and running state) from the idle state.
    void StartSetup();
    cPortBPlusKQNetObject* GetKQNetObject() const { return mNetObject.get(); }

    bool ReadMACSPITransactionTx();
    void ReadMACSPITransactionRx();
    bool EnableWritesToNVM();
    bool WriteMACAddress();
    bool DisableWritesToNVM();
    void ProgRegSPI(UBYTE) {}
    void SetKessrinRedundantMode() {}
    bool SetEthernetHeaders() { return true; }

private:
    bool SetupStep();
    bool RunningStep();

    std::unique_ptr<cPortBPlusKQNetObject> mNetObject;
    [[maybe_unused]] UBYTE mProgrammingDevice;
    SLONG mSetupState = 0;
    std::atomic<bool> mMacStorePending{false};
    mutable std::mutex mMacLock;
    ULONGLONG mMacAddress = 0;
    std::atomic<bool> mRedundant{true};
    std::atomic<bool> mRedundancyChangePending{true};
    std::atomic<SLONG> mRedundancyCountdown{0};
    std::chrono::steady_clock::time_point mWaitUntil{};
};

class cPortBPlusKQNetObject : public cNetObject
{
public:
    static constexpr const char* kNameFormat = "Port B Plus KQ Link Option Card, %02d";
    static constexpr UWORD kNumberOfParameters = 2;
    static constexpr UWORD SENTINEL_BEGINNING = 0x6352;
    static constexpr UWORD SENTINEL_END = 0x6357;
    static constexpr UBYTE kStatusVersion = 1;
    static constexpr UBYTE kStatusLength = 2;
    enum eParameter : UWORD
    {
        PARAM_MAC = PARAMETER_BASE + 0,
        PARAM_REDUNDANT = PARAMETER_BASE + 1,
    };

    // Gives the card the stored redundant flag.
    cPortBPlusKQNetObject(cNonVolatileStorageManager& storage, const char* name, cPortBPlusKQ* card);
    ~cPortBPlusKQNetObject() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    void SetRecallFilter(bool filter) { mRecallFilter = filter; }
    bool GetRedundant() const { return *mStored != 0; }
    bool HasChangedSinceTracking() const { return mChanged; }

    template <class tObject>
    friend bool TakeCardSceneMethod(tObject&, cJVNetMessage&, bool, bool&, bool&);

private:
    void HandleMessage(cJVNetMessage& message);
    void SetMAC(const cJVNetMessage& message);
    void StoreRedundant(bool on);
    void AnswerStatus(const cJVNetMessage& request);
    void SetStatus(const cJVNetMessage& message);

    cPortBPlusKQ* mCard;
    cGuardedStorageBlock<UBYTE> mStored;
    bool mRecallFilter = false;
    bool mTrackingChanges = false;
    bool mChanged = false;
};
