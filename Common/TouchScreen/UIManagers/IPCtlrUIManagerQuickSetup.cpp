// The controller UI manager's quick set-up: a strip given a channel (or cleared), two strips
// swapped, the layer keys that follow the number of layers in use, and the three defaults those
// use with their files. GUI thread; every change goes through the set operations, so it reaches the
// copy and the surface alike.
#include "Common/TouchScreen/UIManagers/IPCtlrUIManager.h"

#include "Common/Misc/FileLocations.h"
#include "Common/SoftSettings/IPCtlrLayerSoftSetting.h"
#include "Common/SoftSettings/UnusedSoftSetting.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/IPCtlrDefaultFunctionFile.h"
#include "Common/TouchScreen/UIManagers/IPCtlrSettings.h"
#include "Common/TouchScreen/IPCtlrUIUtility.h"
#include "JVNet/Core/Trace.h"

namespace
{
// The gain range given to a strip's level control. The shift control built in ChannelStripAssigned
// runs from 0 to kShiftMaxGain instead.
constexpr UWORD kLevelMinGain = 0x4500;
constexpr UWORD kLevelMaxGain = 0x8A00;
// Limits both the keys cleared and the keys written in SetLayerKeys, so a seventh layer gets no
// key of its own.
constexpr UWORD kLayerKeys = 6;

using nIPCtlrDefaultFunctionFile::sFile;
const sFile kUpperKeyFile = {&cFileLocations::IPControllerSurfaceUpperKeyFunctionFilePath,
                             nSoftKey::NUMBER_OF_SOFT_FUNCTIONS - 1, nSoftKey::MUTE_FUNCTION,
                             "Unknown Soft Function Type",
                             "Tried to write IP controller surface upper key function file. Still can't open it"};
const sFile kLowerKeyFile = {&cFileLocations::IPControllerSurfaceLowerKeyFunctionFilePath,
                             nSoftKey::NUMBER_OF_SOFT_FUNCTIONS - 1, nSoftKey::PAFL_FUNCTION,
                             "Unknown Soft Function Type",
                             "Tried to write IP controller surface lower key function file. Still can't open it"};
const sFile kShiftFile = {&cFileLocations::IPControllerDefaultCCShiftFunctionFilePath,
                          nIPCtlrCC::NUM_IP_CTLR_SHIFT_CC_FUNCTIONS - 1, nIPCtlrCC::IP_CTLR_SHIFT_CC_FUNCTION_PAN,
                          "Unknown CC Shift Function Type",
                          "Tried to write IP controller default shift function file. Still can't open it"};

// The distance from a strip's rotary to its shift function, or from its upper key to its lower
// key; 0 where the model has no second one.
UWORD SecondRotary(eIPControllerManagerType type)
{
    // On a CY6, strip 2 has its level on control 2 and its shift on control 8; on a CY1, strip 0
    // uses controls 0 and 1. Callers take the 0 of the other types as "skip the shift".
    return type == CY6_CONTROLLER ? 6 : (type == CY1_CONTROLLER ? 1 : 0);
}
UWORD LowerKey(eIPControllerManagerType type)
{
    // On a CY8, strip 3 has its upper key at 3 and its lower key at 11. A result of 0 makes the
    // callers leave the upper key alone as well, not just the lower one.
    return type == CY6_CONTROLLER ? 6 : (type == CY8_CONTROLLER ? 8 : 0);
}

// Both fields must be blank: NO_CHANNEL with a number other than 0 does not count as empty and is
// looked up as it stands.
bool IsEmpty(sChannelStripKey key)
{
    return key.mChannelStripType == NO_CHANNEL && key.mChannelStripTypeNumber == 0;
}

// The file functions work on a plain int, so the enum goes through one. It starts from the
// member's present value, which therefore survives if the read leaves the int untouched.
template <class tEnum>
void ReadInto(const sFile& file, tEnum& member)
{
    int value = int(member);
    nIPCtlrDefaultFunctionFile::Read(file, value);
    member = tEnum(value);
}

// The int is copied back after the write, so the member follows if the file function changes it.
// That is why the member is not const here.
template <class tEnum>
void WriteFrom(const sFile& file, tEnum& member)
{
    int value = int(member);
    nIPCtlrDefaultFunctionFile::Write(file, value);
    member = tEnum(value);
}
} // namespace

// The type is tested first because it indexes kStrips. Strips count from 0, so a strip equal to
// kStrips[type] is already refused. The refusal is traced here and callers simply return.
bool cIPCtlrUIManager::StripExists(eIPControllerManagerType type, UWORD strip) const
{
    if (type >= NUMBER_OF_MANAGER_TYPES || strip >= kStrips[type])
    {
        DEBUG_ERR_TRACE("Strip %d out of range for controller type %d", int(strip), int(type));
        return false;
    }
    return true;
}

