/*
 * Supplies the parts that store and recall a show, each as a factory that makes a new object and
 * hands its ownership to the caller. A table pairs row numbers and class names with plain function
 * pointers, and the small functions and templates ahead of it fit constructors with differing
 * arguments to that one pointer type. A caller walks the table from FirstListRows and calls each
 * entry's mMake with the engine's prefix. The two configurations and the second list's part have
 * functions of their own. Nothing made here is kept, so a second call of a factory gives a second
 * object.
 */
#include "Surface/Core/ShowManagement/ShowArchivers.h"

#include "Surface/Core/IPCtlrManagerHolderBase.h"
#include "Surface/Core/ShowManagement/AESConfigArchiverRestorer.h"
#include "Surface/Core/ShowManagement/AudioClockSourceArchiverRestorer.h"
#include "Surface/Core/ShowManagement/BankSwitcherManagerArchiverRestorer.h"
#include "Surface/Core/ShowManagement/CustomMeteringArchiverRestorer.h"
#include "Surface/Core/ShowManagement/ExternalDeviceManagerArchiverRestorer.h"
#include "Surface/Core/ShowManagement/FollowPanSettingsArchiverRestorer.h"
#include "Surface/Core/ShowManagement/IPCtlrArchiverRestorer.h"
#include "Surface/Core/ShowManagement/LibraryArchiverRestorer.h"
#include "Surface/Core/ShowManagement/MIDISettingsArchiverRestorer.h"
#include "Surface/Core/ShowManagement/MeteringRepeaterArchiverRestorer.h"
#include "Surface/Core/ShowManagement/MeteringSourcesGlobalArchiverRestorer.h"
#include "Surface/Core/ShowManagement/PEQAttributesArchiverRestorer.h"
#include "Surface/Core/ShowManagement/PZOutputModeArchiverRestorer.h"
#include "Surface/Core/ShowManagement/PortBPlusAESModeArchiverRestorer.h"
#include "Surface/Core/ShowManagement/PreferencesArchiverRestorer.h"
#include "Surface/Core/ShowManagement/QuickNameArchiverRestorer.h"
#include "Surface/Core/ShowManagement/SIPSettingsArchiverRestorer.h"
#include "Surface/Core/ShowManagement/SennheiserMediaControlManagerArchiverRestorer.h"
#include "Surface/Core/ShowManagement/SignalGeneratorArchiverRestorer.h"
#include "Surface/Core/ShowManagement/SurfaceFileLoaders.h"
#include "Surface/Core/ShowManagement/WordClockBNCControllerArchiverRestorer.h"
#include "Surface/Core/ShowManagement/WordClockOutArchiverRestorer.h"

