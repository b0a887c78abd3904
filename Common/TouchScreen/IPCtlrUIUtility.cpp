/*
 * Turns setting codes and strip keys into what a controller page shows or stores. Names and
 * colours come from constant tables indexed by the enum value. Questions about a strip go through
 * the UI manager holder to the channel manager, which is fetched afresh on each call, and a
 * setting's visibility is worked out from the strips it names. New key settings are table driven:
 * CreateSoftSetting finds the function's row, calls its maker and turns a null result into an
 * unused setting. Nothing is remembered between calls.
 */
#include "Common/TouchScreen/IPCtlrUIUtility.h"

#include "Common/SoftSettings/ChannelBasedSoftSetting.h"
#include "Common/SoftSettings/ChannelProcessingSoftSetting.h"
#include "Common/SoftSettings/LevelSoftSetting.h"
#include "Common/SoftSettings/PAFLSoftSetting.h"
#include "Common/SoftSettings/SelSoftSetting.h"
#include "Common/SoftSettings/SendLevelSoftSetting.h"
#include "Common/SoftSettings/SendToggleSoftSetting.h"
#include "Common/SoftSettings/SoloInPlaceSoftSetting.h"
#include "Common/SoftSettings/UnusedSoftSetting.h"
#include "Common/SoftSettings/VirtualSoundCheckSoftSetting.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"

#include <array>

namespace
{
// The position is the eFunction value, so the order must follow the enum. Too many entries fail to
// compile, but too few leave null pointers at the end, which fromLatin1 turns into an empty text.
constexpr std::array<const char*, nIPCtlrContinuousController::IPC_NUM_CONT_CTLR_FUNCTIONS> kFunctionNames = {
    "Unused",          "Input Level",  "Mix Level",   "DCA Level",       "Aux Send Level",
    "FX Send Level",   "Matrix Send Level", "Pan",    "Aux Send Pan",    "FX Send Pan",
    "Matrix Send Pan", "Gain",         "Source Selector Level", "Source Selector Source", "Scene Select",
};

// Components in QColor's range of 0 to 255, held as a literal type so that the colour table can be
// constexpr.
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
    // The enum's count is itself out of range, so an index that passes lies between 0 and size
    // minus 1.
    if (function < 0 || size_t(function) >= kFunctionNames.size())
    {
        DEBUG_ERR_TRACE("Unknown Fader Function %d", int(function));
        return QString();
    }
    return QString::fromLatin1(kFunctionNames[size_t(function)]);
}

QColor cIPCtlrUIUtility::GetQColour(eRGBLEDColours colour)
{
    // A negative code becomes a huge size_t in the cast, so this one comparison covers both ends
    // and falls back to entry 0. Code 1, for example, gives 255, 69, 74.
    const sRGB& rgb = size_t(colour) < kLEDColours.size() ? kLEDColours[size_t(colour)] : kLEDColours[0];
    return QColor(rgb.mRed, rgb.mGreen, rgb.mBlue);
}

namespace
{
// Both fields must be empty. NO_CHANNEL with number 3 is not an empty key, so it is tested as a
// strip and found not visible.
bool IsEmptyKey(sChannelStripKey key)
{
    return key.mChannelStripType == NO_CHANNEL && key.mChannelStripTypeNumber == 0;
}

// The pointer form of dynamic_cast gives null when the object's class does not fit the function
// code that chose the cast, so callers test the result instead of relying on the code.
template <class T>
const T* As(const cSoftSetting* setting)
{
    return dynamic_cast<const T*>(setting);
}

// Null when there is no holder as well as when the holder has no manager, so callers need a single
// test.
const cChannelManager* Channels()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr ? holder->GetChannelManager() : nullptr;
}
} // namespace

const cChannel* cIPCtlrUIUtility::FindChannel(sChannelStripKey key)
{
    const cChannelManager* const channels = Channels();
    return channels != nullptr ? channels->GetChannel(key) : nullptr;
}

