#pragma once

// The touch screen's model of a Dante card in an I/O port slot, whose version
// text comes from the card's status object on the engine ("Port B Plus Dante
// Option Card, %02d"). The text arrives on the syscall thread and reaches the
// version property on the card's own thread through a queued signal. Made,
// owned and unregistered as cOptionCard.
#include "Common/TouchScreen/OptionCards/OptionCard.h"

class cPortBPlusDanteOptionCard : public cOptionCard
{
    Q_OBJECT
public:
    static constexpr UWORD kVersionParameter = PARAMETER_BASE;
    static constexpr UWORD kStatusVersionParameter = PARAMETER_BASE;
    static constexpr UWORD kNumberOfParameters = 1;

    // port is the 0-based slot number.
    cPortBPlusDanteOptionCard(nOptionCard::eType type, UBYTE cardID, UBYTE port, const char* name);

    UBYTE GetPort() const { return mPort; }

    // Syscall thread, or any thread holding the message-poll lock.
    void EntrypointMessage(cJVNetMessage& message) override;

signals:
    void VersionStringChangedMessage(QString version);

private:
    void CreateStaticAssignments();

    const UBYTE mPort;
};
