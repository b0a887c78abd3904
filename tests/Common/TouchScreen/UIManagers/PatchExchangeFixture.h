/*
 * Runs an offline engine and the touch screen's patching model in one process, so that a test can
 * compare both sides entry by entry. SetUp brings up the engine, then the model, then the
 * recorder, waiting for links after each stage, and TearDown takes them down in reverse. Tables
 * leaving the model reach the recorder as messages, while Deliver feeds tables in the other way by
 * calling the model directly. A table index means the same everywhere: it picks the model's target
 * type, the mapper's section and the offset from PARAMETER_BASE. The poll lock guards the
 * recorder's creation and removal, engine reads and deliveries.
 */
#pragma once

// The patching model beside the in-process engine's channel mapper: the
// holder's model linked to it, a recorder linked to the model's parameters
// that sees what goes on the wire, and helpers that hand the model tables as
// the mapper sends them.
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Syscall.h"
#include "StageBox/Core/ChannelMapper.h"
#include "TouchScreen/Core/NetObjectLinks.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using nVXBoxTest::cOfflineEngineApplication;
using nVXBoxTest::FindLocal;
using nVXBoxTest::WaitForLinks;
typedef cAudioSendReceivePointManager tModel;

namespace nPatchExchangeTest
{
// The recorder registers under this name and the links in SetUp address it by the same one.
constexpr const char* kRecorderName = "Patch Table Recorder";

// Every message the model informs its subscribers of, by table.
class cTableRecorder : public cNetObject
{
public:
    cTableRecorder() : cNetObject(kRecorderName, tModel::kNumberOfTables) {}
    // Unregisters while the table list and the override below still exist. Left to the base
    // destructor, it would come after both were gone.
    ~cTableRecorder() override { Unregister(); }
    void EntrypointMessage(cJVNetMessage& message) override
    {
        // Method PARAMETER_BASE + 25 gives table 25. The subtraction is signed, so a method below
        // the base turns negative and goes to the base class with the other messages.
        const int table = int(message.mMethod) - int(PARAMETER_BASE);
        if (table >= 0 && table < tModel::kNumberOfTables)
        {
            std::lock_guard<std::mutex> guard(mLock);
            // Copies the bytes, so a record does not depend on the message's buffer after the
            // call.
            mTables.push_back({table, std::vector<UBYTE>(message.GetDataBuffer(),
                                                         message.GetDataBuffer() + message.GetLength())});
            return;
        }
        cNetObject::EntrypointMessage(message);
    }
    struct sTable
    {
        int mTable;
        std::vector<UBYTE> mData;
    };
    // Returns a copy taken under the lock. Two calls may differ in length when a table arrives
    // between them, so checks on several entries should use one copy.
    std::vector<sTable> Tables() const
    {
        std::lock_guard<std::mutex> guard(mLock);
        return mTables;
    }

private:
    // Guards mTables between arriving messages and the reading test; mutable because Tables() is
    // const.
    mutable std::mutex mLock;
    std::vector<sTable> mTables;
};

// The mapper's section of each of the model's tables.
const cChannelMapper::eSection kSections[tModel::kNumberOfTables] = {
    cChannelMapper::SEC_INPUT_CHANNELS,   cChannelMapper::SEC_VIRTUAL_INPUTS,    cChannelMapper::SEC_LOCAL_OUTPUTS,
    cChannelMapper::SEC_INSERT_RETURN_1,  cChannelMapper::SEC_INSERT_RETURN_2,   cChannelMapper::SEC_IO_MODULE_1,
    cChannelMapper::SEC_IO_MODULE_2,      cChannelMapper::SEC_PZ_OUTPUTS,        cChannelMapper::SEC_ZY_OUTPUTS,
    cChannelMapper::SEC_INS_MONO_GROUP,   cChannelMapper::SEC_INS_STEREO_GROUP,  cChannelMapper::SEC_INS_MONO_AUX,
    cChannelMapper::SEC_INS_STEREO_AUX,   cChannelMapper::SEC_INS_MAIN,          cChannelMapper::SEC_INS_MONO_MATRIX,
    cChannelMapper::SEC_INS_STEREO_MATRIX, cChannelMapper::SEC_EXT_MONO_GROUP,   cChannelMapper::SEC_EXT_STEREO_GROUP,
    cChannelMapper::SEC_EXT_MONO_AUX,     cChannelMapper::SEC_EXT_STEREO_AUX,    cChannelMapper::SEC_EXT_MAIN,
    cChannelMapper::SEC_EXT_MONO_MATRIX,  cChannelMapper::SEC_EXT_STEREO_MATRIX, cChannelMapper::SEC_TALKBACK,
    cChannelMapper::SEC_RACK,             cChannelMapper::SEC_EXTERNAL_TALK,     cChannelMapper::SEC_DYNAMICS,
    cChannelMapper::SEC_USB,
};

sAudioTarget Target(UBYTE type, UWORD number)
{
    sAudioTarget target;
    target.mTargetType = type;
    target.mTargetNumber = number;
    return target;
}

class cPatchExchangeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        nVXBoxTest::EnsureQtApplication();
        // Set before the engine starts, so that its start-up traces are recorded too.
        cEventLoggerInterface::SetInstance(&mTraces);
        // A failed assertion leaves SetUp early. GoogleTest then skips the test body but still
        // calls TearDown, so members may be null there.
        ASSERT_TRUE(mFolder.isValid());
        mApplication = std::make_unique<cOfflineEngineApplication>(mFolder.filePath("Engine"));
        mApplication->Start();
        ASSERT_TRUE(WaitForLinks());
        cUIManagerHolder::CreateInstance();
        // The holder keeps the model; this pointer is good until DeleteInstance in TearDown.
        mModel = cUIManagerHolder::Instance()->GetAudioSendReceivePointManager();
        ASSERT_TRUE(WaitForLinks());
        {
            // The inner scope drops the lock again before the links are queued and waited for.
            cSyscallMessagesPollLocker pollLock;
            mRecorder = std::make_unique<cTableRecorder>();
        }
        for (int table = 0; table < tModel::kNumberOfTables; ++table)
        {
            // Both ends use the same parameter number, which is how the recorder can read the
            // table index from the method.
            ASSERT_TRUE(nTouchScreenLinks::QueueLink(
                "", {tModel::kName, UWORD(PARAMETER_BASE + table), UWORD(PARAMETER_BASE + table), false, false},
                kRecorderName));
        }
        ASSERT_TRUE(WaitForLinks());
    }
    void TearDown() override
    {
        {
            // The recorder goes first, under the same lock as when it was made, while the model it
            // is linked to still exists.
            cSyscallMessagesPollLocker pollLock;
            mRecorder.reset();
        }
        cUIManagerHolder::DeleteInstance();
        mApplication.reset();
        // mTraces is a member and dies with the fixture, so the global logger must stop pointing
        // at it. This comes last to catch traces of the shutdown.
        cEventLoggerInterface::SetInstance(nullptr);
    }

    // One entry as the engine has it, copied under the poll lock. Without a mapper the result is a
    // default source; the indexes are not checked.
    sAudioSource Engine(int table, int entry)
    {
        cSyscallMessagesPollLocker pollLock;
        const auto* const mapper = dynamic_cast<cChannelMapper*>(FindLocal(tModel::kMapperName));
        return mapper != nullptr ? mapper->GetSection(kSections[table])[entry] : sAudioSource();
    }
    // The model's side of the same entry, found through the table's target type with the entry as
    // target number.
    sAudioSource Model(int table, int entry)
    {
        return mModel->GetPatchedSendPoint(Target(tModel::kTables[table].mTargetType, UWORD(entry)))->GetSource();
    }
    // A table as the engine's mapper sends it, handed to the model under the poll lock.
    void Deliver(int table, const std::vector<UBYTE>& data)
    {
        cJVNetMessage message;
        message.AppendDataBufferUBYTES(data.data(), UWORD(data.size()));
        message.mMethod = UWORD(PARAMETER_BASE + table);
        cSyscallMessagesPollLocker pollLock;
        // The message is given the local mapper's handle as its source, so it looks like one the
        // engine sent. The lock covers both the lookup and the handling.
        const cNetObject* const mapper = FindLocal(tModel::kMapperName);
        message.mConnectionId = kLocalConnection;
        message.mSource = mapper != nullptr ? mapper->GetHandle() : kNoHandle;
        // A direct call, not a queued message: the model's handler has returned when Deliver does,
        // so a test can check the model straight away.
        mModel->EntrypointMessage(message);
    }
    // Packs each source into three bytes: type, then number with the high byte first. Number 258
    // becomes 1, 2, and the 16 local outputs make 48 bytes.
    static std::vector<UBYTE> Entries(const std::vector<sAudioSource>& sources)
    {
        std::vector<UBYTE> data;
        for (const sAudioSource& source : sources)
        {
            data.insert(data.end(), {source.mSourceType, UBYTE(source.mSourceNumber >> 8), UBYTE(source.mSourceNumber)});
        }
        return data;
    }
    // Reads entry by entry, so it is one consistent state only while nothing changes the table
    // meanwhile.
    std::vector<sAudioSource> ModelTable(int table)
    {
        std::vector<sAudioSource> sources;
        for (int entry = 0; entry < tModel::kTables[table].mEntries; ++entry)
        {
            sources.push_back(Model(table, entry));
        }
        return sources;
    }

    cRecordingEventLogger mTraces;
    // Declared before mApplication, so the engine's folder outlives the engine even without the
    // reset in TearDown.
    QTemporaryDir mFolder;
    std::unique_ptr<cOfflineEngineApplication> mApplication;
    std::unique_ptr<cTableRecorder> mRecorder;
    tModel* mModel = nullptr;
};

} // namespace nPatchExchangeTest
