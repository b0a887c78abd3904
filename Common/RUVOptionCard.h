#pragma once

// The RUV slot card (the audio-over-Ethernet link card of the port-B
// adapter's slots): its driver keeps the configuration byte, the input
// routing byte, the MAC address and the last status read, and writes them as
// port-B SPI transactions; its status net object "RUV Option Card Status.
// Option Card, %02d" keeps the user's settings in non-volatile storage and
// carries them over JVNet.
//
// The driver keeps one pending flag per kind of request (MAC write, config
// write, status read) and serves them in that order, one sequence at a time,
// so a poll never swallows a write and a MAC sequence always runs to its
// write-disable. Setters run on the syscall thread (atomic flags); the cycle
// on the USB thread under the USB manager's lock; the MAC and settings the
// cycle reads are guarded by the driver's own lock, never held across a
// device-file access.
#include "Common/OptionCardDriverBase.h"
#include "Common/Qt/GuardedStorageBlock.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>

class cRUVOptionCardStatus;

struct sRUVMAC
{
    UBYTE mBytes[6];
};

struct sRUVCardStatus
{
    UBYTE mStatus[4];
    ULONG mValue1;
    UWORD mValue2;
    ULONG mValue3;
};

class cRUVOptionCardDriver : public cOptionCardDriverBase
{
public:
    enum eRUVDriverState : SLONG
    {
        RUV_IDLE = 0,
        RUV_READ_MAC = 2,
        RUV_WRITE_ENABLE = 3,
        RUV_WRITE_ENABLE_AGAIN = 4,
        RUV_WRITE_DISABLE = 5,
        RUV_CLEAR_PROTECTION = 6,
        RUV_WRITE_MAC = 7,
        RUV_WRITE_CONFIG = 8,
        RUV_READ_STATUS = 9,
    };
    static constexpr UBYTE kUSBAddress = 21;
    static constexpr std::chrono::milliseconds kEEPROMSettle{10};

    cRUVOptionCardDriver(cUSBManager* usb, UBYTE slotNumber);
    ~cRUVOptionCardDriver() override;

    bool USBSetup() override;
    void USBReturn() override;
    void CreateNetObjects(cNonVolatileStorageManager& storage, UBYTE index) override;
    cNetObject* GetNetObject() override;
    void SetRecallFilter(bool filter) override;

    void SetRUVTXConnectionType(UBYTE type);
    void SetInterfaceMode(UBYTE mode);
    void SetDefaultRXPort(bool on);
    void SetPLLEnabled(bool on);
    void SetTrelonEnabled(bool on);
    void SetEnableRedundant(bool on);
    void SetInputRouting(UBYTE routing);
    void SetMAC(const sRUVMAC& mac);
    // Asks for a status read and answers the last status read.
    sRUVCardStatus GetRUVStatus();

    UBYTE GetConfigByte() const;
    UBYTE GetInputRouting() const;
    sRUVMAC GetMAC() const;
    eRUVDriverState GetState() const { return mState; }
    bool HasPendingWork() const;

private:
    void SetConfigBits(UBYTE mask, UBYTE bits);
    // Picks the next request when idle; false when none is pending.
    bool StartNextRequest();
    bool WriteState();
    void ReadStateReply();
    void Advance();

    std::unique_ptr<cRUVOptionCardStatus> mStatus;
    mutable std::mutex mLock;
    UBYTE mConfigByte = 0xC1;
    UBYTE mInputRouting = 0x00;
    sRUVCardStatus mCardStatus = {};
    sRUVMAC mMAC = {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
    std::atomic<bool> mMACPending{false};
    std::atomic<bool> mConfigPending{false};
    std::atomic<bool> mStatusPending{false};
    bool mAwaitingReply = false;
    bool mStatusReceived = false;
    eRUVDriverState mState = RUV_IDLE;
    std::chrono::steady_clock::time_point mWaitUntil{};
};

class cRUVOptionCardStatus : public cNetObject
{
public:
    static constexpr const char* kNameFormat = "RUV Option Card Status. Option Card, %02d";
    static constexpr UWORD kNumberOfParameters = 5;
    static constexpr UWORD SENTINEL_BEGINNING = 0xEED4;
    static constexpr UWORD SENTINEL_END = 0x48EA;
    static constexpr UBYTE RUV_OPTION_CARD_STATUS_VERSION1 = 1;
    static constexpr UWORD RUV_STATUS_ACTION_TICK_DIVIDER = 25;
    static constexpr UBYTE kStatusLength = 4;
    static constexpr UBYTE kCardStatusLength = 15;
    enum eParameter : UWORD
    {
        PARAM_DEFAULT_RX_PORT = PARAMETER_BASE + 0,
        PARAM_CARD_STATUS = PARAMETER_BASE + 1,
        PARAM_MAC = PARAMETER_BASE + 2,
        PARAM_REDUNDANT = PARAMETER_BASE + 3,
        PARAM_INPUT_ROUTING_MODE = PARAMETER_BASE + 4,
    };

    // name is the object's name; the stored settings go to the driver at once.
    cRUVOptionCardStatus(cNonVolatileStorageManager& storage, cRUVOptionCardDriver* driver, const char* name);
    ~cRUVOptionCardStatus() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    void SetRecallFilter(bool filter) { mRecallFilter = filter; }
    void SetDefaultRXPort(UBYTE on);
    void SetEnableRedundant(UBYTE on);
    // False (traced) for a mode above 1, which changes nothing.
    bool SetInputRoutingMode(SLONG mode);
    // False (traced) for a multicast, all-zero or all-FF address, which is not used.
    bool SetMAC(const sRUVMAC& mac);
    void DistributeNewMAC(const sRUVMAC& mac);
    void FlushInputRoutingToDriver();

    bool GetDefaultRXPort() const { return mStored.Get<0>() != 0; }
    bool GetEnableRedundant() const { return mStored.Get<1>() != 0; }
    SLONG GetInputRoutingMode() const { return mStored.Get<2>().Read(); }
    bool HasChangedSinceStore() const { return mChanged; }

    static bool IsUsableMAC(const sRUVMAC& mac);

    template <class tObject>
    friend bool TakeCardSceneMethod(tObject&, cJVNetMessage&, bool, bool&, bool&);

private:
    void HandleParameter(cJVNetMessage& message);
    void AppendStatus(cJVNetMessage& message) const;
    void AnswerStatus(const cJVNetMessage& request);
    void SetStatus(const cJVNetMessage& message);
    void SendCardStatus();

    cJVNetMessage mOutgoing;
    cGuardedStorageBlock<UBYTE, UBYTE, sUnalignedValue<SLONG>> mStored;
    UWORD mTickCounter = 0;
    cRUVOptionCardDriver* mDriver;
    bool mRecallFilter = false;
    bool mTrackingChanges = false;
    bool mChanged = false;
};
