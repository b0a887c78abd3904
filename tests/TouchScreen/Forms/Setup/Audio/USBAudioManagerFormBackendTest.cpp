// The USB audio page's back end beside the in-process engine and the holder, whose playback back end
// is the real one linked to the engine's playback manager: the play modes handed to it, the
// navigation rules of each mode, the transport with an empty folder, the record and playback texts
// of the USB sockets, and connections that stay single however often the sources are set up again.
#include "TouchScreen/Forms/Setup/Audio/USBAudio/USBAudioManagerFormBackend.h"

#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/PAFLObject.h"
#include "Common/StageBox/AudioSource.h"
#include "Common/TouchScreen/UIManagers/Socket.h"
#include "Common/TouchScreen/UIManagers/SocketManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Drivers/QtSignalSlotListBoxDriver.h"
#include "QtGUIComponents/qml/ChromaticMeterDriver.h"
#include "TouchScreen/Core/AudioPlaybackBackend.h"
#include "TouchScreen/Core/TouchScreenMetaTypes.h"
#include "tests/QtGUIComponents/HolderEngineBeside.h"
#include "tests/QtGUIComponents/HolderEngineBesideRun.h"
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>

#include <memory>

namespace
{
// Each test gets a new page, but the holder, its playback back end and the engine live on through
// the whole program. A test that changes the directory, the play mode or the patching therefore
// has to put it back, or the next test starts from its leftovers.
class cUSBAudioPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mPage = std::make_unique<cUSBAudioManagerFormBackend>(mData, nullptr);
        nHolderEngineBeside::Settle();
    }
    void TearDown() override
    {
        // The order matters: the drivers are destroyed while the page still exists, then the page
        // goes, then pending work is settled. The control data the page was built on is destroyed
        // last.
        mPage->DestroyDrivers();
        mPage.reset();
        nHolderEngineBeside::Settle();
        mData.DestroyControlData();
    }
    // Output sockets are the record side and input sockets the playback side; row 0 is left and
    // row 1 is right. The result can be null, so callers assert on it before use.
    cSocket* UsbSocket(cSocket::eDirection direction, int row) const
    {
        return cUIManagerHolder::Instance()->GetSocketManager()->GetSocket(cSocket::LOC_USB, direction, row);
    }

    // The record is made with new and given up through DestroyControlData in TearDown. The member
    // stands before mPage because the page is constructed from it.
    cControlData mData{new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr)};
    std::unique_ptr<cUSBAudioManagerFormBackend> mPage;
};

TEST_F(cUSBAudioPageTest, IsMadeWithTheHoldersPlaybackBackEndAndTheFourPlayModes)
{
    EXPECT_EQ(mPage->objectName(), QStringLiteral("USBAudioManagerForm"));
    ASSERT_NE(mPage->GetPlaybackBackend(), nullptr);
    // The same pointer, not merely an equal state: the page works on the holder's back end, so
    // what a test sets through one is seen through the other.
    EXPECT_EQ(mPage->GetPlaybackBackend(), cUIManagerHolder::Instance()->GetAudioPlaybackBackend());
    EXPECT_EQ(cUSBAudioManagerFormBackend::PlaybackModeStrings(),
              QStringList({"Play Single", "Play All", "Repeat Single", "Repeat All"}));
    EXPECT_EQ(mPage->playModeDriver()->GetCount(), 4);
    EXPECT_FALSE(mPage->formatting());
    EXPECT_EQ(mPage->GetPlayState(), cUSBAudioManagerFormBackend::STOPPED);
}

TEST_F(cUSBAudioPageTest, AChosenPlayModeReachesThePlaybackBackEndAndComesBackFromIt)
{
    cAudioPlaybackBackend* const playback = mPage->GetPlaybackBackend();
    ASSERT_NE(playback, nullptr);
    // Each row differs from the one before, so each step is a real change and cannot pass on an
    // old value. The last row is 0, which leaves the shared back end in the first mode.
    for (int row : {3, 1, 2, 0})
    {
        SCOPED_TRACE(row);
        mPage->playModeDriver()->setCurrentIndex(row);
        // The row number is itself the mode value on both sides; reordering the strings in the
        // list would change what a row means.
        EXPECT_EQ(mPage->GetPlayMode(), row);
        EXPECT_EQ(playback->getPlayListMode(), row);
    }
    // The back end's own change selects the row; a mode outside the four is not shown.
    playback->setPlayListMode(2);
    EXPECT_EQ(mPage->playModeDriver()->GetCurrentIndex(), 2);
    playback->setPlayListMode(0);
    EXPECT_EQ(mPage->playModeDriver()->GetCurrentIndex(), 0);
}