bool cIPCtlrUIUtility::ChannelIsVisible(sChannelStripKey key)
{
    const cChannelManager* const channels = Channels();
    // No configuration synchronised yet: no strip exists.
    if (channels == nullptr)
    {
        return false;
    }
    const UBYTE number = key.mChannelStripTypeNumber;
    switch (key.mChannelStripType)
    {
    // With pair 2 stereo, number 4 is visible and number 5 is not (5 / 2 = 2); with the pair mono,
    // both are. The range is tested first, so the pair index asked for never exceeds 47.
    case INPUT_CHANNEL:
        // The right-hand input of a stereo pair is no strip of its own.
        return number < 96 && ((number % 2) == 0 || !channels->IsInputPairStereo(number / 2));
    case MAIN_CHANNEL:
        return channels->GetMixerConfiguration().IsMainChannelStripNumberValid(number);
    // FX returns, DCAs, the wedge and the IEM have fixed ranges here; the configuration is not
    // consulted for them.
    case FX_RETURN_CHANNEL:
        return number < 32;
    case DCA_CHANNEL:
        return number < 24;
    case MONO_WEDGE_CHANNEL:
    case STEREO_IEM_CHANNEL:
        return number < 2;
    // The whole key is passed on because mono and stereo buses are separate strip types, so the
    // number alone would not identify the mix.
    case MONO_GROUP_CHANNEL:
    case STEREO_GROUP_CHANNEL:
    case MONO_AUX_CHANNEL:
    case STEREO_AUX_CHANNEL:
    case MONO_FX_SEND_CHANNEL:
    case STEREO_FX_SEND_CHANNEL:
    case MONO_MATRIX_CHANNEL:
    case STEREO_MATRIX_CHANNEL:
        return channels->GetMixerConfiguration().DoesMixChannelExist(key);
    // NO_CHANNEL ends up here too, so a caller that accepts an empty key must test for it before
    // asking.
    default:
        return false;
    }
}

// The function code selects the class to cast to, and the strips read from that class decide the
// answer. A setting whose class does not match its code counts as not visible.
bool cIPCtlrUIUtility::ChannelsAreVisibleInSoftSetting(const cSoftSetting* setting)
{
    if (setting == nullptr)
    {
        return false;
    }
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
    // Both ends of the send must exist: a visible strip sending to a mix missing from the
    // configuration makes the setting not visible.
    case nSoftKey::SEND_LEVEL_UP_FUNCTION:
    case nSoftKey::SEND_LEVEL_DOWN_FUNCTION: {
        const cSendLevelSoftSetting* send = As<cSendLevelSoftSetting>(setting);
        return send != nullptr && ChannelIsVisible(send->GetChannelStripKey()) &&
               ChannelIsVisible(send->GetToChannelStripKey());
    }
    // The same two-strip rule as for send levels, but these settings are of another class and need
    // their own cast.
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
    // Any other function is reported visible without a strip being looked at; solo in place and
    // virtual soundcheck settings, for instance, are made without one.
    default:
        return true;
    }
}

bool cIPCtlrUIUtility::ChannelsAreVisibleInCCSetting(const cIPCtlrContinuousControllerSetting* setting)
{
    // The strip being worked is compulsory, so a setting with an empty channel key fails here.
    if (setting == nullptr || !ChannelIsVisible(setting->GetChannelStripKey()))
    {
        return false;
    }
    // An empty target means the strip's own level, with no second strip to check. It has to be
    // tested first, since ChannelIsVisible answers false for an empty key.
    return IsEmptyKey(setting->GetToChannelStripKey()) || ChannelIsVisible(setting->GetToChannelStripKey());
}

