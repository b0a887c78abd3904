#pragma once

// The expansion port's link: programs the link interface's Ethernet headers,
// polls the physical layer's status, switches between the gigabit and the
// 100 Mb/s link protocol when the link speed changes, and otherwise hands the
// link to its device manager's message traffic. Each start cycle writes one
// request by the setup mode:
//     0 headers (Kessrin, gigabit, protocol register) -> 1 normal
//     1 normal: the device manager's traffic; its requests lead to 0 or 2,
//       after its next transaction or at once when it has none
//     2 status poll (PHY register 17 and its status) -> 1, or 3 after a speed change
//     3 protocol change -> 4 (gigabit start) -> 1, or straight to 1
// A status the interface has not got ready yet is asked again on the next
// kick, not within the same cycle, and after kStatusRetries the poll is
// given up (traced) and the link goes back to normal operation.
// Without a device file nothing is written. Registered only once its owner
// has built it (Initialised); the cycles run under the USB manager's lock,
// the protocol requests come from the device manager inside them.
#include "Common/KessrinDriverBase.h"
#include "JVNet/Core/Types.h"

#include <atomic>

class cAudioCoreDM;

class cPZDriverBase : public cKessrinDriverBase
{
public:
    static constexpr ULONGLONG kBroadcastMAC = 0xFFFFFFFFFFFFull;
    static constexpr UWORD kFastSendAddress = 0x1700;
    static constexpr UWORD kFastReceiveAddress = 0x1800;
    static constexpr UWORD kGigabitSendAddress = 0x0900;
    static constexpr UWORD kGigabitReceiveAddress = 0x0A00;
    static constexpr UWORD kProtocolRegister = 0x1900;
    static constexpr UWORD kGigabitStartRegister = 0x0202;
    static constexpr UWORD kPHYStatusRegister = 0x0406;
    static constexpr UBYTE kPHYLinkRegister = 17;
    static constexpr UBYTE kPriority = 33;
    // Not-ready answers to a status poll before it is given up until the next one.
    static constexpr UBYTE kStatusRetries = 15;

    enum eSetupMode : ULONG
    {
        SETUP_ETHERNET_HEADERS = 0,
        SETUP_NORMAL = 1,
        SETUP_STATUS_POLL = 2,
        SETUP_PROTOCOL_CHANGE = 3,
        SETUP_GIGABIT_START = 4,
    };

    cPZDriverBase(cUSBManager* usb, const char* netObjectName, cAudioCoreDM* audioCore,
                  cNonVolatileStorageManager& storage, ULONGLONG sourceMAC, UBYTE busDevice);
    ~cPZDriverBase() override;

    // Makes the driver its device manager's parent and registers it.
    void Initialised();
    // Takes it off the USB manager, once; the destructor does it too.
    void Unregister();

    bool USBSetup() override;
    void USBReturn() override;
    bool IsGigaRUVLinkUp(UBYTE) override;
    bool RequestSnakeProtocolChange(eSnakeProtocol protocol) override;
    bool IsFastLinkUp(UBYTE) const;
    bool IsAnyLinkUp(UBYTE) const;
    // The device manager's wish to have the headers written again.
    void RequestHeaderRewrite() { mHeaderRewriteRequested.store(true); }

    // ---- the requests, each written at once (nothing without a device)
    bool WriteKessrinEthernetHeaders();
    bool WriteGigabitEthernetHeaders();
    bool WriteRegister(UWORD reg, UBYTE value);
    bool ReadPHYRegister(UBYTE reg);
    // The high byte of PHY register 17: link and speed.
    void TakeLinkStatus(UBYTE phyHigh);

    ULONG GetSetupMode() const { return mSetupMode; }
    UBYTE GetStatusSection() const { return mStatusSection; }
    UBYTE GetHeadersSection() const { return mHeadersSection; }
    bool GetProtocolChangePending() const { return mProtocolChangePending; }
    UWORD GetSendAddress() const { return mTransmitBufferAddress; }
    UWORD GetReceiveAddress() const { return mReceiveStatusAddress; }
    ULONGLONG GetSourceMAC() const { return mSourceMAC; }
    cAudioCoreDM* GetAudioCore() const { return mAudioCore; }

private:
    bool SetupRequested();
    bool SetupEthernetHeaders();
    bool SetupStatusPoll();
    bool SetupProtocolChange();
    void ReturnNormal();
    void ReturnStatusPoll();
    void StatusNotReady();
    void ReturnProtocolChange();
    // Reads the reply the last request expects; false (traced) when none is pending or it came short.
    bool ReadPendingReply(UBYTE* bytes, UBYTE capacity);
    // Destination bytes 2 to 5, source 4 and 5, destination 0 and 1, source 0 to 3.
    void PutMACBytes(UBYTE* at) const;

    cAudioCoreDM* mAudioCore;
    ULONGLONG mDestinationMAC = kBroadcastMAC;
    ULONGLONG mSourceMAC;
    ULONG mSetupMode = SETUP_ETHERNET_HEADERS;
    UBYTE mStatusSection = 0;
    UBYTE mHeadersSection = 0;
    bool mProtocolChangePending = false;
    bool mRegistered = false;
    bool mWaitingForKick = false;
    bool mAwaitingStatus = false;
    UBYTE mStatusRetries = 0;
    std::atomic<bool> mHeaderRewriteRequested{false};
};
