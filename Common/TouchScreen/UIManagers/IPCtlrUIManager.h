#pragma once

// The touch screen's manager of the IP controller or GPIO unit the controller pages show: the page
// asks for a model and slot (selectTarget), and the manager's tick moves to it once the system
// builder has been idle for 10 ticks, links its copy of that unit's settings two ways with the
// surface's manager of the unit, then announces SelectedUnitChanged and layer 0. Page edits update
// the copy at once and are published as messages to itself, which its entry point hands on to the
// surface; the surface's changes arrive on the syscall thread and update the copy.
//
// The Controllers tab makes it, its Qt child, under the message-poll lock, and calls DestroyDrivers
// before it goes. GUI thread: the QML properties, selectTarget and the set, get and send operations;
// syscall thread: ActionTick and EntrypointMessage. mMutex guards the current-settings pointer while
// it is switched and the home settings of the copies' keys and items, and counts and takes the own
// messages of those settings with their stores; it is never held across a send or a signal, and
// only mOwnMessagesLock is taken under it. The model, slot and first parameters cross the threads
// as atomics. Signals raised on the syscall thread reach the pages queued.
//
// Quick set-up (IPCtlrUIManagerQuickSetup.cpp, GUI thread) fills whole strips from three user
// defaults kept in files of the data folder. The files are read on the first turn of the GUI
// thread's event loop after construction, not in it: the owner constructs the manager under the
// message-poll lock, and no file is touched under a lock.
#include "Common/SoftControls/IPCtlrManagerBase.h"
#include "Common/SoftSettings/IPCtlrContinuousControllerSetting.h"
#include "Common/SoftSettings/SoftKeyTypes.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/TouchScreen/UIManagers/ChannelStripKeyMetaType.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"

#include <QMutex>
#include <QObject>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

class cIPCtlrSettings;
class cIPCtlrUINetworkSettingsManager;
class cIPCtlrUnitNameNetObject;
class cSoftSetting;
class cSoftSettingFactoryBase;

class cIPCtlrUIManager : public QObject, public cControlData, public cNetObject
{
    Q_OBJECT
    Q_PROPERTY(eIPControllerManagerTypeCopy targetManagerType READ GetTargetManagerTypeCopy NOTIFY SelectedUnitChanged)
    Q_PROPERTY(int targetManagerIndex READ GetTargetManagerIndexProperty NOTIFY SelectedUnitChanged)
    // Read-only: the pointer is switched by the manager alone, under its mutex.
    Q_PROPERTY(cIPCtlrSettings* settings READ GetCurrentSettings NOTIFY SelectedUnitChanged)
    Q_PROPERTY(int currentLayer READ GetCurrentLayerProperty WRITE SetCurrentLayerProperty NOTIFY UILayerChanged)
    Q_PROPERTY(sChannelStripKey mixChannel READ GetMixChannel WRITE SetMixChannelKey NOTIFY MixChannelChanged)
    Q_PROPERTY(nSoftKey::eFunction defaultUpperSoftKeyFunction READ GetDefaultUpperSoftKeyFunction WRITE
                   SetDefaultUpperSoftKeyFunction NOTIFY defaultUpperSoftKeyFunctionChanged)
    Q_PROPERTY(nSoftKey::eFunction defaultLowerSoftKeyFunction READ GetDefaultLowerSoftKeyFunction WRITE
                   SetDefaultLowerSoftKeyFunction NOTIFY defaultLowerSoftKeyFunctionChanged)
    Q_PROPERTY(nIPCtlrCC::eShiftFunction defaultCCShiftFunction READ GetDefaultCCShiftFunction WRITE
                   SetDefaultCCShiftFunction NOTIFY defaultCCShiftFunctionChanged)
    Q_PROPERTY(cIPCtlrUINetworkSettingsManager* networkSettingsManager READ GetNetworkSettingsManager CONSTANT)
    Q_PROPERTY(cIPCtlrUnitNameNetObject* unitNameNetObject READ GetUnitNameNetObject CONSTANT)
public:
    enum eIPControllerManagerTypeCopy
    {
        CY_6 = CY6_CONTROLLER,
        CY_8 = CY8_CONTROLLER,
        CY_1 = CY1_CONTROLLER,
        GPIO = GPIO_UNIT,
    };
    Q_ENUM(eIPControllerManagerTypeCopy)

