#pragma once

// The touch screen's copy of the surface's bank switching: per fader bank the
// channel strips assigned to its six layers, the strips the surface really
// shows (freeze applied), a spill's strips, the current layer, the spill and
// the layer link; and the way back for the touch screen's strip assignments,
// layer choices and layer links. Net object "UI Bank Switcher Manager" of 17
// parameters, linked to the surface's bank switchers and its bank switcher
// manager; it holds the bank, layer and strip tree the pages bind to.
// Parameters are taken only from this process or from a peer a link listed;
// a message of a bank the surface does not have is traced and dropped.
// Threads: messages and ticks on the message thread, the pages' slots,
// getters and assignment tasks on the GUI thread. Lock order: assignment
// mutex, tick mutex, bank mutex; the listener mutex alone. The tick only
// tries its two locks. No signal is emitted and nothing is sent under a lock.
// Made by the UI manager holder under the message-poll lock; DestroyDrivers
// under that lock, deleted later on the GUI thread.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/SurfaceHardwareDiscoveryBase.h"
#include "Common/TouchScreen/UIManagers/ChannelStripKeyMetaType.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/QQmlObjectListModel.h"

#include <QList>
#include <QMetaType>
#include <QMutex>
#include <QObject>

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

class cBank;
class cBankConfigurationChangeListener;
class cChannelStripAssignments;
class cJVNetMessage;
class cStrip;

