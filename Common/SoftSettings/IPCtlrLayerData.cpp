/*
 * Keeps one layer's key, LED and controller settings in memory and mirrors each one in a storage
 * block of its own. Construction fills in defaults, takes the blocks and then either loads the
 * stored images, if both sentinels are right, or writes the defaults out. Later changes go through
 * the New methods, which replace the setting in memory and rewrite its block. The validity methods
 * sort a setting's function by the strips it acts on and ask the channel check about those strips.
 */
#include "Common/SoftSettings/IPCtlrLayerData.h"

#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/SoftSettings/ChannelBasedSoftSetting.h"
#include "Common/SoftSettings/ChannelProcessingSoftSetting.h"
#include "Common/SoftSettings/IPCtlrLCDViewSoftSetting.h"
#include "Common/SoftSettings/SendLevelSoftSetting.h"
#include "Common/SoftSettings/SendToggleSoftSetting.h"
#include "Common/SoftSettings/SoftSettingFactory.h"
#include "Common/SoftSettings/UnusedSoftSetting.h"
#include "JVNet/Core/Trace.h"

#include <cstring>

using namespace nIPCtlrContinuousController;

namespace
{
constexpr const char* kOutOfBounds = "Index %d out of bounds";

// Which strips a key's function acts on, and so must be shown for the key to be used.
enum eKeyChannels
{
    NO_CHANNELS,
    ONE_CHANNEL,
    SEND_CHANNELS,
    PROCESSING_CHANNEL,
};

// A function that is not listed counts as acting on no strip, and SettingChannelsShown then calls
// its key valid without asking the check. A new function that works on strips must therefore be
// added to a case here.
eKeyChannels ChannelsOfKey(nSoftKey::eFunction function)
{
    using namespace nSoftKey;
    switch (function)
    {
    case ON_FUNCTION:
    case MUTE_FUNCTION:
    case MIX_FUNCTION:
    case PAFL_FUNCTION:
    case LEVEL_UP_FUNCTION:
    case LEVEL_DOWN_FUNCTION:
    case TALKBACK_ASSIGN_FUNCTION:
    case MUTE_GROUP_FUNCTION:
    case MUTE_GROUP_ON_FUNCTION:
    case FADER_ON_OFF_FUNCTION:
    case FADER_START_FUNCTION:
        return ONE_CHANNEL;
    case SEND_LEVEL_UP_FUNCTION:
    case SEND_LEVEL_DOWN_FUNCTION:
    case SEND_ASSIGN_FUNCTION:
    case SEND_ASSIGN_INVERT_FUNCTION:
        return SEND_CHANNELS;
    case CHANNEL_PROCESSING_FUNCTION:
        return PROCESSING_CHANNEL;
    default:
        return NO_CHANNELS;
    }
}

// UNUSED is refused before this is asked.
eKeyChannels ChannelsOfController(eFunction function)
{
    switch (function)
    {
    case INPUT_LEVEL:
    case MIX_LEVEL:
    case DCA_LEVEL:
    case CHANNEL_PAN:
    case GAIN_LEVEL:
        return ONE_CHANNEL;
    case AUX_SEND_LEVEL:
    case FX_SEND_LEVEL:
    case MATRIX_SEND_LEVEL:
    case AUX_SEND_PAN:
    case FX_SEND_PAN:
    case MATRIX_SEND_PAN:
        return SEND_CHANNELS;
    // Zone control and scene selection end up here, as their functions are not tied to a strip.
    default:
        return NO_CHANNELS;
    }
}

// The receiving strip of a send key; the two send classes share no base that carries it.
bool ToKeyOf(const cSoftSetting& setting, sChannelStripKey& key)
{
    // key is written only when one of the two casts succeeds; on false it keeps what the caller
    // had in it.
    if (const auto* level = dynamic_cast<const cSendLevelSoftSetting*>(&setting))
    {
        key = level->GetToChannelStripKey();
        return true;
    }
    if (const auto* toggle = dynamic_cast<const cSendToggleSoftSetting*>(&setting))
    {
        key = toggle->GetToChannelStripKey();
        return true;
    }
    return false;
}
} // namespace

