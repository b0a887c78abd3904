// The overlay stack step by step, its announcements and its bottom None, the freeze manager the
// holder makes reaching it; the channel-type families over every type number; the socket labels.
#include "Common/TouchScreen/UIManagers/ChannelTypes.h"
#include "Common/TouchScreen/UIManagers/FreezeSwitchManager.h"
#include "Common/TouchScreen/UIManagers/OverlayManager.h"
#include "Common/TouchScreen/UIManagers/SocketShortNames.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include <initializer_list>
#include <vector>

namespace
{
using nOverlays::eType;

// Records the traces of each test, so that a test can demand an exact number of errors or none.
// The logger is a member, so the global pointer to it is cleared in TearDown before the member is
// destroyed.
class cOverlayManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { cEventLoggerInterface::SetInstance(&mTraces); }
    void TearDown() override { cEventLoggerInterface::SetInstance(nullptr); }

    cRecordingEventLogger mTraces;
};

// One switch of an overlay, the active overlay after it and what was announced by it.
struct sStep
{
    eType mType;
    bool mVisible;
    eType mActive;
    // The announcements made by this step alone, in order. An empty list demands that there was no
    // signal at all.
    std::vector<eType> mAnnounced;
};

// A run of steps on a fresh manager, and the stack it must end with, listed from the bottom up.
struct sSequence
{
    const char* mWhat;
    std::vector<sStep> mSteps;
    std::vector<eType> mStack;
};

// An announcement is due only when the top of the stack changes. In the second sequence the stack
// goes None, Pre, Safes; hiding Pre leaves None, Safes with Safes still on top, so nothing is
// announced. In the third, showing Safes again while Pre lies over it neither moves it up nor
// announces it.
const sSequence kSequences[] = {
    {"safes over pre, then each off again",
     {{nOverlays::Pre, true, nOverlays::Pre, {nOverlays::Pre}},
      {nOverlays::Safes, true, nOverlays::Safes, {nOverlays::Safes}},
      {nOverlays::Safes, false, nOverlays::Pre, {nOverlays::Pre}},
      {nOverlays::Pre, false, nOverlays::None, {nOverlays::None}}},
     {nOverlays::None}},
    {"pre off under safes announces nothing",
     {{nOverlays::Pre, true, nOverlays::Pre, {nOverlays::Pre}},
      {nOverlays::Safes, true, nOverlays::Safes, {nOverlays::Safes}},
      {nOverlays::Pre, false, nOverlays::Safes, {}}},
     {nOverlays::None, nOverlays::Safes}},
    {"a shown overlay keeps its place",
     {{nOverlays::Safes, true, nOverlays::Safes, {nOverlays::Safes}},
      {nOverlays::Safes, true, nOverlays::Safes, {}},
      {nOverlays::Pre, true, nOverlays::Pre, {nOverlays::Pre}},
      {nOverlays::Safes, true, nOverlays::Pre, {}}},
     {nOverlays::None, nOverlays::Safes, nOverlays::Pre}},
    {"hiding one not shown changes nothing",
     {{nOverlays::Listen, false, nOverlays::None, {}},
      {nOverlays::Freeze, true, nOverlays::Freeze, {nOverlays::Freeze}},
      {nOverlays::CopyPasteReset, false, nOverlays::Freeze, {}}},
     {nOverlays::None, nOverlays::Freeze}},
    {"none stays at the bottom",
     {{nOverlays::None, false, nOverlays::None, {}},
      {nOverlays::Listen, true, nOverlays::Listen, {nOverlays::Listen}},
      {nOverlays::None, true, nOverlays::Listen, {}},
      {nOverlays::None, false, nOverlays::Listen, {}},
      {nOverlays::Listen, false, nOverlays::None, {nOverlays::None}}},
     {nOverlays::None}},
};

TEST_F(cOverlayManagerTest, TheMostRecentlyShownOverlayStillShownIsActive)
{
    for (const sSequence& sequence : kSequences)
    {
        // A new manager per sequence, so no overlay is left over from the one before.
        cOverlayManager overlays;
        ASSERT_EQ(overlays.activeOverlay(), nOverlays::None) << sequence.mWhat;
        QSignalSpy announced(&overlays, &cOverlayManager::activeOverlayChanged);
        int step = 0;
        for (const sStep& row : sequence.mSteps)
        {
            announced.clear();
            // The slots QML calls, and the call the managers' signals reach.
            if (step % 2 == 0)
            {
                row.mVisible ? overlays.addOverlay(row.mType) : overlays.removeOverlay(row.mType);
            }
            else
            {
                overlays.OverlayVisibilityChanged(row.mType, row.mVisible);
            }
            EXPECT_EQ(overlays.activeOverlay(), row.mActive) << sequence.mWhat << ", step " << step;
            std::vector<eType> seen;
            for (const QList<QVariant>& arguments : announced)
            {
                seen.push_back(arguments.at(0).value<eType>());
            }
            // Comparing the whole list also catches a signal sent twice or one with a passing
            // wrong value.
            EXPECT_EQ(seen, row.mAnnounced) << sequence.mWhat << ", step " << step;
            ++step;
        }
        const QList<eType> stack = overlays.GetStack();
        EXPECT_EQ(std::vector<eType>(stack.begin(), stack.end()), sequence.mStack) << sequence.mWhat;
    }
    EXPECT_EQ(mTraces.ErrorCount(), 0u);
}

