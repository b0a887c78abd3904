#pragma once

// The net object of one node-state kind's pair of safes records (stage box and
// surface), linked both ways to the engine's and the surface's scene safe
// managers: parameters 0x1000 to 0x1006 carry the stage-box sections (input,
// mix, FX, FX send, FX return, DCA, other), 0x1007 the surface record. One
// template for every kind (global safes, role filters, the overlay); tKind
// says which state of the grid's cells it loads, stores and checks.
// Sections arrive on the syscall thread and are taken only from the object
// itself or from the manager its own link joined to that parameter, at the
// section's exact length; that thread only unpacks, compares, copies and
// passes on, under mRecordMutex. The grid belongs to the GUI thread: a changed
// record is loaded there by a queued call that copies the current record when
// it runs (loads coalesce; IsDirty runs one still queued first). Apply, cancel
// and IsDirty take the mutex to copy the records and touch the grid outside
// it; no signal is emitted under it.
// Created and deleted on the GUI thread under the message-poll lock by its
// owner, which unregisters it (DestroyDrivers) before deleting it.
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "Common/Surface/SceneManagement/SurfaceSceneSafesOrRecallFilter.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesRecordMapping.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/UISceneSafeManager.h"

#include <QObject>

#include <atomic>
#include <memory>
#include <mutex>

namespace nUISceneSafeNetObject
{
constexpr UWORD kNumberOfParameters = 8;
constexpr UWORD kFirstStageBoxMethod = 0x1000;
constexpr UWORD kLastStageBoxMethod = 0x1006;
constexpr UWORD kSurfaceMethod = 0x1007;
constexpr int kNumberOfStageBoxSections = 7;
// The surface manager's parameter that the surface record is linked with.
constexpr UWORD kSurfacePeerParameter = 0x1020;

// The exact payload of a section's method; 0 for any other method.
UWORD SectionLength(UWORD method);
// The configuration the stage box holds, or the grid's while no stage box is known.
sMixerConfigurationSettings CurrentMixerConfiguration(const cUISceneSafeManager& grid);
// Queues the links of the eight parameters of the object called own with the peers' (the surface's
// only when surfacePeer is not null), both ways and synchronised; remove takes them away. Any thread.
void QueueLinks(bool remove, const char* own, const char* stageBoxPeer, const char* surfacePeer);
// The eight sections of the records to the object itself (handle), which takes them as from this
// process and passes them on through its links. Takes the message-poll lock; any thread but the
// syscall thread.
void SendSections(UWORD handle, const cStageBoxSceneSafesOrRecallFilter& stageBox,
                  const cSurfaceSceneSafesOrRecallFilter& surface);
} // namespace nUISceneSafeNetObject

template <typename tKind>
class cUISceneSafeNetObject : public cNetObject
{
public:
    static constexpr UWORD kNumberOfParameters = nUISceneSafeNetObject::kNumberOfParameters;
    static constexpr UWORD kFirstStageBoxMethod = nUISceneSafeNetObject::kFirstStageBoxMethod;
    static constexpr UWORD kLastStageBoxMethod = nUISceneSafeNetObject::kLastStageBoxMethod;
    static constexpr UWORD kSurfaceMethod = nUISceneSafeNetObject::kSurfaceMethod;
    static constexpr int kNumberOfStageBoxSections = nUISceneSafeNetObject::kNumberOfStageBoxSections;

    // Registers under name; the four records start reset. The owner then calls LoadIntoGrid outside
    // the poll lock (the loads notify the grid's listeners). GUI thread, under the message-poll lock.
    cUISceneSafeNetObject(const char* name, cUISceneSafeManager* grid)
        : cNetObject(name, kNumberOfParameters), mGrid(grid), mGuiContext(std::make_unique<QObject>())
    {
        mCurrentStageBoxFilter.Reset();
        mIncomingStageBoxFilter.Reset();
        mCurrentSurfaceFilter.Reset();
        mIncomingSurfaceFilter.Reset();
    }
    // Under the message-poll lock, on the GUI thread; drops the loads still queued.
    ~cUISceneSafeNetObject() override
    {
        if (IsRegistered())
        {
            Unregister();
        }
    }

