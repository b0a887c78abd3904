#pragma once

// The touch screen's patching model: the console's send points (the signals
// a patch can take), its receive points (the outputs a patch feeds) and which
// send point each receive point and each input channel takes. It mirrors the
// channel mapper's patch lists through two-way links that send the current
// lists at once. A task names one list entry and the source it is to take;
// PerformTasks applies tasks to the mirror and sends each list that changed
// to the channel mapper whole, which applies it and tells its other
// subscribers.
// Made on the GUI thread under the message-poll lock by the UI manager
// holder; lists arrive on the syscall thread and are read from the GUI
// thread. Lock order: the message-poll lock, then mMutex.
#include "Common/StageBox/AudioSource.h"
#include "Common/StageBox/AudioTarget.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoints.h"
#include "JVNet/Core/NetObject.h"

#include <QMutex>

#include <array>
#include <string>
#include <vector>

// One signal a patch can take.
class cAudioSendPoint
{
public:
    explicit cAudioSendPoint(const sAudioSource& source) : mSource(source) {}
    const sAudioSource& GetSource() const { return mSource; }

private:
    sAudioSource mSource;
};

class cAudioSendReceivePointManager;

// One output a patch can feed.
class cAudioReceivePoint
{
public:
    cAudioReceivePoint(const cAudioSendReceivePointManager* model, const sAudioTarget& target)
        : mModel(model), mTarget(target)
    {
    }
    const sAudioTarget& GetTarget() const { return mTarget; }
    // The send point patched to it: that of source type 17 (no source) when nothing is.
    const cAudioSendPoint* GetPatchedSendPoint() const;

private:
    const cAudioSendReceivePointManager* mModel;
    sAudioTarget mTarget;
};

// A patch waiting to be performed: entry mEntry of list mList takes mSource.
struct sAudioPatchTask
{
    static constexpr UBYTE kNoList = 255;
    UBYTE mList = kNoList;
    UWORD mEntry = 0;
    sAudioSource mSource;
    bool IsValid() const { return mList != kNoList; }
};

class cAudioSendReceivePointManager : public cNetObject
{
public:
    static constexpr const char* kName = "UI Audio Send Receive Point Manager";
    // The channel mapper's lists that the model mirrors, in parameter order.
    enum eList : UBYTE
    {
        LIST_INPUT_CHANNELS,
        LIST_VIRTUAL_SOUND_CHECK,
        LIST_LOCAL_OUTPUTS,
        LIST_IO_MODULE_1_OUTPUTS,
        LIST_IO_MODULE_2_OUTPUTS,
        LIST_PZ_OUTPUTS,
        kNumberOfLists,
    };
    static constexpr UWORD kFirstParameter = 0x1000;
    static constexpr UBYTE kInputChannels = 96;

    explicit cAudioSendReceivePointManager(const std::string& stageBoxPrefix);
    ~cAudioSendReceivePointManager() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Out of range: traced, and the point of source type 17 (no source) instead.
    const cAudioSendPoint* GetSendPoint(UBYTE sourceType, UWORD number) const;
    // Out of range: traced, null.
    const cAudioReceivePoint* GetReceivePoint(UBYTE targetType, UWORD number) const;
    static int GetNumberOfSendPoints(UBYTE sourceType) { return nAudioSendReceivePoints::GetNumberOfSendPoints(sourceType); }
    static int GetNumberOfReceivePoints(UBYTE targetType)
    {
        return nAudioSendReceivePoints::GetNumberOfReceivePoints(targetType);
    }

    // The send point patched to an output, an input channel or its virtual sound-check input.
    const cAudioSendPoint* GetPatchedSendPoint(const sAudioTarget& target) const;
    const cAudioSendPoint* GetInputSource(UBYTE channel) const;
    const cAudioSendPoint* GetVirtualInputSource(UBYTE channel) const;

    // A target the mapper keeps no list for, or out of range, gives an invalid task (traced).
    sAudioPatchTask CreateTaskSetTargetToHaveSource(UBYTE targetType, UWORD targetNumber, UBYTE sourceType,
                                                    UWORD sourceNumber) const;
    sAudioPatchTask CreateInputTask(UBYTE channel, const cAudioSendPoint* source) const;
    sAudioPatchTask CreateVirtualInputTask(UBYTE channel, const cAudioSendPoint* source) const;
    // Invalid tasks are skipped. GUI thread; takes the message-poll lock to send.
    void PerformTask(const sAudioPatchTask& task);
    void PerformTasks(const std::vector<sAudioPatchTask>& tasks);

private:
    struct sListDefinition
    {
        UWORD mMapperParameter;
        UWORD mEntries;
    };
    static const sListDefinition kLists[kNumberOfLists];

    void CreateAssignments();
    const cAudioSendPoint* PatchedPoint(UBYTE list, UWORD entry) const;
    static int ListOfTarget(UBYTE targetType);
    sAudioPatchTask MakeTask(UBYTE list, UWORD entry, const cAudioSendPoint* source) const;
    void FillMessage(cJVNetMessage& message, UBYTE list) const;
    void SendList(UBYTE list);

    std::string mStageBoxPrefix;
    std::array<std::vector<cAudioSendPoint>, nAudioSendReceivePoints::kNumberOfSourceTypes> mSendPoints;
    std::array<std::vector<cAudioReceivePoint>, nAudioSendReceivePoints::kNumberOfTargetTypes> mReceivePoints;
    mutable QMutex mMutex;
    std::array<std::vector<sAudioSource>, kNumberOfLists> mPatch;
    cJVNetMessage mMessage;
};
