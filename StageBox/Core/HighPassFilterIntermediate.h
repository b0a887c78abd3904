#pragma once

// The network face of an input's high-pass filter and, for a stereo pair, of
// the second input's filter, which it keeps equal to the first by passing the
// first filter's full data on. It keeps plain copies of bypass, frequency and
// type and no stored state. Created and deleted by the audio core under the
// message-poll lock; syscall thread only; no lock. It queues its links when
// built and unregisters itself when deleted.
#include "JVNet/Core/Types.h"
#include "StageBox/Core/PairedIntermediate.h"

class cHighPassFilterIntermediate : public cPairedIntermediate
{
public:
    static constexpr UWORD kNumberOfParameters = 4;
    static constexpr UWORD kBypassParameter = 0x1000;
    static constexpr UWORD kFrequencyParameter = 0x1001;
    static constexpr UWORD kTypeParameter = 0x1002;
    static constexpr UWORD kFullDataParameter = 0x1003;

    // secondObject null or empty: a mono channel's intermediate.
    cHighPassFilterIntermediate(const char* name, const char* object, const char* secondObject);
    ~cHighPassFilterIntermediate() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    UWORD GetFrequency() const { return mFrequency; }
    UBYTE GetType() const { return mType; }
    bool IsBypassed() const { return mBypass; }

private:
    void CreateAssignments();
    void SetFullData(const cJVNetMessage& message);
    void SetValue(const cJVNetMessage& message);

    UWORD mFrequency = 0;
    UBYTE mType = 0;
    bool mBypass = true;
};
