// The processing screen's back end beside the in-process engine and the UI manager holder: its tab
// models as tables, the tab of each channel kind, ChangeProcessingTab across the models, the input
// tabs following the selected input's processing order as the engine's order select reports it
// (and an order that arrives while another kind is selected applied at the next input), the
// channel link made and removed exactly once per selection, the global order reaching every
// input, the page holders building each page on its first read only, and whether the page's
// overlays may show.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/SafeSwitchManager.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Widgets/TabInfo.h"
#include "StageBox/Core/ProcessingOrderingSelect.h"
#include "QtGUIComponents/qml/PEQDriver.h"
#include "TouchScreen/Forms/Processing/ProcessingFormBackend.h"
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"
#include "tests/TouchScreen/Forms/Processing/OverlaysFollowTheSafes.h"
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QSignalSpy>
#include <QStringList>

#include <memory>
#include <string>

namespace
{
struct sScreen
{
    explicit sScreen(nTouchScreen::ePosition position)
        : mData(new cControlData::cControlDataInternal(nullptr, {}, position, nullptr, nullptr))
    {
    }
    ~sScreen() { mData.DestroyControlData(); }
    cControlData mData;
};

QStringList Names(const cTabModel* model)
{
    QStringList names;
    for (int row = 0; row < model->tabs()->count(); ++row)
    {
        names.append(model->tabs()->at(row)->name());
    }
    return names;
}

QList<int> Ids(const cTabModel* model)
{
    QList<int> ids;
    for (int row = 0; row < model->tabs()->count(); ++row)
    {
        ids.append(model->tabs()->at(row)->tabId());
    }
    return ids;
}

int CurrentId(const cTabModel* model)
{
    return model->currentTab() != nullptr ? model->currentTab()->tabId() : -1;
}

std::string OrderSelectName(int input)
{
    char name[64];
    std::snprintf(name, sizeof(name), "Processing Ordering Select, Input Channel %02d", input + 1);
    return name;
}

class cProcessingFormTest : public cHolderChannelsFixture
{
protected:
    void SetUp() override
    {
        cHolderChannelsFixture::SetUp();
        // Two mono groups, a stereo aux, a mono FX send, a mono matrix.
        ChannelsFollow(Configuration(2, 0, 0, 1, 1, 0, 1, 0, nMixerConfig::LR));
        ASSERT_TRUE(BuilderSettled());
        mBackend = std::make_unique<cProcessingFormBackend>(mScreen.mData, nullptr);
        ASSERT_TRUE(BuilderSettled());
    }
    void TearDown() override
    {
        if (mBackend != nullptr)
        {
            mBackend->DestroyDrivers();
            mBackend.reset();
        }
        Settle();
        cHolderChannelsFixture::TearDown();
    }
    cChannel* Channel(eChannelStripType type, UBYTE number) const
    {
        sChannelStripKey key;
        key.mChannelStripType = type;
        key.mChannelStripTypeNumber = number;
        return mChannels->GetChannel(key);
    }
    static cProcessingOrderingSelect* OrderSelect(int input)
    {
        return dynamic_cast<cProcessingOrderingSelect*>(nVXBoxTest::FindLocal(OrderSelectName(input).c_str()));
    }
    static int Subscribers(int input)
    {
        cSyscallMessagesPollLocker pollLock;
        cProcessingOrderingSelect* const select = OrderSelect(input);
        return select != nullptr ? select->GetNumberOfInformListItems(0x1000) : -1;
    }
    static int EngineOrder(int input)
    {
        cSyscallMessagesPollLocker pollLock;
        cProcessingOrderingSelect* const select = OrderSelect(input);
        return select != nullptr ? int(select->IsPEQBeforeCompressor()) : -1;
    }
    // The engine's order of an input, told to its subscribers as a surface's switch would.
    void SetEngineOrder(int input, bool peqFirst)
    {
        ASSERT_TRUE(SendFromNowhere(OrderSelectName(input).c_str(), 0x1000, QByteArray(1, char(peqFirst ? 1 : 0))));
        ASSERT_TRUE(WaitUntil([&] { return EngineOrder(input) == int(peqFirst); }));
    }

