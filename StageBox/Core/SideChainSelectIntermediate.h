#pragma once

// The network face of a gate's or compressor's side-chain source select and,
// for a stereo pair or mix, of the second side's select, which follows the
// first one's choice. Keeps a copy of the chosen strip (type and number),
// relayed as it comes. Created and deleted by the audio core under the
// message-poll lock; syscall thread only; no lock. It queues its links when
// built and unregisters itself when deleted.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <string>

class cSideChainSelectIntermediate : public cNetObject
{
public:
    static constexpr UWORD kNumberOfParameters = 1;
    static constexpr UWORD kSourceParameter = 0x1000;

    // secondObject null or empty: a mono channel's intermediate.
    cSideChainSelectIntermediate(const char* name, const char* object, const char* secondObject);
    ~cSideChainSelectIntermediate() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    const std::string& GetObjectName() const { return mObjectName; }
    const std::string& GetSecondObjectName() const { return mSecondObjectName; }
    bool HasSecondObject() const { return !mSecondObjectName.empty(); }
    ULONG GetSourceType() const { return mSourceType; }
    UBYTE GetSourceNumber() const { return mSourceNumber; }

private:
    void CreateAssignments();

    std::string mObjectName;
    std::string mSecondObjectName;
    ULONG mSourceType = 0;
    UBYTE mSourceNumber = 0;
};