class cUIBankSwitcherManager : public QObject, public cNetObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModelBase* banks READ GetBanksModel CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* masterStripModeDriver READ GetMasterStripModeDriver CONSTANT)
public:
    static constexpr const char* kName = "UI Bank Switcher Manager";
    static constexpr const char* kSurfaceManagerName = "Bank Switcher Manager";
    static constexpr const char* kMasterStripModeDriverName = "Bank Switcher Master Mode Driver";
    static constexpr UWORD kNumberOfParameters = 17;
    static constexpr UBYTE kNumberOfLayers = 6;
    static constexpr UBYTE kMaximumLayer = kNumberOfLayers - 1;
    static constexpr UBYTE kBytesPerStripAndLayer = 2 * kNumberOfLayers;

    // The manager's parameters; the right bank's follows the left bank's where there are two.
    static constexpr UWORD STRIP_SETTINGS_PARAMETER = 0x1000;
    static constexpr UWORD LAYER_LINKED_PARAMETER = 0x1002;
    static constexpr UWORD NO_SENDS_ON_FADERS_PARAMETER = 0x1003;
    static constexpr UWORD STRIP_SETTINGS_WITH_FREEZE_PARAMETER = 0x1004;
    static constexpr UWORD LAYER_PARAMETER = 0x1006;
    static constexpr UWORD LAYER_PRESSED_PARAMETER = 0x1008;
    static constexpr UWORD SPILT_PARAMETER = 0x100D;
    static constexpr UWORD STRIP_SPILL_SETTINGS_PARAMETER = 0x100F;
    static constexpr UWORD kLayerLinkedLength = 3;

    // The peers' parameters.
    static constexpr UWORD kSurfaceStripSettingsParameter = 0x1000;
    static constexpr UWORD kSurfaceLayerParameter = 0x1002;
    static constexpr UWORD kSurfaceLayerPressedParameter = 0x1004;
    static constexpr UWORD kSurfaceStripSettingsWithFreezeParameter = 0x1040;
    static constexpr UWORD kSurfaceSpiltParameter = 0x104D;
    static constexpr UWORD kSurfaceSpillSettingsParameter = 0x104E;
    static constexpr UWORD kSurfaceLayerLinkedParameter = 0x1010;
    static constexpr UWORD kSurfaceNoSendsOnFadersParameter = 0x1011;
    static constexpr UWORD kSurfaceMasterStripModeParameter = 0x101E;

    // One assignment of a channel strip to a strip slot.
    struct sUIStripAssignmentEvent
    {
        eBank mBank;
        UBYTE mLayer;
        UBYTE mStrip;
        sChannelStripKey mKey;
    };

    // The caller holds the message-poll lock. The surface's hardware description is read now.
    cUIBankSwitcherManager(const char* name, QObject* parent);
    // The same for a surface described and named here (the prefix ends in "/" or is empty); local
    // objects: its bank switchers' layers are linked without the prefix. The description outlives
    // the manager.
    cUIBankSwitcherManager(const char* name, QObject* parent, const cSurfaceHardwareDiscoveryBase& hardware,
                           const std::string& surfacePrefix, bool localObjects);
    ~cUIBankSwitcherManager() override;

    // The master strip mode driver's switch goes and the net object is unregistered.
    void DestroyDrivers();

    QQmlObjectListModelBase* GetBanksModel() const;
    QQmlObjectListModel<cBank>* GetBanks() const { return mBanks; }
    cQtBooleanSwitchDriver* GetMasterStripModeDriver() const { return mMasterStripModeDriver; }
    // The bank's object; null for a bank the surface does not have.
    cBank* GetBank(eBank bank) const;

    // Any thread, under the assignment mutex. Bad arguments: a trace and the empty key.
    sChannelStripKey GetAssignedChannelStripKey(eBank bank, UBYTE layer, UBYTE strip) const;
    QList<sChannelStripKey> GetAssignedChannelStripKeys(eBank bank, UBYTE layer) const;
    sChannelStripKey GetVisibleChannelStripKey(eBank bank, UBYTE layer, UBYTE strip) const;
    QList<sChannelStripKey> GetVisibleChannelStripKeys(eBank bank, UBYTE layer) const;
    QList<sChannelStripKey> GetSpillChannelStripKeys(eBank bank, UBYTE layer) const;
    // False for a bank the surface does not have.
    bool GetBankSpilt(eBank bank) const;
    // The bank's place in the hardware description; -1, with a trace, for a bank it does not list.
    int GetBankIndexForBank(eBank bank) const;
    UBYTE GetNumberOfStrips(eBank bank) const;
    int GetNumberOfBanks() const { return int(mBankOrder.size()); }
    bool GetNoSendsOnFaders() const { return mNoSendsOnFaders.load(); }

    // Marks the layer links for the next tick; any thread.
    void UpdateBankLayerLinked();
    // Message thread (the tick) or under the message-poll lock: the bank's assigned strips now.
    void SendStripSettingsMessage(eBank bank);

    // The right bank's parameter for 1, the left bank's for any other value.
    static UWORD GetBankStripSettingsParameter(eBank bank);
    static UWORD GetBankStripSettingsWithFreezeParameter(eBank bank);
    static UWORD GetBankLayerParameter(eBank bank);
    static UWORD GetBankLayerPressedParameter(eBank bank);
    static UWORD GetBankSpiltParameter(eBank bank);
    static UWORD GetBankStripSpillSettingsParameter(eBank bank);

    // Assignment tasks (any thread, the GUI thread in practice): applies the events in order and
    // returns the previous assignments, last applied first; the initiator is not told.
    QList<sUIStripAssignmentEvent> PerformStripAssignTasks(const QList<sUIStripAssignmentEvent>& events,
                                                           cBankConfigurationChangeListener* initiator);
    QList<sUIStripAssignmentEvent> PerformStripAssignTask(const sUIStripAssignmentEvent& event,
                                                          cBankConfigurationChangeListener* initiator);
    // One flag per bank index: those banks' strip settings go on the next tick.
    void SignalChangesToNetwork(const QList<bool>& changed);
    void ListenToBankConfigurationChanges(cBankConfigurationChangeListener* listener);
    void StopListeningToBankConfigurationChanges(cBankConfigurationChangeListener* listener);
    QList<cBankConfigurationChangeListener*> CreateListenerList(cBankConfigurationChangeListener* excluded) const;
    static void NotifyListeners(const QList<cBankConfigurationChangeListener*>& listeners,
                                const QList<sUIStripAssignmentEvent>& events);

    // Message thread.
    void EntrypointMessage(cJVNetMessage& message) override;
    void ActionTick() override;

public slots:
    // GUI thread: asks the surface for another layer; nothing for a spilt bank or a layer above 5.
    void ChangeBankSwitcherLayerIfNotSpilt(eBank Bank, UBYTE Layer);
    void setLeftBankLayer(int Layer);
    void setRightBankLayer(int Layer);

signals:
    void VisibleChannelStripsAssignmentsChanged();
    void BankSwitcherLayerPressed(eBank Bank, UBYTE Layer, bool BankIsSpilt);
    void NewNoSendsOnFaders(bool NoSendsOnFaders);
    void NoSendsOnFadersChanged();
    void BankSpillConfigurationChanged(eBank Bank);

private slots:
    void NewNoSendsOnFadersSlot(bool NoSendsOnFaders);