// The mix decides first, and the channel's type counts only when there is no mix. An input with no
// mix gives INPUT_LEVEL; the same input with a stereo matrix gives MATRIX_SEND_LEVEL. With a send
// mix the channel is not checked at all.
nIPCtlrContinuousController::eFunction cIPCtlrUIUtility::GetChannelLevelFunctionType(sChannelStripKey channel,
                                                                                     sChannelStripKey mix)
{
    using namespace nIPCtlrContinuousController;
    switch (mix.mChannelStripType)
    {
    case NO_CHANNEL:
        switch (channel.mChannelStripType)
        {
        // Neither strip nor mix is an ordinary unassigned control, so it is not traced.
        case NO_CHANNEL:
            return UNUSED;
        case INPUT_CHANNEL:
        case FX_RETURN_CHANNEL:
            return INPUT_LEVEL;
        case DCA_CHANNEL:
            return DCA_LEVEL;
        // This relies on the enum's order: any type not named above and numbered below
        // MIDI_CHANNEL counts as a mix. Where a new strip type is placed in the enum therefore
        // decides its result here.
        default:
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
    // Only auxes, FX sends and matrices are send targets, so a group or main strip given as the
    // mix is traced and refused.
    default:
        DEBUG_ERR_TRACE("Invalid Mix Type: %d", int(mix.mChannelStripType));
        return UNUSED;
    }
}

// The shift is settled first, then the channel's presence in the model, and only then does the
// level function pick the pan that goes with it.
nIPCtlrContinuousController::eFunction cIPCtlrUIUtility::GetCCShiftFunctionType(
    sChannelStripKey channel, nIPCtlrContinuousController::eFunction level, nIPCtlrCC::eShiftFunction shift)
{
    using namespace nIPCtlrContinuousController;
    // Having no shift function is a valid choice and returns without a trace, unlike an unknown
    // code below.
    if (shift == nIPCtlrCC::IP_CTLR_CC_NO_SHIFT_FUNCTION)
    {
        return UNUSED;
    }
    if (shift != nIPCtlrCC::IP_CTLR_SHIFT_CC_FUNCTION_PAN)
    {
        DEBUG_ERR_TRACE("Invalid Selected CC Shift Function Type: %d", int(shift));
        return UNUSED;
    }
    // This applies even to levels whose answer does not depend on the strip type, so INPUT_LEVEL
    // for a channel missing from the model still gives UNUSED.
    if (FindChannel(channel) == nullptr)
    {
        return UNUSED;
    }
    const eChannelStripType type = channel.mChannelStripType;
    // Strip types that have a pan on aux, FX and matrix sends alike. Auxes and mains have one on
    // matrix sends only and are added in that case below.
    const bool sendsPan = type == INPUT_CHANNEL || type == MONO_GROUP_CHANNEL || type == STEREO_GROUP_CHANNEL ||
                          type == FX_RETURN_CHANNEL;
    switch (level)
    {
    case UNUSED:
    case DCA_LEVEL:
    case GAIN_LEVEL:
        return UNUSED;
    // No type test is needed for a level from GetChannelLevelFunctionType, which gives INPUT_LEVEL
    // to inputs and FX returns only.
    case INPUT_LEVEL:
        return CHANNEL_PAN;
    // Of the strips that share MIX_LEVEL, only groups have a pan of their own.
    case MIX_LEVEL:
        return type == MONO_GROUP_CHANNEL || type == STEREO_GROUP_CHANNEL ? CHANNEL_PAN : UNUSED;
    case AUX_SEND_LEVEL:
        return sendsPan ? AUX_SEND_PAN : UNUSED;
    case FX_SEND_LEVEL:
        return sendsPan ? FX_SEND_PAN : UNUSED;
    // A wider set than for the other sends: a mono aux gives MATRIX_SEND_PAN here but UNUSED for
    // AUX_SEND_LEVEL.
    case MATRIX_SEND_LEVEL:
        return sendsPan || type == MONO_AUX_CHANNEL || type == STEREO_AUX_CHANNEL || type == MAIN_CHANNEL
                   ? MATRIX_SEND_PAN
                   : UNUSED;
    // Here the pan shift selects a source instead of a pan, whatever the strip type.
    case ZONE_CONTROL_LEVEL:
        return ZONE_CONTROL_SOURCE;
    default:
        DEBUG_ERR_TRACE("Invalid Channel level type");
        return UNUSED;
    }
}

// Matched by case and not by index, so the names do not depend on how the shift enum is numbered.
QString cIPCtlrUIUtility::GetCCShiftFunctionName(nIPCtlrCC::eShiftFunction shift)
{
    switch (shift)
    {
    case nIPCtlrCC::IP_CTLR_CC_NO_SHIFT_FUNCTION:
        return QStringLiteral("Unused");
    case nIPCtlrCC::IP_CTLR_SHIFT_CC_FUNCTION_PAN:
        return QStringLiteral("Pan");
    default:
        DEBUG_ERR_TRACE("Invalid eIPControllerCCShiftFunction type: %d", int(shift));
        return QString();
    }
}

namespace
{
// The gain limits given to both level and send level keys, so the two kinds work over the same
// range.
constexpr UWORD kKeyMinGain = 0;
constexpr UWORD kKeyMaxGain = 0x8A00;

// A strip key's default for one function: the setting, or null where the strip or the mix does not
// take the function (an unused key then).
using tMaker = cSoftSetting* (*)(nSoftKey::eFunction, sChannelStripKey channel, sChannelStripKey mix, UBYTE pafl,
                                 eRGBLEDColours colour);

// One row of the defaults table. The makers share one signature so that a row can hold any of
// them, and each leaves the parameters it does not use unnamed.
struct sKeyDefault
{
    nSoftKey::eFunction mFunction;
    eRGBLEDColours mColour;
    // Called without a null test, so a function that needs no setting must name Unused here.
    tMaker mMaker;
};

// The function code is passed through, which lets this one maker serve the mute, mix, fader on/off
// and fader start rows.
cSoftSetting* ChannelBased(nSoftKey::eFunction function, sChannelStripKey channel, sChannelStripKey, UBYTE,
                           eRGBLEDColours colour)
{
    return new cChannelBasedSoftSetting(function, channel, colour);
}

cSoftSetting* PAFL(nSoftKey::eFunction, sChannelStripKey channel, sChannelStripKey, UBYTE pafl, eRGBLEDColours colour)
{
    // The wedge and the IEM are what a PAFL key listens on, not what it listens to.
    if (channel.mChannelStripType == MONO_WEDGE_CHANNEL || channel.mChannelStripType == STEREO_IEM_CHANNEL)
    {
        return nullptr;
    }
    return new cPAFLSoftSetting(channel, colour, pafl, false);
}

// Up and down keys differ only in the function code handed on; strip, limits and colour are the
// same.
cSoftSetting* Level(nSoftKey::eFunction function, sChannelStripKey channel, sChannelStripKey, UBYTE,
                    eRGBLEDColours colour)
{
    return new cLevelSoftSetting(function, channel, kKeyMinGain, kKeyMaxGain, colour);
}

cSoftSetting* SendLevel(nSoftKey::eFunction function, sChannelStripKey channel, sChannelStripKey mix, UBYTE,
                        eRGBLEDColours colour)
{
    // A send level needs a mix, and the main mix is refused as a target although SendAssign
    // accepts it. Send level up with a main strip as the mix therefore ends as an unused key.
    if (mix.mChannelStripType == NO_CHANNEL || mix.mChannelStripType == MAIN_CHANNEL)
    {
        return nullptr;
    }
    return new cSendLevelSoftSetting(function, channel, mix, kKeyMinGain, kKeyMaxGain, colour);
}

cSoftSetting* TalkbackAssign(nSoftKey::eFunction function, sChannelStripKey channel, sChannelStripKey, UBYTE,
                             eRGBLEDColours colour)
{
    // Talkback goes to a mix the engineer hears through, never to an FX send or a PAFL bus.
    const cChannel* const found = cIPCtlrUIUtility::FindChannel(channel);
    // The null test must come first because the others use the channel. Without a channel manager
    // nothing is found, so every talkback key is then unused.
    if (found == nullptr || !found->isMixOutput() || found->IsFXSend() || found->IsPAFL())
    {
        return nullptr;
    }
    return new cChannelBasedSoftSetting(function, channel, colour);
}

cSoftSetting* SendAssign(nSoftKey::eFunction function, sChannelStripKey channel, sChannelStripKey mix, UBYTE,
                         eRGBLEDColours colour)
{
    // Only a missing mix is refused; a main strip is a valid target for an assign key.
    if (mix.mChannelStripType == NO_CHANNEL)
    {
        return nullptr;
    }
    return new cSendToggleSoftSetting(function, channel, mix, colour);
}

// The strip is ignored, yet CreateSoftSetting still needs one, as it returns an unused setting for
// an empty channel before any maker runs.
cSoftSetting* SoloInPlace(nSoftKey::eFunction function, sChannelStripKey, sChannelStripKey, UBYTE,
                          eRGBLEDColours colour)
{
    return new cSoloInPlaceSoftSetting(function, colour);
}

cSoftSetting* Sel(nSoftKey::eFunction, sChannelStripKey channel, sChannelStripKey, UBYTE, eRGBLEDColours colour)
{
    return new cSelSoftSetting(channel, true, true, colour);
}

cSoftSetting* VirtualSoundCheck(nSoftKey::eFunction, sChannelStripKey, sChannelStripKey, UBYTE, eRGBLEDColours colour)
{
    return new cVirtualSoundCheckSoftSetting(VirtualSoundCheckModes::VSOff, colour);
}

cSoftSetting* ChannelProcessing(nSoftKey::eFunction, sChannelStripKey channel, sChannelStripKey, UBYTE,
                                eRGBLEDColours colour)
{
    return new cChannelProcessingSoftSetting(cChannelProcessingSoftSetting::INACTIVE_MODE, channel, colour);
}

// Gives NO_FUNCTION a row of its own, so that choosing no function yields an unused setting
// without the error trace.
cSoftSetting* Unused(nSoftKey::eFunction, sChannelStripKey, sChannelStripKey, UBYTE, eRGBLEDColours)
{
    return nullptr;
}

// The functions a strip key can default to; any other is refused with a trace.
constexpr sKeyDefault kKeyDefaults[] = {
    {nSoftKey::NO_FUNCTION, RGB_LED_OFF, &Unused},
    {nSoftKey::MUTE_FUNCTION, RGB_LED_RED, &ChannelBased},
    {nSoftKey::MIX_FUNCTION, RGB_LED_BLUE, &ChannelBased},
    {nSoftKey::PAFL_FUNCTION, RGB_LED_YELLOW, &PAFL},
    {nSoftKey::LEVEL_UP_FUNCTION, RGB_LED_GREEN, &Level},
    {nSoftKey::LEVEL_DOWN_FUNCTION, RGB_LED_GREEN, &Level},
    {nSoftKey::SEND_LEVEL_UP_FUNCTION, RGB_LED_GREEN, &SendLevel},
    {nSoftKey::SEND_LEVEL_DOWN_FUNCTION, RGB_LED_GREEN, &SendLevel},
    {nSoftKey::TALKBACK_ASSIGN_FUNCTION, RGB_LED_GREEN, &TalkbackAssign},
    {nSoftKey::FADER_ON_OFF_FUNCTION, RGB_LED_RED, &ChannelBased},
    {nSoftKey::FADER_START_FUNCTION, RGB_LED_RED, &ChannelBased},
    {nSoftKey::SEND_ASSIGN_FUNCTION, RGB_LED_GREEN, &SendAssign},
    {nSoftKey::SOLO_IN_PLACE_FUNCTION, RGB_LED_CYAN, &SoloInPlace},
    {nSoftKey::SEL_FUNCTION, RGB_LED_GREEN, &Sel},
    {nSoftKey::VIRTUAL_SOUNDCHECK_FUNCTION, RGB_LED_GREEN, &VirtualSoundCheck},
    {nSoftKey::CHANNEL_PROCESSING_FUNCTION, RGB_LED_GREEN, &ChannelProcessing},
};
} // namespace

cSoftSetting* cIPCtlrUIUtility::CreateSoftSetting(nSoftKey::eFunction function, sChannelStripKey channel,
                                                  sChannelStripKey mix, UBYTE paflNumber)
{
    // Tested before the function, so with no strip even an unknown function gives an unused
    // setting without a trace.
    if (channel.mChannelStripType == NO_CHANNEL)
    {
        return new cUnusedSoftSetting(RGB_LED_OFF);
    }
    // The first matching row wins, so a second row for the same function would never be reached.
    for (const sKeyDefault& row : kKeyDefaults)
    {
        if (row.mFunction == function)
        {
            cSoftSetting* const made = row.mMaker(function, channel, mix, paflNumber, row.mColour);
            // Makers refuse by returning null; replacing it here keeps the never-null result in
            // one place.
            return made != nullptr ? made : new cUnusedSoftSetting(RGB_LED_OFF);
        }
    }
    // Reached by functions that are valid elsewhere but have no row, such as
    // SEND_ASSIGN_INVERT_FUNCTION.
    DEBUG_ERR_TRACE("Invalid channel based soft key function: %d", int(function));
    return new cUnusedSoftSetting(RGB_LED_OFF);
}