    // Syscall thread.
    void EntrypointMessage(cJVNetMessage& message) override
    {
        const UWORD method = message.mMethod;
        if (method < kFirstStageBoxMethod || method > kSurfaceMethod)
        {
            cNetObject::EntrypointMessage(message);
            return;
        }
        if (!IsLinkedSender(message))
        {
            DEBUG_ERR_TRACE("%s: section 0x%04X from connection %d handle %d, which no link put here; dropped",
                            GetName(), unsigned(method), int(message.mConnectionId), int(message.mSource));
            return;
        }
        const UWORD length = nUISceneSafeNetObject::SectionLength(method);
        if (message.GetLength() != length)
        {
            DEBUG_ERR_TRACE("%s: section 0x%04X of %d bytes, %d expected; dropped", GetName(), unsigned(method),
                            int(message.GetLength()), int(length));
            return;
        }
        bool reloadStageBox = false;
        bool reloadSurface = false;
        // Marked pending with the record it loads, so that the GUI thread never sees the one without the other.
        bool post = false;
        {
            std::lock_guard<std::mutex> guard(mRecordMutex);
            if (method == kSurfaceMethod)
            {
                int position = 0;
                if (!mIncomingSurfaceFilter.UnpackFromMessage(message, position))
                {
                    return;
                }
                reloadSurface = mIncomingSurfaceFilter != mCurrentSurfaceFilter;
                if (reloadSurface)
                {
                    mCurrentSurfaceFilter = mIncomingSurfaceFilter;
                    post = !mSurfaceLoadPending.exchange(true) && !mStageBoxLoadPending;
                }
            }
            else
            {
                if (!mIncomingStageBoxFilter.GetPartFromJVNetMessage(int(method - kFirstStageBoxMethod) + 1, message,
                                                                     0))
                {
                    return;
                }
                mStageBoxFilterComplete = mStageBoxFilterComplete || method == kLastStageBoxMethod;
                reloadStageBox = mStageBoxFilterComplete && mIncomingStageBoxFilter != mCurrentStageBoxFilter;
                if (reloadStageBox)
                {
                    mCurrentStageBoxFilter = mIncomingStageBoxFilter;
                    post = !mStageBoxLoadPending.exchange(true) && !mSurfaceLoadPending;
                }
            }
        }
        if (post)
        {
            QueueLoad();
        }
        InformOtherObjects(message);
    }

    // Fits both stage-box records to the stage box's configuration and loads all eight parts of the
    // current records into the grid. GUI thread, without the poll lock.
    void LoadIntoGrid()
    {
        const sMixerConfigurationSettings configuration = nUISceneSafeNetObject::CurrentMixerConfiguration(*mGrid);
        Reload(configuration, true);
    }
    // Cancel's reload: fits only the current stage-box record, then loads all eight parts. GUI thread.
    void CancelIntoGrid()
    {
        const sMixerConfigurationSettings configuration = nUISceneSafeNetObject::CurrentMixerConfiguration(*mGrid);
        Reload(configuration, false);
    }

    // Stores the grid into the current records, copies them into the incoming ones (so the echoes
    // and a later single section compare with what was applied) and sends all eight sections to
    // the object itself. GUI thread, without the poll lock.
    void ApplyFromGrid()
    {
        cStageBoxSceneSafesOrRecallFilter stageBox;
        cSurfaceSceneSafesOrRecallFilter surface;
        GetCurrent(stageBox, surface);
        tKind::Store(*mGrid, stageBox, surface);
        {
            std::lock_guard<std::mutex> guard(mRecordMutex);
            mCurrentStageBoxFilter = stageBox;
            mIncomingStageBoxFilter = stageBox;
            mCurrentSurfaceFilter = surface;
            mIncomingSurfaceFilter = surface;
        }
        nUISceneSafeNetObject::SendSections(GetHandle(), stageBox, surface);
    }

    // Whether any existing cell's state differs from the current records. A record that arrived
    // but whose queued load has not run yet is loaded first: it is no edit of the user's. GUI thread.
    bool IsDirty()
    {
        cStageBoxSceneSafesOrRecallFilter stageBox;
        cSurfaceSceneSafesOrRecallFilter surface;
        bool loadStageBox = false;
        bool loadSurface = false;
        {
            std::lock_guard<std::mutex> guard(mRecordMutex);
            stageBox = mCurrentStageBoxFilter;
            surface = mCurrentSurfaceFilter;
            loadStageBox = mStageBoxLoadPending.exchange(false);
            loadSurface = mSurfaceLoadPending.exchange(false);
        }
        if (loadStageBox)
        {
            tKind::LoadStageBox(*mGrid, stageBox);
        }
        if (loadSurface)
        {
            tKind::LoadSurface(*mGrid, surface);
        }
        return tKind::IsDirty(*mGrid, stageBox, surface);
    }

