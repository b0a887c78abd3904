/*
 * Builds the soft control that matches a soft setting. The setting's function code picks a builder
 * from a constant table, and that builder checks the setting's class with a dynamic cast before it
 * allocates the control. The arguments travel from FromSoftSetting to the builder in one struct,
 * so all builders share a signature and fit the table. A code without an entry, or a setting of
 * the wrong class, ends in an unused control and an error trace, while a null setting or null
 * helpers end in a null result. No state is kept between calls.
 */
#include "Common/SoftControls/SoftControlFactoryBase.h"

#include "Common/SoftControls/AMMSoftControl.h"
#include "Common/SoftControls/ChannelProcessingSoftControl.h"
#include "Common/SoftControls/CustomMIDISoftControl.h"
#include "Common/SoftControls/FaderIndicatorSoftControl.h"
#include "Common/SoftControls/LevelSoftControl.h"
#include "Common/SoftControls/LockMasterSoftControl.h"
#include "Common/SoftControls/MuteSoftControl.h"
#include "Common/SoftControls/PAFLClearSoftControl.h"
#include "Common/SoftControls/PAFLSoftControl.h"
#include "Common/SoftControls/SceneRecallSoftControl.h"
#include "Common/SoftControls/SelSoftControl.h"
#include "Common/SoftControls/SendToggleSoftControl.h"
#include "Common/SoftControls/SoloInPlaceSoftControl.h"
#include "Common/SoftControls/StaticLEDSoftControl.h"
#include "Common/SoftControls/TalkbackAssignSoftControl.h"
#include "Common/SoftControls/TalkbackGroupSoftControl.h"
#include "Common/SoftControls/TapTempoSoftControl.h"
#include "Common/SoftControls/USBMediaTransportSoftControl.h"
#include "Common/SoftControls/UnusedSoftControl.h"
#include "Common/SoftControls/VirtualSoundCheckSoftControl.h"
#include "Common/SoftSettings/LockMasterSoftSetting.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>

namespace
{
// What every class is handed; the builders below pick the ones they need.
struct sBuild
{
    // Points into FromSoftSetting's local buffer, so it is valid only until that call returns.
    const char* name;
    const cSoftSetting* setting;
    UWORD index;
    bool isLED;
    cSoftLEDCallback* callback;
    cSoftControlAssignmentHelpers* helpers;
};

// The setting as the class it must be; a setting of the right code but another class is refused.
template <class tSetting>
const tSetting* As(const sBuild& build)
{
    // The cast gives null on a mismatch instead of throwing, and the builders pass that null on as
    // their refusal.
    return dynamic_cast<const tSetting*>(build.setting);
}

// Covers the controls whose constructor takes the common arguments plus the helpers. A new
// function of that shape needs only a table entry naming its control and setting classes. The
// setting reaches the constructor as tSetting, not as the base class.
template <class tControl, class tSetting>
cSoftControl* WithHelpers(const sBuild& b)
{
    const tSetting* setting = As<tSetting>(b);
    return setting != nullptr ? new tControl(b.name, setting, b.index, b.isLED, b.callback, b.helpers) : nullptr;
}

// Serves both the plain and the send level functions. The setting's class decides, not its
// function code: a send level setting is tried first, then a plain level setting, and null comes
// back if it is neither.
cSoftControl* Level(const sBuild& b)
{
    if (const auto* send = As<cSendLevelSoftSetting>(b))
    {
        return new cLevelSoftControl(b.name, send, b.index, b.isLED, b.callback, b.helpers);
    }
    return WithHelpers<cLevelSoftControl, cLevelSoftSetting>(b);
}

cSoftControl* SceneRecall(const sBuild& b)
{
    const auto* setting = As<cSceneRecallSoftSetting>(b);
    // The base factory serves role 0.
    return setting != nullptr ? new cSceneRecallSoftControl(b.name, setting, b.index, b.isLED, b.callback, b.helpers, 0)
                              : nullptr;
}

// Takes the setting as the base class, so there is no cast that could fail and this builder never
// returns null.
cSoftControl* StaticLED(const sBuild& b)
{
    return new cStaticLEDSoftControl(b.name, b.setting, b.index, b.isLED, b.callback);
}

// The master-strips lock acts on the surface's own bank switcher manager and needs no helpers.
cSoftControl* LockMaster(const sBuild& b)
{
    const auto* setting = As<cLockMasterSoftSetting>(b);
    return setting != nullptr ? new cLockMasterSoftControl(b.name, setting, b.index, b.isLED, b.callback) : nullptr;
}

// Also the fallback of FromSoftSetting, so it has to accept a setting of any class and must not
// return null.
cSoftControl* Unused(const sBuild& b)
{
    return new cUnusedSoftControl(b.name, b.setting, b.index, b.isLED, b.callback);
}

using tBuilder = cSoftControl* (*)(const sBuild&);

struct sFactoryEntry
{
    nSoftKey::eFunction function;
    tBuilder builder;
};

// Several codes may share a builder, but each code should appear once: the search stops at the
// first match, so a second entry for the same code would never be reached. The order of the
// entries has no other effect.
constexpr sFactoryEntry kEntries[] = {
    {nSoftKey::NO_FUNCTION, &Unused},
    {nSoftKey::ON_FUNCTION, &WithHelpers<cMuteSoftControl, cChannelBasedSoftSetting>},
    {nSoftKey::MUTE_FUNCTION, &WithHelpers<cMuteSoftControl, cChannelBasedSoftSetting>},
    {nSoftKey::MUTE_GROUP_FUNCTION, &WithHelpers<cMuteSoftControl, cChannelBasedSoftSetting>},
    {nSoftKey::MUTE_GROUP_ON_FUNCTION, &WithHelpers<cMuteSoftControl, cChannelBasedSoftSetting>},
    {nSoftKey::PAFL_FUNCTION, &WithHelpers<cPAFLSoftControl, cPAFLSoftSetting>},
    {nSoftKey::LEVEL_UP_FUNCTION, &Level},
    {nSoftKey::LEVEL_DOWN_FUNCTION, &Level},
    {nSoftKey::SEND_LEVEL_UP_FUNCTION, &Level},
    {nSoftKey::SEND_LEVEL_DOWN_FUNCTION, &Level},
    {nSoftKey::TALKBACK_ASSIGN_FUNCTION, &WithHelpers<cTalkbackAssignSoftControl, cChannelBasedSoftSetting>},
    {nSoftKey::TAP_TEMPO_FUNCTION, &WithHelpers<cTapTempoSoftControl, cTapTempoSoftSetting>},
    {nSoftKey::SCENE_RECALL_FUNCTION, &SceneRecall},
    {nSoftKey::CUSTOM_MIDI_FUNCTION, &WithHelpers<cCustomMIDISoftControl, cCustomMIDISoftSetting>},
    {nSoftKey::PAFL_CLEAR_FUNCTION, &WithHelpers<cPAFLClearSoftControl, cPAFLClearSoftSetting>},
    {nSoftKey::AMM_FUNCTION, &WithHelpers<cAMMSoftControl, cAMMSoftSetting>},
    {nSoftKey::FADER_ON_OFF_FUNCTION, &WithHelpers<cFaderIndicatorSoftControl, cChannelBasedSoftSetting>},
    {nSoftKey::FADER_START_FUNCTION, &WithHelpers<cFaderIndicatorSoftControl, cChannelBasedSoftSetting>},
    {nSoftKey::STATIC_LED_FUNCTION, &StaticLED},
    {nSoftKey::SEND_ASSIGN_FUNCTION, &WithHelpers<cSendToggleSoftControl, cSendToggleSoftSetting>},
    {nSoftKey::SOLO_IN_PLACE_FUNCTION, &WithHelpers<cSoloInPlaceSoftControl, cSoloInPlaceSoftSetting>},
    {nSoftKey::SEND_ASSIGN_INVERT_FUNCTION, &WithHelpers<cSendToggleSoftControl, cSendToggleSoftSetting>},
    {nSoftKey::TALKBACK_GROUP_FUNCTION, &WithHelpers<cTalkbackGroupSoftControl, cTalkbackSoftSetting>},
    {nSoftKey::VIRTUAL_SOUNDCHECK_FUNCTION,
     &WithHelpers<cVirtualSoundCheckSoftControl, cVirtualSoundCheckSoftSetting>},
    {nSoftKey::CHANNEL_PROCESSING_FUNCTION,
     &WithHelpers<cChannelProcessingSoftControl, cChannelProcessingSoftSetting>},
    {nSoftKey::USB_MEDIA_TRANSPORT_FUNCTION,
     &WithHelpers<cUSBMediaTransportSoftControl, cUSBMediaTransportSoftSetting>},
    {nSoftKey::LOCK_MASTER_FUNCTION, &LockMaster},
    {nSoftKey::SEL_FUNCTION, &WithHelpers<cSelSoftControl, cSelSoftSetting>},
};

// Returns null for a code that has no entry, which the caller must check before calling through
// the pointer.
tBuilder FindBuilder(nSoftKey::eFunction function)
{
    for (const sFactoryEntry& entry : kEntries)
    {
        if (entry.function == function)
        {
            return entry.builder;
        }
    }
    return nullptr;
}
} // namespace

