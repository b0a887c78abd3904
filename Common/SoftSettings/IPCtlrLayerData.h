#pragma once

// One layer of an IP controller's assignments: a soft setting per key switch
// and per key LED and a controller setting per fader or rotary, kept in
// non-volatile storage between two sentinels so that the layer survives a
// restart, and checked against the present configuration before use. Owned
// by its IP-controller manager and used on the syscall thread only; no lock.
// The settings it returns stay its own; the ones handed in stay the caller's.
#include "Common/SoftSettings/IPCtlrContinuousControllerSetting.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/Types.h"

#include <memory>
#include <vector>

class cNonVolatileStorageManager;
class cSoftSetting;
class cSoftSettingFactoryBase;

// Whether a strip exists in the present configuration and, for an FX send or
// return, its effect is shown. The controller manager's assignment helpers
// answer it; this layer cannot include them.
class cIPCtlrLayerChannelCheck
{
public:
    virtual ~cIPCtlrLayerChannelCheck() = default;
    virtual bool ChannelIsNotHidden(sChannelStripKey key) const = 0;
};

class cIPCtlrLayerData
{
public:
    static constexpr UWORD kStartSentinel = 23343;
    static constexpr UWORD kEndSentinel = 41627;
    static constexpr size_t kKeyBlockSize = 70;
    static constexpr size_t kControllerBlockSize = cIPCtlrContinuousControllerSetting::kImageSize;

    // Takes its blocks from storage at once, after the blocks taken before.
    // lcdViewKeyIndex is the key whose default is the LCD-view key; a layer
    // without keys has none.
    cIPCtlrLayerData(UWORD switches, UWORD leds, UWORD controllers, cNonVolatileStorageManager& storage,
                     const cIPCtlrLayerChannelCheck* helpers, const cSoftSettingFactoryBase* factory,
                     UWORD lcdViewKeyIndex);
    ~cIPCtlrLayerData();
    cIPCtlrLayerData(const cIPCtlrLayerData&) = delete;
    cIPCtlrLayerData& operator=(const cIPCtlrLayerData&) = delete;

    // Each keeps a copy of the setting and writes its image at once. An index
    // at or beyond the count is traced and changes nothing.
    void NewSoftSwitchSetting(const cSoftSetting& setting, UWORD index);
    void NewSoftLEDSetting(const cSoftSetting& setting, UWORD index);
    void NewSoftContinuousControllerSetting(const cIPCtlrContinuousControllerSetting& setting, UBYTE index);

    // Beyond the count: the trace "Index %d out of bounds" and the invalid setting.
    const cSoftSetting* GetSoftSwitchSetting(UWORD index) const;
    const cSoftSetting* GetSoftLEDSetting(UWORD index) const;
    const cIPCtlrContinuousControllerSetting* GetContinuousControllerSetting(UBYTE index) const;
    const cSoftSetting* GetInvalidSoftSwitchSetting() const { return mInvalidSoftSetting.get(); }
    const cSoftSetting* GetInvalidSoftLEDSetting() const { return mInvalidSoftSetting.get(); }
    const cIPCtlrContinuousControllerSetting* GetInvalidContinuousControllerSetting() const
    {
        return &mInvalidControllerSetting;
    }

    // Beyond the count: the same trace and false.
    bool IsSoftSwitchSettingValid(UWORD index) const;
    bool IsSoftLEDSettingValid(UWORD index) const;
    bool IsContinuousControllerSettingValid(UBYTE index) const;
    bool SoftSettingChannelsAreValid(const cSoftSetting* setting) const;
    // Whether every strip the setting acts on is shown by check; a setting acting on none is valid.
    static bool SettingChannelsShown(const cSoftSetting& setting, const cIPCtlrLayerChannelCheck* check);
    bool SoftCCSettingChannelsAreValid(const cIPCtlrContinuousControllerSetting* setting) const;

    UWORD GetNumberOfKeySwitches() const { return mNumberOfSwitches; }
    UWORD GetNumberOfKeyLEDs() const { return mNumberOfLEDs; }
    UWORD GetNumberOfControllers() const { return mNumberOfControllers; }
    // Whether the layer's blocks lie in the storage's kept area.
    bool IsStored() const { return mStored; }

private:
    using tSoftSettings = std::vector<std::unique_ptr<cSoftSetting>>;

    void MakeDefaults(UWORD lcdViewKeyIndex);
    void LoadFromNonVolatileStorage(cNonVolatileStorageManager& storage);
    void TakeBlocks(cNonVolatileStorageManager& storage);
    void PointAtUnkept();
    void LoadStored();
    void LoadStoredKeys(tSoftSettings& settings, const std::vector<UBYTE*>& blocks);
    void WriteAll();
    bool NotHidden(sChannelStripKey key) const;
    static bool KeyIndexInRange(UWORD index, size_t count);
    void ReplaceKey(tSoftSettings& settings, std::vector<UBYTE*>& blocks, const cSoftSetting& setting,
                    UWORD index);
    static void WriteKeyImage(const cSoftSetting& setting, UBYTE* block);
    static void WriteControllerImage(const cIPCtlrContinuousControllerSetting& setting, UBYTE* block);

    UWORD mNumberOfSwitches;
    UWORD mNumberOfLEDs;
    UWORD mNumberOfControllers;
    const cIPCtlrLayerChannelCheck* mHelpers;
    const cSoftSettingFactoryBase* mFactory;

    UBYTE* mStartSentinel = nullptr;
    std::vector<UBYTE*> mSwitchBlocks;
    std::vector<UBYTE*> mLEDBlocks;
    std::vector<UBYTE*> mControllerBlocks;
    UBYTE* mEndSentinel = nullptr;
    // Every block, when storage could give none: the layer then lives in memory only.
    std::vector<UBYTE> mUnkept;
    bool mStored = false;

    tSoftSettings mSwitchSettings;
    tSoftSettings mLEDSettings;
    std::vector<cIPCtlrContinuousControllerSetting> mControllerSettings;
    std::unique_ptr<cSoftSetting> mInvalidSoftSetting;
    cIPCtlrContinuousControllerSetting mInvalidControllerSetting;
};
