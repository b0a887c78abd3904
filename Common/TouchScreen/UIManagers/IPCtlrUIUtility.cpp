/*
 * Turns function codes, colour codes and strip keys into what the set-up pages show or store.
 * Names and colours come from constant tables indexed by the enum value, so table order and enum
 * order must stay in step. Visibility of a setting is worked out in two steps: the setting's
 * function or type tells which strip keys it carries, and ChannelIsVisible judges each key against
 * the mixer configuration. The last two methods choose a level function and a key setting from the
 * strip type.
 */
#include "Common/TouchScreen/UIManagers/IPCtlrUIUtility.h"

#include "Common/SoftSettings/ChannelBasedSoftSetting.h"
#include "Common/SoftSettings/ChannelProcessingSoftSetting.h"
#include "Common/SoftSettings/PAFLSoftSetting.h"
#include "Common/SoftSettings/SendLevelSoftSetting.h"
#include "Common/SoftSettings/SendToggleSoftSetting.h"
#include "Common/SoftSettings/UnusedSoftSetting.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"

#include <array>

namespace
{
// Indexed by the function's value, so 3 gives "DCA Level". The enum's count fixes the size: a
// function added to the enum without a name here would leave a null pointer at the end, and a
// surplus name does not compile.
constexpr std::array<const char*, nIPCtlrContinuousController::IPC_NUM_CONT_CTLR_FUNCTIONS> kFunctionNames = {
    "Unused",          "Input Level",  "Mix Level",   "DCA Level",       "Aux Send Level",
    "FX Send Level",   "Matrix Send Level", "Pan",    "Aux Send Pan",    "FX Send Pan",
    "Matrix Send Pan", "Gain",         "Source Selector Level", "Source Selector Source", "Scene Select",
};

// One colour as components from 0 to 255, the range QColor's integer constructor takes.
struct sRGB
{
    int mRed;
    int mGreen;
    int mBlue;
};
// Off, red, green, yellow, blue, magenta, cyan, white.
constexpr std::array<sRGB, nRGBLEDColours::NUMBER_OF_RGB_LED_COLOURS> kLEDColours = {{
    {30, 30, 30},
    {255, 69, 74},
    {46, 204, 113},
    {245, 215, 110},
    {68, 108, 179},
    {200, 80, 200},
    {78, 205, 196},
    {225, 225, 225},
}};
} // namespace

QString cIPCtlrUIUtility::GetContinuousControllerFunctionName(nIPCtlrContinuousController::eFunction function)
{
    // The value indexes the table directly, so both ends are checked; a value equal to the table's
    // size is already outside.
    if (function < 0 || size_t(function) >= kFunctionNames.size())
    {
        DEBUG_ERR_TRACE("Unknown Fader Function %d", int(function));
        return QString();
    }
    return QString::fromLatin1(kFunctionNames[size_t(function)]);
}

QColor cIPCtlrUIUtility::GetQColour(eRGBLEDColours colour)
{
    // As size_t a negative code would become a huge number, so one comparison covers both ends and
    // falls back to entry 0.
    const sRGB& rgb = size_t(colour) < kLEDColours.size() ? kLEDColours[size_t(colour)] : kLEDColours[0];
    return QColor(rgb.mRed, rgb.mGreen, rgb.mBlue);
}

namespace
{
// Both parts must match: NO_CHANNEL with number 3 is not empty, and ChannelIsVisible then refuses
// it through its default case.
bool IsEmptyKey(sChannelStripKey key)
{
    return key.mChannelStripType == NO_CHANNEL && key.mChannelStripTypeNumber == 0;
}

// Gives null when the object's class is not the one its function code implies; the callers below
// then report the strips as not visible instead of reading the wrong type.
template <class T>
const T* As(const cSoftSetting* setting)
{
    return dynamic_cast<const T*>(setting);
}
} // namespace

