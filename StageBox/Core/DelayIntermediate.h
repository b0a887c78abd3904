#pragma once

// The network face of a channel's delay, "Delay, Input Channel %02d -
// Intermediate" or "Delay, Mix Channel %02d - Intermediate": linked two-way
// to the delay's length and bypass, and one-way to the second delay of a
// stereo pair, so both sides always carry the same values. Keeps the last
// length and bypass for new subscribers. Created and deleted by the audio
// core under the message-poll lock; syscall thread only; no lock.
#include "StageBox/Core/PairedIntermediate.h"

class cDelayIntermediate : public cPairedIntermediate
{
public:
    static constexpr UWORD kNumberOfParameters = 3;
    static constexpr UWORD kLengthParameter = 0x1000;
    static constexpr UWORD kBypassParameter = 0x1001;

    // secondObject null or empty: a mono channel's intermediate.
    cDelayIntermediate(const char* name, const char* object, const char* secondObject);
    ~cDelayIntermediate() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    UWORD GetLength() const { return mLength; }
    bool IsBypassed() const { return mBypass; }

private:
    void CreateAssignments();

    UWORD mLength = 0;
    bool mBypass = false;
};
