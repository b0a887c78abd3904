#pragma once

// "PreAmp Option Manager": one flag per input channel that says whether the
// surface's gain control works the input's trim instead of its preamp (trim
// on surface), kept in non-volatile storage. Surface and touch-screen objects
// link to its 96 parameters by name; two methods set or clear every flag at
// once. It has no status methods. Created and deleted by the audio core under
// the message-poll lock; syscall thread only; no lock. It unregisters itself
// when deleted.
#include "Common/Qt/GuardedStorageBlock.h"
#include "JVNet/Core/NetObject.h"

#include <array>

class cNonVolatileStorageManager;

class cPreAmpOptionManager : public cNetObject
{
public:
    static constexpr const char* kName = "PreAmp Option Manager";
    static constexpr UBYTE kNumberOfInputs = 96;
    static constexpr UWORD kNumberOfParameters = kNumberOfInputs;
    static constexpr UWORD kFirstInputParameter = 0x1000;
    static constexpr UWORD M_ENABLE_ALL = 256;  // with a non-zero byte: trim on surface for every input
    static constexpr UWORD M_DISABLE_ALL = 257; // with a non-zero byte: for none
    static constexpr UWORD SENTINEL_BEGINNING = 21690;
    static constexpr UWORD SENTINEL_END = 15437;

    explicit cPreAmpOptionManager(cNonVolatileStorageManager& storage);
    ~cPreAmpOptionManager() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // False for an input above 95.
    bool GetInputPreAmpTrimOnSurface(UBYTE input) const;
    // Both inputs of the pair from firstInput back to the preamp, each told to its subscribers.
    void ResetStereoPair(UBYTE firstInput);

private:
    void SetFlag(const cJVNetMessage& message, UBYTE input);
    // Every flag to value that is not already there, each told, in input order.
    void SetAll(const cJVNetMessage& message, bool value);
    void InformFlag(UBYTE input);

    cGuardedStorageBlock<std::array<UBYTE, kNumberOfInputs>> mStored;
};
