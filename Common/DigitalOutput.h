#pragma once

// One digital output socket: its sample rate and output mode, kept in
// non-volatile storage, answered for scenes and shows and handed to the
// output driver that owns it. Scenes carry only the sample rate; the mode
// belongs to the device. Created, unregistered and deleted by its driver;
// syscall thread only; no lock.
#include "Common/OutputDriverBase.h"
#include "Common/Qt/GuardedStorageBlock.h"
#include "Common/StoredSocketObject.h"
#include "JVNet/Core/Types.h"

class cNonVolatileStorageManager;

// The status record: version 1, the sample rate, and a spare byte written as 0 and never read.
struct sDigitalOutputStatus
{
    static constexpr UBYTE kVersion = 1;
    static constexpr UWORD kLength = 3;

    UBYTE mSampleRate = DIGITAL_OUTPUT_SAMPLE_RATE_DEFAULT;

    void Append(cJVNetMessage& message) const;
    // False, with a trace, when the record is short or of another version.
    bool Read(const cJVNetMessage& message, const char* objectName);
};

class cDigitalOutput : public cStoredSocketObject
{
public:
    static constexpr UWORD kNumberOfParameters = 2;
    static constexpr UWORD PARAMETER_SAMPLE_RATE = 0x1000;
    static constexpr UWORD PARAMETER_MODE = 0x1001;
    static constexpr UWORD SENTINEL_BEGINNING = 0x7C53;
    static constexpr UWORD SENTINEL_END = 0xC3E2;

    // defaultMode: the mode a fresh output takes is 1 rather than 0.
    cDigitalOutput(cNonVolatileStorageManager& storage, cOutputDriverBase* driver, UWORD number, bool defaultMode,
                   const char* name);
    ~cDigitalOutput() override;

    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // For a driver that changes the mode of a whole device: stores it and tells nobody.
    void SetMode(eDigitalOutputMode mode) { mStore.Get<PIECE_MODE>().Write(mode); }
    eDigitalOutputSampleRate GetSampleRate() const { return mStore.Get<PIECE_SAMPLE_RATE>().Read(); }
    eDigitalOutputMode GetMode() const { return mStore.Get<PIECE_MODE>().Read(); }

private:
    enum ePiece : size_t
    {
        PIECE_SAMPLE_RATE = 0,
        PIECE_MODE,
    };

    void Reset() override;
    void SetStatus(const cJVNetMessage& message) override;
    void AppendStatus(cJVNetMessage& reply) const override;
    bool ReceiveParameter(cJVNetMessage& message) override;
    void ReceiveSampleRate(cJVNetMessage& message);
    void ReceiveMode(cJVNetMessage& message);

    cOutputDriverBase* mDriver;
    UWORD mNumber;
    cGuardedStorageBlock<sUnalignedValue<eDigitalOutputSampleRate>, sUnalignedValue<eDigitalOutputMode>> mStore;
};
