#pragma once

// The touch screen's copy of one MADI Mk2 card in a port-B slot: the live status of its eight links
// and its configuration (rate mode and ignore flags per link, redundancy per link pair, the link
// feeding each 32-channel input block, the first block each link sends), kept to the card's
// routing rules on every change the page makes and exchanged with the engine's card status object
// through two queued links (status one-way, configuration both ways).
//
// EntrypointMessage runs on the message thread and only hands a copy of the message on by a queued
// signal; the object lives on the GUI thread, where everything else runs, so the fields need no
// lock. SendConfig and the destructor take the message-poll lock around the registry calls. A
// configuration received is applied with the sending held back: the page's reactions to it are
// normalised here but never echoed to the card. Made and owned by the MADI Mk2 page.
#include "Common/MADIOptionCard.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <QObject>

#include <array>

class cPortBPlusMADIMk2UIStatus : public QObject, public cNetObject
{
    Q_OBJECT
public:
    static constexpr UWORD kNumberOfParameters = 3;
    static constexpr UWORD kStatusParameter = 0x1000;
    static constexpr UWORD kConfigParameter = 0x1002;
    static constexpr UBYTE kLinks = 8;
    static constexpr UBYTE kPairs = 4;
    static constexpr UBYTE kInputBlocks = 4;
    static constexpr UBYTE kStatusFields = 12;
    static constexpr UWORD kStatusLength = 1 + kLinks * kStatusFields;
    static constexpr UWORD kConfigLength = 56;

    // A link's status fields in the order of the status message.
    enum eStatusField : UBYTE
    {
        CHANNEL_COUNT = 0,
        SYMBOL_ERROR,
        SIGNAL_OK,
        CLOCK_OK,
        STREAM_LOCK,
        STREAM_OK,
        PARITY_ERROR,
        PARITY_INVERTED,
        PARITY_STUCK_LOW,
        PARITY_STUCK_HIGH,
        VALID_INVERTED,
        ACTIVE_INVERTED,
    };

    struct sConfig
    {
        std::array<bool, kPairs> mRedundant{{true, true, true, true}};
        std::array<UBYTE, kInputBlocks> mInputSource{};
        std::array<UBYTE, kLinks> mOutputStart{};
        std::array<sMADIRxConfig, kLinks> mLinks{};
    };

    // source is the engine-side status object's name; its links are queued here.
    cPortBPlusMADIMk2UIStatus(const char* name, const char* source, QObject* parent);
    ~cPortBPlusMADIMk2UIStatus() override;

    void CreateAssignments(const char* source);
    // Message thread.
    void EntrypointMessage(cJVNetMessage& message) override;

    // The configuration as it goes on the wire, 56 bytes.
    static void PackConfig(const sConfig& config, cJVNetMessage& message);
    const sConfig& GetConfig() const { return mConfig; }

    // Out of range: traced, 0 or false.
    UBYTE GetStatusChannelCount(UBYTE link) const;
    bool GetStatusField(UBYTE link, eStatusField field) const;
    bool GetStatusSymbolError(UBYTE link) const { return GetStatusField(link, SYMBOL_ERROR); }
    bool GetStatusSignalOK(UBYTE link) const { return GetStatusField(link, SIGNAL_OK); }
    bool GetStatusClockOK(UBYTE link) const { return GetStatusField(link, CLOCK_OK); }
    bool GetStatusStreamLock(UBYTE link) const { return GetStatusField(link, STREAM_LOCK); }
    bool GetStatusStreamOK(UBYTE link) const { return GetStatusField(link, STREAM_OK); }
    bool GetStatusParityError(UBYTE link) const { return GetStatusField(link, PARITY_ERROR); }
    bool GetStatusParityInverted(UBYTE link) const { return GetStatusField(link, PARITY_INVERTED); }
    bool GetStatusParityStuckLow(UBYTE link) const { return GetStatusField(link, PARITY_STUCK_LOW); }
    bool GetStatusParityStuckHigh(UBYTE link) const { return GetStatusField(link, PARITY_STUCK_HIGH); }
    bool GetStatusValidInverted(UBYTE link) const { return GetStatusField(link, VALID_INVERTED); }
    bool GetStatusActiveInverted(UBYTE link) const { return GetStatusField(link, ACTIVE_INVERTED); }
    bool GetIgnoreParity(UBYTE link) const;
    bool GetIgnoreValid(UBYTE link) const;
    bool GetIgnoreActive(UBYTE link) const;
    bool GetIgnoreSymbolErrors(UBYTE link) const;
    eRateMode GetRateMode(UBYTE link) const;
    bool GetEnableRedundant(UBYTE pair) const;
    UBYTE GetInputBlockSource(UBYTE block) const;
    UBYTE GetOutputBlockIndex(UBYTE link) const;

