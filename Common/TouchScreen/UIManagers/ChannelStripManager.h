#pragma once

// Makes one overview strip back end per channel strip key and shares it among every strip view
// that shows the key, so that a channel on several layers or pages has one set of drivers and
// links. A cached back end goes once no handle holds it; one whose key has moved to another
// channel is torn down and left to its last handle. Teardowns never busy-wait for the system
// builder: while it is busy they are retried from the event loop, and a key whose older back end
// waits so gets the empty one until it has gone (its drivers' names are taken till then); keysFreed
// then tells the strips to ask again. A back end handed to QML by
// getStripForChannel is kept (one per key) until its key moves or the drivers go, so that QML never
// holds a deleted one. Made by the UI manager holder; lives on and is called on the QML engine
// thread (the GUI thread). No lock.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/TouchScreen/UIManagers/MultiChannelStripBackEndPtr.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <map>
#include <vector>

class cChannel;
class cChannelManager;
class cFXRack;

class cChannelStripManager : public QObject
{
    Q_OBJECT
public:
    static constexpr const char* kRemovingWrongThreadTrace = "Removing cMultiChannelStripBackEndPtr on the wrong thread";
    // The event loop's retry of a teardown held back by a busy system builder.
    static constexpr int kBuilderRetryMilliseconds = 1;

    cChannelStripManager(const cChannelManager& channels, const cFXRack& rack);
    ~cChannelStripManager() override;

    // The back end of the strip the key names: the shared empty one for a key without a valid,
    // left-leg channel, or while an older back end of the key waits for its teardown; otherwise the
    // cached one, made when none is.
    cMultiChannelStripBackEndPtr GetChannelStripBackend(sChannelStripKey key);
    // Every cached back end's drivers go and the cache is emptied; the back ends themselves go with
    // their last handles.
    void DestroyDrivers();

    // What is cached now, for diagnostics and tests.
    cMultiChannelStripBackEnd* GetCachedBackEnd(sChannelStripKey key) const;
    int GetNumberOfCachedBackEnds() const { return int(mCache.size()); }
    cMultiChannelStripBackEnd* GetEmptyBackEnd() const { return mEmpty.Get(); }
    // Teardowns waiting for the system builder to be idle.
    int GetNumberOfHeldTeardowns() const { return int(mHeldTeardowns.size()); }

signals:
    // A key that was given the empty back end while an older one of it waited for its teardown
    // has its own now: ask again. Emitted on the GUI thread, from the event loop's retry.
    void keysFreed();

public slots:
    // The back end of the channel's strip, the empty one for null; alive at least as long as the
    // channel keeps its key (see the class comment).
    cMultiChannelStripBackEnd* getStripForChannel(cChannel* Channel);

private:
    struct sKeyOrder
    {
        bool operator()(sChannelStripKey a, sChannelStripKey b) const
        {
            return a.mChannelStripType != b.mChannelStripType ? a.mChannelStripType < b.mChannelStripType
                                                              : a.mChannelStripTypeNumber < b.mChannelStripTypeNumber;
        }
    };
    struct sHeldTeardown
    {
        QPointer<cMultiChannelStripBackEnd> mBackEnd;
        // The key its drivers are named by.
        sChannelStripKey mKey;
        // Deleted as well once its drivers have gone: an unused back end no handle holds.
        bool mDelete;
    };

    // A cached back end that no handle holds any more goes.
    void RemoveUnused(sChannelStripKey key);
    // Now when the system builder is idle, else from the event loop once it is.
    void TearDownWhenBuilderIdle(cMultiChannelStripBackEnd* backEnd, sChannelStripKey key, bool deleteIt);
    // A back end of the key waits for its teardown, its drivers still registered.
    bool IsTeardownHeld(sChannelStripKey key) const;
    void RetryHeldTeardowns();
    void RunHeldTeardowns();
    static bool IsBuilderBusy();

    const cChannelManager& mChannels;
    const cFXRack& mRack;
    std::map<sChannelStripKey, cMultiChannelStripBackEnd*, sKeyOrder> mCache;
    // The handles that keep alive what getStripForChannel gave QML, one per key.
    std::map<sChannelStripKey, cMultiChannelStripBackEndPtr, sKeyOrder> mLoans;
    std::vector<sHeldTeardown> mHeldTeardowns;
    // A key got the empty back end for a held teardown of its own since keysFreed was last emitted.
    bool mKeysWaiting = false;
    QTimer mRetryTimer;
    cMultiChannelStripBackEndPtr mEmpty;
};

Q_DECLARE_METATYPE(cChannelStripManager*)