    sScreen mScreen{nTouchScreen::Left};
    std::unique_ptr<cProcessingFormBackend> mBackend;
};

TEST_F(cProcessingFormTest, TheTabModelsHoldTheirTabsInOrderAndTheObjectsTheirNames)
{
    typedef cProcessingTabs T;
    struct sCase
    {
        const char* mModel;
        cTabModel* mTabs;
        QStringList mNames;
        QList<int> mIds;
    };
    const sCase cases[] = {
        {"input", mBackend->GetInputTabModel(),
         {"Preamp", "Filter", "Gate", "Ins A", "PEQ", "Comp", "Ins B", "Delay"},
         {T::PREAMP_AND_EXT_IN, T::FILTERS, T::GATE, T::INSERT_A, T::PEQ, T::COMP, T::INSERT_B, T::DELAY}},
        {"mix", mBackend->GetMixTabModel(),
         {"Ext In", "Ins A", "PEQ", "NEQ", "Comp", "Delay"},
         {T::PREAMP_AND_EXT_IN, T::INSERT_A, T::PEQ, T::GEQ, T::COMP, T::DELAY}},
        {"fx send", mBackend->GetFXSendTabModel(), {"FX Unit"}, {T::FX}},
        {"fx return", mBackend->GetFXReturnTabModel(), {"FX Unit", "PEQ"}, {T::FX, T::PEQ}},
        {"midi", mBackend->GetMIDIStripTabModel(), {"MIDI Strip"}, {T::MIDI_STRIP}},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mModel);
        ASSERT_NE(c.mTabs, nullptr);
        EXPECT_EQ(c.mTabs->parent(), mBackend.get());
        EXPECT_EQ(Names(c.mTabs), c.mNames);
        EXPECT_EQ(Ids(c.mTabs), c.mIds);
        for (int row = 0; row < c.mTabs->tabs()->count(); ++row)
        {
            EXPECT_TRUE(c.mTabs->tabs()->at(row)->enabled());
            EXPECT_TRUE(c.mTabs->tabs()->at(row)->visible());
        }
    }
    EXPECT_EQ(mBackend->objectName(), QStringLiteral("ProcessingForm"));
    EXPECT_STREQ(mBackend->GetPEQCompSwapDriver()->GetName(), "Le Processing Ordering NetObject");
    EXPECT_FALSE(mBackend->GetCachedPEQFirst());
}

TEST_F(cProcessingFormTest, EachChannelKindReadsTheTabOfItsOwnModel)
{
    typedef cProcessingTabs T;
    // With no channel selected the tab is 0 and ChangeProcessingTab changes nothing.
    EXPECT_EQ(mBackend->GetTab(), T::PREAMP_AND_EXT_IN);
    mBackend->ChangeProcessingTab(T::DELAY);
    EXPECT_EQ(CurrentId(mBackend->GetInputTabModel()), T::PREAMP_AND_EXT_IN);
    EXPECT_EQ(CurrentId(mBackend->GetMixTabModel()), T::PREAMP_AND_EXT_IN);

    struct sCase
    {
        const char* mKind;
        eChannelStripType mType;
        cTabModel* mModel;
        T::eTab mChosen;
        T::eTab mShown;
    };
    const sCase cases[] = {
        {"input", INPUT_CHANNEL, mBackend->GetInputTabModel(), T::GATE, T::GATE},
        {"mono group", MONO_GROUP_CHANNEL, mBackend->GetMixTabModel(), T::COMP, T::COMP},
        // Every mix kind, stereo or mono, shares the mix model.
        {"stereo aux", STEREO_AUX_CHANNEL, mBackend->GetMixTabModel(), T::DELAY, T::DELAY},
        {"main", MAIN_CHANNEL, mBackend->GetMixTabModel(), T::INSERT_A, T::INSERT_A},
        {"mono matrix", MONO_MATRIX_CHANNEL, mBackend->GetMixTabModel(), T::GEQ, T::GEQ},
        // A tab the kind's model lacks leaves its current tab.
        {"mix without insert b", MONO_GROUP_CHANNEL, mBackend->GetMixTabModel(), T::INSERT_B, T::GEQ},
        {"fx send", MONO_FX_SEND_CHANNEL, mBackend->GetFXSendTabModel(), T::FX, T::FX},
        {"fx return", FX_RETURN_CHANNEL, mBackend->GetFXReturnTabModel(), T::PEQ, T::PEQ},
        {"midi strip", MIDI_CHANNEL, mBackend->GetMIDIStripTabModel(), T::MIDI_STRIP, T::MIDI_STRIP},
        // No model of their own: the tab reads 0 whatever was chosen.
        {"dca", DCA_CHANNEL, nullptr, T::DELAY, T::PREAMP_AND_EXT_IN},
        {"monitor", MONO_WEDGE_CHANNEL, nullptr, T::DELAY, T::PREAMP_AND_EXT_IN},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mKind);
        cChannel* const channel = Channel(c.mType, 0);
        ASSERT_NE(channel, nullptr);
        QSignalSpy channels(mBackend.get(), &cProcessingFormBackend::channelChanged);
        QSignalSpy tabs(mBackend.get(), &cProcessingFormBackend::tabChanged);
        mBackend->ChangeChannel(channel);
        EXPECT_EQ(channels.count(), 1);
        EXPECT_GE(tabs.count(), 1);
        EXPECT_EQ(mBackend->GetChannel(), channel);
        EXPECT_EQ(mBackend->TabModelFor(channel), c.mModel);
        mBackend->ChangeProcessingTab(c.mChosen);
        EXPECT_EQ(mBackend->GetTab(), c.mShown);
    }
    mBackend->ChangeChannel(nullptr);
    EXPECT_EQ(mBackend->GetTab(), T::PREAMP_AND_EXT_IN);
}