TEST_F(cUSBAudioPageTest, NavigationFollowsTheTrackAndThePlayMode)
{
    // One row of the table: the play mode, the number of tracks, the zero-based index of the
    // current track, and whether back and forward are expected to be enabled.
    struct sCase
    {
        int mMode;
        int mCount;
        int mIndex;
        bool mBack;
        bool mForward;
    };
    // In modes 0, 1 and 2 the ends of the list are closed: with 3 tracks, index 0 has no back and
    // index 2 no forward, and a single track has neither. Mode 3, Repeat All, wraps, so both stay
    // enabled at either end.
    const sCase cases[] = {
        {0, 3, 0, false, true}, {0, 3, 2, true, false}, {0, 3, 1, true, true}, {0, 1, 0, false, false},
        {3, 3, 0, true, true},  {3, 3, 2, true, true},  {1, 3, 0, false, true}, {2, 3, 2, true, false},
    };
    for (const sCase& test : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << test.mMode << " count " << test.mCount << " index " << test.mIndex);
        // The mode is not an argument of UpdateNavigationButtons, so it has to be selected on the
        // page first.
        mPage->playModeDriver()->setCurrentIndex(test.mMode);
        mPage->UpdateNavigationButtons(test.mCount, test.mIndex, true);
        EXPECT_EQ(mPage->buttonBackEnabled(), test.mBack);
        EXPECT_EQ(mPage->buttonForwardEnabled(), test.mForward);
    }
    // No tracks: the buttons stay as they were.
    mPage->UpdateNavigationButtons(0, 0, false);
    // This leans on the last row of the table, {2, 3, 2}, which left back enabled. A row added
    // after it has to expect back enabled as well, or this line fails.
    EXPECT_TRUE(mPage->buttonBackEnabled());
}

TEST_F(cUSBAudioPageTest, AnEmptyFolderOffersNoCopyDeleteOrNavigation)
{
    cAudioPlaybackBackend* const playback = mPage->GetPlaybackBackend();
    ASSERT_NE(playback, nullptr);
    playback->setCurrentDirectory(AUDIO_DIRECTORY_USB);
    nHolderEngineBeside::Settle();
    // The checks below hold only for an empty folder, and its content comes from the engine's
    // side, so a filled folder skips the test instead of failing it.
    if (playback->TrackList(AUDIO_DIRECTORY_USB)->count() != 0)
    {
        GTEST_SKIP() << "the engine's USB folder is not empty";
    }
    // Called directly, so the buttons are worked out again even if setting the directory changed
    // nothing.
    mPage->CurrentDirectoryChangedSlot();
    EXPECT_FALSE(mPage->buttonCopyVisible());
    EXPECT_FALSE(mPage->buttonDeleteVisible());
    EXPECT_FALSE(mPage->buttonFormatVisible());
    EXPECT_FALSE(mPage->buttonBackEnabled());
    EXPECT_FALSE(mPage->buttonForwardEnabled());
    // Whether recording is possible is not fixed by this test, so the button is compared with the
    // back end's own answer rather than with true or false.
    EXPECT_EQ(mPage->buttonRecordEnabled(), playback->isRecordAvailable());
    // Copy, delete and delete all do nothing on an empty folder; play without a destination neither.
    mPage->buttonCopyTouched();
    mPage->buttonDeleteTouched();
    mPage->deleteAllTracksConfirmed();
    // Play is tried only while neither side has a destination; with one assigned, the expectation
    // to remain stopped would not apply.
    if (mPage->leftPlayIpNumberDesc().isEmpty() && mPage->rightPlayIpNumberDesc().isEmpty())
    {
        mPage->buttonPlayPauseTouched();
        nHolderEngineBeside::Settle();
        EXPECT_EQ(mPage->GetPlayState(), cUSBAudioManagerFormBackend::STOPPED);
        EXPECT_FALSE(playback->isPlaying());
    }
    // Puts the shared back end on the tracks directory for the tests that follow.
    playback->setCurrentDirectory(AUDIO_DIRECTORY_TRACKS);
}