// Writes up to four controls of one strip: level, shift, upper key and lower key. Each goes
// through its own set operation, which publishes only what differs from the copy, so assigning the
// same channel twice sends nothing the second time.
void cIPCtlrUIManager::ChannelStripAssigned(UBYTE layer, UWORD strip, sChannelStripKey channel, sChannelStripKey mix)
{
    cIPCtlrSettings* const settings = mCurrentSettings.load();
    if (settings == nullptr)
    {
        return;
    }
    // The limit is the maximum, not the number of layers in use, so a layer that is not in use yet
    // can still be set up.
    if (layer >= settings->GetMaximumLayers())
    {
        DEBUG_ERR_TRACE("LayerIndex: %d >= mMaxNumOfLayers: %d,  mNumberOfLayers: %d", int(layer),
                        int(settings->GetMaximumLayers()), int(settings->GetNumberOfLayers()));
        return;
    }
    // Loaded once, so the strip check and both offsets below are worked out for the same type.
    // GPIO_UNIT is turned away before StripExists and so leaves no trace.
    const eIPControllerManagerType type = mCurrentType.load();
    if (type == GPIO_UNIT || !StripExists(type, strip))
    {
        return;
    }
    // Must come before the defaults are used below: the first call loads them from their files,
    // later calls return at once.
    ReadDefaultFunctionFiles();
    using namespace nIPCtlrContinuousController;
    const eFunction level = cIPCtlrUIUtility::GetChannelLevelFunctionType(channel, mix);
    const cIPCtlrContinuousControllerSetting blank;
    const cIPCtlrContinuousControllerSetting levelSetting(level, channel, mix, kLevelMinGain, kLevelMaxGain, true, 0,
                                                          true);
    // The blank is written when there is no level function. Passing null would not do, since the
    // set operation ignores it and the strip would keep its former channel.
    SetContinuousControllerSetting(layer, strip, level != UNUSED ? &levelSetting : &blank);
    if (const UWORD second = SecondRotary(type))
    {
        // The shift pans the channel where its mix is stereo; the main mix, held as the empty key,
        // is looked up as itself.
        const cChannel* const mixChannel =
            cIPCtlrUIUtility::FindChannel(IsEmpty(mix) ? sChannelStripKey{MAIN_CHANNEL, 0} : mix);
        // A mix that is not found, or is neither stereo nor main, gives UNUSED, as does a default
        // of no shift. The shift control is then blanked below, so no shift of an earlier channel
        // stays behind.
        const eFunction shift =
            mixChannel != nullptr && (mixChannel->IsStereo() || mixChannel->IsMain()) &&
                    mDefaultShiftFunction != nIPCtlrCC::IP_CTLR_CC_NO_SHIFT_FUNCTION
                ? cIPCtlrUIUtility::GetCCShiftFunctionType(channel, level, mDefaultShiftFunction)
                : UNUSED;
        const cIPCtlrContinuousControllerSetting shiftSetting(shift, channel, mix, 0, kShiftMaxGain, false, 0, false);
        SetContinuousControllerSetting(layer, UWORD(strip + second), shift != UNUSED ? &shiftSetting : &blank);
    }
    if (const UWORD lower = LowerKey(type))
    {
        // The setting is owned here and only lent to the set operation. If none is created, the
        // set operation returns at once and the key keeps what it had.
        const std::unique_ptr<cSoftSetting> upper(
            cIPCtlrUIUtility::CreateSoftSetting(mDefaultUpperFunction, channel, mix, mPAFLNumber));
        SetSoftSwitchAndLEDSetting(layer, strip, upper.get());
        const std::unique_ptr<cSoftSetting> lowerSetting(
            cIPCtlrUIUtility::CreateSoftSetting(mDefaultLowerFunction, channel, mix, mPAFLNumber));
        SetSoftSwitchAndLEDSetting(layer, UWORD(strip + lower), lowerSetting.get());
    }
}

