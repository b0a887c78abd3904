/*
 * Maps function codes to new settings with default parameters and colour, and has such a setting
 * read itself from a message or a slot. The reading methods peek at the first byte for the code,
 * call CreateBlankSoftSetting and pass the result of the read through Checked. Because
 * CreateBlankSoftSetting is virtual, the surface factory gets its own keys from the same reading
 * code. The base asks ChannelBlank, then KeyBlank, and falls back on an unused setting.
 */
#include "Common/SoftSettings/SoftSettingFactory.h"

#include "Common/SoftSettings/ChannelBasedSoftSetting.h"
#include "Common/SoftSettings/LevelSoftSetting.h"
#include "Common/SoftSettings/SendLevelSoftSetting.h"
#include "Common/SoftSettings/SendToggleSoftSetting.h"
#include "Common/SoftSettings/PAFLSoftSetting.h"
#include "Common/SoftSettings/PAFLComboSoftSetting.h"
#include "Common/SoftSettings/SelSoftSetting.h"
#include "Common/SoftSettings/VirtualSoundCheckSoftSetting.h"
#include "Common/SoftSettings/ChannelProcessingSoftSetting.h"
#include "Common/SoftSettings/USBMediaTransportSoftSetting.h"
#include "Common/SoftSettings/LockMasterSoftSetting.h"
#include "Common/SoftSettings/UnusedSoftSetting.h"
#include "Common/SoftSettings/LEDOnlySoftSetting.h"
#include "Common/SoftSettings/SoloInPlaceSoftSetting.h"
#include "Common/SoftSettings/SpillsSoftSetting.h"
#include "Common/SoftSettings/MeterPeakHoldResetSoftSetting.h"
#include "Common/SoftSettings/IPCtlrLCDViewSoftSetting.h"
#include "Common/SoftSettings/IPCtlrLayerSoftSetting.h"
#include "Common/SoftSettings/SurfacePAFLNumberSoftSetting.h"
#include "Common/SoftSettings/SceneGoSoftSetting.h"
#include "Common/SoftSettings/SceneRecallSoftSetting.h"
#include "Common/SoftSettings/SceneControlSoftSetting.h"
#include "Common/SoftSettings/TalkbackSoftSetting.h"
#include "Common/SoftSettings/TapTempoSoftSetting.h"
#include "Common/SoftSettings/AMMSoftSetting.h"
#include "Common/SoftSettings/PAFLClearSoftSetting.h"
#include "Common/SoftSettings/CustomMIDISoftSetting.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"

using namespace nSoftKey;

