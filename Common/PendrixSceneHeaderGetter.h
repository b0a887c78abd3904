#pragma once

// A copy of all 500 engine scene headers for displays that only need names.
// Seeks the engine scene manager, downloads every header one at a time, then
// links itself to the manager's header-change parameter and fetches each
// changed header in turn. A manager that is not found is sought again on the
// next tick. Created by the application under the message-poll lock once the
// engine's initial enquiry has completed, and owned by it; messages and ticks
// reach it on the syscall thread; no lock.
#include "Common/SceneHeader.h"
#include "JVNet/Core/SeekObject.h"

#include <QByteArray>

#include <deque>
#include <memory>

class cPendrixSceneHeaderGetter : public cSeekObject
{
public:
    static constexpr UWORD kNumberOfParameters = 1;
    static constexpr UWORD SCENE_HEADER_CHANGED = PARAMETER_BASE + 0; // UWORD scene
    static constexpr UWORD M_SCENE_HEADER_DOWNLOAD = 260;              // to the manager: UWORD scene
    static constexpr UWORD MANAGER_SCENE_HEADER_CHANGED = PARAMETER_BASE + 12;

    // Registers under name and seeks prefix + "StageBox Scene Manager".
    cPendrixSceneHeaderGetter(const char* name, const char* prefix);
    ~cPendrixSceneHeaderGetter() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    // Seeks again while the manager has not been found.
    void ActionTick() override;
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;

    // Null for 500 and above.
    const cSceneHeader* GetSceneHeader(UWORD number) const;
    void RequestSceneHeader(UWORD number);

    bool IsSeekingManager() const { return mSeeking; }
    bool IsFollowingChanges() const { return mNextHeader >= kNumberOfHeaders; }

private:
    static constexpr UWORD kNumberOfHeaders = 500;

    void HeaderReply(const cJVNetMessage& message);
    void HeaderChanged(const cJVNetMessage& message);
    void LinkToHeaderChanges();

    std::unique_ptr<cSceneHeader[]> mSceneHeaders;
    UWORD mNextHeader = 0;
    std::deque<UWORD> mChangedScenes;
    bool mSeeking = true;
    UWORD mSceneManagerConnectionID = 0xFFFF;
    UWORD mSceneManagerHandle = 0xFFFF;
    QByteArray mSceneManagerName;
};