TEST_F(cUSBAudioPageTest, SettingTheSourcesUpAgainLeavesOneConnectionEach)
{
    // Runs the three set-up paths over and over on top of whatever the page connected when it was
    // made.
    for (int round = 0; round < 5; ++round)
    {
        mPage->SetupRecordSource();
        mPage->SetupPlaybackDestination();
        mPage->RecallShowComplete();
    }
    cAudioReceivePoint* const left =
        cUIManagerHolder::Instance()->GetAudioSendReceivePointManager()->GetReceivePoint(
            cUSBAudioManagerFormBackend::kRecordTargetType, 0);
    // One socket of each direction is examined: the left record socket and the right playback
    // socket. The connections cut below belong to this test's page, which TearDown destroys, so
    // later tests are not affected.
    cSocket* const recordLeft = UsbSocket(cSocket::Output, 0);
    cSocket* const playRight = UsbSocket(cSocket::Input, 1);
    ASSERT_NE(recordLeft, nullptr);
    ASSERT_NE(playRight, nullptr);
    // Each disconnect removes one connection: the second finds none left.
    EXPECT_TRUE(QObject::disconnect(recordLeft, &cSocket::SocketAudioChanged, mPage.get(),
                                    &cUSBAudioManagerFormBackend::RecordLeftSocketAssignmentChanged));
    EXPECT_FALSE(QObject::disconnect(recordLeft, &cSocket::SocketAudioChanged, mPage.get(),
                                     &cUSBAudioManagerFormBackend::RecordLeftSocketAssignmentChanged));
    EXPECT_TRUE(QObject::disconnect(playRight, &cSocket::SocketAudioChanged, mPage.get(),
                                    &cUSBAudioManagerFormBackend::PlaybackRightSocketAssignmentChanged));
    EXPECT_FALSE(QObject::disconnect(playRight, &cSocket::SocketAudioChanged, mPage.get(),
                                     &cUSBAudioManagerFormBackend::PlaybackRightSocketAssignmentChanged));
    // The manager may have no receive point for this target; the signal is then left unchecked
    // rather than failing the test.
    if (left != nullptr)
    {
        EXPECT_TRUE(QObject::disconnect(left, &cAudioReceivePoint::SendPointHasChanged, mPage.get(),
                                        &cUSBAudioManagerFormBackend::LeftSendPointHasChanged));
        EXPECT_FALSE(QObject::disconnect(left, &cAudioReceivePoint::SendPointHasChanged, mPage.get(),
                                         &cUSBAudioManagerFormBackend::LeftSendPointHasChanged));
    }
}