cIPCtlrLayerData::cIPCtlrLayerData(UWORD switches, UWORD leds, UWORD controllers,
                                   cNonVolatileStorageManager& storage, const cIPCtlrLayerChannelCheck* helpers,
                                   const cSoftSettingFactoryBase* factory, UWORD lcdViewKeyIndex)
    : mNumberOfSwitches(switches), mNumberOfLEDs(leds), mNumberOfControllers(controllers), mHelpers(helpers),
      mFactory(factory)
{
    // The defaults must exist before loading: loading replaces only those settings whose images
    // can be used, and it writes the defaults out where they cannot.
    MakeDefaults(lcdViewKeyIndex);
    LoadFromNonVolatileStorage(storage);
    mInvalidSoftSetting = std::make_unique<cUnusedSoftSetting>(RGB_LED_OFF);
}

// Defined here rather than in the header because destroying the unique_ptr members needs the full
// cSoftSetting type, which the header only forward-declares.
cIPCtlrLayerData::~cIPCtlrLayerData() = default;

void cIPCtlrLayerData::MakeDefaults(UWORD lcdViewKeyIndex)
{
    for (UWORD i = 0; i < mNumberOfSwitches; ++i)
    {
        // Each slot gets an object from the start, since WriteAll and the loading code dereference
        // the slots without a null test.
        mSwitchSettings.emplace_back(new cUnusedSoftSetting(RGB_LED_OFF));
    }
    for (UWORD i = 0; i < mNumberOfLEDs; ++i)
    {
        mLEDSettings.emplace_back(new cUnusedSoftSetting(RGB_LED_OFF));
    }
    mControllerSettings.assign(mNumberOfControllers, cIPCtlrContinuousControllerSetting());
    // A layer without switches gets no LCD-view key, not even on an LED.
    if (mNumberOfSwitches == 0)
    {
        return;
    }
    const cIPCtlrLCDViewSoftSetting lcdView(nSoftKey::LCD_VIEW_CHANGE_FUNCTION, RGB_LED_WHITE);
    if (lcdViewKeyIndex < mSwitchSettings.size())
    {
        mSwitchSettings[lcdViewKeyIndex].reset(lcdView.CreateNewCopy());
    }
    // Tested apart from the switches because the counts may differ: with 10 switches, 8 LEDs and
    // index 9, only the switch gets the LCD-view default.
    if (lcdViewKeyIndex < mLEDSettings.size())
    {
        mLEDSettings[lcdViewKeyIndex].reset(lcdView.CreateNewCopy());
    }
}

// The order of the requests is the stored layout: start sentinel, switches, LEDs, controllers, end
// sentinel. The images carry no slot number, so changing the order would make a later start read
// images into the wrong slots.
void cIPCtlrLayerData::TakeBlocks(cNonVolatileStorageManager& storage)
{
    mStartSentinel = storage.AllocateBBSRAM(sizeof(UWORD));
    bool given = mStartSentinel != nullptr;
    const auto take = [&](std::vector<UBYTE*>& blocks, size_t count, size_t size)
    {
        for (size_t i = 0; i < count; ++i)
        {
            // A null block is pushed as well and the loop goes on, so the vectors reach their full
            // length. PointAtUnkept walks those vectors and depends on that.
            blocks.push_back(storage.AllocateBBSRAM(size));
            given = given && blocks.back() != nullptr;
        }
    };
    take(mSwitchBlocks, mNumberOfSwitches, kKeyBlockSize);
    take(mLEDBlocks, mNumberOfLEDs, kKeyBlockSize);
    take(mControllerBlocks, mNumberOfControllers, kControllerBlockSize);
    mEndSentinel = storage.AllocateBBSRAM(sizeof(UWORD));
    given = given && mEndSentinel != nullptr;
    // One missing block is enough to move the whole layer into memory. mStored stays false, so
    // loading is skipped and the defaults are written to the replacement blocks.
    if (!given)
    {
        DEBUG_ERR_TRACE("No storage for an IP controller layer: its settings are not kept");
        PointAtUnkept();
        return;
    }
    // Blocks beyond the end of the area are ordinary memory that the storage hands out instead.
    mStored = storage.OffsetOf(mStartSentinel) >= 0 && storage.OffsetOf(mEndSentinel) >= 0;
}