// Both strips are on the same layer. Everything is checked before the first swap, so one bad strip
// number leaves the other strip untouched too.
void cIPCtlrUIManager::ChannelStripsSwapped(UBYTE layer, UWORD stripA, UWORD stripB)
{
    cIPCtlrSettings* const settings = mCurrentSettings.load();
    if (settings == nullptr)
    {
        return;
    }
    if (layer >= settings->GetMaximumLayers())
    {
        DEBUG_ERR_TRACE("LayerIndex %d out of range. mNumberOfLayers = %d", int(layer),
                        int(settings->GetNumberOfLayers()));
        return;
    }
    const eIPControllerManagerType type = mCurrentType.load();
    if (type == GPIO_UNIT || !StripExists(type, stripA) || !StripExists(type, stripB))
    {
        return;
    }
    SwapCCSettings(layer, stripA, stripB);
    if (const UWORD second = SecondRotary(type))
    {
        // On a CY6, swapping strips 1 and 4 exchanges controls 1 and 4, then their shifts 7 and
        // 10. The keys below move by the same numbers.
        SwapCCSettings(layer, UWORD(stripA + second), UWORD(stripB + second));
    }
    // A CY1 has no keys. On the others a key's switch and LED share one copy: swapped one after the
    // other, the LEDs would be set back from the switches just swapped.
    if (const UWORD lower = LowerKey(type))
    {
        SwapKeys(layer, stripA, stripB);
        SwapKeys(layer, UWORD(stripA + lower), UWORD(stripB + lower));
    }
}

namespace
{
// Both copies are taken before either is set: a key's switch and LED share one copy on some models.
template <class tGet, class tSet>
void SwapThrough(const tGet& get, const tSet& set, UWORD a, UWORD b)
{
    // If b were read after a had been written to it, it would only get its own setting back.
    const auto copyA = get(a);
    const auto copyB = get(b);
    // One missing copy cancels the whole exchange, so a setting is never overwritten without its
    // counterpart being moved.
    if (copyA != nullptr && copyB != nullptr)
    {
        set(a, copyB.get());
        set(b, copyA.get());
    }
}
} // namespace

// Reads the switch side only and writes it to both switch and LED, so after the swap each key's
// LED setting equals its switch setting.
void cIPCtlrUIManager::SwapKeys(UBYTE layer, UWORD a, UWORD b)
{
    SwapThrough([&](UWORD key) { return GetSoftSwitchSettingCopy(layer, key); },
                [&](UWORD key, const cSoftSetting* setting) { SetSoftSwitchAndLEDSetting(layer, key, setting); }, a, b);
}

// Moves the switch settings alone and leaves the LED operation out; SwapKeys is the one that sets
// both together.
void cIPCtlrUIManager::SwapSoftSwitchSettings(UBYTE layer, UWORD a, UWORD b)
{
    SwapThrough([&](UWORD key) { return GetSoftSwitchSettingCopy(layer, key); },
                [&](UWORD key, const cSoftSetting* setting) { SetSoftSwitchSetting(layer, key, setting); }, a, b);
}

void cIPCtlrUIManager::SwapSoftLEDSettings(UBYTE layer, UWORD a, UWORD b)
{
    SwapThrough([&](UWORD key) { return GetSoftLEDSettingCopy(layer, key); },
                [&](UWORD key, const cSoftSetting* setting) { SetSoftLEDSetting(layer, key, setting); }, a, b);
}

// On a GPIO unit the copies come back null, so SwapThrough does nothing.
void cIPCtlrUIManager::SwapCCSettings(UBYTE layer, UWORD a, UWORD b)
{
    SwapThrough([&](UWORD control) { return GetSoftContinuousControllerSettingCopy(layer, control); },
                [&](UWORD control, const cIPCtlrContinuousControllerSetting* setting) {
                    SetContinuousControllerSetting(layer, control, setting);
                },
                a, b);
}

// Works in two passes: first the layer keys are cleared on all layers, then one is written for
// each layer in use. Going from four layers to two thus leaves no key that selects the third or
// fourth.
void cIPCtlrUIManager::SetLayerKeys()
{
    cIPCtlrSettings* const settings = mCurrentSettings.load();
    if (settings == nullptr)
    {
        return;
    }
    // The layer keys start after two rows of strip keys: 2 x 6 = 12 on a CY6, giving keys 12 to
    // 17, and 2 x 8 = 16 on a CY8, giving 16 to 21.
    const UWORD first = mCurrentType.load() == CY6_CONTROLLER ? 12 : 16;
    const cUnusedSoftSetting unused(RGB_LED_OFF);
    // Runs to the maximum rather than the number in use, so layers that have just dropped out are
    // cleared as well.
    for (UBYTE layer = 0; layer < settings->GetMaximumLayers(); ++layer)
    {
        for (UWORD key = first; key < first + kLayerKeys; ++key)
        {
            // Only layer keys are blanked; a key in this block with another function keeps it
            // unless the second pass needs the key.
            if (GetSoftSwitchSettingFunction(layer, key) == nSoftKey::LAYER_CHANGE_FUNCTION)
            {
                SetSoftSwitchAndLEDSetting(layer, key, &unused);
            }
        }
    }
    const UBYTE layers = settings->GetNumberOfLayers();
    // With fewer than two layers there is nothing to change to, so the keys stay cleared.
    if (layers < 2)
    {
        return;
    }
    // With three layers on a CY6, keys 12, 13 and 14 select layers 0, 1 and 2. They replace
    // whatever function those keys had.
    for (UBYTE select = 0; select < layers && select < kLayerKeys; ++select)
    {
        const cIPCtlrLayerSoftSetting layerKey(nSoftKey::LAYER_CHANGE_FUNCTION, select, RGB_LED_GREEN);
        // The same keys go on each layer in use, so the others can still be reached after a change
        // of layer.
        for (UBYTE layer = 0; layer < layers && layer < settings->GetMaximumLayers(); ++layer)
        {
            SetSoftSwitchAndLEDSetting(layer, UWORD(first + select), &layerKey);
        }
    }
}