TEST_F(cUSBAudioPageTest, WithoutAPatchedSourceTheRecordSideIsEmptyAndItsMeterHidden)
{
    cSocket* const recordRight = UsbSocket(cSocket::Output, 1);
    ASSERT_NE(recordRight, nullptr);
    // A socket with a channel or a PAFL object has texts of its own, which the other two tests on
    // patched sources cover, so the test gives up here.
    if (recordRight->GetChannel() != nullptr || recordRight->GetPAFLObject() != nullptr)
    {
        GTEST_SKIP() << "the engine's default patches the recorder";
    }
    const cAudioReceivePoint* const point = recordRight->GetReceivePoint();
    const cAudioSendPoint* const source = point != nullptr ? point->GetSendPoint() : nullptr;
    // No source can show in three ways: no receive point, a receive point without a send point, or
    // a send point whose source has the type for none. All three lead to empty texts.
    if (source == nullptr || source->GetSource().mSourceType == cUSBAudioManagerFormBackend::kNoSourceType)
    {
        EXPECT_TRUE(mPage->rightRecordMixNumberDesc().isEmpty());
        EXPECT_TRUE(mPage->rightRecordMixNameDesc().isEmpty());
    }
    else
    {
        // A source that is neither a channel nor a PAFL object still has a short description for
        // the number text, but no name to show.
        EXPECT_EQ(mPage->rightRecordMixNumberDesc(), source->GetShortDescription());
        EXPECT_TRUE(mPage->rightRecordMixNameDesc().isEmpty());
    }
}
TEST_F(cUSBAudioPageTest, AnInputsDirectOutOnTheRecorderShowsDirOutAndMetersAtTheConsolesPickOffPoint)
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cAudioSendReceivePointManager* const patching = holder->GetAudioSendReceivePointManager();
    cSocket* const recordLeft = UsbSocket(cSocket::Output, 0);
    ASSERT_NE(recordLeft, nullptr);
    ASSERT_NE(recordLeft->GetReceivePoint(), nullptr);
    // The target and the present source are copied before the patch changes them, so the last step
    // can put the old source back. With no send point, a default source stands in for it.
    const sAudioTarget target = recordLeft->GetReceivePoint()->GetTarget();
    const cAudioSendPoint* const before = recordLeft->GetReceivePoint()->GetSendPoint();
    const sAudioSource original = before != nullptr ? before->GetSource() : sAudioSource();
    // Input 5's direct output, patched to the left record socket through the real patching manager.
    patching->PerformTaskSetTargetToHaveSource(target.mTargetType, target.mTargetNumber, SOURCE_INPUT_DIRECT_OUT, 4);
    // The source number 4 counts from zero while the text counts from one, hence "Dir Out 5". The
    // patch reaches the page only after messages and events have been handled, so the text is
    // polled.
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return mPage->leftRecordMixNumberDesc() == QStringLiteral("Dir Out 5");
    })) << mPage->leftRecordMixNumberDesc().toStdString();
    // Read after the wait, because the socket's channel depends on the patch having arrived.
    const cChannel* const channel = recordLeft->GetChannel();
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(mPage->leftRecordMixNameDesc(), channel->GetName());
    EXPECT_TRUE(mPage->showMetersLeft());

    // Ties the socket to the page's own constants: the left record socket is target number 0 of
    // the page's record type.
    EXPECT_EQ(target.mTargetType, cUSBAudioManagerFormBackend::kRecordTargetType);
    EXPECT_EQ(target.mTargetNumber, 0);
    {
        // The meter follows the console's direct-output pick-off point: post delay, then post preamp.
        struct sPoint
        {
            UBYTE mPickOff;
            // A pointer to the channel's getter, so one loop can work out the expected meter point
            // for each pick-off value.
            sMeterPoint (cChannel::*mPoint)() const;
        };
        for (const sPoint& point : {sPoint{7, &cChannel::GetPostDelayMeterPoint},
                                    sPoint{0, &cChannel::GetPostPreampModelMeterPoint},
                                    sPoint{3, &cChannel::GetMainMeterPoint}})
        {
            SCOPED_TRACE(int(point.mPickOff));
            mPage->GetDirectOutDriver()->SetValue(point.mPickOff);
            // The expected value is computed from the channel itself, so the test holds no meter
            // numbers of its own.
            const UWORD wanted = cMeteringUtility::GetParamPoint((channel->*point.mPoint)());
            // Zero stands for no meter. If it were the wanted value, a page that meters nothing
            // would pass the comparison below.
            ASSERT_NE(wanted, 0);
            EXPECT_TRUE(WaitUntil([&] {
                // The engine's pick-off point, the first value of the driver's link, can come after the
                // set on a loaded machine and take it back: set again then.
                if (mPage->GetDirectOutDriver()->GetValue() != point.mPickOff)
                {
                    mPage->GetDirectOutDriver()->SetValue(point.mPickOff);
                }
                QCoreApplication::processEvents();
                // Index 0 is the left side's meter and index 1 the right side's.
                return mPage->GetMeterParameter(0) == wanted;
            })) << mPage->GetMeterParameter(0) << " for " << wanted;
            EXPECT_TRUE(mPage->showMetersLeft());
        }
    }
    // The engine is shared, so the old source goes back on the socket; otherwise the left record
    // side would still show input 5 in the next test.
    patching->PerformTaskSetTargetToHaveSource(target.mTargetType, target.mTargetNumber, original.mSourceType,
                                               original.mSourceNumber);
    nHolderEngineBeside::Settle();
}