namespace
{
constexpr sChannelStripKey kNoKey{NO_CHANNEL, 0};
// The first mute group.
constexpr sChannelStripKey kFirstMuteGroup{DCA_CHANNEL, 16};

// Makes the blanks for functions tied to a channel, and gives null for other codes, which tells
// CreateBlankSoftSetting to try KeyBlank. A code listed in both switches would get its blank from
// this one, since it is asked first.
cSoftSetting* ChannelBlank(eFunction function)
{
    switch (function)
    {
    case ON_FUNCTION:
    case TALKBACK_ASSIGN_FUNCTION:
        return new cChannelBasedSoftSetting(function, kNoKey, RGB_LED_GREEN);
    case MUTE_FUNCTION:
        return new cChannelBasedSoftSetting(function, kNoKey, RGB_LED_RED);
    case PAFL_FUNCTION:
        return new cPAFLSoftSetting(kNoKey, RGB_LED_YELLOW, 0, false);
    case LEVEL_UP_FUNCTION:
    case LEVEL_DOWN_FUNCTION:
        return new cLevelSoftSetting(function, kNoKey, 0, 0, RGB_LED_GREEN);
    case SEND_LEVEL_UP_FUNCTION:
    case SEND_LEVEL_DOWN_FUNCTION:
        return new cSendLevelSoftSetting(function, kNoKey, kNoKey, 0, 0, RGB_LED_BLUE);
    // These blanks start on a real mute group, where the other channel blanks start on kNoKey.
    case MUTE_GROUP_FUNCTION:
    case MUTE_GROUP_ON_FUNCTION:
        return new cChannelBasedSoftSetting(function, kFirstMuteGroup, RGB_LED_GREEN);
    case FADER_ON_OFF_FUNCTION:
    case FADER_START_FUNCTION:
        return new cChannelBasedSoftSetting(function, kNoKey, RGB_LED_RED);
    case SEND_ASSIGN_FUNCTION:
        return new cSendToggleSoftSetting(function, kNoKey, kNoKey, RGB_LED_BLUE);
    case SEND_ASSIGN_INVERT_FUNCTION:
        return new cSendToggleSoftSetting(function, kNoKey, kNoKey, RGB_LED_RED);
    case SEL_FUNCTION:
        return new cSelSoftSetting(kNoKey, false, false, RGB_LED_GREEN);
    default:
        return nullptr;
    }
}

// Makes the blanks for the remaining shared functions and gives null for codes it does not list.
// Surface-only codes such as SCENE_GO_FUNCTION (15) are null here too, because
// cSurfaceSoftSettingFactory answers them before it asks the base.
cSoftSetting* KeyBlank(eFunction function)
{
    switch (function)
    {
    case NO_FUNCTION:
        return new cUnusedSoftSetting(RGB_LED_OFF);
    case TAP_TEMPO_FUNCTION:
        return new cTapTempoSoftSetting(true, 0, true, RGB_LED_YELLOW);
    case SCENE_RECALL_FUNCTION:
        return new cSceneRecallSoftSetting(0, RGB_LED_GREEN);
    case CUSTOM_MIDI_FUNCTION:
        return new cCustomMIDISoftSetting({}, {}, RGB_LED_RED);
    case PAFL_CLEAR_FUNCTION:
        return new cPAFLClearSoftSetting(0, false, RGB_LED_YELLOW);
    case AMM_FUNCTION:
        return new cAMMSoftSetting(cAMMSoftSetting::GLOBAL_BYPASS_MODE, AMM_NUMBER_1, 0, RGB_LED_GREEN);
    case STATIC_LED_FUNCTION:
        return new cLEDOnlySoftSetting(function, RGB_LED_OFF);
    case SOLO_IN_PLACE_FUNCTION:
        return new cSoloInPlaceSoftSetting(function, RGB_LED_CYAN);
    case TALKBACK_GROUP_FUNCTION:
        return new cTalkbackSoftSetting(0, true, RGB_LED_GREEN);
    case VIRTUAL_SOUNDCHECK_FUNCTION:
        return new cVirtualSoundCheckSoftSetting(VirtualSoundCheckModes::VSOff, RGB_LED_GREEN);
    case CHANNEL_PROCESSING_FUNCTION:
        return new cChannelProcessingSoftSetting(cChannelProcessingSoftSetting::INACTIVE_MODE, kNoKey,
                                                 RGB_LED_GREEN);
    case USB_MEDIA_TRANSPORT_FUNCTION:
        return new cUSBMediaTransportSoftSetting(cUSBMediaTransportSoftSetting::STOP,
                                                 AUDIO_DIRECTORY_TRACKS, QString(), RGB_LED_GREEN);
    case LOCK_MASTER_FUNCTION:
        return new cLockMasterSoftSetting(RGB_LED_CYAN);
    default:
        return nullptr;
    }
}

// Hands the setting through unchanged and reports the result of the read when the caller passed a
// place for it. A failed read still returns the setting, so the caller has to delete it in both
// cases.
cSoftSetting* Checked(cSoftSetting* setting, bool read, bool* complete)
{
    if (complete != nullptr)
    {
        *complete = read;
    }
    return setting;
}
} // namespace

