#pragma once

// The driver of one bus's send source select: translates the select's pick-off
// point to the input mixer's tap index and hands it to the input mixer driver,
// which rewrites the bus's coefficients. The audio core creates one per bus
// while it builds the mix channels and deletes them under the message-poll
// lock; calls come on the syscall thread; no lock. The driver owns its select;
// the input mixer driver is not owned and must outlive it.
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Types.h"
#include "StageBox/Core/FPGAMixer.h"
#include "StageBox/Core/SendSourceSelect.h"

#include <cstddef>

class cInputMixerDriver;
class cNonVolatileStorageManager;

class cSendSourceSelectDriver : public cAudioDriver
{
public:
    static constexpr UBYTE kNumberOfMixes = 56;
    // Bus type name, 1-based number within the type, side ("Left", "Right" or empty).
    static constexpr const char* kNameFormat = "Send Source Select, %s %02d %s";
    // The type name of the selects of bus numbers the configuration leaves unused.
    static constexpr const char* kUnusedTypeName = "Unused";

    // A mix number above 55 is reported and kept (the input mixer driver then
    // refuses every point). Creates the select under the name, which drives its
    // stored points at once unless idle.
    cSendSourceSelectDriver(const char* name, UBYTE mixNumber, cNonVolatileStorageManager& storage,
                            cInputMixerDriver* inputMixerDriver, bool idle);
    ~cSendSourceSelectDriver() override;

    // Hands the point to the bus's automatic mic mixer tap (ammPAFL) or its send tap.
    void SetSource(eInputChannelSourcePoint point, bool ammPAFL);
    // The select's defaults, driven, not told; when the mix channels are rebuilt.
    void Reset();

    // The input mixer's tap index of a point; points it has no tap for are
    // traced and given the nearest one.
    static eInputMixSendSourceIndex TranslateSourcePoint(eInputChannelSourcePoint point);
    // A select's name from the format above; a null text reads as empty.
    static void FormatName(char* name, size_t size, const char* typeName, int number, const char* sideName);

    cSendSourceSelect* GetSendSourceSelect() const;
    UBYTE GetMixNumber() const { return mMixNumber; }

private:
    UBYTE mMixNumber;
    cInputMixerDriver* mInputMixerDriver;
};