// Takes 0 or 1 and keeps the old number otherwise. It is used when keys are next created in
// ChannelStripAssigned; keys already assigned are not rewritten here.
void cIPCtlrUIManager::SetPAFLNumber(UBYTE number)
{
    if (number > 1)
    {
        DEBUG_ERR_TRACE("PAFLNumber %d out of range", int(number));
        return;
    }
    mPAFLNumber = number;
}

void cIPCtlrUIManager::ReadDefaultFunctionFiles()
{
    if (mDefaultsRead)
    {
        return;
    }
    // Set before the reads, because they emit signals: a slot that calls one of the setters comes
    // back to this function and must not start the reads again.
    mDefaultsRead = true;
    ReadDefaultUpperKeyFunctionFromFile();
    ReadDefaultLowerKeyFunctionFromFile();
    ReadDefaultCCShiftFunctionFromFile();
}

// Signals only if the file held something other than the present value, so listeners hear nothing
// when the file confirms it.
void cIPCtlrUIManager::ReadDefaultUpperKeyFunctionFromFile()
{
    const nSoftKey::eFunction before = mDefaultUpperFunction;
    ReadInto(kUpperKeyFile, mDefaultUpperFunction);
    if (mDefaultUpperFunction != before)
    {
        emit defaultUpperSoftKeyFunctionChanged(mDefaultUpperFunction);
    }
}

void cIPCtlrUIManager::ReadDefaultLowerKeyFunctionFromFile()
{
    const nSoftKey::eFunction before = mDefaultLowerFunction;
    ReadInto(kLowerKeyFile, mDefaultLowerFunction);
    if (mDefaultLowerFunction != before)
    {
        emit defaultLowerSoftKeyFunctionChanged(mDefaultLowerFunction);
    }
}

void cIPCtlrUIManager::ReadDefaultCCShiftFunctionFromFile()
{
    const nIPCtlrCC::eShiftFunction before = mDefaultShiftFunction;
    ReadInto(kShiftFile, mDefaultShiftFunction);
    if (mDefaultShiftFunction != before)
    {
        emit defaultCCShiftFunctionChanged(mDefaultShiftFunction);
    }
}

void cIPCtlrUIManager::WriteDefaultUpperKeyFunctionToFile()
{
    WriteFrom(kUpperKeyFile, mDefaultUpperFunction);
}

void cIPCtlrUIManager::WriteDefaultLowerKeyFunctionToFile()
{
    WriteFrom(kLowerKeyFile, mDefaultLowerFunction);
}

void cIPCtlrUIManager::WriteDefaultCCShiftFunctionToFile()
{
    WriteFrom(kShiftFile, mDefaultShiftFunction);
}

// The files are read first; otherwise a later first use would read the file over the value chosen
// here. Unlike the read, this signals even when the function is the same as before.
void cIPCtlrUIManager::SetDefaultUpperSoftKeyFunction(nSoftKey::eFunction function)
{
    ReadDefaultFunctionFiles();
    mDefaultUpperFunction = function;
    WriteDefaultUpperKeyFunctionToFile();
    emit defaultUpperSoftKeyFunctionChanged(mDefaultUpperFunction);
}

void cIPCtlrUIManager::SetDefaultLowerSoftKeyFunction(nSoftKey::eFunction function)
{
    ReadDefaultFunctionFiles();
    mDefaultLowerFunction = function;
    WriteDefaultLowerKeyFunctionToFile();
    // Emitted after the write, so the signal carries the member as the write left it.
    emit defaultLowerSoftKeyFunctionChanged(mDefaultLowerFunction);
}

// Affects later assignments only: shift controls already set keep their function until their strip
// is assigned again.
void cIPCtlrUIManager::SetDefaultCCShiftFunction(nIPCtlrCC::eShiftFunction function)
{
    ReadDefaultFunctionFiles();
    mDefaultShiftFunction = function;
    WriteDefaultCCShiftFunctionToFile();
    emit defaultCCShiftFunctionChanged(mDefaultShiftFunction);
}
