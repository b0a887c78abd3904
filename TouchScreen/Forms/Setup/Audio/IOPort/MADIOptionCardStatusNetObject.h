#pragma once

// The MADI card page's own net object: it follows the receiver status of the card's two links from
// the engine's set-up object "MADI Set-up Option Card, %02d" and exchanges the receiver
// configuration (four ignore flags and a rate mode per link) with it both ways. EntrypointMessage
// runs on the message thread and only hands a copy of the message on by a queued signal; the object
// lives on the GUI thread, where the values are kept and signalled per link. Made by the page, its
// Qt child; DestroyDriver unregisters it (harmless to repeat), the destructor again under the
// message-poll lock.
#include "Common/MADIOptionCard.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <QObject>

#include <array>

class cMADIOptionCardStatusNetObject : public QObject, public cNetObject
{
    Q_OBJECT
public:
    static constexpr UWORD kNumberOfParameters = 3;
    static constexpr UWORD kStatusParameter = 0x1000;
    static constexpr UWORD kConfigParameter = 0x1001;
    // The set-up object's parameters this object links to.
    static constexpr UWORD kSetupStatusParameter = 0x1000;
    static constexpr UWORD kSetupConfigParameter = 0x1005;
    static constexpr UBYTE kLinks = 2;
    static constexpr UBYTE kStatusFields = 12;
    static constexpr UWORD kStatusLength = 1 + kLinks * kStatusFields;
    static constexpr UWORD kConfigLength = 10;

    cMADIOptionCardStatusNetObject(const char* name, const char* setupObjectName, QObject* parent);
    ~cMADIOptionCardStatusNetObject() override;

    void CreateAssignments(const char* setupObjectName);
    void DestroyDriver();
    // Message thread.
    void EntrypointMessage(cJVNetMessage& message) override;

    // A link of 2 or more: traced, 0 or false.
    UBYTE GetStatusChannelCount(UBYTE link) const;
    bool GetStatusSymbolError(UBYTE link) const { return StatusFlag(link, 1); }
    bool GetStatusSignalOK(UBYTE link) const { return StatusFlag(link, 2); }
    bool GetStatusClockOK(UBYTE link) const { return StatusFlag(link, 3); }
    bool GetStatusStreamLock(UBYTE link) const { return StatusFlag(link, 4); }
    bool GetStatusStreamOK(UBYTE link) const { return StatusFlag(link, 5); }
    bool GetStatusParityError(UBYTE link) const { return StatusFlag(link, 6); }
    bool GetStatusParityInverted(UBYTE link) const { return StatusFlag(link, 7); }
    bool GetStatusParityStuckLow(UBYTE link) const { return StatusFlag(link, 8); }
    bool GetStatusParityStuckHigh(UBYTE link) const { return StatusFlag(link, 9); }
    bool GetStatusValidInverted(UBYTE link) const { return StatusFlag(link, 10); }
    bool GetStatusActiveInverted(UBYTE link) const { return StatusFlag(link, 11); }
    bool GetIgnoreParity(UBYTE link) const { return Config(link).mIgnoreParity; }
    bool GetIgnoreValid(UBYTE link) const { return Config(link).mIgnoreValid; }
    bool GetIgnoreActive(UBYTE link) const { return Config(link).mIgnoreActive; }
    bool GetIgnoreSymbolErrors(UBYTE link) const { return Config(link).mIgnoreSymbolErrors; }
    eRateMode GetRateMode(UBYTE link) const { return eRateMode(Config(link).mRateMode); }

    // GUI thread; each sends the receiver configuration when it changed.
    void SetIgnoreParity(UBYTE link, bool on) { SetIgnore(link, &sMADIRxConfig::mIgnoreParity, on); }
    void SetIgnoreValid(UBYTE link, bool on) { SetIgnore(link, &sMADIRxConfig::mIgnoreValid, on); }
    void SetIgnoreActive(UBYTE link, bool on) { SetIgnore(link, &sMADIRxConfig::mIgnoreActive, on); }
    void SetIgnoreSymbolErrors(UBYTE link, bool on) { SetIgnore(link, &sMADIRxConfig::mIgnoreSymbolErrors, on); }
    void SetIgnore(UBYTE link, bool sMADIRxConfig::*flag, bool on);
    void SetRateMode(UBYTE linkPair, eRateMode mode);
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
    void IgnoreParityChanged(UBYTE LinkIndex);
    void IgnoreValidChanged(UBYTE LinkIndex);
    void IgnoreActiveChanged(UBYTE LinkIndex);
    void IgnoreSymbolErrorsChanged(UBYTE LinkIndex);

private slots:
    void SetMADIStatus(cJVNetMessage Message);
    void SetConfig(cJVNetMessage Message);

private:
    bool StatusFlag(UBYTE link, UBYTE field) const;
    // The change signal of a status field (message order) and of an ignore flag.
    void EmitStatusChanged(UBYTE field, UBYTE link);
    void EmitIgnoreChanged(int flag, UBYTE link);
    const sMADIRxConfig& Config(UBYTE link) const;

    std::array<std::array<UBYTE, kStatusFields>, kLinks> mStatus{};
    std::array<sMADIRxConfig, kLinks> mConfig{};
    cJVNetMessage mOutgoing;
};
