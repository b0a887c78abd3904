#pragma once

// The touch screen's one copy of every channel strip's name and colour. It
// links itself, parameter by parameter, to the engine's name and colour
// managers of strip types 1 to 14 and to the surface's MIDI strip manager,
// answers reads from its copy, queues the touch screen's own changes and
// sends them on the next action tick, and takes in the servers' changes
// without echoing them. Listeners hear of every change: on the calling
// thread for a change made here, on the message thread for one from a server.
//
// Made by the UI manager holder under the message-poll lock. Reads are
// copies taken under the data locks. Lock order, per side (names, colours):
// data, then listeners, then the send queue; no name lock is held with a
// colour lock, and no lock is held while a listener is called, so a listener
// may call back; the stage box's configuration is copied under a data lock, its
// own lock taken last. A listener that stops listening is never called after the
// stop returns: the stop waits for a delivery to it that another thread has
// under way.
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/StageBox/RGBLEDColours.h"
#include "JVNet/Core/NetObject.h"

#include <QColor>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QVector>
#include <QWaitCondition>

#include <array>
#include <atomic>
#include <deque>
#include <string>
#include <utility>
#include <vector>

class cNameChangeListener
{
public:
    virtual void UpdateName(sChannelStripKey key, const QString& name) = 0;

protected:
    ~cNameChangeListener() = default;
};

class cColourChangeListener
{
public:
    virtual void UpdateColour(sChannelStripKey key, eRGBLEDColours colour) = 0;

protected:
    ~cColourChangeListener() = default;
};

class cUINameColourManager : public QObject, public cNetObject
{
    Q_OBJECT
public:
    static constexpr const char* kName = "UI Name Colour Manager";
    static constexpr UWORD kNumberOfParameters = 904;
    // Strip types 1 to 15 are held; 13 and 14 (wedge, IEM) take their names from the server only.
    static constexpr int kFirstHeldType = INPUT_CHANNEL;
    static constexpr int kLastHeldType = 15;
    static constexpr int kNameMessageLength = 9;
    static constexpr int kNameBytes = 8;

    struct sUINCMNameTask
    {
        sChannelStripKey mKey;
        QString mName;
        // The default name: the number from 1 for types 1 to 12 and 15, else "NoName".
        static sUINCMNameTask FromKey(const sChannelStripKey& key);
    };
    struct sUINCMColourTask
    {
        sChannelStripKey mKey;
        eRGBLEDColours mColour = RGB_LED_OFF;
        // The strip type's default colour.
        static sUINCMColourTask FromKey(const sChannelStripKey& key);
    };
    struct sNameChangeEvent
    {
        cNameChangeListener* mListener;
        sChannelStripKey mKey;
        QString mName;
    };
    struct sColourChangeEvent
    {
        cColourChangeListener* mListener;
        sChannelStripKey mKey;
        eRGBLEDColours mColour;
    };

    // Where a held strip's name and colour live here and at its server.
    struct sStripType
    {
        const char* mServer;
        bool mOnSurface;
        UBYTE mCount;
        UWORD mOwnName;
        UWORD mOwnColour;
        UWORD mServerName;
        UWORD mServerColour;
    };
    // Indexed by strip type; row 0 is empty.
    static const std::array<sStripType, kLastHeldType + 1> kStripTypes;

    // Caller holds the message-poll lock. The prefixes go in front of the engine's and the surface's
    // server names.
    cUINameColourManager(const char* name, const std::string& stageBoxPrefix, const std::string& surfacePrefix,
                         QObject* parent = nullptr);
    ~cUINameColourManager() override;
    using cNetObject::GetName;
    // Unregisters the net object; caller holds the message-poll lock.
    void DestroyDrivers();

    QString GetName(const sChannelStripKey& key) const;
    QString GetName(eChannelStripType type, UBYTE number) const { return GetName(Key(type, number)); }
    eRGBLEDColours GetLCDBacklightColour(const sChannelStripKey& key) const;
    eRGBLEDColours GetLCDBacklightColour(eChannelStripType type, UBYTE number) const
    {
        return GetLCDBacklightColour(Key(type, number));
    }
    QColor GetQColor(const sChannelStripKey& key) const;
    QColor GetQColor(eChannelStripType type, UBYTE number) const { return GetQColor(Key(type, number)); }
    // Copies of a strip type's names or colours; empty for a type outside 1 to 15.
    QVector<QString> GetNames(eChannelStripType type) const;
    QVector<eRGBLEDColours> GetColours(eChannelStripType type) const;
    // Copies of a key's listeners in registration order.
    std::vector<cNameChangeListener*> GetNameListeners(const sChannelStripKey& key) const;
    std::vector<cColourChangeListener*> GetColourListeners(const sChannelStripKey& key) const;

