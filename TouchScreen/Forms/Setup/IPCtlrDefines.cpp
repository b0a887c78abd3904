/*
 * Fills seven pairs of parallel lists, function codes and their display names, from constant
 * tables when the object is constructed. The fill helpers append to both lists of a pair together,
 * so a name has the same index as its code. The first instance registers itself in gIPCtlrDefines,
 * and SingletonProvider hands that instance to QML. It must therefore be constructed before QML
 * first asks for it, since nothing here creates it on demand.
 */
#include "TouchScreen/Forms/Setup/IPCtlrDefines.h"

#include "Common/SoftSettings/IPCtlrContinuousControllerSetting.h"
#include "Common/SoftSettings/SoftKeyTypes.h"
#include "Common/TouchScreen/IPCtlrUIUtility.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/ProjectUIUtility.h"

#include <QQmlEngine>

// Does not own the object: the first instance sets it and that instance's destructor clears it. No
// lock guards it.
cIPCtlrDefines* gIPCtlrDefines = nullptr;

namespace
{
using namespace nSoftKey;
namespace nCC = nIPCtlrContinuousController;

// The soft-key lists, in the pages' order.
constexpr eFunction kChannelStripFunctions[] = {
    NO_FUNCTION, LEVEL_DOWN_FUNCTION, LEVEL_UP_FUNCTION, MIX_FUNCTION, MUTE_FUNCTION, PAFL_FUNCTION, SEL_FUNCTION,
    SEND_LEVEL_DOWN_FUNCTION, SEND_LEVEL_UP_FUNCTION, TALKBACK_ASSIGN_FUNCTION,
};
// Includes all the channel-strip functions, so a code taken from that list is found here too.
constexpr eFunction kAllSoftKeyFunctions[] = {
    NO_FUNCTION, AMM_FUNCTION, SEND_ASSIGN_FUNCTION, CHANNEL_PROCESSING_FUNCTION, CUSTOM_MIDI_FUNCTION,
    FADER_ON_OFF_FUNCTION, FADER_START_FUNCTION, LAYER_CHANGE_FUNCTION, LCD_VIEW_CHANGE_FUNCTION,
    LEVEL_DOWN_FUNCTION, LEVEL_UP_FUNCTION, MIX_FUNCTION, MUTE_FUNCTION, MUTE_GROUP_FUNCTION, PAFL_FUNCTION,
    PAFL_CLEAR_FUNCTION, GLOBAL_METER_PEAK_HOLD_RESET, SCENE_CONTROL_FUNCTION, SEL_FUNCTION,
    SEND_LEVEL_DOWN_FUNCTION, SEND_LEVEL_UP_FUNCTION, SOLO_IN_PLACE_FUNCTION, TALKBACK_ASSIGN_FUNCTION,
    TALKBACK_GROUP_FUNCTION, TAP_TEMPO_FUNCTION, VIRTUAL_SOUNDCHECK_FUNCTION,
};
// The general-purpose inputs take every key function but the fader and layer ones.
constexpr eFunction kAllGPIFunctions[] = {
    NO_FUNCTION, AMM_FUNCTION, SEND_ASSIGN_FUNCTION, CHANNEL_PROCESSING_FUNCTION, CUSTOM_MIDI_FUNCTION,
    LEVEL_DOWN_FUNCTION, LEVEL_UP_FUNCTION, MIX_FUNCTION, MUTE_FUNCTION, MUTE_GROUP_FUNCTION, PAFL_FUNCTION,
    PAFL_CLEAR_FUNCTION, GLOBAL_METER_PEAK_HOLD_RESET, SCENE_CONTROL_FUNCTION, SEL_FUNCTION,
    SEND_LEVEL_DOWN_FUNCTION, SEND_LEVEL_UP_FUNCTION, SOLO_IN_PLACE_FUNCTION, TALKBACK_ASSIGN_FUNCTION,
    TALKBACK_GROUP_FUNCTION, TAP_TEMPO_FUNCTION, VIRTUAL_SOUNDCHECK_FUNCTION,
};
// Has the two fader functions that the inputs leave out, and STATIC_LED_FUNCTION, which is in no
// other list.
constexpr eFunction kAllGPOFunctions[] = {
    NO_FUNCTION, FADER_ON_OFF_FUNCTION, FADER_START_FUNCTION, MIX_FUNCTION, MUTE_FUNCTION, MUTE_GROUP_FUNCTION,
    SEL_FUNCTION, STATIC_LED_FUNCTION, TAP_TEMPO_FUNCTION, VIRTUAL_SOUNDCHECK_FUNCTION,
};
constexpr nCC::eFunction kFaderFunctions[] = {
    nCC::UNUSED, nCC::INPUT_LEVEL, nCC::MIX_LEVEL, nCC::DCA_LEVEL, nCC::AUX_SEND_LEVEL, nCC::FX_SEND_LEVEL,
    nCC::MATRIX_SEND_LEVEL, nCC::CHANNEL_PAN, nCC::AUX_SEND_PAN, nCC::FX_SEND_PAN, nCC::MATRIX_SEND_PAN,
};
constexpr nCC::eFunction kRotaryMainFunctions[] = {
    nCC::UNUSED, nCC::INPUT_LEVEL, nCC::MIX_LEVEL, nCC::DCA_LEVEL, nCC::AUX_SEND_LEVEL, nCC::FX_SEND_LEVEL,
    nCC::MATRIX_SEND_LEVEL, nCC::ZONE_CONTROL_LEVEL,
};
// A rotary's levels and pans are split between the main and shift lists, where a fader has both in
// one.
constexpr nCC::eFunction kRotaryShiftFunctions[] = {
    nCC::UNUSED, nCC::CHANNEL_PAN, nCC::AUX_SEND_PAN, nCC::FX_SEND_PAN, nCC::MATRIX_SEND_PAN,
    nCC::ZONE_CONTROL_SOURCE, nCC::SCENE_SELECT,
};
// A dropped or extra entry stops the build, but swapped entries do not. Adding a function means
// raising its count here as well.
static_assert(std::size(kChannelStripFunctions) == 10 && std::size(kAllSoftKeyFunctions) == 26 &&
                  std::size(kAllGPIFunctions) == 22 && std::size(kAllGPOFunctions) == 10 &&
                  std::size(kFaderFunctions) == 11 && std::size(kRotaryMainFunctions) == 8 &&
                  std::size(kRotaryShiftFunctions) == 7,
              "the pages' list lengths");

// Taking the array by reference keeps its length in N. The lists are appended to and not cleared,
// so a second fill would double them.
template <size_t N>
void FillSoftKeys(const eFunction (&codes)[N], QVariantList& list, QStringList& names)
{
    for (const eFunction code : codes)
    {
        // Stored as a plain int, so QML gets a number and needs no registered enum type.
        list.append(QVariant(int(code)));
        names.append(cProjectUIUtility::GetSoftkeyFunctionName(code));
    }
}

// Kept apart from FillSoftKeys because the codes are another enum, also called eFunction, and
// their names come from another lookup.
template <size_t N>
void FillControllers(const nCC::eFunction (&codes)[N], QVariantList& list, QStringList& names)
{
    for (const nCC::eFunction code : codes)
    {
        list.append(QVariant(int(code)));
        names.append(cIPCtlrUIUtility::GetContinuousControllerFunctionName(code));
    }
}
} // namespace