namespace nShowArchivers
{
namespace
{
// The row holds a bare function pointer, which cannot carry a class along, so each class gets its
// own instance of this template. tClass must derive from cArchiverRestorerBase for the returned
// pointer to convert.
template <typename tClass> tArchiver WithPrefix(const char* prefix)
{
    return std::make_unique<tClass>(prefix);
}
// Takes the prefix only to match the signature in sRow and drops it, for classes whose constructor
// has no arguments.
template <typename tClass> tArchiver Plain(const char*)
{
    return std::make_unique<tClass>();
}
// The target is a template argument because a function pointer has no room for a captured value:
// rows 45, 46 and 47 are three instances of this one body.
template <cSIPSettingsArchiverRestorer::eSIPArchiverRestorerTarget kTarget> tArchiver SIP(const char* prefix)
{
    return std::make_unique<cSIPSettingsArchiverRestorer>(kTarget, prefix);
}

// Rows 7, 8 and 9 make the same class with the same prefix. Only the two strings passed here and
// in the next two functions tell the objects apart.
tArchiver InputPEQ(const char* prefix)
{
    return std::make_unique<cPEQAttributesArchiverRestorer>(prefix, "Input PEQ Attributes Archiver Restorer",
                                                            "Input Type PEQ Attributes");
}
tArchiver MixPEQ(const char* prefix)
{
    return std::make_unique<cPEQAttributesArchiverRestorer>(prefix, "Mix PEQ Attributes Archiver Restorer",
                                                            "Mix Type PEQ Attributes");
}
tArchiver FXPEQ(const char* prefix)
{
    return std::make_unique<cPEQAttributesArchiverRestorer>(prefix, "FX PEQ Attributes Archiver Restorer",
                                                            "FX Channel type PEQ Attributes");
}
tArchiver FollowPan(const char* prefix)
{
    // The prefix becomes a QString here, read as UTF-8, where WithPrefix would hand on the char
    // pointer itself.
    return std::make_unique<cFollowPanSettingsArchiverRestorer>(QString(prefix));
}
// The parameter stays unnamed because only the signature needs it; the empty second argument
// stands where the prefix would go.
tArchiver IPController(const char*)
{
    // The holder is the surface's own: sought without the engine's prefix.
    return std::make_unique<cIPCtlrArchiverRestorer>("Surface IP Controller Archiver Restorer", "",
                                                     cIPCtlrManagerHolderBase::kName, "Surface");
}

// Entries stand in rising row order, and that is the order a caller walking the table gets. The
// row number is not the index: numbers are skipped, so row 7 sits at index 5 and row 17 at index
// 13. Class names repeat, as for rows 7 to 9, so only mRow identifies an entry. Being constexpr,
// the table needs no start-up code and can be read during static initialisation.
constexpr sRow kFirstList[] = {
    {1, "cLibraryArchiverRestorer", nSurfaceFileLoaders::MakeLibraries},
    {2, "cCustomMeteringArchiverRestorer", nSurfaceFileLoaders::MakeCustomMetering},
    {3, "cQuickNameArchiverRestorer", nSurfaceFileLoaders::MakeQuickNames},
    {4, "cPreferencesArchiverRestorer", nSurfaceFileLoaders::MakePreferences},
    {5, "cSignalGeneratorArchiverRestorer", WithPrefix<cSignalGeneratorArchiverRestorer>},
    {7, "cPEQAttributesArchiverRestorer", InputPEQ},
    {8, "cPEQAttributesArchiverRestorer", MixPEQ},
    {9, "cPEQAttributesArchiverRestorer", FXPEQ},
    {10, "cAudioClockSourceArchiverRestorer", WithPrefix<cAudioClockSourceArchiverRestorer>},
    {11, "cWordClockOutArchiverRestorer", WithPrefix<cWordClockOutArchiverRestorer>},
    {12, "cMeteringSourcesGlobalArchiverRestorer", WithPrefix<cMeteringSourcesGlobalArchiverRestorer>},
    {13, "cMIDISettingsArchiverRestorer", Plain<cMIDISettingsArchiverRestorer>},
    {14, "cWordClockBNCControllerArchiverRestorer", Plain<cWordClockBNCControllerArchiverRestorer>},
    {17, "cFollowPanSettingsArchiverRestorer", FollowPan},
    {18, "cAESConfigArchiverRestorer", WithPrefix<cAESConfigArchiverRestorer>},
    {19, "cPZOutputModeArchiverRestorer", WithPrefix<cPZOutputModeArchiverRestorer>},
    {20, "cPortBPlusAESModeArchiverRestorer", WithPrefix<cPortBPlusAESModeArchiverRestorer>},
    {33, "cBankSwitcherManagerArchiverRestorer", Plain<cBankSwitcherManagerArchiverRestorer>},
    {40, "cIPCtlrArchiverRestorer", IPController},
    {42, "cExternalDeviceManagerArchiverRestorer", WithPrefix<cExternalDeviceManagerArchiverRestorer>},
    {43, "cSennheiserMediaControlManagerArchiverRestorer",
     WithPrefix<cSennheiserMediaControlManagerArchiverRestorer>},
    {45, "cSIPSettingsArchiverRestorer", SIP<cSIPSettingsArchiverRestorer::INPUT_SIP_TARGET>},
    {46, "cSIPSettingsArchiverRestorer", SIP<cSIPSettingsArchiverRestorer::MIX_SIP_TARGET>},
    {47, "cSIPSettingsArchiverRestorer", SIP<cSIPSettingsArchiverRestorer::FX_RETURN_SIP_TARGET>},
};
} // namespace

// Returns the concrete class and not tArchiver, so the caller can reach that class's own functions
// without a cast.
std::unique_ptr<cMixConfigurationArchiverRestorer> MakeMixConfiguration()
{
    return std::make_unique<cMixConfigurationArchiverRestorer>();
}

// Typed concretely for the same reason as the mixer configuration.
std::unique_ptr<cInputConfigurationArchiverRestorer> MakeInputConfiguration()
{
    return std::make_unique<cInputConfigurationArchiverRestorer>();
}

// The returned pointer refers to static storage: the caller must not free it, and it stays valid
// for the whole run.
const sRow* FirstListRows(int& count)
{
    // Taken from the array itself, so a row added to the table is counted without a change here.
    count = int(sizeof(kFirstList) / sizeof(kFirstList[0]));
    return kFirstList;
}

// This part has no entry in kFirstList, so the count from FirstListRows leaves it out and a caller
// has to ask for it separately.
tArchiver MakeSecondListRow()
{
    return std::make_unique<cMeteringRepeaterArchiverRestorer>();
}
} // namespace nShowArchivers
