#pragma once

// One complete set of engine scene safes, published by family and by channel
// as net-object parameters: the global safes "Scene safe manager" (made by
// the audio core) and the five role safes "Role Scene Safe Manager %d" (made
// by the role manager). The audio core reads the set when it combines the
// filters of a recall. So far the set lives in memory and starts clear; its
// stored form, its messages and its fitting to a new mixer configuration come
// with the full flag set. Created under the message-poll lock and owned by
// its creator; syscall thread only; no lock.
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

class cNonVolatileStorageManager;

class cSceneSafeManager : public cNetObject
{
public:
    static constexpr const char* kGlobalName = "Scene safe manager";
    static constexpr const char* kRoleNameFormat = "Role Scene Safe Manager %d";
    static constexpr UWORD kNumberOfParameters = 628;

    cSceneSafeManager(const char* name, cNonVolatileStorageManager& storage);
    ~cSceneSafeManager() override;

    void NewMixerConfiguration();

    const cStageBoxSceneSafesOrRecallFilter& GetSceneSafes() const { return mSafes; }
    // For the scene side, which sets the safes.
    cStageBoxSceneSafesOrRecallFilter& GetSceneSafes() { return mSafes; }

private:
    cStageBoxSceneSafesOrRecallFilter mSafes;
};
