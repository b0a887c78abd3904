#pragma once

// One set of surface scene safes ("Surface Scene Safe Manager" for the global
// safes, "Surface Role Scene Safe Manager %d" for a role's), kept in the
// surface's non-volatile storage and published whole (parameter 32) and as
// each MIDI strip's all-safe flag (parameters 0 to 31), which the strip's safe
// switch links to. The surface or the role manager makes and owns it under
// the message-poll lock; messages reach it on the syscall thread. No lock.
#include "Common/Qt/GuardedStorageBlock.h"
#include "Common/Surface/SceneManagement/SurfaceSceneSafesOrRecallFilter.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <array>

class cNonVolatileStorageManager;

class cSurfaceSceneSafeManager : public cNetObject
{
public:
    static constexpr const char* kGlobalName = "Surface Scene Safe Manager";
    static constexpr const char* kRoleNameFormat = "Surface Role Scene Safe Manager %d";
    static constexpr int kNumberOfMIDIStrips = cSurfaceSceneSafesOrRecallFilter::kNumberOfMIDIStrips;
    static constexpr UWORD kNumberOfParameters = 33;
    static constexpr UWORD M_MIDI_STRIP_ALL_SAFE = PARAMETER_BASE + 0; // + strip 0..31
    static constexpr UWORD M_ALL_SAFES = PARAMETER_BASE + 32;
    static constexpr UBYTE SURFACE_SCENE_SAFE_MANAGER_VERSION1 = 1;
    static constexpr UWORD SENTINEL_BEGINNING = 5027;
    static constexpr UWORD SENTINEL_END = 4847;

    cSurfaceSceneSafeManager(const char* name, cNonVolatileStorageManager& storage);
    ~cSurfaceSceneSafeManager() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    const cSurfaceSceneSafesOrRecallFilter& GetSafes() const { return *mSafes; }
    bool IsMIDIStripAllSafe(UBYTE strip) const { return strip < kNumberOfMIDIStrips && mAllSafe[strip]; }

    // Works out each strip's all-safe flag and informs the strips whose flag changed.
    void UpdateAllChannelSafes();
    // Sets both flags of the strip's record; informs the whole set. A strip above 31 is traced.
    void SetMIDIStripAllSafe(UBYTE strip, bool safe);
    void InformOtherObjectsOfAllSettingsChanged();
    void InformOtherObjectsOfSceneSafeChange(UWORD method, bool safe);
    // The whole set from offset 0; false, traced and nothing changed, when the message is short.
    bool SetAllSettings(const cJVNetMessage& message);

private:
    void OnMIDIStripAllSafe(cJVNetMessage& message);
    void OnAllSafes(cJVNetMessage& message);
    void SetStatus(const cJVNetMessage& message);
    void GetStatus(const cJVNetMessage& request);
    void AppendSafes(cJVNetMessage& message) const;

    cJVNetMessage mOutMessage;
    cGuardedStorageBlock<cSurfaceSceneSafesOrRecallFilter> mSafes;
    std::array<bool, kNumberOfMIDIStrips> mAllSafe{};
};