// Points each block pointer into one buffer, so the writing code works the same with or without
// storage.
void cIPCtlrLayerData::PointAtUnkept()
{
    const size_t keys = size_t(mNumberOfSwitches) + mNumberOfLEDs;
    // Sized once for everything, because the pointers handed out below would dangle if the buffer
    // grew later. With 10 switches, 10 LEDs and 2 controllers it takes 4 + 20 * 70 + 2 * 12 = 1428
    // bytes.
    mUnkept.assign(2 * sizeof(UWORD) + keys * kKeyBlockSize + mNumberOfControllers * kControllerBlockSize, 0);
    UBYTE* next = mUnkept.data();
    const auto point = [&next](UBYTE*& block, size_t size)
    {
        block = next;
        next += size;
    };
    point(mStartSentinel, sizeof(UWORD));
    for (UBYTE*& block : mSwitchBlocks)
    {
        point(block, kKeyBlockSize);
    }
    for (UBYTE*& block : mLEDBlocks)
    {
        point(block, kKeyBlockSize);
    }
    for (UBYTE*& block : mControllerBlocks)
    {
        point(block, kControllerBlockSize);
    }
    point(mEndSentinel, sizeof(UWORD));
}

void cIPCtlrLayerData::LoadFromNonVolatileStorage(cNonVolatileStorageManager& storage)
{
    // Has to come first: it sets the sentinel pointers and mStored, which the test below uses. For
    // a layer outside the kept area, that test ends at mStored and the sentinels are not looked
    // at.
    TakeBlocks(storage);
    // The storage reads the sentinels byte-wise, so they may lie on any byte.
    const bool intact = mStored &&
                        storage.AreSentinelsCorrect(reinterpret_cast<UWORD*>(mStartSentinel), kStartSentinel,
                                                    reinterpret_cast<UWORD*>(mEndSentinel), kEndSentinel,
                                                    "IP Controller Layer Data");
    if (intact)
    {
        LoadStored();
    }
    else
    {
        // Nothing stored can be relied on, so the defaults go out together with fresh sentinels,
        // and the next start can then load them.
        WriteAll();
    }
}

void cIPCtlrLayerData::LoadStoredKeys(tSoftSettings& settings, const std::vector<UBYTE*>& blocks)
{
    if (mFactory == nullptr)
    {
        // Without a factory nothing can be read, and the stored keys must survive for a layer that has one.
        DEBUG_ERR_TRACE("No soft-setting factory: the stored keys are not read");
        return;
    }
    for (size_t i = 0; i < settings.size(); ++i)
    {
        bool complete = false;
        std::unique_ptr<cSoftSetting> stored(mFactory->FromBBSRAM(blocks[i], &complete));
        // A missing setting becomes -1, so the range test below refuses it and the trace can still
        // print a number.
        const int function = stored ? int(stored->GetFunction()) : -1;
        if (complete && function >= 0 && function < nSoftKey::NUMBER_OF_SOFT_FUNCTIONS)
        {
            settings[i] = std::move(stored);
            continue;
        }
        // A key no factory can rebuild keeps its default, in storage too, so
        // that it is not reported again at every start.
        DEBUG_ERR_TRACE("Stored key %d (function %d) cannot be used: its default is kept", int(i), function);
        WriteKeyImage(*settings[i], blocks[i]);
    }
}

