// The custom controllers' scene names: a name at once on linking, told again
// only when a header change renames a scene someone linked to.
#include "StageBox/Core/CustomController/SceneNames.h"
#include "tests/StageBox/Core/ProcessingBlockFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace
{
using CustomController::cSceneNames;

// Each scene has its own parameter, counted up from 0x1001: scene 0 is 0x1001 and scene 12 is
// 0x100D.
UWORD SceneParameter(UWORD scene)
{
    return UWORD(0x1001 + scene);
}

QByteArray Text(const char* name)
{
    // The extra byte takes in the closing NUL, which is part of what is sent: "Act 2" becomes six
    // bytes.
    return QByteArray(name, int(strlen(name)) + 1);
}

class cSceneNamesTest : public cProcessingBlockFixture
{
protected:
    void SetUp() override
    {
        cProcessingBlockFixture::SetUp();
        mSceneManager = MakeRecorder("StageBox Scene Manager", 0x20);
        // It takes subscribers, as the scene manager does.
        mSceneManager->mPassToBase = true;
        mNames = &Make<cSceneNames>(
            [this](UWORD scene) {
                // Questions are counted per scene, so a test can tell an answer from the cache
                // from a fresh lookup. A scene without an entry in mSceneNames gives an empty
                // name.
                ++mAsked[scene];
                const auto found = mSceneNames.find(scene);
                return found != mSceneNames.end() ? found->second : QString();
            },
            "StageBox Scene Manager");
        {
            cSyscallMessagesPollLocker pollLock;
            mNames->ConnectToSceneManager();
        }
        DeliverAll();
        mController = MakeRecorder("Custom Controller", 0x300);
    }
    void DestroyObjectsUnderTest() override
    {
        // The base destroys the names object first, while the recorders it talks to still exist.
        cProcessingBlockFixture::DestroyObjectsUnderTest();
        mController.reset();
        mSceneManager.reset();
    }
    void Link(UWORD scene)
    {
        // The last argument asks for the present value at once, not just for later changes.
        Subscribe(*mNames, kLocalConnection, mController->GetHandle(), SceneParameter(scene), SceneParameter(scene),
                  true);
    }
    // The scene manager tells of a changed header, as it does to its subscribers.
    void HeaderChanged(const QByteArray& data)
    {
        cJVNetMessage inform = MakeMessage(kLocalConnection, mSceneManager->GetHandle(), kNoHandle, 0x100C, data);
        mSceneManager->InformOtherObjects(inform);
        DeliverAll();
    }

    std::unique_ptr<cRecordingObject> mSceneManager;
    std::unique_ptr<cRecordingObject> mController;
    cSceneNames* mNames = nullptr;
    std::map<UWORD, QString> mSceneNames;
    std::map<UWORD, int> mAsked;
};

TEST_F(cSceneNamesTest, LinkingToASceneSendsItsNameAtOnce)
{
    mSceneNames[12] = "Act 2";
    Link(12);
    EXPECT_EQ(DataOf(TakeParameters(*mController), SceneParameter(12)), (std::vector<QByteArray>{Text("Act 2")}));
    // A second controller is answered from the cache.
    std::unique_ptr<cRecordingObject> second = MakeRecorder("Second Controller", 0x300);
    Subscribe(*mNames, kLocalConnection, second->GetHandle(), SceneParameter(12), SceneParameter(12), true);
    // Two links but one question: the second was served with the name kept from the first.
    EXPECT_EQ(1, mAsked[12]);
    EXPECT_EQ(DataOf(TakeParameters(*second), SceneParameter(12)), (std::vector<QByteArray>{Text("Act 2")}));
}

TEST_F(cSceneNamesTest, HeaderChangeOfAnUnlinkedSceneSendsAndCachesNothing)
{
    HeaderChanged(Word(40));
    EXPECT_TRUE(mNames->GetCache().empty());
    EXPECT_EQ(0, mAsked[40]);
    EXPECT_TRUE(TakeParameters(*mController).empty());
}

TEST_F(cSceneNamesTest, RenameInformsOnceAndAnUnchangedNameNobody)
{
    mSceneNames[3] = "Intro";
    Link(3);
    // Drops the "Intro" sent on linking, so that what is taken below can only come from the
    // rename.
    TakeParameters(*mController);
    mSceneNames[3] = "Opening";
    HeaderChanged(Word(3));
    EXPECT_EQ(DataOf(TakeParameters(*mController), SceneParameter(3)), (std::vector<QByteArray>{Text("Opening")}));
    // The same message again, but the name is still "Opening", so there is nothing new to tell.
    HeaderChanged(Word(3));
    EXPECT_TRUE(TakeParameters(*mController).empty());
}

TEST_F(cSceneNamesTest, EmptyNameIsOneNulAndHeaderMessagesOfOtherLengthsAreIgnored)
{
    // mSceneNames has no entry for 499, so the lookup gives an empty name and a lone NUL goes out.
    Link(499);
    EXPECT_EQ(DataOf(TakeParameters(*mController), SceneParameter(499)), (std::vector<QByteArray>{Bytes({0})}));
    mSceneNames[499] = "Late";
    // The new name is already in place, so if these three bytes or the single byte below were
    // taken for a scene number, "Late" would be sent and cached.
    HeaderChanged(Word(499) + Bytes({0}));
    HeaderChanged(Bytes({1}));
    EXPECT_TRUE(TakeParameters(*mController).empty());
    EXPECT_EQ(QString(), mNames->GetCache().at(499));
    HeaderChanged(Word(499));
    EXPECT_EQ(DataOf(TakeParameters(*mController), SceneParameter(499)), (std::vector<QByteArray>{Text("Late")}));
}
} // namespace