TEST_F(cProcessingFormTest, AChangedTabReachesEveryModelThatHasItAndOnlyThose)
{
    typedef cProcessingTabs T;
    mBackend->ChangeChannel(Channel(INPUT_CHANNEL, 0));
    mBackend->ChangeProcessingTab(T::FILTERS);
    ASSERT_EQ(CurrentId(mBackend->GetInputTabModel()), T::FILTERS);
    QSignalSpy tabs(mBackend.get(), &cProcessingFormBackend::tabChanged);
    // The graphic EQ: only the mix model has it ("NEQ").
    mBackend->ChangeProcessingTab(T::GEQ);
    EXPECT_EQ(CurrentId(mBackend->GetInputTabModel()), T::FILTERS);
    EXPECT_EQ(CurrentId(mBackend->GetMixTabModel()), T::GEQ);
    EXPECT_EQ(mBackend->GetMixTabModel()->currentTab()->name(), QStringLiteral("NEQ"));
    EXPECT_EQ(mBackend->GetTab(), T::FILTERS);
    EXPECT_GE(tabs.count(), 1);
    mBackend->ChangeChannel(Channel(MONO_GROUP_CHANNEL, 1));
    EXPECT_EQ(mBackend->GetTab(), T::GEQ);
    // The PEQ: the input, mix and FX-return models all take it.
    mBackend->ChangeProcessingTab(T::PEQ);
    EXPECT_EQ(CurrentId(mBackend->GetInputTabModel()), T::PEQ);
    EXPECT_EQ(CurrentId(mBackend->GetMixTabModel()), T::PEQ);
    EXPECT_EQ(CurrentId(mBackend->GetFXReturnTabModel()), T::PEQ);
    EXPECT_EQ(CurrentId(mBackend->GetFXSendTabModel()), T::FX);
    EXPECT_EQ(CurrentId(mBackend->GetMIDIStripTabModel()), T::MIDI_STRIP);
}

TEST_F(cProcessingFormTest, TheInputTabsFollowTheSelectedInputsProcessingOrder)
{
    typedef cProcessingTabs T;
    const QStringList peqFirst = {"Preamp", "Filter", "Gate", "Ins A", "PEQ", "Comp", "Ins B", "Delay"};
    const QStringList compFirst = {"Preamp", "Filter", "Gate", "Ins A", "Comp", "PEQ", "Ins B", "Delay"};
    cTabModel* const inputs = mBackend->GetInputTabModel();
    cChannel* const input = Channel(INPUT_CHANNEL, 4);
    ASSERT_NE(input, nullptr);
    // Every input's order select is linked to the ordering object's global parameter.
    const int before = Subscribers(4);
    mBackend->ChangeChannel(input);
    ASSERT_TRUE(BuilderSettled());
    EXPECT_EQ(Subscribers(4), before + 1);
    // The engine's default, PEQ first, arrives with the link: the cache follows, no move.
    EXPECT_TRUE(WaitUntil([&] { return mBackend->GetCachedPEQFirst(); }));
    EXPECT_EQ(Names(inputs), peqFirst);

    mBackend->ChangeProcessingTab(T::PEQ);
    SetEngineOrder(4, false);
    EXPECT_TRUE(WaitUntil([&] { return Names(inputs) == compFirst; })) << Names(inputs).join(",").toStdString();
    EXPECT_EQ(CurrentId(inputs), T::PEQ);
    EXPECT_FALSE(mBackend->GetPEQCompSwapDriver()->GetChannelPEQComp());

    // Selecting the same input again removes and re-makes its link, and tells both signals.
    QSignalSpy channels(mBackend.get(), &cProcessingFormBackend::channelChanged);
    QSignalSpy tabs(mBackend.get(), &cProcessingFormBackend::tabChanged);
    mBackend->ChangeChannel(input);
    ASSERT_TRUE(BuilderSettled());
    EXPECT_EQ(channels.count(), 1);
    EXPECT_GE(tabs.count(), 1);
    EXPECT_EQ(Subscribers(4), before + 1);

    // An FX return selected: an order change is kept for the next input, the tabs stay.
    cChannel* const fxReturn = Channel(FX_RETURN_CHANNEL, 0);
    ASSERT_NE(fxReturn, nullptr);
    mBackend->ChangeChannel(fxReturn);
    ASSERT_TRUE(BuilderSettled());
    EXPECT_EQ(Subscribers(4), before);
    mBackend->PEQCompOrderingChangedBackend(true);
    EXPECT_EQ(Names(inputs), compFirst);
    // Input 1 runs PEQ first: selecting it turns the tabs back.
    cChannel* const first = Channel(INPUT_CHANNEL, 0);
    SetEngineOrder(0, true);
    mBackend->ChangeChannel(first);
    EXPECT_TRUE(WaitUntil([&] { return Names(inputs) == peqFirst; })) << Names(inputs).join(",").toStdString();
    EXPECT_EQ(CurrentId(inputs), T::PEQ);
    EXPECT_TRUE(mBackend->GetCachedPEQFirst());
}