    // One controller type's layout: its counts, the first methods of its blocks here, and the
    // surface manager's name and first methods of the same blocks.
    struct sTypeTable
    {
        UWORD mSwitches;
        UWORD mLEDs;
        UWORD mContinuousControllers;
        UBYTE mMaximumLayers;
        UWORD mFirstSwitch;
        UWORD mFirstLED;
        UWORD mFirstContinuousController;
        const char* mPeerName;
        UWORD mPeerSwitch;
        UWORD mPeerLED;
        UWORD mPeerContinuousController;
        UBYTE mLayerMultiplier;
        bool mLayersAndMixLinked;
    };
    // CY6, CY8, CY1, GPIO unit. The blocks here follow one another from 0x1002; the 326 parameters
    // cover the largest, the CY8's.
    static constexpr sTypeTable kTypeTables[NUMBER_OF_MANAGER_TYPES] = {
        {19, 19, 12, 6, 0x1002, 0x1074, 0x10E6, "Surface CY6 Manager %02d", 0x1031, 0x10A3, 0x1145, 6, true},
        {23, 23, 8, 6, 0x1002, 0x108C, 0x1116, "Surface CY8 Manager %02d", 0x1039, 0x10C3, 0x1165, 6, true},
        {0, 0, 2, 1, 0x1002, 0x1002, 0x1002, "Surface CY1 Manager %02d", 0x100B, 0x100B, 0x1013, 1, true},
        {8, 8, 0, 1, 0x1002, 0x100A, 0, "Surface CY GPIO Manager %02d", 0x1015, 0x101D, 0, 1, false},
    };

    static constexpr const char* kName = "IPCtlr UI Surface Manager";
    static constexpr const char* kHolderName = "Surface IP Ctlr Manager Holder";
    static constexpr UWORD kNumberOfParameters = 326;
    static constexpr UWORD M_NUMBER_OF_LAYERS = 0x1000;
    static constexpr UWORD M_MIX_CHANNEL = 0x1001;
    static constexpr UWORD kPeerNumberOfLayers = 0x1008;
    static constexpr UWORD kPeerMixChannel = 0x1009;
    // Idle builder ticks between a new target and the switch to it.
    static constexpr UWORD kSwitchOverTicks = 10;
    // Channel strips of each type: CY6, CY8, CY1, GPIO unit.
    static constexpr UWORD kStrips[NUMBER_OF_MANAGER_TYPES] = {6, 8, 1, 8};
    // A rotary's shift function given a channel by quick set-up: its range.
    static constexpr UWORD kShiftMaxGain = 74;

    // stageBox picks the engine's soft-setting reader, else the surface's.
    cIPCtlrUIManager(bool stageBox, const cControlData& controlData, QObject* parent);
    ~cIPCtlrUIManager() override;

    // GUI thread: unregisters the net object under the message-poll lock. Harmless to repeat.
    void DestroyDrivers();

    // GUI thread: the unit to show next; an unknown model is refused with a trace.
    Q_INVOKABLE void selectTarget(eIPControllerManagerTypeCopy type, UWORD index);
    // GUI thread: the network settings and unit name of the unit shown asked again.
    Q_INVOKABLE void updateSelectedUnitNameAndNetworkSettings();
    void SelectedSlotChanged(eIPControllerManagerType type, UWORD index);
    // Any thread: the layer shown; one past the shown unit's last is clamped to its last (traced).
    void UILayerChange(UBYTE layer);
    // GUI thread: the mix a strip given to the controller works on; the main mix is kept as the
    // empty key. Published to the surface.
    void SetMixChannelKey(sChannelStripKey key);
    // GUI thread: publishes the current settings' number of layers (the argument is not used) and,
    // on a CY6 or CY8, makes the layer keys select layers 1 to that number.
    void SetNumberOfLayers(UBYTE ignored);