bool cIPCtlrUIUtility::ChannelIsVisible(sChannelStripKey key)
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    // Either pointer may be null. Fixed-range strips are still judged by number alone, inputs
    // count as mono, and main and mix strips count as not visible.
    const cChannelManager* const channels = holder != nullptr ? holder->GetChannelManager() : nullptr;
    const UBYTE number = key.mChannelStripTypeNumber;
    switch (key.mChannelStripType)
    {
    // Numbers start at 0 and pairs are number / 2. With pair 2 in stereo, input 4 stays visible
    // and input 5 is hidden; in mono both are visible.
    case INPUT_CHANNEL:
        // The right-hand input of a stereo pair is no strip of its own.
        return number < 96 && ((number % 2) == 0 || channels == nullptr || !channels->IsInputPairStereo(number / 2));
    case MAIN_CHANNEL:
        return channels != nullptr && channels->GetMixerConfiguration().IsMainChannelStripNumberValid(number);
    case FX_RETURN_CHANNEL:
        return number < 32;
    case DCA_CHANNEL:
        return number < 24;
    case MONO_WEDGE_CHANNEL:
    case STEREO_IEM_CHANNEL:
        return number < 2;
    case MONO_GROUP_CHANNEL:
    case STEREO_GROUP_CHANNEL:
    case MONO_AUX_CHANNEL:
    case STEREO_AUX_CHANNEL:
    case MONO_FX_SEND_CHANNEL:
    case STEREO_FX_SEND_CHANNEL:
    case MONO_MATRIX_CHANNEL:
    case STEREO_MATRIX_CHANNEL:
        return channels != nullptr && channels->GetMixerConfiguration().DoesMixChannelExist(key);
    default:
        return false;
    }
}

bool cIPCtlrUIUtility::ChannelsAreVisibleInSoftSetting(const cSoftSetting* setting)
{
    if (setting == nullptr)
    {
        return false;
    }
    // The function code decides which class the setting must have, and the class decides how many
    // strip keys there are to check.
    switch (setting->GetFunction())
    {
    case 1:
    case nSoftKey::MUTE_FUNCTION:
    case nSoftKey::MIX_FUNCTION:
    case nSoftKey::PAFL_FUNCTION:
    case nSoftKey::LEVEL_UP_FUNCTION:
    case nSoftKey::LEVEL_DOWN_FUNCTION:
    case nSoftKey::TALKBACK_ASSIGN_FUNCTION:
    case nSoftKey::MUTE_GROUP_FUNCTION:
    case nSoftKey::MUTE_GROUP_ON_FUNCTION:
    case nSoftKey::FADER_ON_OFF_FUNCTION:
    case nSoftKey::FADER_START_FUNCTION: {
        const cChannelBasedSoftSetting* channel = As<cChannelBasedSoftSetting>(setting);
        return channel != nullptr && ChannelIsVisible(channel->GetChannelStripKey());
    }
    // A send has two ends, and the setting is visible only if both the source strip and the
    // destination exist.
    case nSoftKey::SEND_LEVEL_UP_FUNCTION:
    case nSoftKey::SEND_LEVEL_DOWN_FUNCTION: {
        const cSendLevelSoftSetting* send = As<cSendLevelSoftSetting>(setting);
        return send != nullptr && ChannelIsVisible(send->GetChannelStripKey()) &&
               ChannelIsVisible(send->GetToChannelStripKey());
    }
    case nSoftKey::SEND_ASSIGN_FUNCTION:
    case nSoftKey::SEND_ASSIGN_INVERT_FUNCTION: {
        const cSendToggleSoftSetting* send = As<cSendToggleSoftSetting>(setting);
        return send != nullptr && ChannelIsVisible(send->GetChannelStripKey()) &&
               ChannelIsVisible(send->GetToChannelStripKey());
    }
    case nSoftKey::CHANNEL_PROCESSING_FUNCTION: {
        const cChannelProcessingSoftSetting* processing = As<cChannelProcessingSoftSetting>(setting);
        return processing != nullptr && ChannelIsVisible(processing->GetChannelStripKey());
    }
    // Functions not listed above are not checked for strips, so they count as visible.
    default:
        return true;
    }
}

