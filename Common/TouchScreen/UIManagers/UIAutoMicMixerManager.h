#pragma once

// The touch screen's copy of the engine's automatic mic mixer: net object
// "TouchScreen Auto Mic Mixer Manager" of 598 parameters, linked two-way to the
// engine's "AutoMicMixer" (and its meter source point to "Global Metering
// Sources"). Engine changes are kept and passed on to the drivers linked here;
// the setup pages' count, input assignments and source points go to the engine
// on the next tick. Parameters are taken only from this process or from a peer
// a link listed; short payloads are traced and dropped.
// Threads: messages, new subscribers and ticks on the message thread; setters
// and getters on the GUI thread. The mixers' bypass items and the channels'
// mixer numbers are changed on the GUI thread, by queued calls.
// Lock order: tick mutex, then data mutex. Nothing is sent and no signal is
// emitted under a lock.
#include "Common/MeteringUtility.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/TouchScreen/UIManagers/AMMInfo.h"
#include "Common/TouchScreen/UIManagers/Lazy.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/QQmlObjectListModel.h"

#include <QList>
#include <QMutex>
#include <QObject>

#include <array>
#include <atomic>

class cChannelManager;
class cJVNetMessage;

class cUIAutoMicMixerManager : public QObject, public cNetObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModelBase* amms READ GetAMMsModel CONSTANT)
    Q_PROPERTY(int numberOfAMMs READ GetNumberOfAMMs WRITE SetNumberOfAMMs NOTIFY NumberOfAMMsChanged)
    Q_PROPERTY(bool isNOMMode READ GetIsNOMMode NOTIFY AMMNOMModeChanged)
public:
    static constexpr const char* kName = "TouchScreen Auto Mic Mixer Manager";
    static constexpr const char* kEngineName = "AutoMicMixer";
    static constexpr const char* kMeteringSourcesName = "Global Metering Sources";
    static constexpr UWORD kNumberOfParameters = 598;
    static constexpr int kNumberOfInputs = 96;
    static constexpr int kNumberOfMixers = 4;
    static constexpr int kNumberOfSlots = 64;
    static constexpr UWORD kNoInput = 0xFFFF;

    enum eAMMNumber : ULONG
    {
        AMM_1 = 0,
        AMM_2 = 1,
        AMM_3 = 2,
        AMM_4 = 3,
        NO_AMM = 4
    };

    // The manager's parameters; "+ i" ones run over the 96 inputs or the 4 mixers.
    static constexpr UWORD OUTPUT_GAINS = 0x1000;
    static constexpr UWORD OUTPUT_GAIN = 0x1001;
    static constexpr UWORD INPUT_ON = 0x1061;
    static constexpr UWORD COUNT = 0x10C1;
    static constexpr UWORD ASSIGNMENTS = 0x10C2;
    static constexpr UWORD GATE_DEPTH = 0x10C3;
    static constexpr UWORD HOLD_TIME = 0x10C4;
    static constexpr UWORD ATTENUATION = 0x10C5;
    static constexpr UWORD PRIORITY = 0x10C6;
    static constexpr UWORD NOM_MODE = 0x1126;
    static constexpr UWORD HIGH_PASS = 0x1127;
    static constexpr UWORD LOW_PASS = 0x1128;
    static constexpr UWORD SOLO = 0x1129;
    static constexpr UWORD CHAIR = 0x1189;
    static constexpr UWORD CHAIR_OVERRIDE = 0x11E9;
    static constexpr UWORD BEST_MIC_ON = 0x11EA;
    static constexpr UWORD CHAIR_THRESHOLD = 0x11EE;
    static constexpr UWORD BYPASS = 0x11EF;
    static constexpr UWORD FOLLOW_FADER = 0x11F3;
    static constexpr UWORD MUTE = 0x11F4;
    static constexpr UWORD METER_SOURCE = 0x1254;
    static constexpr UWORD PAFL_SOURCE = 0x1255;

    struct sInputToAMMAssignTask
    {
        eAMMNumber mAMM;
        UBYTE mPosition;
        sChannelStripKey mKey;
    };

    // The caller holds the message-poll lock. The channels, when given, are told their mixer.
    explicit cUIAutoMicMixerManager(QObject* parent, Lazy<cChannelManager>* channels = nullptr);
    ~cUIAutoMicMixerManager() override;
    void DestroyDrivers();

    QQmlObjectListModelBase* GetAMMsModel() const { return mAMMs; }
    QQmlObjectListModel<cAMMInfo>* GetAMMs() const { return mAMMs; }

    // GUI thread. A mixer above 3, a position beyond its share or a count other than 1, 2 or 4:
    // a trace and nothing stored.
    void SetAMMInput(eAMMNumber amm, UBYTE position, sChannelStripKey key);
    void PerformInputToAMMAssignTasks(const QList<sInputToAMMAssignTask>& tasks);
    void SetNumberOfAMMs(int count);
    void SetAMMMeterSourcePoint(eMeterType point);
    // Only a tap point the engine's mixer takes (0, 3, 4, 7); any other is traced and kept out, so
    // that the pages never show a point the engine refused.
    void SetAMMInputPAFLSourcePoint(UBYTE point);
    void FlushChangesToNetwork();

    int GetNumberOfAMMs() const;
    eMeterType GetAMMMeterSourcePoint() const;
    UBYTE GetAMMInputPAFLSourcePoint() const;
    bool GetIsNOMMode() const;
    sChannelStripKey GetChannelStripKeyFromAMMChannel(eAMMNumber amm, UBYTE position) const;
    sChannelStripKey GetChannelStripKeyFromIndex(UBYTE index) const;
    eAMMNumber GetAMMNumberFromIndex(UBYTE index) const;
    eAMMNumber GetAMMNumberFromChannelStrip(sChannelStripKey key) const;

    static bool NumberOfAMMsIsValid(int count);
    bool NumberOfAMMsWillUnassignInputs(int newCount) const;

    // Message thread.
    void ActionTick() override;
    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Message-thread copies, for tests and fuzzing (read on the message thread or under the poll lock).
    SWORD GetOutputGain(int input) const { return mOutputGains[size_t(input)]; }
    UWORD GetHoldTime() const { return mHoldTime; }
    SWORD GetChairThreshold() const { return mChairThreshold; }
    bool GetBypass(int amm) const { return mBypass[size_t(amm)]; }

