#pragma once

// The network face of an insert point and, for a stereo pair or mix, of the
// second side's insert, which follows the first one's bypass and level mode
// (its assigned flag comes from its own channel). Plain copies of assigned,
// bypass and level mode, each relayed as it comes. Created and deleted by the
// audio core under the message-poll lock; syscall thread only; no lock. It
// queues its links when built and unregisters itself when deleted.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <string>

class cInsertIntermediate : public cNetObject
{
public:
    static constexpr UWORD kNumberOfParameters = 3;
    static constexpr UWORD kAssignedParameter = 0x1000;
    static constexpr UWORD kBypassParameter = 0x1001;
    static constexpr UWORD kLevelModeParameter = 0x1002;

    // secondObject null or empty: a mono channel's intermediate.
    cInsertIntermediate(const char* name, const char* object, const char* secondObject);
    ~cInsertIntermediate() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    const std::string& GetObjectName() const { return mObjectName; }
    const std::string& GetSecondObjectName() const { return mSecondObjectName; }
    bool HasSecondObject() const { return !mSecondObjectName.empty(); }
    bool IsAssigned() const { return mAssigned; }
    bool IsBypassed() const { return mBypass; }
    UBYTE GetLevelMode() const { return mLevelMode; }

private:
    void CreateAssignments();

    std::string mObjectName;
    std::string mSecondObjectName;
    bool mAssigned = false;
    bool mBypass = false;
    UBYTE mLevelMode = 0;
};
