#pragma once

// One digital input socket: whether its sample-rate converter is bypassed,
// kept in non-volatile storage, answered for scenes and shows and handed to
// the input driver that owns it. Created, unregistered and deleted by its
// driver; syscall thread only; no lock.
#include "Common/Qt/GuardedStorageBlock.h"
#include "Common/StoredSocketObject.h"
#include "JVNet/Core/Types.h"

class cInputDriverBase;
class cNonVolatileStorageManager;

// The status record: version 1, then the bypass.
struct sDigitalInputStatus
{
    static constexpr UBYTE kVersion = 1;
    static constexpr UWORD kLength = 2;

    bool mBypass = false;

    void Append(cJVNetMessage& message) const;
    // False, with a trace, when the record is short or of another version.
    bool Read(const cJVNetMessage& message, const char* objectName);
};

class cDigitalInput : public cStoredSocketObject
{
public:
    static constexpr UWORD kNumberOfParameters = 1;
    static constexpr UWORD PARAMETER_SRC_BYPASS = 0x1000;
    static constexpr UWORD SENTINEL_BEGINNING = 0x6B42;
    static constexpr UWORD SENTINEL_END = 0xB4D1;

    cDigitalInput(cNonVolatileStorageManager& storage, cInputDriverBase* driver, UWORD number, const char* name);
    ~cDigitalInput() override;

    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    bool GetBypass() const { return *mStore != 0; }

private:
    void Reset() override;
    void SetStatus(const cJVNetMessage& message) override;
    void AppendStatus(cJVNetMessage& reply) const override;
    bool ReceiveParameter(cJVNetMessage& message) override;
    void ReceiveBypass(cJVNetMessage& message);

    cInputDriverBase* mDriver;
    UWORD mNumber;
    cGuardedStorageBlock<UBYTE> mStore;
};