void cIPCtlrLayerData::LoadStored()
{
    LoadStoredKeys(mSwitchSettings, mSwitchBlocks);
    LoadStoredKeys(mLEDSettings, mLEDBlocks);
    // Controllers are read without the factory, so they load even when the keys were left at their
    // defaults for want of one.
    for (size_t i = 0; i < mControllerSettings.size(); ++i)
    {
        std::unique_ptr<cIPCtlrContinuousControllerSetting> stored(
            cIPCtlrCCSettingUtility::FromBBSRAM(mControllerBlocks[i]));
        if (stored)
        {
            mControllerSettings[i] = *stored;
        }
        else
        {
            // The image was refused (traced); the default takes its place, in storage too.
            WriteControllerImage(mControllerSettings[i], mControllerBlocks[i]);
        }
    }
}

void cIPCtlrLayerData::WriteAll()
{
    // Copied as bytes because a sentinel's block may start at an odd address, where a direct UWORD
    // store would not be allowed.
    memcpy(mStartSentinel, &kStartSentinel, sizeof(kStartSentinel));
    memcpy(mEndSentinel, &kEndSentinel, sizeof(kEndSentinel));
    for (size_t i = 0; i < mSwitchSettings.size(); ++i)
    {
        WriteKeyImage(*mSwitchSettings[i], mSwitchBlocks[i]);
    }
    for (size_t i = 0; i < mLEDSettings.size(); ++i)
    {
        WriteKeyImage(*mLEDSettings[i], mLEDBlocks[i]);
    }
    for (size_t i = 0; i < mControllerSettings.size(); ++i)
    {
        WriteControllerImage(mControllerSettings[i], mControllerBlocks[i]);
    }
}

void cIPCtlrLayerData::WriteKeyImage(const cSoftSetting& setting, UBYTE* block)
{
    UWORD offset = 0;
    setting.WriteToBBSRAM(block, offset, kKeyBlockSize);
}

void cIPCtlrLayerData::WriteControllerImage(const cIPCtlrContinuousControllerSetting& setting, UBYTE* block)
{
    UWORD offset = 0;
    // The block is exactly one image long, which is the least that WriteToBBSRAM accepts.
    setting.WriteToBBSRAM(block, offset, kControllerBlockSize);
}

// Serves switches, LEDs and controllers alike. With a count of 10, index 9 passes and index 10 is
// traced and refused.
bool cIPCtlrLayerData::KeyIndexInRange(UWORD index, size_t count)
{
    if (index >= count)
    {
        DEBUG_ERR_TRACE(kOutOfBounds, int(index));
        return false;
    }
    return true;
}

void cIPCtlrLayerData::ReplaceKey(tSoftSettings& settings, std::vector<UBYTE*>& blocks, const cSoftSetting& setting,
                                  UWORD index)
{
    // The index comes from a parameter number; a wrong one must not write past the layer.
    if (!KeyIndexInRange(index, settings.size()))
    {
        return;
    }
    // The copy is made before reset deletes the old setting, so passing in the very object this
    // slot holds works. Pointers obtained earlier from the getters for this slot are dangling
    // afterwards.
    settings[index].reset(setting.CreateNewCopy());
    WriteKeyImage(*settings[index], blocks[index]);
}

void cIPCtlrLayerData::NewSoftSwitchSetting(const cSoftSetting& setting, UWORD index)
{
    ReplaceKey(mSwitchSettings, mSwitchBlocks, setting, index);
}

void cIPCtlrLayerData::NewSoftLEDSetting(const cSoftSetting& setting, UWORD index)
{
    ReplaceKey(mLEDSettings, mLEDBlocks, setting, index);
}

void cIPCtlrLayerData::NewSoftContinuousControllerSetting(const cIPCtlrContinuousControllerSetting& setting,
                                                          UBYTE index)
{
    if (!KeyIndexInRange(index, mControllerSettings.size()))
    {
        return;
    }
    // Assigned in place, unlike the keys: a pointer obtained earlier from
    // GetContinuousControllerSetting stays valid and shows the new values.
    mControllerSettings[index] = setting;
    WriteControllerImage(mControllerSettings[index], mControllerBlocks[index]);
}

// The layer keeps ownership of what it returns, and for a switch the pointer lasts only until the
// next new setting for the same index.
const cSoftSetting* cIPCtlrLayerData::GetSoftSwitchSetting(UWORD index) const
{
    return KeyIndexInRange(index, mSwitchSettings.size()) ? mSwitchSettings[index].get() : mInvalidSoftSetting.get();
}

