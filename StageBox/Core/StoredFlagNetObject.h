#pragma once

// A net object whose one setting is an on/off flag kept in non-volatile
// storage, with one parameter for it and a status of version and flag: the
// PEQ attributes and the processing-order switch. It answers store, recall
// and defaults but keeps no change tracking, and always informs. A subclass
// says what the flag drives (ApplyFlag) and whether scene recalls are kept
// from it. Syscall thread only, no lock; its owner creates and deletes it, and
// it unregisters itself when deleted.
#include "Common/Qt/GuardedStorageBlock.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

class cNonVolatileStorageManager;

class cStoredFlagNetObject : public cNetObject
{
public:
    static constexpr UWORD kNumberOfParameters = 1;
    static constexpr UWORD kStatusLength = 2; // version, flag

    ~cStoredFlagNetObject() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Back to the default, applied and told to every subscriber whether or not it changed.
    void LoadDefaults();

protected:
    // What tells one flag object from another on the wire.
    struct sFlagForm
    {
        UWORD mParameter;
        UBYTE mVersion;
        bool mDefault;
        // Traced when a status of another version is refused.
        const char* mVersionMismatchTrace;
        // Whether a parameter byte other than 0 and 1 sets the flag without a trace.
        bool mTakesAnyByteAsSet;
    };

    cStoredFlagNetObject(const char* name, const sFlagForm& form);

    // Called from the subclass's constructor, once it can apply: a stored flag
    // is applied, bad guards give the defaults and new guards.
    void TakeStorage(cNonVolatileStorageManager& storage, UWORD beginGuard, UWORD endGuard);
    bool GetFlag() const { return *mStored != 0; }
    // Stores and applies a flag that differs from the stored one; tells nobody.
    void SetFlag(bool on);

    // Drives what the stored flag controls.
    virtual void ApplyFlag() {}
    // True while scene recalls that honour safes leave the flag alone.
    virtual bool IsRecallFiltered() const { return false; }

private:
    void SetParameter(const cJVNetMessage& message);
    void GetStatus(const cJVNetMessage& request);
    void SetStatus(const cJVNetMessage& message);
    void Inform();

    const sFlagForm mForm;
    cGuardedStorageBlock<UBYTE> mStored;
};
