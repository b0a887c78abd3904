#pragma once

// Base of every driver that reaches expanders over a link (the expansion
// port's PZ driver, the port-B expander drivers). It owns the link's device
// manager and its expander status net object, writes the link's device-file
// transactions, keeps the mic-pre, SRC-bypass and digital-output settings of
// up to 128 expander inputs and 64 output pairs and turns them into expander
// requests. Without a device file nothing is written and the settings are
// still kept.
//
// Setters run on the syscall thread, the transfer cycle on the USB thread
// under the USB manager's lock. The mic-pre lock guards the mic-pre arrays
// and is taken before the device manager's locks, never after them. Created
// and destroyed under the message-poll lock.
#include "Common/KessrinDeviceManager.h"
#include "Common/USBDriverBase.h"
#include "JVNet/Core/Types.h"

#include <atomic>
#include <memory>
#include <mutex>

class cKessrinNetObject;
class cNonVolatileStorageManager;

enum eSnakeProtocol : SLONG
{
    SNAKE_PROTOCOL_GIGABIT_KESSRIN = 0,
    SNAKE_PROTOCOL_KESSRIN = 1,
    SNAKE_PROTOCOL_QUARVEL = 2,
    SNAKE_PROTOCOL_UNKNOWN = 3,
};

// One preamp row: the control code sent to the expander and the trim applied digitally (1/256 dB).
struct sMicPreLookup
{
    UWORD mControlCode;
    SWORD mDigitalTrim;
};

class cKessrinDriverBase : public cUSBDriverBase
{
public:
    static constexpr UBYTE kNumberOfPorts = 128;
    static constexpr UBYTE kNumberOfPairs = 64;
    static constexpr UBYTE kNumberOfLocalLinks = 5;
    static constexpr GAIN kMaximumGain = 15360;
    static constexpr UBYTE kNumberOfMicPreRows = 61;
    static const sMicPreLookup kKessrinMicPreLookup[kNumberOfMicPreRows];
    static const sMicPreLookup kQuarvelMicPreLookup[kNumberOfMicPreRows];
    // The row of a preamp gain (1/256 dB) in a table: whole decibels, the gain held to 0 .. 60 dB first.
    static const sMicPreLookup& MicPreRow(const sMicPreLookup (&table)[kNumberOfMicPreRows], GAIN gain);

    // Transaction operations and accesses.
    static constexpr UWORD kOperationRead = 28;
    static constexpr UWORD kOperationWrite = 29;
    enum eAccess : UBYTE
    {
        ACCESS_SINGLE_READ = 0,
        ACCESS_SINGLE_WRITE = 1,
        ACCESS_BLOCK_READ = 2,
        ACCESS_BLOCK_WRITE = 3,
    };

    cKessrinDriverBase(cUSBManager* usb, const char* name, cNonVolatileStorageManager& storage, UBYTE unitNumber);
    ~cKessrinDriverBase() override;

    // ---- what the device manager asks of its driver
    virtual bool IsGigaRUVLinkUp(UBYTE) { return false; }
    virtual bool GetRedundantModeEnabled() { return false; }
    virtual bool SendsZYNames() { return true; }
    virtual bool UsesGigabitHubLink() { return false; }
    virtual bool IsQuarvelLinkUp() { return false; }
    virtual bool IsLinkUpForDiscovery() { return true; }
    virtual bool RequestSnakeProtocolChange(eSnakeProtocol) { return false; }
    virtual UBYTE GetQuarvelRegister24Value() { return 0; }
    virtual UBYTE GetQuarvelRegister0CValue() { return 0; }
    virtual void NewDeviceStatus(const cKessrinDeviceManager::sDiscoveredSnakeDevice&) {}
    virtual void UpdateDigitalGain(UWORD port) = 0;

    // ---- the link's transactions; false when the write came short (traced)
    bool ReadLocalStatus(UWORD address, UBYTE length);
    bool ResetKessrinRx(UWORD base);
    bool ResetKessrinTx(UWORD base);
    bool CheckForNewMessage();
    bool ReadKessrinMessage(UBYTE count);
    bool SendKessrinMessage(const cKessrinDeviceManager::sKessrinMessage& message);
    bool TransactionExpectsData() const { return mTransactionExpectsData; }
    UBYTE GetExpectedReplyLength() const { return mExpectedReplyLength; }