// Code 6 is found in ChannelBlank, code 11 only in KeyBlank. Codes in neither, such as 18 or 200,
// reach the trace and come back as an unused setting, so the reading methods can use the result
// without a null test.
cSoftSetting* cSoftSettingFactoryBase::CreateBlankSoftSetting(eFunction function) const
{
    if (cSoftSetting* setting = ChannelBlank(function))
    {
        return setting;
    }
    if (cSoftSetting* setting = KeyBlank(function))
    {
        return setting;
    }
    DEBUG_ERR_TRACE("Unknown Softkey function: %d", int(function));
    return new cUnusedSoftSetting(RGB_LED_OFF);
}

cSoftSetting* cSoftSettingFactoryBase::FromJVNetMessage(const cJVNetMessage& message, bool* complete) const
{
    // The offset is local, so a caller who needs to know where the setting ended takes the other
    // overload.
    UWORD offset = 0;
    return FromJVNetMessage(message, offset, complete);
}

cSoftSetting* cSoftSettingFactoryBase::FromJVNetMessage(const cJVNetMessage& message, UWORD& offset,
                                                        bool* complete) const
{
    // An empty message still gives a setting: the unused blank, marked incomplete.
    const UBYTE code = offset < message.GetLength() ? message.GetDataBuffer()[offset] : 0;
    // The offset still points at the code byte, because the setting reads its function again as
    // its first field. With 22, 1, colour, 1 from offset 0, code 22 picks the spills blank in the
    // surface factory and the offset ends at 4.
    cSoftSetting* setting = CreateBlankSoftSetting(eFunction(code));
    return Checked(setting, setting->UnpackMessage(message, offset), complete);
}

cSoftSetting* cSoftSettingFactoryBase::FromBBSRAM(const UBYTE* slot, bool* complete) const
{
    // A null slot counts as code 0 and so gets the NO_FUNCTION blank.
    const UBYTE code = slot != nullptr ? slot[0] : 0;
    cSoftSetting* setting = CreateBlankSoftSetting(eFunction(code));
    UWORD offset = 0;
    // The read may use all 70 bytes from offset 0, so slot must point at the start of that key's
    // storage.
    return Checked(setting, setting->ReadFromBBSRAM(slot, offset, cSoftSetting::kSlotSize), complete);
}

// Answers the surface-only codes itself and leaves the others to the base.
cSoftSetting* cSurfaceSoftSettingFactory::CreateBlankSoftSetting(eFunction function) const
{
    constexpr sChannelStripKey kNone{NO_CHANNEL, 0};
    switch (function)
    {
    case MIX_FUNCTION:
        return new cChannelBasedSoftSetting(function, kNone, RGB_LED_GREEN);
    case PAFL_COMBO_FUNCTION:
    case PAFL_SCENE_COMBO_FUNCTION:
        return new cPAFLComboSoftSetting(kNone, 0xFFFF, RGB_LED_YELLOW, 0, false, true, true, true);
    case SCENE_GO_FUNCTION:
        return new cSceneGoSoftSetting(false, RGB_LED_GREEN);
    case SCENE_CONTROL_FUNCTION:
        return new cSceneControlSoftSetting(cSceneControlSoftSetting::NEXT_SCENE_MODE, nTouchScreen::Right,
                                            RGB_LED_YELLOW);
    case SPILL_ACTIVE_FUNCTION:
        return new cSpillsSoftSetting(RGB_LED_MAGENTA);
    case GLOBAL_METER_PEAK_HOLD_RESET:
        return new cMeterPeakHoldResetSoftSetting(RGB_LED_YELLOW);
    case SURFACE_PAFL_NUMBER_FUNCTION:
        return new cSurfacePAFLNumberSoftSetting(0, RGB_LED_YELLOW);
    default:
        // Naming the base class keeps this call from dispatching back to this override and
        // recursing without end.
        return cSoftSettingFactoryBase::CreateBlankSoftSetting(function);
    }
}