    // Any thread: the unit shown (the one switched to, not the one asked for).
    eIPControllerManagerType GetTargetManagerType() const { return mCurrentType.load(); }
    UBYTE GetTargetManagerIndex() const { return mCurrentIndex.load(); }
    UBYTE GetCurrentLayer() const { return mCurrentLayer.load(); }
    sChannelStripKey GetMixChannel() const;
    // Any thread: the copy shown; the settings of the type shown once its switch-over is done.
    cIPCtlrSettings* GetCurrentSettings() const { return mCurrentSettings.load(); }
    cIPCtlrSettings* GetSettingsOfType(eIPControllerManagerType type) const;
    UWORD GetFirstSwitchParameter() const { return mFirstSwitch.load(); }
    bool AreLinksMade() const { return mLinksMade.load(); }
    QMutex& GetMutex() { return mMutex; }
    // The network settings and unit name of the unit shown; they live as long as the manager.
    cIPCtlrUINetworkSettingsManager* GetNetworkSettingsManager() const { return mNetworkSettings.get(); }
    cIPCtlrUnitNameNetObject* GetUnitNameNetObject() const { return mUnitName.get(); }

    // Any thread. New copies owned by the caller; null when the layer does not exist (or, for the
    // controllers, on a GPIO unit). Out-of-range indexes give copies of the blank settings.
    std::unique_ptr<cSoftSetting> GetSoftSwitchSettingCopy(UBYTE layer, UWORD index);
    std::unique_ptr<cSoftSetting> GetSoftLEDSettingCopy(UBYTE layer, UWORD index);
    std::unique_ptr<cIPCtlrContinuousControllerSetting> GetSoftContinuousControllerSettingCopy(UBYTE layer,
                                                                                              UWORD index);
    nSoftKey::eFunction GetSoftSwitchSettingFunction(UBYTE layer, UWORD index);

    // GUI thread: apply an edit; the caller keeps the setting, of which copies are stored. A change
    // is published; the change signals follow as described in the source.
    void SetSoftSwitchSetting(UBYTE layer, UWORD index, const cSoftSetting* setting);
    void SetSoftLEDSetting(UBYTE layer, UWORD index, const cSoftSetting* setting);
    void SetSoftSwitchAndLEDSetting(UBYTE layer, UWORD index, const cSoftSetting* setting);
    void SetContinuousControllerSetting(UBYTE layer, UWORD index, const cIPCtlrContinuousControllerSetting* setting);
    // GUI thread: a strip of the controller given a channel worked on a mix (two empty keys clear it):
    // its rotary or fader the channel's level, a rotary's shift function the default shift function
    // where the channel has one, the keys the default functions. A layer or strip the model lacks is
    // refused with a trace.
    void ChannelStripAssigned(UBYTE layer, UWORD strip, sChannelStripKey channel, sChannelStripKey mix);
    // GUI thread: two strips of a layer exchange their rotaries or fader and keys. Each key's switch
    // and LED settings move together, copied before either is changed.
    void ChannelStripsSwapped(UBYTE layer, UWORD stripA, UWORD stripB);
    // GUI thread: two settings of a layer exchanged, each set from a copy of the other taken first;
    // nothing when either has no copy.
    void SwapSoftSwitchSettings(UBYTE layer, UWORD a, UWORD b);
    void SwapSoftLEDSettings(UBYTE layer, UWORD a, UWORD b);
    void SwapCCSettings(UBYTE layer, UWORD a, UWORD b);