const cSoftSetting* cIPCtlrLayerData::GetSoftLEDSetting(UWORD index) const
{
    return KeyIndexInRange(index, mLEDSettings.size()) ? mLEDSettings[index].get() : mInvalidSoftSetting.get();
}

const cIPCtlrContinuousControllerSetting* cIPCtlrLayerData::GetContinuousControllerSetting(UBYTE index) const
{
    return KeyIndexInRange(index, mControllerSettings.size()) ? &mControllerSettings[index]
                                                               : &mInvalidControllerSetting;
}

// The range test must stand first, as it keeps the vector from being indexed beyond its end.
bool cIPCtlrLayerData::IsSoftSwitchSettingValid(UWORD index) const
{
    return KeyIndexInRange(index, mSwitchSettings.size()) && SoftSettingChannelsAreValid(mSwitchSettings[index].get());
}

bool cIPCtlrLayerData::IsSoftLEDSettingValid(UWORD index) const
{
    return KeyIndexInRange(index, mLEDSettings.size()) && SoftSettingChannelsAreValid(mLEDSettings[index].get());
}

bool cIPCtlrLayerData::IsContinuousControllerSettingValid(UBYTE index) const
{
    return KeyIndexInRange(index, mControllerSettings.size()) &&
           SoftCCSettingChannelsAreValid(&mControllerSettings[index]);
}

// Without a channel check no strip counts as shown, so settings that act on strips are invalid
// while those that act on none can still be valid.
bool cIPCtlrLayerData::NotHidden(sChannelStripKey key) const
{
    return mHelpers != nullptr && mHelpers->ChannelIsNotHidden(key);
}

bool cIPCtlrLayerData::SoftSettingChannelsAreValid(const cSoftSetting* setting) const
{
    return setting != nullptr && SettingChannelsShown(*setting, mHelpers);
}

bool cIPCtlrLayerData::SettingChannelsShown(const cSoftSetting& setting, const cIPCtlrLayerChannelCheck* check)
{
    const auto shown = [check](sChannelStripKey key) { return check != nullptr && check->ChannelIsNotHidden(key); };
    // The class is tested as well as the function: a setting whose function needs a strip but
    // whose class carries none gives null here and is refused below.
    const auto* channelBased = dynamic_cast<const cChannelBasedSoftSetting*>(&setting);
    sChannelStripKey toKey;
    switch (ChannelsOfKey(setting.GetFunction()))
    {
    case NO_CHANNELS:
        return true;
    case ONE_CHANNEL:
        return channelBased != nullptr && shown(channelBased->GetChannelStripKey());
    case SEND_CHANNELS:
        // ToKeyOf must run before shown(toKey), because it fills toKey in. Both ends have to be
        // shown, so a send from a visible strip to a hidden one is invalid.
        return channelBased != nullptr && ToKeyOf(setting, toKey) && shown(channelBased->GetChannelStripKey()) &&
               shown(toKey);
    case PROCESSING_CHANNEL:
        break;
    }
    const auto* processing = dynamic_cast<const cChannelProcessingSoftSetting*>(&setting);
    return processing != nullptr && shown(processing->GetChannelStripKey());
}

bool cIPCtlrLayerData::SoftCCSettingChannelsAreValid(const cIPCtlrContinuousControllerSetting* setting) const
{
    // UNUSED is turned away here because ChannelsOfController would put it with the functions that
    // need no strip, and the result would be true.
    if (setting == nullptr || setting->GetFunction() == UNUSED)
    {
        return false;
    }
    switch (ChannelsOfController(setting->GetFunction()))
    {
    case ONE_CHANNEL:
        return NotHidden(setting->GetChannelStripKey());
    case SEND_CHANNELS:
        return NotHidden(setting->GetChannelStripKey()) && NotHidden(setting->GetToChannelStripKey());
    default:
        return true;
    }
}