    // GUI thread; each sends the whole configuration when it changed something.
    void SetRateMode(UBYTE pair, eRateMode mode);
    void SetEnableRedundant(UBYTE pair, bool on);
    void SetInputBlockSourceLink(UBYTE block, UBYTE link);
    void SetLinkOutputStartBlock(UBYTE link, UBYTE block);
    // The link is the caller's to keep within 0 to 7.
    void SetIgnoreParity(UBYTE link, bool on);
    void SetIgnoreValid(UBYTE link, bool on);
    void SetIgnoreActive(UBYTE link, bool on);
    void SetIgnoreSymbolErrors(UBYTE link, bool on);
    // One of a link's four ignore flags by its member.
    void SetIgnore(UBYTE link, bool sMADIRxConfig::*flag, bool on);
    void SendConfig();

signals:
    void SetMADIStatusSignal(cJVNetMessage Message);
    void SetConfigSignal(cJVNetMessage Message);
    void StatusChannelCountChanged(UBYTE LinkIndex);
    void StatusSymbolErrorChanged(UBYTE LinkIndex);
    void StatusSignalOKChanged(UBYTE LinkIndex);
    void StatusClockOKChanged(UBYTE LinkIndex);
    void StatusStreamLockChanged(UBYTE LinkIndex);
    void StatusStreamOKChanged(UBYTE LinkIndex);
    void StatusParityErrorChanged(UBYTE LinkIndex);
    void StatusParityInvertedChanged(UBYTE LinkIndex);
    void StatusParityStuckLowChanged(UBYTE LinkIndex);
    void StatusParityStuckHighChanged(UBYTE LinkIndex);
    void StatusValidInvertedChanged(UBYTE LinkIndex);
    void StatusActiveInvertedChanged(UBYTE LinkIndex);
    void EnableRedundantChanged(UBYTE LinkPairIndex);
    void InputBlockSourceLinkChanged(UBYTE InputBlockIndex);
    void OutputStartBlockChanged(UBYTE LinkIndex);
    void IgnoreParityChanged(UBYTE LinkIndex);
    void IgnoreValidChanged(UBYTE LinkIndex);
    void IgnoreActiveChanged(UBYTE LinkIndex);
    void IgnoreSymbolErrorsChanged(UBYTE LinkIndex);
    void RateModeChanged(UBYTE LinkIndex);

private slots:
    void SetMADIStatus(cJVNetMessage Message);
    void SetConfig(cJVNetMessage Message);

private:
    bool Is48k(UBYTE link) const { return link < kLinks && mConfig.mLinks[link].mRateMode == RATE_MODE_48K; }
    bool Is96k(UBYTE link) const { return link < kLinks && mConfig.mLinks[link].mRateMode != RATE_MODE_48K; }
    void SetInputSource(UBYTE block, UBYTE link);
    void SetOutputStart(UBYTE link, UBYTE block);
    void CopyOutputStartToOddLink(UBYTE pair);
    void NormalizeInputRoutingForRedundantChange(UBYTE pair);
    void NormalizeInputRoutingForRateChange(UBYTE pair);
    void NormalizeOutputRoutingForRateChange(UBYTE pair);

    std::array<std::array<UBYTE, kStatusFields>, kLinks> mStatus{};
    sConfig mConfig;
    bool mApplying = false;
};