cIPCtlrDefines::cIPCtlrDefines(QObject* parent) : QObject(parent)
{
    FillSoftKeys(kChannelStripFunctions, mChannelStripFunctions, mChannelStripFunctionNames);
    FillSoftKeys(kAllSoftKeyFunctions, mAllSoftKeyFunctions, mAllSoftKeyFunctionNames);
    FillSoftKeys(kAllGPIFunctions, mAllGPIFunctions, mAllGPIFunctionNames);
    FillSoftKeys(kAllGPOFunctions, mAllGPOFunctions, mAllGPOFunctionNames);
    FillControllers(kFaderFunctions, mFaderFunctions, mFaderFunctionNames);
    FillControllers(kRotaryMainFunctions, mRotaryMainFunctions, mRotaryMainFunctionNames);
    FillControllers(kRotaryShiftFunctions, mRotaryShiftFunctions, mRotaryShiftFunctionNames);
    // A later instance fills its own lists but does not replace the registered one.
    if (gIPCtlrDefines == nullptr)
    {
        gIPCtlrDefines = this;
    }
}

cIPCtlrDefines::~cIPCtlrDefines()
{
    // Destroying an unregistered instance must leave the pointer to the registered one alone.
    if (gIPCtlrDefines == this)
    {
        gIPCtlrDefines = nullptr;
    }
}

// Returns null after the trace when no instance is registered, so callers must check the result.
cIPCtlrDefines* cIPCtlrDefines::Instance()
{
    if (gIPCtlrDefines == nullptr)
    {
        DEBUG_ERR_TRACE("gIPCtlrDefines is NULL");
    }
    return gIPCtlrDefines;
}

// Without the ownership call the engine would take the returned object as its own and delete it
// when the engine goes, leaving the program's pointer dangling.
cIPCtlrDefines* cIPCtlrDefines::SingletonProvider(QQmlEngine*, QJSEngine*)
{
    cIPCtlrDefines* const instance = Instance();
    if (instance != nullptr)
    {
        // The program owns it, not the engine.
        QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
    }
    return instance;
}
