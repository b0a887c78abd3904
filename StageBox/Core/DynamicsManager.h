#pragma once

// "Dynamics Manager": owns the engine's 32 dynamics units, pairs them, and
// decides from the sources the patch bay feeds into each adjacent pair
// whether the pair runs in stereo; it checks again whenever the patch bay,
// the input stereo configuration or the mixer configuration changes. It
// hands the units their scene-safe recall flags. Created and deleted by the
// audio core under the message-poll lock; syscall thread only, no lock.
#include "Common/Qt/GuardedStorageBlock.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <array>
#include <memory>

class cChannelMapper;
class cDynamicsUnit;
class cFPGADynProc;
class cJVNetMessage;
class cNonVolatileStorageManager;
struct sAudioSource;
struct sDynamicsProcessorsSceneSafeRecallFilter;

class cDynamicsManager : public cNetObject
{
public:
    static constexpr const char* kName = "Dynamics Manager";
    static constexpr const char* kUnitNameFormat = "Dynamics Unit %02d";
    static constexpr UWORD kNumberOfParameters = 4;
    static constexpr UBYTE kNumberOfUnits = 32;
    static constexpr UWORD SENTINEL_BEGINNING = 5156;
    static constexpr UWORD SENTINEL_END = 22357;
    static constexpr UWORD kPatchParameter = 0x1000;
    // The channel mapper's dynamics-unit input patch.
    static constexpr UWORD kMapperDynamicsPatchParameter = 0x1116;

    // mapper may be null (no patch: every pair mono).
    cDynamicsManager(cFPGADynProc* processor, cChannelMapper* mapper, cNonVolatileStorageManager& storage);
    ~cDynamicsManager() override;

    void EntrypointMessage(cJVNetMessage& message) override;

    void ValidateStereoStatus();
    void NewInputStereoConfiguration() { ValidateStereoStatus(); }
    void NewMixerConfiguration() { ValidateStereoStatus(); }
    void SetRecallFilter(const sDynamicsProcessorsSceneSafeRecallFilter& filter);
    void CreateAssignments();
    void UpdateDynamics() {}

    cDynamicsUnit* GetUnit(UBYTE index) const { return index < kNumberOfUnits ? mUnits[index].get() : nullptr; }

    // Whether sources a and b, fed into a pair, make it a stereo pair.
    bool IsStereoPair(const sAudioSource& a, const sAudioSource& b) const;

private:
    cChannelMapper* mMapper;
    std::array<std::unique_ptr<cDynamicsUnit>, kNumberOfUnits> mUnits;
    cGuardedStorageBlock<std::array<UBYTE, 3>> mStored;
};