    // GUI thread: the defaults quick set-up gives a strip's keys and its rotary's shift function.
    // Each write puts an out-of-range value back to its restored default (traced), rewrites its file
    // and announces the value kept.
    nSoftKey::eFunction GetDefaultUpperSoftKeyFunction() const { return mDefaultUpperFunction; }
    nSoftKey::eFunction GetDefaultLowerSoftKeyFunction() const { return mDefaultLowerFunction; }
    nIPCtlrCC::eShiftFunction GetDefaultCCShiftFunction() const { return mDefaultShiftFunction; }
    void SetDefaultUpperSoftKeyFunction(nSoftKey::eFunction function);
    void SetDefaultLowerSoftKeyFunction(nSoftKey::eFunction function);
    void SetDefaultCCShiftFunction(nIPCtlrCC::eShiftFunction function);
    // GUI thread: each file into its default, made from the default when missing; a file that cannot
    // be opened leaves the default as it was. The first read of the three is queued at construction.
    void ReadDefaultUpperKeyFunctionFromFile();
    void ReadDefaultLowerKeyFunctionFromFile();
    void ReadDefaultCCShiftFunctionFromFile();
    void WriteDefaultUpperKeyFunctionToFile();
    void WriteDefaultLowerKeyFunctionToFile();
    void WriteDefaultCCShiftFunctionToFile();
    // GUI thread: the PAFL bus (0 or 1) that PAFL keys made by quick set-up listen on; above 1 is
    // refused with a trace.
    void SetPAFLNumber(UBYTE number);
    UBYTE GetPAFLNumber() const { return mPAFLNumber; }

    // Any thread: publish the current copy of one setting.
    void SendSoftSwitchSettingMessage(UBYTE layer, UWORD index);
    void SendSoftLEDSettingMessage(UBYTE layer, UWORD index);
    void SendContinuousCtlrSettingMessage(UBYTE layer, UWORD index);

    // Syscall thread.
    void ActionTick() override;
    void EntrypointMessage(cJVNetMessage& message) override;
    // One own message of the parameter has arrived; true when no later one is still on its way.
    bool TakeOwnMessage(UWORD method);
    // An own message that a later one follows is checked and announced, but the copy, which already
    // holds the newer local change, is left as it is. False, traced, for a setting refused as out of
    // bounds or cut short: nothing is stored, announced or passed on.
    bool SwitchSettingFromMessage(UBYTE layer, UWORD index, cJVNetMessage& message, bool own);
    bool LEDSettingFromMessage(UBYTE layer, UWORD index, cJVNetMessage& message, bool own);
    bool ContinuousControllerSettingFromMessage(UBYTE layer, UWORD index, cJVNetMessage& message, bool own);
    // A refused message, taken off the count when it was the manager's own; false.
    bool RefuseFromMessage(bool own, UWORD method);
    // Makes (0) or removes (1) the links to the surface manager of the unit shown.
    void CreateAssignments(UBYTE remove);
    void SetupDynamicParameterPoints();
    // The surface manager's path of a type and slot; false, with a trace, for an unknown type.
    static bool GetPeerPath(std::string& path, eIPControllerManagerType type, UBYTE index);

signals:
    void SelectedUnitChanged();
    void UILayerChanged(UBYTE LayerIndex);
    void MixChannelChanged(sChannelStripKey MixChannelStripKey);
    void SwitchSettingChanged(UBYTE LayerIndex, UWORD SwitchIndex);
    void LEDSettingChanged(UBYTE LayerIndex, UWORD LEDIndex);
    void CCSettingChanged(UBYTE LayerIndex, UWORD CCIndex);
    void defaultUpperSoftKeyFunctionChanged(nSoftKey::eFunction softKeyFunction);
    void defaultLowerSoftKeyFunctionChanged(nSoftKey::eFunction softKeyFunction);
    void defaultCCShiftFunctionChanged(nIPCtlrCC::eShiftFunction shiftFunction);

private:
    eIPControllerManagerTypeCopy GetTargetManagerTypeCopy() const
    {
        return eIPControllerManagerTypeCopy(GetTargetManagerType());
    }
    int GetTargetManagerIndexProperty() const { return int(GetTargetManagerIndex()); }
    int GetCurrentLayerProperty() const { return int(GetCurrentLayer()); }
    void SetCurrentLayerProperty(int layer) { UILayerChange(UBYTE(layer)); }
    void SwitchOver();
    // A parameter message to this object, which the entry point then hands on, counted as on its way.
    void SendToSelf(cJVNetMessage& message, UWORD method);
    void CountOwnMessage(UWORD method);
    // One already counted; taken off the count again when it cannot be sent.
    void SendCountedToSelf(cJVNetMessage& message);
    enum eBlock
    {
        kSwitches,
        kLEDs,
        kControllers
    };
    // Under mMutex: the copy's setting packed, addressed to its parameter and counted; false when
    // the copy has no such layer or block.
    bool PackOwnSetting(eBlock block, const cIPCtlrSettings& settings, UBYTE layer, UWORD index,
                        cJVNetMessage& message);
    void SendOwnSetting(eBlock block, UBYTE layer, UWORD index);
    void StoreMixChannel(sChannelStripKey key);
    void SetLayerKeys();
    // The three default files, once; every user of the defaults asks first.
    void ReadDefaultFunctionFiles();
    // Both keys' switch and LED settings exchanged, from copies taken before either is set.
    void SwapKeys(UBYTE layer, UWORD a, UWORD b);
    bool StripExists(eIPControllerManagerType type, UWORD strip) const;
    bool LayerBelongsToCurrentType(const cIPCtlrSettings* settings) const;
    static UWORD PackKey(sChannelStripKey key);

