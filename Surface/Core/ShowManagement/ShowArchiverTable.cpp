#include "Surface/Core/ShowManagement/ShowArchiverTable.h"

#include "Surface/Core/ShowManagement/FollowPanSettingsArchiverRestorer.h"

namespace
{
cArchiverRestorerBase* FollowPanSettings(const sShowArchiverContext& context)
{
    return new cFollowPanSettingsArchiverRestorer(context.mEnginePrefix);
}

// A null factory: that component is not kept in shows yet, and its row is complete at once.
constexpr sShowArchiverRow kRows[] = {
    {"cLibraryArchiverRestorer", nullptr}, // 1
    {"cCustomMeteringArchiverRestorer", nullptr}, // 2
    {"cQuickNameArchiverRestorer", nullptr}, // 3
    {"cPreferencesArchiverRestorer", nullptr}, // 4
    {"cSignalGeneratorArchiverRestorer", nullptr}, // 5
    {"cTalkbackArchiverRestorer", nullptr}, // 6
    {"cPEQAttributesArchiverRestorer (input)", nullptr}, // 7
    {"cPEQAttributesArchiverRestorer (mix)", nullptr}, // 8
    {"cPEQAttributesArchiverRestorer (FX)", nullptr}, // 9
    {"cAudioClockSourceArchiverRestorer", nullptr}, // 10
    {"cWordClockOutArchiverRestorer", nullptr}, // 11
    {"cMeteringSourcesGlobalArchiverRestorer", nullptr}, // 12
    {"cMIDISettingsArchiverRestorer", nullptr}, // 13
    {"cWordClockBNCControllerArchiverRestorer", nullptr}, // 14
    {"cRoleManagerArchiverRestorer", nullptr}, // 15
    {"cGainTrackingArchiverRestorer", nullptr}, // 16
    {"cFollowPanSettingsArchiverRestorer", &FollowPanSettings}, // 17
    {"cAESConfigArchiverRestorer", nullptr}, // 18
    {"cPZOutputModeArchiverRestorer", nullptr}, // 19
    {"cPortBPlusAESModeArchiverRestorer", nullptr}, // 20
    {"cStageBoxSceneSafesArchiverRestorer", nullptr}, // 21
    {"cStageBoxSceneSafesArchiverRestorer (role 1)", nullptr}, // 22
    {"cStageBoxSceneSafesArchiverRestorer (role 2)", nullptr}, // 23
    {"cStageBoxSceneSafesArchiverRestorer (role 3)", nullptr}, // 24
    {"cStageBoxSceneSafesArchiverRestorer (role 4)", nullptr}, // 25
    {"cStageBoxSceneSafesArchiverRestorer (role 5)", nullptr}, // 26
    {"cSurfaceSceneSafesArchiverRestorer", nullptr}, // 27
    {"cSurfaceSceneSafesArchiverRestorer (role 1)", nullptr}, // 28
    {"cSurfaceSceneSafesArchiverRestorer (role 2)", nullptr}, // 29
    {"cSurfaceSceneSafesArchiverRestorer (role 3)", nullptr}, // 30
    {"cSurfaceSceneSafesArchiverRestorer (role 4)", nullptr}, // 31
    {"cSurfaceSceneSafesArchiverRestorer (role 5)", nullptr}, // 32
    {"cBankSwitcherManagerArchiverRestorer", nullptr}, // 33
    {"cPAFLSettingsArchiverRestorer", nullptr}, // 34
    {"cPreAmpOptionArchiverRestorer", nullptr}, // 35
    {"cSceneArchiverRestorer (surface)", nullptr}, // 36
    {"cSceneArchiverRestorer (engine)", nullptr}, // 37
    {"cSceneMiscArchiverRestorer", nullptr}, // 38
    {"cProcessingOrderingArchiverRestorer", nullptr}, // 39
    {"cIPCtlrArchiverRestorer", nullptr}, // 40
    {"cVirtualSoundCheckArchiverRestorer", nullptr}, // 41
    {"cExternalDeviceManagerArchiverRestorer", nullptr}, // 42
    {"cSennheiserMediaControlManagerArchiverRestorer", nullptr}, // 43
    {"cAMMPAFLSourcePointArchiverRestorer", nullptr}, // 44
    {"cSIPSettingsArchiverRestorer (inputs)", nullptr}, // 45
    {"cSIPSettingsArchiverRestorer (mixes)", nullptr}, // 46
    {"cSIPSettingsArchiverRestorer (FX)", nullptr}, // 47
    {"cMeteringRepeaterArchiverRestorer", nullptr}, // 48
};
static_assert(sizeof(kRows) / sizeof(kRows[0]) == sShowArchiverTable::kNumberOfRows, "one row a component");

const sShowArchiverTable kTable{kRows, sShowArchiverTable::kNumberOfRows, nullptr, nullptr, nullptr,
                                "InputConfig/InputConfig.dat"};
} // namespace

const sShowArchiverTable& ShowArchiverTable()
{
    return kTable;
}