TEST_F(cOverlayManagerTest, ATypeOutsideTheEnumerationIsTracedAndIgnored)
{
    cOverlayManager overlays;
    overlays.addOverlay(nOverlays::Pre);
    QSignalSpy announced(&overlays, &cOverlayManager::activeOverlayChanged);
    // One value below the enumeration and two above it.
    for (int type : {-1, 6, 42})
    {
        overlays.addOverlay(eType(type));
        overlays.removeOverlay(eType(type));
        // Adding and removing each trace once, hence two per value.
        EXPECT_EQ(mTraces.CountErrors("Unknown overlay type " + std::to_string(type)), 2);
    }
    EXPECT_EQ(announced.count(), 0);
    EXPECT_EQ(overlays.GetStack(), QList<eType>({nOverlays::None, nOverlays::Pre}));
}

TEST_F(cOverlayManagerTest, TheHoldersFreezeManagerSwitchesTheFreezeOverlay)
{
    cUIManagerHolder::CreateInstance();
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    auto* const overlays = qobject_cast<cOverlayManager*>(holder->overlayManager());
    ASSERT_NE(overlays, nullptr);
    // As a child of the holder, the overlay manager is deleted along with it.
    EXPECT_EQ(overlays->parent(), holder);
    EXPECT_EQ(holder->overlayManager(), overlays);
    cFreezeSwitchManager* const freeze = holder->GetFreezeSwitchManager();
    ASSERT_NE(freeze, nullptr);
    // Pre is shown first so that switching the freeze off has something to fall back to; the last
    // wait below sees Pre become active again.
    overlays->addOverlay(nOverlays::Pre);
    freeze->GetDriver()->setValue(true);
    // The switch reaches the overlay stack through the event loop, so the result is waited for and
    // not read at once.
    EXPECT_TRUE(WaitUntil([&] { return overlays->activeOverlay() == nOverlays::Freeze; }));
    freeze->GetDriver()->setValue(false);
    EXPECT_TRUE(WaitUntil([&] { return overlays->activeOverlay() == nOverlays::Pre; }));
    cUIManagerHolder::DeleteInstance();
    // Objects given to deleteLater are deleted by the event loop. None runs between tests, so the
    // deferred deletions are sent here by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(cOverlayManagerTest, WithoutAHolderNoManagerIsListenedTo)
{
    // This relies on the test before having deleted its holder. With one present, the overlay
    // manager could connect to its managers and the test would prove nothing.
    ASSERT_EQ(cUIManagerHolder::Instance(), nullptr);
    cOverlayManager overlays;
    overlays.addOverlay(nOverlays::Listen);
    EXPECT_EQ(overlays.activeOverlay(), nOverlays::Listen);
    EXPECT_EQ(mTraces.ErrorCount(), 0u);
}

using tTypes = cChannelTypes;
using tFamily = bool (cChannelTypes::*)(cChannelTypes::eChannelStripTypeCopy) const;

// One family: the slot's name for the failure text, the slot as a pointer to member, and every
// type number it must accept.
struct sFamily
{
    const char* mSlot;
    tFamily mTest;
    std::vector<int> mMembers;
};

// The numbers are the positions in the key list further down: 6 and 7 are the FX sends and 11 the
// FX return, so isFXType takes all three and isFXSendType only the first two. isActiveChannelType
// refuses only 0 in this range, so it also accepts 18, the end marker.
const sFamily kFamilies[] = {
    {"isActiveChannelType", &tTypes::isActiveChannelType, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
    {"isInputChannelType", &tTypes::isInputChannelType, {1}},
    {"isMixOutputChannelType", &tTypes::isMixOutputChannelType, {2, 3, 4, 5, 6, 7, 8, 9, 10}},
    {"isFXType", &tTypes::isFXType, {6, 7, 11}},
    {"isFXSendType", &tTypes::isFXSendType, {6, 7}},
    {"isGroupType", &tTypes::isGroupType, {2, 3}},
    {"isAuxType", &tTypes::isAuxType, {4, 5}},
    {"isMatrixType", &tTypes::isMatrixType, {9, 10}},
    {"isDCAGroup", &tTypes::isDCAGroup, {12}},
};

TEST(cChannelTypesTest, EachFamilyHoldsExactlyItsTypeNumbers)
{
    cChannelTypes types;
    for (const sFamily& family : kFamilies)
    {
        std::vector<int> members;
        // The loop includes the end marker itself, so the families' answers for 18 are fixed as
        // well.
        for (int type = 0; type <= cChannelTypes::NUMBER_OF_CHANNEL_STRIP_TYPES; ++type)
        {
            if ((types.*family.mTest)(cChannelTypes::eChannelStripTypeCopy(type)))
            {
                members.push_back(type);
            }
        }
        EXPECT_EQ(members, family.mMembers) << family.mSlot;
    }
}

TEST(cChannelTypesTest, TheCopyKeepsTheStripTypeNumbersAndQmlCallsTheSlotsByName)
{
    const QMetaEnum copy = QMetaEnum::fromType<cChannelTypes::eChannelStripTypeCopy>();
    // This has to be an assertion that stops the test, as the loop below relies on there being 19
    // keys.
    ASSERT_EQ(copy.keyCount(), 19);
    // A key's position in this list is the value it must have.
    const char* const keys[] = {"UNUSED_CHANNEL", "INPUT_CHANNEL", "MONO_GROUP_CHANNEL", "STEREO_GROUP_CHANNEL",
                                "MONO_AUX_CHANNEL", "STEREO_AUX_CHANNEL", "MONO_FX_SEND_CHANNEL",
                                "STEREO_FX_SEND_CHANNEL", "MAIN_CHANNEL", "MONO_MATRIX_CHANNEL",
                                "STEREO_MATRIX_CHANNEL", "FX_RETURN_CHANNEL", "DCA_CHANNEL", "MONO_WEDGE_CHANNEL",
                                "STEREO_IEM_CHANNEL", "MIDI_STRIP", "MONO_PAFL_CHANNEL", "STEREO_PAFL_CHANNEL",
                                "NUMBER_OF_CHANNEL_STRIP_TYPES"};
    for (int value = 0; value < 19; ++value)
    {
        EXPECT_EQ(copy.keyToValue(keys[value]), value) << keys[value];
    }
    // The copy calls this type by another name than the original enumeration does, so the numbers
    // are compared directly.
    EXPECT_EQ(int(cChannelTypes::MIDI_STRIP), int(MIDI_CHANNEL));
    EXPECT_EQ(int(cChannelTypes::STEREO_PAFL_CHANNEL), int(STEREO_PAFL_CHANNEL));

    cChannelTypes types;
    bool result = false;
    // A call by name, as QML makes it, works only if the slot and its enum argument are known to
    // the meta-object system; a direct call would not show that.
    ASSERT_TRUE(QMetaObject::invokeMethod(&types, "isFXType", Q_RETURN_ARG(bool, result),
                                          Q_ARG(cChannelTypes::eChannelStripTypeCopy, cChannelTypes::FX_RETURN_CHANNEL)));
    EXPECT_TRUE(result);
}

TEST(cChannelTypesTest, BeforeTheGraphicsSetUpTheInstanceIsNullWithATrace)
{
    cRecordingEventLogger traces;
    cEventLoggerInterface::SetInstance(&traces);
    // The test needs the global to be null at its start, and for that reason leaves it null at its
    // end.
    ASSERT_EQ(gChannelTypes, nullptr);
    EXPECT_EQ(cChannelTypes::Instance(), nullptr);
    EXPECT_EQ(cChannelTypes::SingletonProvider(nullptr, nullptr), nullptr);
    // Instance and SingletonProvider each trace once.
    EXPECT_EQ(traces.CountErrors("gChannelTypes is NULL"), 2);
    cChannelTypes types;
    gChannelTypes = &types;
    EXPECT_EQ(cChannelTypes::SingletonProvider(nullptr, nullptr), &types);
    // The global points at a local object, so it is cleared before that object goes out of scope.
    gChannelTypes = nullptr;
    cEventLoggerInterface::SetInstance(nullptr);
}

TEST(cSocketShortNamesTest, MonoAndStereoLabelsCountFromOne)
{
    struct sRow
    {
        UWORD mIndex;
        const char* mMono;
        const char* mStereo;
    };
    // The stereo label is index + 1 and index + 2, whether the index is even or odd: 15 gives
    // "16/17". The last row shows that the sums are not cut to 16 bits, where 65535 + 1 would wrap
    // to 0.
    const sRow rows[] = {{0, "1", "1/2"}, {6, "7", "7/8"}, {15, "16", "16/17"}, {65535, "65536", "65536/65537"}};
    for (const sRow& row : rows)
    {
        EXPECT_EQ(nSocketShortNames::Mono(row.mIndex), QLatin1String(row.mMono));
        EXPECT_EQ(nSocketShortNames::Stereo(row.mIndex), QLatin1String(row.mStereo));
    }
}
} // namespace

int main(int argc, char** argv)
{
    // Created before any test runs, since waiting on the event loop needs an application object.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