TEST_F(cUSBAudioPageTest, APAFLLegOnTheRecorderShowsItsNameAndOnlyTheRightSideMeters)
{
    cAudioSendReceivePointManager* const patching = cUIManagerHolder::Instance()->GetAudioSendReceivePointManager();
    // The PAFL buses' objects, which own their send points, are the PAFL manager's.
    ASSERT_NE(cUIManagerHolder::Instance()->GetPAFLManager(), nullptr);
    nHolderEngineBeside::Settle();
    // One case per side: the record socket's row, the PAFL leg patched to it, the number text that
    // leg gives, and whether this side may show a meter at all.
    struct sSide
    {
        int mSide;
        UWORD mLeg;
        const char* mText;
        bool mMeters;
    };
    for (const sSide& side : {sSide{0, 0, "PAFL 1 L", false}, sSide{1, 1, "PAFL 1 R", true}})
    {
        SCOPED_TRACE(side.mText);
        cSocket* const socket = UsbSocket(cSocket::Output, side.mSide);
        ASSERT_NE(socket, nullptr);
        const sAudioTarget target = socket->GetReceivePoint()->GetTarget();
        patching->PerformTaskSetTargetToHaveSource(target.mTargetType, target.mTargetNumber, cPAFLObject::kSourceType,
                                                   side.mLeg);
        // Reads the page anew on each call, so the same lambda serves the polling and the failure
        // message.
        const auto text = [&] {
            return side.mSide == 0 ? mPage->leftRecordMixNumberDesc() : mPage->rightRecordMixNumberDesc();
        };
        ASSERT_TRUE(WaitUntil([&] {
            QCoreApplication::processEvents();
            return text() == QString::fromLatin1(side.mText);
        })) << text().toStdString();
        EXPECT_TRUE((side.mSide == 0 ? mPage->leftRecordMixNameDesc() : mPage->rightRecordMixNameDesc()).isEmpty());
        // The text can be right before the rest of the patch has been handled, so pending work is
        // settled before the meters are checked.
        nHolderEngineBeside::Settle();
        // A PAFL leg has no channel to meter: the left side never shows one; the right side shows
        // one only while its receive point's source has a meter to link.
        if (side.mSide == 0)
        {
            EXPECT_FALSE(mPage->showMetersLeft());
        }
        else
        {
            // mMeters is true in the right side's row, so the meter has to be shown exactly when
            // parameter 1 is not zero: a linked meter must be visible, and a missing one must be
            // hidden.
            EXPECT_EQ(mPage->showMetersRight(), mPage->GetMeterParameter(1) != 0 && side.mMeters);
        }
        // Clears the socket instead of restoring an earlier source, so both record sockets are
        // unpatched when the loop ends.
        patching->PerformTaskUnassignReceivePoint(target.mTargetType, target.mTargetNumber);
    }
    nHolderEngineBeside::Settle();
}

