#pragma once

// The net object of a touch-screen copy of the two global safes records,
// linked both ways to the engine's and the surface's scene safe managers:
// parameters 0x1000 to 0x1006 carry the stage-box sections (input, mix, FX,
// FX send, FX return, DCA, other), 0x1007 the surface record. Sections arrive
// on the syscall thread and are taken only from this process (connection 0)
// or from the peer a link put on that parameter's list; short ones are traced
// and dropped. The records are guarded by mRecordMutex (held briefly, never
// across a send or a signal); the grid is loaded on the GUI thread, asked for
// through the reload callback. Owned by its manager, which unregisters it
// under the message-poll lock before deleting it.
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "Common/Surface/SceneManagement/SurfaceSceneSafesOrRecallFilter.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Trace.h"

#include <functional>
#include <mutex>

template <typename tPolicy>
class cUISceneSafeNetObject : public cNetObject
{
public:
    static constexpr UWORD kNumberOfParameters = 8;
    static constexpr UWORD kFirstStageBoxMethod = 0x1000;
    static constexpr UWORD kLastStageBoxMethod = 0x1006;
    static constexpr UWORD kSurfaceMethod = 0x1007;
    static constexpr int kNumberOfStageBoxSections = 7;

    // Syscall thread: what changed (the stage-box record, the surface record) and wants loading.
    typedef std::function<void(bool stageBox, bool surface)> tReload;

    cUISceneSafeNetObject(const char* name, tReload reload)
        : cNetObject(name, kNumberOfParameters), mReload(std::move(reload))
    {
        mCurrentStageBox.Reset();
        mIncomingStageBox.Reset();
        mCurrentSurface.Reset();
        mIncomingSurface.Reset();
    }
    ~cUISceneSafeNetObject() override
    {
        if (IsRegistered())
        {
            Unregister();
        }
    }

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
        bool reloadStageBox = false;
        bool reloadSurface = false;
        {
            std::lock_guard<std::mutex> guard(mRecordMutex);
            if (method == kSurfaceMethod)
            {
                int position = 0;
                if (!mIncomingSurface.UnpackFromMessage(message, position))
                {
                    DEBUG_ERR_TRACE("%s: surface safes of %d bytes, %d needed; dropped", GetName(),
                                    int(message.GetLength()), int(cSurfaceSceneSafesOrRecallFilter::kMessageLength));
                    return;
                }
                reloadSurface = mIncomingSurface != mCurrentSurface;
                if (reloadSurface)
                {
                    mCurrentSurface = mIncomingSurface;
                }
            }
            else
            {
                // Parts 1 to 7 of the record; its reader traces a section too short for it and changes nothing.
                if (!mIncomingStageBox.GetPartFromJVNetMessage(int(method - kFirstStageBoxMethod) + 1, message, 0))
                {
                    return;
                }
                mComplete = mComplete || method == kLastStageBoxMethod;
                reloadStageBox = mComplete && mIncomingStageBox != mCurrentStageBox;
                if (reloadStageBox)
                {
                    mCurrentStageBox = mIncomingStageBox;
                }
            }
        }
        if ((reloadStageBox || reloadSurface) && mReload)
        {
            mReload(reloadStageBox, reloadSurface);
        }
        InformOtherObjects(message);
    }

    // Any thread: copies of the current records.
    void GetCurrent(cStageBoxSceneSafesOrRecallFilter& stageBox, cSurfaceSceneSafesOrRecallFilter& surface) const
    {
        std::lock_guard<std::mutex> guard(mRecordMutex);
        stageBox = mCurrentStageBox;
        surface = mCurrentSurface;
    }
    void SetCurrent(const cStageBoxSceneSafesOrRecallFilter& stageBox, const cSurfaceSceneSafesOrRecallFilter& surface)
    {
        std::lock_guard<std::mutex> guard(mRecordMutex);
        mCurrentStageBox = stageBox;
        mCurrentSurface = surface;
    }
    // Fits the current and the incoming stage-box record to a configuration.
    void Fit(const sMixerConfigurationSettings& configuration)
    {
        std::lock_guard<std::mutex> guard(mRecordMutex);
        mCurrentStageBox.FitFilterToMixerConfig(configuration);
        mIncomingStageBox.FitFilterToMixerConfig(configuration);
    }
    bool IsComplete() const
    {
        std::lock_guard<std::mutex> guard(mRecordMutex);
        return mComplete;
    }

private:
    // From this process, or from a peer that a link put on that parameter's inform list.
    bool IsLinkedSender(const cJVNetMessage& message) const
    {
        if (message.mConnectionId == kLocalConnection)
        {
            return true;
        }
        const UWORD parameter = UWORD(message.mMethod - PARAMETER_BASE);
        for (const sInformListEntry& entry : mInformLists[parameter])
        {
            if (entry.mConnectionId == message.mConnectionId && entry.mHandle == message.mSource)
            {
                return true;
            }
        }
        return false;
    }

    tReload mReload;
    mutable std::mutex mRecordMutex;
    cStageBoxSceneSafesOrRecallFilter mCurrentStageBox;
    cStageBoxSceneSafesOrRecallFilter mIncomingStageBox;
    cSurfaceSceneSafesOrRecallFilter mCurrentSurface;
    cSurfaceSceneSafesOrRecallFilter mIncomingSurface;
    bool mComplete = false;
};
