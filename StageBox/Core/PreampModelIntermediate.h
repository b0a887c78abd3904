#pragma once

// The network face of an input's preamp model and, for a stereo pair, of the
// second input's model, which it keeps equal to the first: plain copies of
// the eleven settings, each relayed as it comes. Created and deleted by the
// audio core under the message-poll lock; syscall thread only; no lock. It
// queues its links when built and unregisters itself when deleted.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "StageBox/Core/PreampModel.h"

#include <string>

class cPreampModelIntermediate : public cNetObject
{
public:
    static constexpr UWORD kNumberOfParameters = cPreampModel::kNumberOfParameters;

    // secondObject null or empty: a mono channel's intermediate.
    cPreampModelIntermediate(const char* name, const char* object, const char* secondObject);
    ~cPreampModelIntermediate() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    const std::string& GetObjectName() const { return mObjectName; }
    const std::string& GetSecondObjectName() const { return mSecondObjectName; }
    bool HasSecondObject() const { return !mSecondObjectName.empty(); }
    UWORD GetCopy(cPreampModel::eSetting setting) const { return mCopies[setting]; }

private:
    void CreateAssignments();
    static bool IsSetting(UWORD method);

    std::string mObjectName;
    std::string mSecondObjectName;
    UWORD mCopies[cPreampModel::NUMBER_OF_SETTINGS] = {};
};