bool cIPCtlrUIUtility::ChannelsAreVisibleInCCSetting(const cIPCtlrContinuousControllerSetting* setting)
{
    if (setting == nullptr || !ChannelIsVisible(setting->GetChannelStripKey()))
    {
        return false;
    }
    // An empty destination means the control works the strip's own level, so only a destination
    // that is filled in has to exist.
    return IsEmptyKey(setting->GetToChannelStripKey()) || ChannelIsVisible(setting->GetToChannelStripKey());
}

// The mix type is looked at first, and the channel matters only when there is no mix: a DCA strip
// alone gives DCA_LEVEL, but any channel with a stereo aux gives AUX_SEND_LEVEL.
nIPCtlrContinuousController::eFunction cIPCtlrUIUtility::GetChannelLevelFunctionType(sChannelStripKey channel,
                                                                                     sChannelStripKey mix)
{
    using namespace nIPCtlrContinuousController;
    switch (mix.mChannelStripType)
    {
    case NO_CHANNEL:
        switch (channel.mChannelStripType)
        {
        case NO_CHANNEL:
            return UNUSED;
        case INPUT_CHANNEL:
        case FX_RETURN_CHANNEL:
            return INPUT_LEVEL;
        case DCA_CHANNEL:
            return DCA_LEVEL;
        default:
            // Relies on the enum's order: every remaining type below MIDI_CHANNEL is taken as a
            // mix strip. A new type placed before MIDI_CHANNEL would get MIX_LEVEL without a
            // trace.
            if (channel.mChannelStripType < MIDI_CHANNEL)
            {
                return MIX_LEVEL;
            }
            DEBUG_ERR_TRACE("Invalid Channel Level Type");
            return UNUSED;
        }
    case MONO_AUX_CHANNEL:
    case STEREO_AUX_CHANNEL:
        return AUX_SEND_LEVEL;
    case MONO_FX_SEND_CHANNEL:
    case STEREO_FX_SEND_CHANNEL:
        return FX_SEND_LEVEL;
    case MONO_MATRIX_CHANNEL:
    case STEREO_MATRIX_CHANNEL:
        return MATRIX_SEND_LEVEL;
    default:
        DEBUG_ERR_TRACE("Invalid Mix Type: %d", int(mix.mChannelStripType));
        return UNUSED;
    }
}

cSoftSetting* cIPCtlrUIUtility::CreateSoftSetting(nSoftKey::eFunction function, sChannelStripKey channel,
                                                  sChannelStripKey, UBYTE paflNumber)
{
    // Tested before the function, so a missing strip gives an unused key without a trace, even for
    // a function the switch would reject.
    if (channel.mChannelStripType == NO_CHANNEL)
    {
        return new cUnusedSoftSetting(RGB_LED_OFF);
    }
    switch (function)
    {
    case nSoftKey::NO_FUNCTION:
        return new cUnusedSoftSetting(RGB_LED_OFF);
    case nSoftKey::MUTE_FUNCTION:
    case nSoftKey::FADER_ON_OFF_FUNCTION:
    case nSoftKey::FADER_START_FUNCTION:
        return new cChannelBasedSoftSetting(function, channel, RGB_LED_RED);
    case nSoftKey::MIX_FUNCTION:
        return new cChannelBasedSoftSetting(function, channel, RGB_LED_BLUE);
    case nSoftKey::PAFL_FUNCTION:
        // Wedge and IEM strips get a dark, unused key here in place of a PAFL one; this is a
        // normal result and is not traced.
        if (channel.mChannelStripType == MONO_WEDGE_CHANNEL || channel.mChannelStripType == STEREO_IEM_CHANNEL)
        {
            return new cUnusedSoftSetting(RGB_LED_OFF);
        }
        return new cPAFLSoftSetting(channel, RGB_LED_YELLOW, paflNumber, false);
    default:
        DEBUG_ERR_TRACE("Invalid channel based soft key function: %d", int(function));
        return new cUnusedSoftSetting(RGB_LED_OFF);
    }
}
