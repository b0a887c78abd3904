// The preamp-model type watcher on a real registry and system builder: linked one way by name to a
// probe's parameter, it takes and announces each changed type, and drops empty and unknown types
// with a trace; a link to no name is refused.
#include "QtGUIComponents/PreampModelTypeWatcher.h"
#include "tests/QtGUIComponents/Drivers/DriverTestSupport.h"

#include <QSignalSpy>

#include <memory>

namespace
{
constexpr const char* kModel = "Preamp Model, Input Channel 05";
constexpr UWORD kModeParameter = 0x1003;

class cPreampModelTypeWatcherTest : public cDriverTest
{
protected:
    // The base fixture comes first because the model and the watcher are built on the registry it
    // sets up. TearDown goes the other way round, the watcher leaving before the model it may
    // still be linked to.
    void SetUp() override
    {
        cDriverTest::SetUp();
        mModel = std::make_unique<cRecordingObject>(kModel, 8);
        mModel->mPassToBase = true;
        mWatcher = std::make_unique<cPreampModelTypeWatcher>("Le Preamp Model Type Watcher", nullptr);
    }
    void TearDown() override
    {
        mWatcher.reset();
        mModel.reset();
        cDriverTest::TearDown();
    }
    // Plays a change of the model's parameter: one byte goes out to the objects on its inform list
    // for kModeParameter, so it reaches the watcher only while linked. Settle lets the delivery
    // finish before the caller checks.
    void Inform(UBYTE type)
    {
        cJVNetMessage message(1);
        message.SetDataBufferUBYTE(type, 0);
        message.mMethod = kModeParameter;
        message.mConnectionId = kLocalConnection;
        message.mSource = mModel->GetHandle();
        mModel->InformOtherObjects(message);
        Settle();
    }

    std::unique_ptr<cRecordingObject> mModel;
    std::unique_ptr<cPreampModelTypeWatcher> mWatcher;
};

TEST_F(cPreampModelTypeWatcherTest, FollowsTheLinkedTypeAndAnnouncesEachChangeOnce)
{
    EXPECT_EQ(mWatcher->property("preampModelType").toInt(), int(nPreampModel::PMM_OFF));
    // The pair 0, 1 adds the link and 1, 0 further down removes it, which the length of the
    // model's inform list shows as 1 and then 0.
    ASSERT_TRUE(mWatcher->Link(kModel, kModeParameter, 0, 1));
    Settle();
    EXPECT_EQ(mModel->GetNumberOfInformListItems(kModeParameter), 1);

    QSignalSpy changes(mWatcher.get(), &cPreampModelTypeWatcher::preampModelTypeChanged);
    Inform(nPreampModel::PMM_TUBE_STAGE_VALVE);
    // The same type again is no change, so the signal count stays at 1.
    Inform(nPreampModel::PMM_TUBE_STAGE_VALVE);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(mWatcher->GetPreampModelType(), int(nPreampModel::PMM_TUBE_STAGE_VALVE));
    Inform(nPreampModel::PMM_DUAL_STAGE_VALVE);
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(mWatcher->property("preampModelType").toInt(), int(nPreampModel::PMM_DUAL_STAGE_VALVE));

    // Unlinked, the model's changes no longer arrive.
    ASSERT_TRUE(mWatcher->Link(kModel, kModeParameter, 1, 0));
    Settle();
    EXPECT_EQ(mModel->GetNumberOfInformListItems(kModeParameter), 0);
    Inform(nPreampModel::PMM_OFF);
    // The last type received stays after unlinking; it is not reset to PMM_OFF.
    EXPECT_EQ(mWatcher->GetPreampModelType(), int(nPreampModel::PMM_DUAL_STAGE_VALVE));
}

TEST_F(cPreampModelTypeWatcherTest, EmptyAndUnknownTypesAndNamelessLinksAreRefusedWithATrace)
{
    QSignalSpy changes(mWatcher.get(), &cPreampModelTypeWatcher::preampModelTypeChanged);
    Send(mWatcher.get(), cPreampModelTypeWatcher::kTypeParameter, QByteArray());
    Send(mWatcher.get(), cPreampModelTypeWatcher::kTypeParameter, QByteArray(1, char(3)));
    Send(mWatcher.get(), cPreampModelTypeWatcher::kTypeParameter, QByteArray(1, char(0xFF)));
    Settle();
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(mWatcher->GetPreampModelType(), int(nPreampModel::PMM_OFF));
    EXPECT_EQ(mErrors.Count("empty preamp model type"), 1);
    // The space after the number keeps 3 from matching a trace about 30. The 255 below shows that
    // the byte is read as unsigned, though char(0xFF) may be negative.
    EXPECT_EQ(mErrors.Count("preamp model type 3 "), 1);
    EXPECT_EQ(mErrors.Count("preamp model type 255 "), 1);
    EXPECT_FALSE(mWatcher->Link(nullptr, kModeParameter, 0, 1));
    EXPECT_FALSE(mWatcher->Link("", kModeParameter, 0, 1));
    EXPECT_FALSE(mWatcher->Link(std::string(200, 'x').c_str(), kModeParameter, 0, 1));
    // A null and an empty name share one trace, hence 2; the name of 200 characters is turned away
    // for its length instead.
    EXPECT_EQ(mErrors.Count("no preamp model object"), 2);
    EXPECT_EQ(mErrors.Count("preamp model path too long"), 1);
}
} // namespace
