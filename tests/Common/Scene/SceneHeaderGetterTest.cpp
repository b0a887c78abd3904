// The scene header getter against a scene manager of the test's own on a
// real registry with a system builder: the download of all 500 headers one
// at a time, the link to the manager's header changes, changed headers
// fetched in order, and a manager that is not found sought again.
#include "Common/PendrixSceneHeaderGetter.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Answers each header request with a header named after the scene and its
// revision; publishes header changes on parameter 12.
class cFakeSceneManager : public cNetObject
{
public:
    cFakeSceneManager() : cNetObject("StageBox Scene Manager", 21) {}
    ~cFakeSceneManager() override { Unregister(); }

    void EntrypointMessage(cJVNetMessage& message) override
    {
        // Method 260 is the header request and is answered here. The rest goes to cNetObject, so
        // the fake still behaves as an ordinary net object.
        if (message.mMethod != 260)
        {
            cNetObject::EntrypointMessage(message);
            return;
        }
        // The number must be below 500, since it indexes mRevision. It is recorded before the
        // reply goes out, so mRequests keeps the order in which requests arrived.
        const UWORD scene = message.GetDataBufferUWORD(0);
        mRequests.push_back(scene);
        cSceneHeader header;
        // After two changes scene 7 answers "S7r2"; a scene not changed yet answers with "r0".
        header.mName = QByteArray("S") + QByteArray::number(scene) + "r" + QByteArray::number(mRevision[scene]);
        cJVNetMessage reply;
        header.CreateJVNetMessage(reply);
        reply.mConnectionId = message.mConnectionId;
        reply.mDestination = message.mSource;
        reply.mSource = GetHandle();
        reply.mMethod = M_REPLY_OK;
        SyscallSendMessage(reply);
    }

    void ChangeHeader(UWORD scene)
    {
        // The revision goes up before the notice is sent, so a fetch set off by the notice already
        // finds the new name.
        ++mRevision[scene];
        InformParameterUWORD(PARAMETER_BASE + 12, scene);
    }

    std::vector<UWORD> mRequests;
    int mRevision[500] = {};
};

class cSceneHeaderGetterTest : public cRegistryWithBuilderFixture
{
protected:
    // The getter goes first, while the manager it talks to still exists. DeliverAll then works off
    // what both left queued, before the base fixture's own teardown.
    void TearDown() override
    {
        mGetter.reset();
        mManager.reset();
        DeliverAll();
        cRegistryWithBuilderFixture::TearDown();
    }

    // Gives up after 200 ticks without reporting it, so a caller has to check the condition itself
    // afterwards.
    void TickUntil(const std::function<bool()>& condition)
    {
        for (int i = 0; i < 200 && !condition(); ++i)
        {
            Tick();
        }
    }

    std::unique_ptr<cFakeSceneManager> mManager;
    std::unique_ptr<cPendrixSceneHeaderGetter> mGetter;
};

TEST_F(cSceneHeaderGetterTest, DownloadsEveryHeaderThenFollowsChangesInOrder)
{
    mManager = std::make_unique<cFakeSceneManager>();
    mGetter = std::make_unique<cPendrixSceneHeaderGetter>("Scene Header Getter", "");
    DeliverAll();
    ASSERT_TRUE(mGetter->IsFollowingChanges());
    ASSERT_EQ(mManager->mRequests.size(), 500u);
    // Each request has to sit at its own index, so none was skipped, repeated or sent out of turn.
    for (UWORD scene = 0; scene < 500; ++scene)
    {
        ASSERT_EQ(mManager->mRequests[scene], scene);
    }
    ASSERT_NE(mGetter->GetSceneHeader(499), nullptr);
    EXPECT_EQ(mGetter->GetSceneHeader(499)->mName, QByteArray("S499r0"));
    EXPECT_EQ(mGetter->GetSceneHeader(500), nullptr);

    // The link the getter asked for is made by the builder on its ticks.
    TickUntil([this] { return mManager->GetNumberOfInformListItems(PARAMETER_BASE + 12) > 0; });
    ASSERT_EQ(mManager->GetNumberOfInformListItems(PARAMETER_BASE + 12), 1u);
    // Drops the 500 download requests, so that what follows holds just the fetches caused by
    // changes.
    mManager->mRequests.clear();
    // The two notices for scene 7 are not merged: each leads to a fetch of its own, and the name
    // ends at revision 2.
    mManager->ChangeHeader(7);
    mManager->ChangeHeader(7);
    mManager->ChangeHeader(3);
    DeliverAll();
    EXPECT_EQ(mManager->mRequests, (std::vector<UWORD>{7, 7, 3}));
    EXPECT_EQ(mGetter->GetSceneHeader(7)->mName, QByteArray("S7r2"));
    EXPECT_EQ(mGetter->GetSceneHeader(3)->mName, QByteArray("S3r1"));
}

TEST_F(cSceneHeaderGetterTest, AChangeNoticeForNoStoredSceneIsTracedAndIgnored)
{
    mManager = std::make_unique<cFakeSceneManager>();
    mGetter = std::make_unique<cPendrixSceneHeaderGetter>("Scene Header Getter", "");
    DeliverAll();
    mManager->mRequests.clear();
    // 500 is one past the last scene, and the second notice has a single byte where a word is
    // needed. The trace is checked for the first; neither may lead to a request.
    const std::string errors = CaptureErrors([this] {
        Deliver(kLocalConnection, mManager->GetHandle(), mGetter->GetHandle(), PARAMETER_BASE, Word(500));
        Deliver(kLocalConnection, mManager->GetHandle(), mGetter->GetHandle(), PARAMETER_BASE, Bytes({1}));
    });
    EXPECT_TRUE(Contains(errors, "SceneHeaderChanged invalid Scene: 500")) << errors;
    EXPECT_TRUE(mManager->mRequests.empty());
}

TEST_F(cSceneHeaderGetterTest, AManagerNotFoundIsSoughtAgainAndHeadersComeOnceItIsThere)
{
    mGetter = std::make_unique<cPendrixSceneHeaderGetter>("Scene Header Getter", "");
    DeliverAll();
    EXPECT_TRUE(mGetter->IsSeekingManager());
    // While the manager is missing, a valid scene number still yields a header with an empty name,
    // not null.
    EXPECT_EQ(mGetter->GetSceneHeader(0)->mName, QByteArray());
    mManager = std::make_unique<cFakeSceneManager>();
    DeliverAll();
    // The test does not tell the getter that a manager has appeared. Ticks are allowed here so
    // that the getter can seek again by itself.
    TickUntil([this] { return mGetter->IsFollowingChanges(); });
    EXPECT_FALSE(mGetter->IsSeekingManager());
    EXPECT_TRUE(mGetter->IsFollowingChanges());
    EXPECT_EQ(mGetter->GetSceneHeader(0)->mName, QByteArray("S0r0"));
}
} // namespace