protected:
    // Protected so that a test can hold one and see a tick leave its work for later.
    QMutex mTickMutex;
    mutable QMutex mAssignmentMutex;
    QMutex mBankMutex;
    mutable QMutex mListenerMutex;

private:
    // One bank's state, by index.
    struct sBankState
    {
        eBank mBank;
        UBYTE mNumberOfStrips;
        std::unique_ptr<cChannelStripAssignments> mAssigned;
        std::unique_ptr<cChannelStripAssignments> mVisible;
        std::unique_ptr<cChannelStripAssignments> mSpill;
        cBank* mObject;
    };
    // A message handler with the bank its method names.
    typedef void (cUIBankSwitcherManager::*tHandler)(const sBankState& bank, cJVNetMessage& message);
    struct sHandler
    {
        UWORD mLeftMethod;
        bool mPerBank;
        UWORD mMinimumLength;
        tHandler mHandler;
        const char* mWhat;
    };
    static const sHandler kHandlers[];

    void Build();
    void CreateStaticAssignments();
    // The bank's state; null, with a trace, for a bank the surface does not have.
    const sBankState* FindBank(eBank bank) const;
    const sBankState* FindBankQuietly(eBank bank) const;
    // Whether the arguments name a slot of the bank.
    bool IsValidSlot(eBank bank, UBYTE layer, UBYTE strip) const;
    // One of the three assignment sets, read under the assignment mutex; getter names the trace.
    typedef std::unique_ptr<cChannelStripAssignments> sBankState::*tSet;
    sChannelStripKey ReadKey(tSet set, const char* getter, eBank bank, UBYTE layer, UBYTE strip) const;
    QList<sChannelStripKey> ReadKeys(tSet set, const char* getter, eBank bank, UBYTE layer) const;
    // From this process, or from a peer that a link put on the parameter's list or this object's.
    bool IsLinkedSender(const cJVNetMessage& message) const;
    // Reads 6 x strips pairs into the set; the slots that changed, in order.
    QList<sUIStripAssignmentEvent> ReadStripSettings(const sBankState& bank, const cJVNetMessage& message,
                                                     cChannelStripAssignments& set) const;
    void PackStripSettings(const sBankState& bank, cJVNetMessage& message) const;
    void PackLayerLinked(cJVNetMessage& message) const;

    void NewBankChannelStripSettings(const sBankState& bank, cJVNetMessage& message);
    void NewLayerLinkMessage(const sBankState& bank, cJVNetMessage& message);
    void NewNoSendsOnFadersMessage(const sBankState& bank, cJVNetMessage& message);
    void NewBankChannelStripSettingsWithFreeze(const sBankState& bank, cJVNetMessage& message);
    void StoreBankLayerChange(const sBankState& bank, cJVNetMessage& message);
    void BankLayerPressed(const sBankState& bank, cJVNetMessage& message);
    void StoreBankSpiltChange(const sBankState& bank, cJVNetMessage& message);
    void NewBankChannelStripSpillSettings(const sBankState& bank, cJVNetMessage& message);

    std::atomic<bool> mAnyPending{false};
    std::map<eBank, int> mBankIndex;
    // By index; changed only under the tick mutex.
    QList<bool> mPending;
    std::atomic<bool> mLayerLinkPending{false};
    std::vector<sBankState> mBankOrder;
    QQmlObjectListModel<cBank>* mBanks;
    QList<cBankConfigurationChangeListener*> mListeners;
    // The description the surface discovery object had at construction, or a full-size one of
    // this manager's own when there was none.
    std::unique_ptr<cSurfaceHardwareDiscoveryBase> mOwnHardware;
    const cSurfaceHardwareDiscoveryBase* mHardware;
    std::string mSurfacePrefix;
    bool mLocalObjects = false;
    std::atomic<bool> mNoSendsOnFaders{false};
    cQtBooleanSwitchDriver* mMasterStripModeDriver;
};

// Told of every strip assignment that changed, with its new key, on the thread that changed it,
// after the manager's locks are released. It stops listening before it is destroyed.
class cBankConfigurationChangeListener
{
public:
    virtual ~cBankConfigurationChangeListener() = default;
    virtual void BankConfigurationChanged(QList<cUIBankSwitcherManager::sUIStripAssignmentEvent> events) = 0;
};

Q_DECLARE_METATYPE(cUIBankSwitcherManager::sUIStripAssignmentEvent)
Q_DECLARE_METATYPE(QList<cUIBankSwitcherManager::sUIStripAssignmentEvent>)