TEST_F(cUSBAudioPageTest, AFolderWithTracksEnablesTheTransportAndNavigationWrapsWhileStopped)
{
    cAudioPlaybackBackend* const playback = mPage->GetPlaybackBackend();
    ASSERT_NE(playback, nullptr);
    // The present list is turned back into a map before the made-up tracks replace it, so it can
    // be reported again at the end. Only the unique index and the name are kept; the other three
    // fields are filled with 0.
    const tAudioTrackMap saved = [&] {
        tAudioTrackMap tracks;
        const cAudioPlaybackBackend::tTrackListModel* const list = playback->TrackList(AUDIO_DIRECTORY_RECORDINGS);
        for (int row = 0; row < list->count(); ++row)
        {
            tracks.insert(UWORD(list->at(row)->getUniqueIndex()), sAudioTrackInfo{list->at(row)->getName(), 0, 0, 0});
        }
        return tracks;
    }();
    // Three recordings, as the playback manager's track list reports them.
    tAudioTrackMap three;
    three.insert(1, sAudioTrackInfo{"00001 - a.wav", 60, 24, 48000});
    three.insert(2, sAudioTrackInfo{"00002 - b.wav", 60, 24, 48000});
    three.insert(3, sAudioTrackInfo{"00003 - c.wav", 60, 24, 48000});
    // The directory is chosen first, so the new list is the one the page's transport works on.
    playback->setCurrentDirectory(AUDIO_DIRECTORY_RECORDINGS);
    // The slot is called by hand in place of a report from the engine, so no recordings need to
    // exist. Nothing is played here, only selected.
    playback->TrackListChangedSlot(AUDIO_DIRECTORY_RECORDINGS, three);
    ASSERT_EQ(playback->TrackList(AUDIO_DIRECTORY_RECORDINGS)->count(), 3);
    playback->setCurrentTrackIndex(0, false);
    mPage->CurrentDirectoryChangedSlot();
    EXPECT_TRUE(mPage->buttonPlayPauseEnabled());
    EXPECT_TRUE(mPage->buttonStopEnabled());
    EXPECT_TRUE(mPage->buttonRecordEnabled());
    EXPECT_TRUE(mPage->buttonDeleteVisible());
    EXPECT_FALSE(mPage->buttonFormatVisible());
    // With index 0 of 3 and a mode that does not wrap, back is closed and forward is open. This
    // relies on the earlier tests not leaving Repeat All selected.
    EXPECT_FALSE(mPage->buttonBackEnabled());
    EXPECT_TRUE(mPage->buttonForwardEnabled());

    // Back on the first track selects the last; forward on the last selects the first.
    mPage->buttonBackTouched();
    // The handler is called directly, so it acts although the back button is disabled at this
    // point. From index 0 it goes to 3 - 1 = 2. The buttons themselves do not wrap: on the last
    // track forward is disabled.
    EXPECT_EQ(playback->getCurrentTrackIndex(), 2);
    EXPECT_TRUE(mPage->buttonBackEnabled());
    EXPECT_FALSE(mPage->buttonForwardEnabled());
    mPage->buttonForwardTouched();
    EXPECT_EQ(playback->getCurrentTrackIndex(), 0);
    // A step inside the list, from 0 to 1, where both neighbours exist and both buttons are
    // enabled.
    mPage->buttonForwardTouched();
    EXPECT_EQ(playback->getCurrentTrackIndex(), 1);
    EXPECT_TRUE(mPage->buttonBackEnabled());
    EXPECT_TRUE(mPage->buttonForwardEnabled());

    // Repeat all keeps both enabled on the first and the last track.
    mPage->playModeDriver()->setCurrentIndex(PLAYBACK_MODE_REPEAT_ALL);
    // Only the two ends tell the modes apart; the middle track has both buttons enabled in every
    // mode.
    for (int index : {0, 2})
    {
        playback->setCurrentTrackIndex(index, false);
        EXPECT_TRUE(mPage->buttonBackEnabled()) << index;
        EXPECT_TRUE(mPage->buttonForwardEnabled()) << index;
    }
    // Leaves the wrapping mode again, since the checks on the shorter list expect closed ends.
    mPage->playModeDriver()->setCurrentIndex(PLAYBACK_MODE_PLAY_SINGLE);

    // An index beyond a shorter list is brought back to the first track.
    playback->setCurrentTrackIndex(2, false);
    tAudioTrackMap one;
    // The map key is the track's unique index, counted from 1 here, while the current track index
    // is the row in the list, counted from 0.
    one.insert(1, three.value(1));
    playback->TrackListChangedSlot(AUDIO_DIRECTORY_RECORDINGS, one);
    // Row 2 no longer exists in a list of one, so the selection falls back to row 0. That track is
    // first and last at once, which closes both directions.
    EXPECT_EQ(playback->getCurrentTrackIndex(), 0);
    EXPECT_FALSE(mPage->buttonBackEnabled());
    EXPECT_FALSE(mPage->buttonForwardEnabled());

    // The saved list is reported first and the directory changed afterwards, so the recordings
    // list is back in place for later tests.
    playback->TrackListChangedSlot(AUDIO_DIRECTORY_RECORDINGS, saved);
    playback->setCurrentDirectory(AUDIO_DIRECTORY_TRACKS);
}

