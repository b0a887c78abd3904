/*
 * Builds the fixed table that pairs each show component's name with the function that makes it.
 * The factories share one signature, taking the context with the show file manager and the
 * engine's name prefix, so components with quite different constructors can stand in one array.
 * Where rows differ only by a number or a class, a template stamps out one plain function for
 * each. The mix and input configurations stand beside the rows in the table, not among them. The
 * factories return raw pointers, so ownership passes to the caller.
 */
#include "Surface/Core/ShowManagement/ShowArchiverTable.h"

#include "Surface/Core/ShowManagement/AMMPAFLSourcePointArchiverRestorer.h"
#include "Surface/Core/ShowManagement/GainTrackingArchiverRestorer.h"
#include "Surface/Core/ShowManagement/PAFLSettingsArchiverRestorer.h"
#include "Surface/Core/ShowManagement/PreAmpOptionArchiverRestorer.h"
#include "Surface/Core/ShowManagement/ProcessingOrderingArchiverRestorer.h"
#include "Surface/Core/ShowManagement/RoleManagerArchiverRestorer.h"
#include "Surface/Core/ShowManagement/SceneArchiverRestorer.h"
#include "Surface/Core/ShowManagement/SceneMiscArchiverRestorer.h"
#include "Surface/Core/ShowManagement/SceneSafesArchiverRestorer.h"
#include "Surface/Core/ShowManagement/ShowFileManager.h"
#include "Surface/Core/ShowManagement/ShowArchivers.h"
#include "Surface/Core/ShowManagement/SurfaceSceneSafesArchiverRestorer.h"
#include "Surface/Core/ShowManagement/TalkbackArchiverRestorer.h"
#include "Surface/Core/ShowManagement/VirtualSoundCheckArchiverRestorer.h"