    void ListenToNameChanges(cNameChangeListener* listener, const sChannelStripKey& key);
    void StopListeningToNameChanges(cNameChangeListener* listener, const sChannelStripKey& key);
    void ListenToColourChanged(cColourChangeListener* listener, const sChannelStripKey& key);
    void StopListeningToColourChanged(cColourChangeListener* listener, const sChannelStripKey& key);

    // A change made on the touch screen: stored and told to the listeners before returning, sent on
    // the next action tick.
    void SetName(const sChannelStripKey& key, const QString& name);
    void ResetName(const sChannelStripKey& key);
    void SetColour(const sChannelStripKey& key, eRGBLEDColours colour);
    void PerformNameTask(const sUINCMNameTask& task);
    void PerformNameTasks(const std::vector<sUINCMNameTask>& tasks);
    void PerformColourTask(const sUINCMColourTask& task);
    void PerformColourTasks(const std::vector<sUINCMColourTask>& tasks);

    // Which input pairs are stereo for a manager with no stage box to ask: the odd member of a
    // stereo pair reads as the even one. With a stage box its current configuration counts.
    void SetInputConfiguration(const sIPStereoConfigurationData& configuration);

    void ActionTick() override;
    void EntrypointMessage(cJVNetMessage& message) override;

    static sChannelStripKey Key(eChannelStripType type, UBYTE number);
    // The surface discovery object's name prefix, empty without one: the MIDI strips' server's.
    static std::string SurfacePrefix();
    // What a name message carries: at most kNameBytes of the name's local 8-bit form.
    static QByteArray WireName(const QString& name);

private:
    template <typename tValue, typename tListener>
    struct sSide
    {
        mutable QMutex mData;
        mutable QMutex mListenerLock;
        QMutex mQueueLock;
        QWaitCondition mDelivered;
        // Callers waiting on mDelivered; a delivery wakes them only when there are any.
        int mWaiting = 0;
        std::vector<tValue> mValues;
        std::vector<std::vector<tListener*>> mListeners;
        // Deliveries under way: the listener and the thread calling it.
        std::vector<std::pair<tListener*, Qt::HANDLE>> mInFlight;
        bool mTrackingForUI = false;
        bool mTrackingForNetwork = false;
        std::vector<int> mChangedForUI;
        std::vector<int> mChangedForNetwork;
        std::deque<int> mSendQueue;
        std::atomic<bool> mMessagesPending{false};
    };
    typedef sSide<QString, cNameChangeListener> tNameSide;
    typedef sSide<eRGBLEDColours, cColourChangeListener> tColourSide;

    struct sPendingEvent
    {
        void* mListener;
        int mSlot;
    };

    void CreateAssignments(const std::string& stageBoxPrefix, const std::string& surfacePrefix);
    // The slot of a held strip, -1 for any other key (traced when trace names the read).
    static int SlotOf(const sChannelStripKey& key);
    static sChannelStripKey KeyOfSlot(int slot);
    // The slot whose value a key reads: the even member of a stereo input pair.
    int ReadSlot(int slot) const;
    bool IsStereoPairLeft(int slot) const;
    bool IsInputPairStereo(int pair) const;

    template <typename tSide>
    void Changed(tSide& side, int slot);
    template <typename tSide>
    void SignalChangesToNetwork(tSide& side);
    template <typename tSide, typename tEvent>
    std::vector<tEvent> CreateChangeEvents(tSide& side, const char* notTracking);
    template <typename tSide, typename tEvent, typename tDeliver>
    void ProcessChangeEvents(tSide& side, const std::vector<tEvent>& events, tDeliver deliver, const char* nullTrace);
    template <typename tSide, typename tListener>
    void Listen(tSide& side, tListener* listener, const sChannelStripKey& key, const char* muteGroupTrace);
    template <typename tSide, typename tListener>
    void StopListening(tSide& side, tListener* listener, const sChannelStripKey& key, const char* muteGroupTrace);
    template <typename tSide, typename tSend>
    void SendQueued(tSide& side, tSend send);

    void ActionNameTask(const sUINCMNameTask& task);
    void ActionColourTask(const sUINCMColourTask& task);
    void CreateNameMessage(int slot);
    void CreateColourMessage(int slot);
    void NewName(const cJVNetMessage& message, int slot);
    void NewColour(const cJVNetMessage& message, int slot);

    // The net object's own outgoing message; message thread.
    cJVNetMessage mMessage;
    tNameSide mNames;
    tColourSide mColours;
    std::array<std::atomic<bool>, sIPStereoConfigurationData::kNumberOfInputPairs> mStereoPairs{};
};