    std::atomic<eIPControllerManagerType> mCurrentType{CY6_CONTROLLER};
    std::atomic<UBYTE> mCurrentIndex{0};
    // The model selected in the high byte, its slot in the low byte.
    std::atomic<UWORD> mTarget{UWORD(CY6_CONTROLLER << 8)};
    std::atomic<UBYTE> mCurrentLayer{0};
    // Type in the high byte, number in the low one.
    std::atomic<UWORD> mMixChannel{0};
    std::atomic<UWORD> mFirstSwitch{0};
    std::atomic<UWORD> mFirstLED{0};
    std::atomic<UWORD> mFirstContinuousController{0};
    std::atomic<bool> mLinksMade{false};
    QMutex mMutex;
    // How many of the manager's own messages of each parameter are still on their way to its entry
    // point. Taken alone or under mMutex (mMutex first), never the other way round.
    std::mutex mOwnMessagesLock;
    std::unordered_map<UWORD, int> mOwnMessagesOnTheirWay;
    cIPCtlrSettings* mSettings[NUMBER_OF_MANAGER_TYPES] = {};
    std::atomic<cIPCtlrSettings*> mCurrentSettings{nullptr};
    std::unique_ptr<cSoftSettingFactoryBase> mFactory;
    std::unique_ptr<cIPCtlrUINetworkSettingsManager> mNetworkSettings;
    std::unique_ptr<cIPCtlrUnitNameNetObject> mUnitName;
    // GUI thread: the defaults a strip given a channel takes on its keys and its rotary's shift
    // function, until their files are read.
    nSoftKey::eFunction mDefaultUpperFunction = nSoftKey::MUTE_FUNCTION;
    nSoftKey::eFunction mDefaultLowerFunction = nSoftKey::PAFL_FUNCTION;
    nIPCtlrCC::eShiftFunction mDefaultShiftFunction = nIPCtlrCC::IP_CTLR_SHIFT_CC_FUNCTION_PAN;
    bool mDefaultsRead = false;
    UBYTE mPAFLNumber = 0;
    // Syscall thread only: the first idle tick shows CY6 slot 1.
    UWORD mCountdown = 1;
    QMetaObject::Connection mLayersConnection;
};