TEST_F(cProcessingFormTest, TheGlobalOrderReachesEveryInput)
{
    ASSERT_TRUE(BuilderSettled());
    mBackend->GetPEQCompSwapDriver()->setGlobalPEQComp(false);
    for (int input : {0, 3, 17, 63})
    {
        SCOPED_TRACE(input);
        EXPECT_TRUE(WaitUntil([&] { return EngineOrder(input) == 0; }));
    }
    mBackend->GetPEQCompSwapDriver()->setGlobalPEQComp(true);
    EXPECT_TRUE(WaitUntil([&] { return EngineOrder(0) == 1 && EngineOrder(63) == 1; }));
}

// The page makes its overlays only once one may show: here, while the safe switch shows the
// safes; each change told once.
TEST_F(cProcessingFormTest, OverlaysArePossibleOnlyWhileTheSafesShow)
{
    cSafeSwitchManager* const safes = mHolder->GetSafeSwitchManager();
    ASSERT_NE(safes, nullptr);
    ExpectOverlaysFollowTheSafes(*mBackend, &cProcessingFormBackend::overlaysPossibleChanged, *safes,
                                 [] { Settle(); });
}

TEST_F(cProcessingFormTest, PagesAreBuiltOnTheirFirstReadOnlyAndReleasedWithTheScreen)
{
    EXPECT_EQ(mBackend->GetBuiltPageCount(), 0);
    cPEQFormBackend* const peq = mBackend->GetPEQFormBackend();
    ASSERT_NE(peq, nullptr);
    EXPECT_EQ(mBackend->GetPEQFormBackend(), peq);
    EXPECT_EQ(peq->parent(), mBackend.get());
    EXPECT_FALSE(peq->IsFXUnit());
    cPEQFormBackend* const fxPeq = mBackend->property("fxUnitPEQFormBackend").value<cPEQFormBackend*>();
    ASSERT_NE(fxPeq, nullptr);
    EXPECT_NE(fxPeq, peq);
    EXPECT_TRUE(fxPeq->IsFXUnit());
    EXPECT_EQ(mBackend->GetInsertAFormBackend()->GetInsertPoint(), cChannel::INSERT_A);
    EXPECT_EQ(mBackend->GetInsertBFormBackend()->GetInsertPoint(), cChannel::INSERT_B);
    EXPECT_EQ(mBackend->GetBuiltPageCount(), 4);
    EXPECT_FALSE(mBackend->IsPreampBuilt());

    cPageBackendPlaceholder::ReleaseLog().clear();
    mBackend->DestroyDrivers();
    // Only what was built is released; the ordering object is unregistered. The insert points are
    // whole back ends, no stand-ins: nothing of theirs is logged.
    EXPECT_TRUE(cPageBackendPlaceholder::ReleaseLog().isEmpty());
    // The two PEQ pages are whole pages: their drivers went with the screen's release.
    EXPECT_EQ(peq->GetPEQGraphDriver()->GetNetObject(), nullptr);
    EXPECT_EQ(fxPeq->GetPEQGraphDriver()->GetNetObject(), nullptr);
    EXPECT_FALSE(mBackend->GetPEQCompSwapDriver()->IsRegistered());
    EXPECT_EQ(mBackend->GetBuiltPageCount(), 4);
    QPointer<cPEQFormBackend> child(peq);
    QPointer<cInsertFormBackend> insertA(mBackend->GetInsertAFormBackend());
    QPointer<cInsertFormBackend> insertB(mBackend->GetInsertBFormBackend());
    mBackend.reset();
    EXPECT_TRUE(child.isNull());
    EXPECT_TRUE(insertA.isNull());
    EXPECT_TRUE(insertB.isNull());
    cPageBackendPlaceholder::ReleaseLog().clear();
}

TEST_F(cProcessingFormTest, WithoutReadingAPageTheReleaseOnlyUnregistersTheOrderingObject)
{
    cPageBackendPlaceholder::ReleaseLog().clear();
    mBackend->DestroyDrivers();
    EXPECT_TRUE(cPageBackendPlaceholder::ReleaseLog().isEmpty());
    EXPECT_EQ(mBackend->GetBuiltPageCount(), 0);
    EXPECT_FALSE(mBackend->GetPEQCompSwapDriver()->IsRegistered());
}
} // namespace