// The buffer must hold at least kNameLength characters; a longer text is cut there and still
// terminated. Prefix "A", an LED, index 3 and function 7 give "A Soft LED Control 3 : Function ID
// 7". A null prefix counts as empty, so the name then starts with a space.
void cSoftControlFactoryBase::MakeControlName(char* name, const char* prefix, bool isLED, UWORD index,
                                              int function)
{
    snprintf(name, kNameLength, "%s Soft %s Control %d : Function ID %d", prefix != nullptr ? prefix : "",
             isLED ? "LED" : "Switch", int(index), function);
}

// Returns a newly allocated control that is not recorded here, so the caller has to take charge of
// it. Null comes back only for a null setting or null helpers.
cSoftControl* cSoftControlFactoryBase::FromSoftSetting(const cSoftSetting* setting, UWORD index, bool isLED,
                                                       cSoftLEDCallback* callback, const char* prefix,
                                                       cSoftControlAssignmentHelpers* helpers)
{
    if (setting == nullptr)
    {
        DEBUG_ERR_TRACE("SoftSetting cannot be NULL");
        return nullptr;
    }
    // Checked before the function is looked up, so even functions whose builders ignore the
    // helpers, such as the static LED, yield null without them.
    if (helpers == nullptr)
    {
        DEBUG_ERR_TRACE("SoftControlAssignmentHelpers cannot be NULL");
        return nullptr;
    }
    char name[kNameLength];
    const int function = int(setting->GetFunction());
    MakeControlName(name, prefix, isLED, index, function);
    const sBuild build{name, setting, index, isLED, callback, helpers};
    const tBuilder builder = FindBuilder(setting->GetFunction());
    if (builder == nullptr)
    {
        DEBUG_ERR_TRACE("Unhandled soft funtion: %d", function);
        // The fallback control keeps the name made above, so its text still shows the function
        // code that was not found.
        return Unused(build);
    }
    // Null here means that the code was known but the cast to its setting class failed.
    if (cSoftControl* control = builder(build))
    {
        return control;
    }
    DEBUG_ERR_TRACE("Soft setting of function %d is not of its function's class", function);
    return Unused(build);
}