    // Makes (or, remove, takes away) the links with the peers. Any thread.
    void LinkToManagers(bool remove, const char* stageBoxPeer, const char* surfacePeer) const
    {
        nUISceneSafeNetObject::QueueLinks(remove, GetName(), stageBoxPeer, surfacePeer);
    }

    // Any thread: copies of the current records.
    void GetCurrent(cStageBoxSceneSafesOrRecallFilter& stageBox, cSurfaceSceneSafesOrRecallFilter& surface) const
    {
        std::lock_guard<std::mutex> guard(mRecordMutex);
        stageBox = mCurrentStageBoxFilter;
        surface = mCurrentSurfaceFilter;
    }
    bool IsComplete() const
    {
        std::lock_guard<std::mutex> guard(mRecordMutex);
        return mStageBoxFilterComplete;
    }
    cUISceneSafeManager* GetGrid() const { return mGrid; }

private:
    // From the object itself (its apply), or from the scene safe manager that this object's own link
    // joined to that parameter (the engine's for the stage-box sections, the surface's for its
    // record). A peer that only subscribed to the object may hear the sections but not write them.
    bool IsLinkedSender(const cJVNetMessage& message) const
    {
        if (message.mConnectionId == kLocalConnection && message.mSource == GetHandle())
        {
            return true;
        }
        return IsSenderLinked(message.mConnectionId, message.mSource, message.mMethod);
    }
    // Syscall thread: asks the GUI thread to load the parts marked pending; one call for all of them.
    void QueueLoad()
    {
        QMetaObject::invokeMethod(
            mGuiContext.get(), [this] { LoadPending(); }, Qt::QueuedConnection);
    }
    // GUI thread: the pending parts of the current records, as they are now.
    void LoadPending()
    {
        cStageBoxSceneSafesOrRecallFilter stageBoxCopy;
        cSurfaceSceneSafesOrRecallFilter surfaceCopy;
        bool stageBox = false;
        bool surface = false;
        {
            std::lock_guard<std::mutex> guard(mRecordMutex);
            stageBoxCopy = mCurrentStageBoxFilter;
            surfaceCopy = mCurrentSurfaceFilter;
            stageBox = mStageBoxLoadPending.exchange(false);
            surface = mSurfaceLoadPending.exchange(false);
        }
        LoadCopies(stageBoxCopy, surfaceCopy, stageBox, surface);
    }
    // GUI thread.
    void LoadCopies(const cStageBoxSceneSafesOrRecallFilter& stageBoxCopy,
                    const cSurfaceSceneSafesOrRecallFilter& surfaceCopy, bool stageBox, bool surface)
    {
        if (stageBox)
        {
            tKind::LoadStageBox(*mGrid, stageBoxCopy);
        }
        if (surface)
        {
            tKind::LoadSurface(*mGrid, surfaceCopy);
        }
    }
    // GUI thread: everything, so what a queued load would bring is loaded now.
    void Reload(const sMixerConfigurationSettings& configuration, bool fitIncoming)
    {
        cStageBoxSceneSafesOrRecallFilter stageBoxCopy;
        cSurfaceSceneSafesOrRecallFilter surfaceCopy;
        {
            std::lock_guard<std::mutex> guard(mRecordMutex);
            mCurrentStageBoxFilter.FitFilterToMixerConfig(configuration);
            if (fitIncoming)
            {
                mIncomingStageBoxFilter.FitFilterToMixerConfig(configuration);
            }
            stageBoxCopy = mCurrentStageBoxFilter;
            surfaceCopy = mCurrentSurfaceFilter;
            mStageBoxLoadPending = false;
            mSurfaceLoadPending = false;
        }
        LoadCopies(stageBoxCopy, surfaceCopy, true, true);
    }

    cUISceneSafeManager* const mGrid;
    // Lives on the GUI thread; the queued loads run in its context and go with it.
    std::unique_ptr<QObject> mGuiContext;
    mutable std::mutex mRecordMutex;
    cStageBoxSceneSafesOrRecallFilter mCurrentStageBoxFilter;
    cStageBoxSceneSafesOrRecallFilter mIncomingStageBoxFilter;
    cSurfaceSceneSafesOrRecallFilter mCurrentSurfaceFilter;
    cSurfaceSceneSafesOrRecallFilter mIncomingSurfaceFilter;
    // Set by the first other section; never cleared.
    bool mStageBoxFilterComplete = false;
    std::atomic<bool> mStageBoxLoadPending{false};
    std::atomic<bool> mSurfaceLoadPending{false};
};