signals:
    void AMMInputsChanged();
    void NumberOfAMMsChanged(UBYTE Count);
    void AMMMeterSourceChanged(UBYTE Point);
    void AMMInputPAFLSourceChanged(UBYTE Point);
    void AMMNOMModeChanged(bool NOMMode);

protected:
    // Protected so that a test can hold them and see a tick leave its work for later.
    QMutex mTickMutex;
    mutable QMutex mDataMutex;

private:
    typedef void (cUIAutoMicMixerManager::*tHandler)(int index, cJVNetMessage& message);
    struct sHandler
    {
        UWORD mFirstMethod;
        UWORD mCount;
        UWORD mLength;
        bool mPassOn;
        tHandler mHandler;
        const char* mWhat;
    };
    static const sHandler kHandlers[];

    void CreateAssignments();
    bool IsLinkedSender(const cJVNetMessage& message) const;
    int SlotsPerMixer() const { return kNumberOfSlots / mCount; }
    void MarkFlush();
    // Every input's mixer as the assignments now stand (NO_AMM for none); the caller holds the
    // data mutex.
    QList<QPair<sChannelStripKey, int>> InputAMMNumbers() const;
    // Has the channels told of those numbers on the GUI thread.
    void QueueAMMNumbers(const QList<QPair<sChannelStripKey, int>>& numbers);
    void ApplyAMMNumbers(const QList<QPair<sChannelStripKey, int>>& numbers);

    void UnpackAndForwardMeters(int, cJVNetMessage& message);
    void NewCount(int, cJVNetMessage& message);
    void SetAMMInputs(int, cJVNetMessage& message);
    void NewSourcePoint(int index, cJVNetMessage& message);
    void NewNOMMode(int, cJVNetMessage& message);
    void NewBypass(int index, cJVNetMessage& message);
    void NewChairThreshold(int, cJVNetMessage& message);
    void NewHoldTime(int, cJVNetMessage& message);
    void NewBoolean(int index, cJVNetMessage& message);
    void NewGain(int index, cJVNetMessage& message);
    void NewWord(int index, cJVNetMessage& message);
    void NewByte(int index, cJVNetMessage& message);
    // The stored value of a plain parameter by its method, for the handlers and new subscribers.
    bool* BooleanOf(UWORD method, int index);
    SWORD* GainOf(UWORD method, int index);

    Lazy<cChannelManager>* mChannels;

    // Message thread only.
    std::array<bool, kNumberOfInputs> mOn{};
    SWORD mGateDepth = -10240;
    UWORD mHoldTime = 150;
    UBYTE mAttenuation = 0;
    std::array<SWORD, kNumberOfInputs> mPriority{};
    UWORD mHighPass = 10699;
    UWORD mLowPass = 56622;
    std::array<bool, kNumberOfInputs> mSolo{};
    std::array<bool, kNumberOfInputs> mChair{};
    SWORD mChairOverride = -2560;
    std::array<bool, kNumberOfMixers> mBestMicOn{{true, true, true, true}};
    SWORD mChairThreshold = 5;
    std::array<bool, kNumberOfMixers> mBypass{};
    bool mFollowFader = false;
    std::array<bool, kNumberOfInputs> mMute{};
    std::array<SWORD, kNumberOfInputs> mOutputGains{};

    QQmlObjectListModel<cAMMInfo>* mAMMs;

    // Under the tick mutex.
    bool mFlush = false;
    std::atomic<bool> mFlushHint{false};

    // Under the data mutex.
    bool mNOMMode = true;
    UBYTE mCount = 1;
    bool mCountDirty = false;
    eMeterType mMeterSource = eMeterType(2);
    bool mMeterSourceDirty = false;
    UBYTE mPAFLSource = 0;
    bool mPAFLSourceDirty = false;
    sChannelStripKey mAssignments[kNumberOfMixers][kNumberOfSlots];
    bool mAssignmentsDirty = false;
    // The engine answers a count that changes its own with its table laid out anew, and does not
    // answer the table it is sent (it informs the others). Those answers still on their way when a
    // table goes out predate it: they are skipped, or they would undo the user's assignments. So does
    // an engine count other than the one sent that comes while an answer is due (another peer's,
    // taken first), and so does the table the engine sends after it once an assignment went out.
    UBYTE mEngineCount = 1;
    int mCountAnswersDue = 0;
    int mTablesToSkip = 0;
};

Q_DECLARE_METATYPE(cUIAutoMicMixerManager::sInputToAMMAssignTask)
