#pragma once

// The touch screen's model of a gigaRUV or fibreRUV card in an I/O port slot:
// the card's transmit format, linked both ways to the slot's status object on
// the engine ("Port B Giga RUV Status - Port %d"). The format arrives on the
// syscall thread and is kept atomic; the change signal is emitted there, for
// receivers to take queued. Made, owned and unregistered as cOptionCard.
#include "Common/GigaRUV.h"
#include "Common/TouchScreen/OptionCards/OptionCard.h"

#include <QMetaType>

#include <atomic>

// The change signal's argument, queued to the GUI thread.
Q_DECLARE_METATYPE(eGigaRUVTxFormat)

class cGigaRUVOptionCard : public cOptionCard
{
    Q_OBJECT
public:
    static constexpr UWORD kStatusTxFormatParameter = PARAMETER_BASE + 4;
    static constexpr UWORD kTxFormatParameter = PARAMETER_BASE;
    static constexpr UWORD kNumberOfParameters = 1;

    // port is the 0-based slot number.
    cGigaRUVOptionCard(nOptionCard::eType type, UBYTE cardID, UBYTE port, const char* name);

    UBYTE GetPort() const { return mPort; }
    eGigaRUVTxFormat GetTxFormat() const { return mTxFormat.load(); }
    bool IsKessrin() const override { return GetTxFormat() == GIGA_RUV_TX_FORMAT_2; }

    // Syscall thread, or any thread holding the message-poll lock.
    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

signals:
    void GigaRUVTxFormatChanged(eGigaRUVTxFormat format);

private:
    void CreateStaticAssignments();

    const UBYTE mPort;
    std::atomic<eGigaRUVTxFormat> mTxFormat{GIGA_RUV_TX_FORMAT_1};
};