namespace
{
// The component of first-list row kRow, made with the engine's prefix; null when that row is not built.
template <int kRow>
cArchiverRestorerBase* FirstListRow(const sShowArchiverContext& context)
{
    // The list is searched by row number, not by position, because part of the table's rows are
    // made by other factories below. FirstListRow<7> finds the entry whose mRow is 7, wherever it
    // stands.
    int count = 0;
    const nShowArchivers::sRow* const rows = nShowArchivers::FirstListRows(count);
    // The bytes are held in a local because constData points into them and has to stay valid while
    // the component is made.
    const QByteArray prefix = context.mEnginePrefix.toUtf8();
    for (int i = 0; i < count; ++i)
    {
        if (rows[i].mRow == kRow)
        {
            // The maker returns an owning pointer; release gives that ownership up to the caller,
            // who has to delete the component.
            return rows[i].mMake(prefix.constData()).release();
        }
    }
    return nullptr;
}

// The context is left unnamed because this maker takes neither the prefix nor the manager; the
// parameter is there only to match the factory signature.
cArchiverRestorerBase* SecondListRow(const sShowArchiverContext&)
{
    return nShowArchivers::MakeSecondListRow().release();
}

// Used by the table's own mix configuration entry, not by one of the 48 rows.
cArchiverRestorerBase* MixConfiguration(const sShowArchiverContext&)
{
    return nShowArchivers::MakeMixConfiguration().release();
}

cArchiverRestorerBase* InputConfiguration(const sShowArchiverContext&)
{
    return nShowArchivers::MakeInputConfiguration().release();
}

// Needs the manager as well as the prefix, so the Linked template, which passes only the prefix,
// does not fit.
cArchiverRestorerBase* RoleManager(const sShowArchiverContext& context)
{
    return new cRoleManagerArchiverRestorer(context.mManager, context.mEnginePrefix);
}

// The engine's global safes for 0, role set 1 to 5 otherwise.
template <int kRoleSet>
cArchiverRestorerBase* StageBoxSceneSafes(const sShowArchiverContext& context)
{
    // The set number is a template argument, so each instance is an ordinary function whose
    // address can stand in a row.
    if (kRoleSet == 0)
    {
        return new cStageBoxSceneSafesArchiverRestorer("StageBox Scene Safe Archiver Restorer",
                                                       context.mEnginePrefix + "Scene safe manager",
                                                       "StageBoxSceneSafes.dat");
    }
    const QByteArray name = QString("StageBox Role Scene Safe Archiver Restorer %1").arg(kRoleSet).toLatin1();
    // Targets count from 1 and files from 0: role set 1 asks "Role Scene Safe Manager 1" and is
    // kept in "StageBoxRoleSceneSafes0.dat", role set 5 in "StageBoxRoleSceneSafes4.dat". The file
    // names have to stay as they are: a recall that does not find its file returns without a
    // trace, so a renamed set would silently be missing from shows already stored.
    return new cStageBoxSceneSafesArchiverRestorer(
        name.constData(), context.mEnginePrefix + QString("Role Scene Safe Manager %1").arg(kRoleSet),
        QString("StageBoxRoleSceneSafes%1.dat").arg(kRoleSet - 1));
}

// The surface's global safes for 0, role set 1 to 5 otherwise; the surface is sought without the engine prefix.
template <int kRoleSet>
cArchiverRestorerBase* SurfaceSceneSafes(const sShowArchiverContext&)
{
    // The global set has names without a number, so it cannot be formed by the pattern used for
    // the role sets.
    if (kRoleSet == 0)
    {
        return new cSurfaceSceneSafesArchiverRestorer("Surface Scene Safe Archiver Restorer",
                                                      "Surface Scene Safe Manager", "SurfaceSceneSafes.dat");
    }
    const QByteArray name = QString("Surface Role Scene Safe Archiver Restorer %1").arg(kRoleSet).toLatin1();
    // Shifted in the same way as the engine's files: role set 2 is kept in
    // "SurfaceRoleSceneSafes1.dat". The different file name stem keeps both sides apart, since
    // they share one folder in the show.
    return new cSurfaceSceneSafesArchiverRestorer(name.constData(),
                                                  QString("Surface Role Scene Safe Manager %1").arg(kRoleSet),
                                                  QString("SurfaceRoleSceneSafes%1.dat").arg(kRoleSet - 1));
}

// A component that keeps single linked parameters, made with the engine's prefix.
template <typename tClass>
cArchiverRestorerBase* Linked(const sShowArchiverContext& context)
{
    // Works for a class that can be constructed from the prefix alone; one that needs more gets a
    // factory of its own.
    return new tClass(context.mEnginePrefix);
}

// Takes the manager too, like the role manager's factory.
cArchiverRestorerBase* PAFLSettings(const sShowArchiverContext& context)
{
    return new cPAFLSettingsArchiverRestorer(context.mManager, context.mEnginePrefix);
}

// The manager keeps it to tell it of every new mixer configuration.
cArchiverRestorerBase* GainTracking(const sShowArchiverContext& context)
{
    // The manager and the caller get the same object, so the pointer the manager keeps is good
    // only as long as the caller keeps the component alive.
    auto* const archiver = new cGainTrackingArchiverRestorer(context.mEnginePrefix);
    // Without a manager the component is still made and returned; it is just not registered.
    if (context.mManager != nullptr)
    {
        context.mManager->KeepGainTrackingArchiver(archiver);
    }
    return archiver;
}

// The scenes of one side: the surface's (1) or the engine's (0).
template <int kTarget>
cArchiverRestorerBase* Scenes(const sShowArchiverContext&)
{
    // One class serves both sides, and the target number alone tells the two rows apart. The
    // prefix is not passed on.
    return new cSceneArchiverRestorer(UBYTE(kTarget));
}

cArchiverRestorerBase* SceneMiscellany(const sShowArchiverContext&)
{
    return new cSceneMiscArchiverRestorer;
}

bool ReadMixerConfiguration(const QDir& showFolder, sMixerConfigurationSettings& settings)
{
    // A static call, so the mixer configuration can be read from a show folder without making the
    // component that archives it.
    return cMixConfigurationArchiverRestorer::ReadMixerConfigurationSettings(showFolder, settings);
}

// A null factory: that component is not kept in shows yet, and its row is complete at once.
constexpr sShowArchiverRow kRows[] = {
    {"cLibraryArchiverRestorer", &FirstListRow<1>}, // 1
    {"cCustomMeteringArchiverRestorer", &FirstListRow<2>}, // 2
    {"cQuickNameArchiverRestorer", &FirstListRow<3>}, // 3
    {"cPreferencesArchiverRestorer", &FirstListRow<4>}, // 4
    {"cSignalGeneratorArchiverRestorer", &FirstListRow<5>}, // 5
    {"cTalkbackArchiverRestorer", &Linked<cTalkbackArchiverRestorer>}, // 6
    {"cPEQAttributesArchiverRestorer (input)", &FirstListRow<7>}, // 7
    {"cPEQAttributesArchiverRestorer (mix)", &FirstListRow<8>}, // 8
    {"cPEQAttributesArchiverRestorer (FX)", &FirstListRow<9>}, // 9
    {"cAudioClockSourceArchiverRestorer", &FirstListRow<10>}, // 10
    {"cWordClockOutArchiverRestorer", &FirstListRow<11>}, // 11
    {"cMeteringSourcesGlobalArchiverRestorer", &FirstListRow<12>}, // 12
    {"cMIDISettingsArchiverRestorer", &FirstListRow<13>}, // 13
    {"cWordClockBNCControllerArchiverRestorer", &FirstListRow<14>}, // 14
    {"cRoleManagerArchiverRestorer", &RoleManager}, // 15
    {"cGainTrackingArchiverRestorer", &GainTracking}, // 16
    {"cFollowPanSettingsArchiverRestorer", &FirstListRow<17>}, // 17
    {"cAESConfigArchiverRestorer", &FirstListRow<18>}, // 18
    {"cPZOutputModeArchiverRestorer", &FirstListRow<19>}, // 19
    {"cPortBPlusAESModeArchiverRestorer", &FirstListRow<20>}, // 20
    {"cStageBoxSceneSafesArchiverRestorer", &StageBoxSceneSafes<0>}, // 21
    {"cStageBoxSceneSafesArchiverRestorer (role 1)", &StageBoxSceneSafes<1>}, // 22
    {"cStageBoxSceneSafesArchiverRestorer (role 2)", &StageBoxSceneSafes<2>}, // 23
    {"cStageBoxSceneSafesArchiverRestorer (role 3)", &StageBoxSceneSafes<3>}, // 24
    {"cStageBoxSceneSafesArchiverRestorer (role 4)", &StageBoxSceneSafes<4>}, // 25
    {"cStageBoxSceneSafesArchiverRestorer (role 5)", &StageBoxSceneSafes<5>}, // 26
    {"cSurfaceSceneSafesArchiverRestorer", &SurfaceSceneSafes<0>}, // 27
    {"cSurfaceSceneSafesArchiverRestorer (role 1)", &SurfaceSceneSafes<1>}, // 28
    {"cSurfaceSceneSafesArchiverRestorer (role 2)", &SurfaceSceneSafes<2>}, // 29
    {"cSurfaceSceneSafesArchiverRestorer (role 3)", &SurfaceSceneSafes<3>}, // 30
    {"cSurfaceSceneSafesArchiverRestorer (role 4)", &SurfaceSceneSafes<4>}, // 31
    {"cSurfaceSceneSafesArchiverRestorer (role 5)", &SurfaceSceneSafes<5>}, // 32
    {"cBankSwitcherManagerArchiverRestorer", &FirstListRow<33>}, // 33
    {"cPAFLSettingsArchiverRestorer", &PAFLSettings}, // 34
    {"cPreAmpOptionArchiverRestorer", &Linked<cPreAmpOptionArchiverRestorer>}, // 35
    {"cSceneArchiverRestorer (surface)", &Scenes<nSceneDataTarget::SURFACE>}, // 36
    {"cSceneArchiverRestorer (engine)", &Scenes<nSceneDataTarget::STAGEBOX>}, // 37
    {"cSceneMiscArchiverRestorer", &SceneMiscellany}, // 38
    {"cProcessingOrderingArchiverRestorer", &Linked<cProcessingOrderingArchiverRestorer>}, // 39
    {"cIPCtlrArchiverRestorer", &FirstListRow<40>}, // 40
    {"cVirtualSoundCheckArchiverRestorer", &Linked<cVirtualSoundCheckArchiverRestorer>}, // 41
    {"cExternalDeviceManagerArchiverRestorer", &FirstListRow<42>}, // 42
    {"cSennheiserMediaControlManagerArchiverRestorer", &FirstListRow<43>}, // 43
    {"cAMMPAFLSourcePointArchiverRestorer", &Linked<cAMMPAFLSourcePointArchiverRestorer>}, // 44
    {"cSIPSettingsArchiverRestorer (inputs)", &FirstListRow<45>}, // 45
    {"cSIPSettingsArchiverRestorer (mixes)", &FirstListRow<46>}, // 46
    {"cSIPSettingsArchiverRestorer (FX)", &FirstListRow<47>}, // 47
    {"cMeteringRepeaterArchiverRestorer", &SecondListRow}, // 48
};
// Only the number of rows is checked. That the number in FirstListRow<n> agrees with the row's
// place is not, so a row inserted or moved needs its template argument and its trailing number
// looked at by hand.
static_assert(sizeof(kRows) / sizeof(kRows[0]) == sShowArchiverTable::kNumberOfRows, "one row a component");

// The values are matched by position: the rows and their count, the two configuration factories,
// the reader of the mixer configuration, and the path of the input configuration inside a show.
const sShowArchiverTable kTable{kRows,          sShowArchiverTable::kNumberOfRows, &MixConfiguration,
                                &InputConfiguration, &ReadMixerConfiguration,
                                "InputConfig/InputConfig.dat"};
} // namespace

// The one way into this table from outside, as everything above has internal linkage. The
// reference is to a constant with static storage, so callers may keep it and must not delete it.
const sShowArchiverTable& ShowArchiverTable()
{
    return kTable;
}