TEST_F(cUSBAudioPageTest, ThePageLoadsOverItsBackEndAndItsButtonsFollowIt)
{
    // The page's lamps are typed on the touch screen's drivers, as in the program.
    RegisterTouchScreenMetaTypes();
    QQmlEngine engine;
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Forms/Setup/Audio/USBAudioManagerScreen.qml")));
    ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
    // beginCreate makes the objects but leaves the bindings until completeCreate. The back end can
    // so be set in between, and no binding runs while the property is still empty.
    std::unique_ptr<QObject> page(component.beginCreate(engine.rootContext()));
    ASSERT_NE(page, nullptr) << component.errorString().toStdString();
    // The variant has to hold a plain QObject pointer. The page only borrows the back end, which
    // the fixture owns and which outlives this local page.
    page->setProperty("usbAudioManagerFormBackend", QVariant::fromValue<QObject*>(mPage.get()));
    component.completeCreate();
    EXPECT_EQ(page->property("helpTag").toString(), QStringLiteral("USBAudio"));
    // findChild searches the whole tree by objectName, so renaming an object in the QML file makes
    // these null.
    QObject* const play = page->findChild<QObject*>(QStringLiteral("USB Playback Play Pause Button"));
    QObject* const back = page->findChild<QObject*>(QStringLiteral("USB Playback Previous Button"));
    QObject* const modes = page->findChild<QObject*>(QStringLiteral("USB Audio Playback Modes ListBox"));
    ASSERT_NE(play, nullptr);
    ASSERT_NE(back, nullptr);
    ASSERT_NE(modes, nullptr);
    for (const bool on : {true, false})
    {
        // On comes first and off second, so the button is seen to change and not just to hold its
        // starting state.
        mPage->SetTransportControlsEnabled(on, on, on, false);
        EXPECT_EQ(play->property("enabled").toBool(), on);
        // A disabled button is dimmed to 0.3 rather than hidden.
        EXPECT_DOUBLE_EQ(play->property("opacity").toDouble(), on ? 1.0 : 0.3);
    }
    // Set on the driver and read from the list box, which shows that the selection travels from
    // the back end to the page. Row 0 is put back afterwards for the shared play mode.
    mPage->playModeDriver()->setCurrentIndex(2);
    EXPECT_EQ(modes->property("currentIndex").toInt(), 2);
    mPage->playModeDriver()->setCurrentIndex(0);

    // The recorder's two chromatic lamps, each on its side's driver, labelled and shown while its
    // side has a source.
    const struct
    {
        const char* mName;
        cChromaticMeterDriver* mDriver;
        const char* mLabel;
        // The setter that shows or hides this side's lamp, kept as a member pointer so the loop
        // can treat both sides alike.
        void (cUSBAudioManagerFormBackend::*mShow)(bool);
    } lamps[] = {
        {"Left Chromatic Meter", mPage->chromaticMeterLeft(), "L", &cUSBAudioManagerFormBackend::setShowMetersLeft},
        {"Right Chromatic Meter", mPage->chromaticMeterRight(), "R", &cUSBAudioManagerFormBackend::setShowMetersRight},
    };
    for (const auto& lamp : lamps)
    {
        QObject* const meter = page->findChild<QObject*>(QString::fromLatin1(lamp.mName));
        ASSERT_NE(meter, nullptr) << lamp.mName;
        ASSERT_NE(lamp.mDriver, nullptr) << lamp.mName;
        // Compares addresses: each lamp must hang on its own side's driver, so swapped sides fail
        // here.
        EXPECT_EQ(meter->property("driver").value<QObject*>(), lamp.mDriver) << lamp.mName;
        EXPECT_DOUBLE_EQ(meter->property("meterSize").toDouble(), 60.0) << lamp.mName;
        EXPECT_EQ(meter->property("lampColor").value<QColor>(), lamp.mDriver->GetMeterColor()) << lamp.mName;
        // The label's object name is the lamp's name with a suffix, such as "Left Chromatic Meter
        // Label".
        QObject* const label = page->findChild<QObject*>(QString::fromLatin1(lamp.mName) + " Label");
        ASSERT_NE(label, nullptr) << lamp.mName;
        EXPECT_EQ(label->property("text").toString(), QString::fromLatin1(lamp.mLabel));
        for (const bool on : {true, false})
        {
            (mPage.get()->*lamp.mShow)(on);
            // The value is read straight after the setter with no wait, so visibility has to
            // follow within the call. The last pass leaves the lamp hidden.
            EXPECT_EQ(meter->property("visible").toBool(), on) << lamp.mName;
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    // The test has its own entry because the engine must run before the first page is made and
    // stop after the last. Run gets the start and the stop as functions.
    return nHolderEngineBeside::Run(
        argc, argv,
        [] {
            // The ASSERT macros return without a value, so they need a function returning void, as
            // this lambda does. If the start fails, the log-in is not tried.
            ASSERT_NO_FATAL_FAILURE(nHolderEngineBeside::StartAndEnquire());
            ASSERT_NO_FATAL_FAILURE(nHolderEngineBeside::LogIn());
        },
        [] { nHolderEngineBeside::Stop(); });
}