    // ---- state
    cKessrinDeviceManager* GetDeviceManager() const { return mDeviceManager.get(); }
    cKessrinNetObject* GetNetObject() const { return mNetObject.get(); }
    cKessrinDeviceManager::sDiscoveredSnakeDevice GetDeviceDetails(UBYTE position) const;
    bool IsLinkUp(UBYTE port) const;
    void SetLinkUp(UBYTE port, bool up);
    void TriggerGetLocalStatus() { mGetLocalStatus.store(true); }
    void UpdateCompleteStateSent(UBYTE position);
    eSnakeProtocol GetProtocol() const { return mProtocol.load(); }
    void SetProtocol(eSnakeProtocol protocol) { mProtocol.store(protocol); }
    UBYTE GetUnitNumber() const { return mUnitNumber; }

    // ---- mic pres (ports 0..127; others ignored)
    void SetGain(UBYTE port, GAIN gain);
    void SetPad(UBYTE port, bool on);
    void SetPhPwr(UBYTE port, bool on);
    // Low half the control code, high half the digital trim; 0 when no device holds the port.
    ULONG GetMicPreLookup(UBYTE port, GAIN gain) const;
    void SendMicPreMessage(UBYTE port);
    void UpdateMicPreData(eSnakeProtocol protocol);
    UWORD GetControlWord(UBYTE port) const;
    GAIN GetGain(UBYTE port) const;
    bool GetPad(UBYTE port) const;
    bool GetPhPwr(UBYTE port) const;
    // PP(p4, p3, p2, p1): from bit 7 down pad and phantom of each port, p4 first.
    UBYTE GetKessrinPPAndPad(UBYTE p1, UBYTE p2, UBYTE p3, UBYTE p4) const;

    // ---- digital inputs and outputs (pairs 0..63; others ignored)
    void SetSRCBypass(UBYTE pair, bool on);
    void SetSampleRate(UBYTE pair, SLONG rate);
    void SetDigitalOutputMode(UBYTE pair, SLONG mode);
    bool GetSRCBypass(UBYTE pair) const { return pair < kNumberOfPairs && mSRCBypass[pair]; }
    SLONG GetSampleRate(UBYTE pair) const { return pair < kNumberOfPairs ? mSampleRate[pair] : 0; }
    SLONG GetDigitalOutputMode(UBYTE pair) const { return pair < kNumberOfPairs ? mOutputMode[pair] : 0; }
    static UBYTE GetDigitalOutputRateUBYTEFromEnum(SLONG rate);
    static UBYTE GetDigitalOutputModeUBYTEFromEnum(SLONG mode);

    bool GetStereoLink(UBYTE pair) const;

protected:
    void ClearReplyPending() { mTransactionExpectsData = false; }
    // Writes a request the driver formed itself, with no reply pending; false and the trace when short.
    bool WriteRequest(const UBYTE* bytes, UBYTE count, UBYTE replyLength, const char* operation);
    // Writes one transaction and remembers what its reply will be; false and the trace when short.
    bool WriteTransaction(UBYTE access, UWORD address, UBYTE value, const UBYTE* payload, UBYTE payloadLength,
                          bool read, UBYTE replyLength, const char* operation);
    // Reads the reply the last transaction expects; false (traced) when it came short.
    bool ReadReply(UBYTE* bytes, UBYTE length);
    UWORD mTransmitBufferAddress = 0;
    UWORD mReceiveStatusAddress = 0;
    std::atomic<bool> mGetLocalStatus{false};

private:
    UWORD LookUpControlCode(UBYTE port, GAIN gain) const;

    UBYTE mUnitNumber;
    bool mTransactionExpectsData = false;
    UBYTE mExpectedReplyLength = 0;
    std::atomic<bool> mLinkUp[kNumberOfLocalLinks] = {};
    std::atomic<eSnakeProtocol> mProtocol{SNAKE_PROTOCOL_UNKNOWN};
    mutable std::recursive_mutex mMicPreLock;
    UWORD mControlWord[kNumberOfPorts] = {};
    GAIN mGain[kNumberOfPorts] = {};
    bool mPhantom[kNumberOfPorts] = {};
    bool mPad[kNumberOfPorts];
    bool mSRCBypass[kNumberOfPairs] = {};
    SLONG mSampleRate[kNumberOfPairs];
    SLONG mOutputMode[kNumberOfPairs] = {};
    std::unique_ptr<cKessrinDeviceManager> mDeviceManager;
    std::unique_ptr<cKessrinNetObject> mNetObject;
};
