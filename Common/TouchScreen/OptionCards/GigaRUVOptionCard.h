#pragma once

// The touch screen's object of a gigaRUV or fibreRUV card in an I/O port
// slot, with the card's transmit format, which it follows from the slot's
// status object on the engine ("Port B Giga RUV Status - Port %d", parameter
// 0x1004). The format arrives on the message thread and is kept atomic; the
// change signal is emitted there, for receivers to take queued. Made on the
// GUI thread under the message-poll lock by the option-card manager.
#include "Common/GigaRUV.h"
#include "Common/TouchScreen/OptionCards/OptionCard.h"

#include <atomic>
#include <string>

class cGigaRUVOptionCard : public cOptionCard
{
    Q_OBJECT
public:
    static constexpr UWORD kStatusTxFormatParameter = 0x1004;
    static constexpr UWORD kTxFormatParameter = 0x1000;

    cGigaRUVOptionCard(nOptionCard::eType type, UBYTE cardID, UBYTE slot, const char* name);
    // Links the slot's status object behind the engine's prefix.
    void CreateStaticAssignments(const std::string& stageBoxPrefix);

    eGigaRUVTxFormat GetTxFormat() const { return mTxFormat.load(); }
    bool IsKessrin() const override { return GetTxFormat() == GIGA_RUV_TX_FORMAT_2; }

    // Message thread.
    void EntrypointMessage(cJVNetMessage& message) override;

signals:
    void GigaRUVTxFormatChanged(eGigaRUVTxFormat format);

private:
    const UBYTE mSlot;
    std::atomic<eGigaRUVTxFormat> mTxFormat{GIGA_RUV_TX_FORMAT_1};
};
