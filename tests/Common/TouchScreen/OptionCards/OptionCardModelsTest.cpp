// The touch screen's option-card models on a fresh registry with a system
// builder: the name and channel tables row by row, the properties QML reads,
// the RUV card linked both ways to the engine's real RUV status object, the
// gigaRUV card to the engine's real gigaRUV status object, the Dante card to
// a publisher named as its status object, and bad input traced and dropped
// with nothing stored. Messages are delivered on the test's thread; queued
// signals by its loop.
#include "Common/GigaRUV.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/RUVOptionCard.h"
#include "Common/TouchScreen/OptionCards/GigaRUVOptionCard.h"
#include "Common/TouchScreen/OptionCards/OptionCard.h"
#include "Common/TouchScreen/OptionCards/PortBPlusDanteOptionCard.h"
#include "Common/TouchScreen/OptionCards/RUVOptionCard.h"
#include "JVNet/Core/SystemBuilder.h"
#include "tests/Support/QtTestHelpers.h"
#include "tests/Support/RecordedMessages.h"
#include "tests/Support/SilentPublisher.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace
{
// These three serve below both as message methods and as subscription numbers. The short-message
// traces expected further down show them as 0x1000, 0x1001 and 0x1002, in this order.
constexpr UWORD kRedundant = cRUVOptionCard::M_RUV_OPTION_CARD_ENABLE_REDUNDANT;
constexpr UWORD kRouting = cRUVOptionCard::M_RUV_OPTION_CARD_INPUT_ROUTING_MODE;
constexpr UWORD kMode = cRUVOptionCard::M_RUV_OPTION_CARD_MODE;

// Holds a recorder that plays the page and, once StartRUV has run, the engine's RUV driver linked
// to the model under test. Until then mStorage, mRUV, mRUVCard and mModes are null, so RUVStatus,
// FromStatus and ModeSignal may only be used after it.
class cOptionCardModelsTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        EnsureQtApplication("OptionCardModelsTest");
        cRegistryWithBuilderFixture::SetUp();
        mPage = MakeRecorder("Option Card Page", 3);
        // Drops what the setup itself traced, so that a test expecting an empty log or exactly one
        // trace counts its own only.
        mErrors.Take();
    }
    void TearDown() override
    {
        // The model goes first, then the driver it is linked to, then the storage that driver was
        // given by reference. All of them go before the base fixture's teardown.
        mRUVCard.reset();
        mRUV.reset();
        mStorage.reset();
        mPage.reset();
        // Runs what the destroyed objects left in the event queue before the base fixture is torn
        // down.
        QCoreApplication::processEvents();
        cRegistryWithBuilderFixture::TearDown();
    }
    // Drives the system builder until it is neither busy nor has anything queued, delivering
    // messages between the checks because the links are made by messages.
    static void MakeLinks()
    {
        // The bound keeps a builder that never comes to rest from hanging the test. Reaching it is
        // not reported here, so it shows as a failed expectation about the links.
        for (int i = 0; i < 100000 && (gSystemBuilder->IsBusy() || gSystemBuilder->GetQueued() != 0); ++i)
        {
            DeliverAll();
        }
        // One more delivery for what the builder's last step sent, then the event loop for the
        // queued signals that those messages caused.
        DeliverAll();
        QCoreApplication::processEvents();
    }
    // The engine's RUV card of slot 1 with its stored settings in a temporary folder, then the model.
    void StartRUV()
    {
        ASSERT_TRUE(mFolder.isValid());
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SRAM"), 0x10000, false, true);
        // The index counts from 0 and the names count from 1: index 0 here is the card of "Port 1"
        // in the model below, and both must be the same port for the two to link.
        mRUV = std::make_unique<cRUVOptionCardDriver>(nullptr, 0);
        mRUV->CreateNetObjects(*mStorage, 0);
        mRUVCard = std::make_unique<cRUVOptionCard>(3, 0, "RUV Option Card, Port 1");
        // The spy is in place before the links are made. The change from the fresh card's third
        // mode to the engine's first is therefore recorded too, and is cleared below.
        mModes = std::make_unique<QSignalSpy>(mRUVCard.get(), &cRUVOptionCard::ModeChanged);
        // Linking comes before the page subscribes, so the page is not told of the settings that
        // arrive while the link is made.
        MakeLinks();
        for (UWORD method : {kRedundant, kRouting, kMode})
        {
            // Subscribed without asking for the current value, so the page's record starts empty
            // and holds only what changes later.
            Subscribe(*mRUVCard, kLocalConnection, mPage->GetHandle(), method, method);
        }
        mModes->clear();
        mErrors.Take();
    }
    // The cast holds because mRUV is the RUV driver, whose net object is the RUV status object.
    cRUVOptionCardStatus& RUVStatus() const { return *static_cast<cRUVOptionCardStatus*>(mRUV->GetNetObject()); }
    // Sends the RUV model a parameter as its status object would.
    void FromStatus(UWORD method, const QByteArray& data)
    {
        // Only the sender's handle is the status object's; the status object itself is not asked
        // to change. The model can therefore be given combinations of settings that the engine
        // does not hold.
        Deliver(kLocalConnection, RUVStatus().GetHandle(), mRUVCard->GetHandle(), method, data);
    }
    // Gives the mode carried by the emission at that index, counted from 0 since the last clear.
    // The index must be below the spy's count, which is why callers assert the count first. Mode
    // values count from 0 while their texts count from 1: value 1 is "2- Redundancy Off: In1-64
    // from Link1".
    int ModeSignal(int index) const { return int(mModes->at(index).at(0).value<eRUVMode>()); }

    // Declared first and so destroyed last: the storage file inside it must be finished with
    // before the folder is removed.
    QTemporaryDir mFolder;
    std::unique_ptr<cRecordingObject> mPage;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cRUVOptionCardDriver> mRUV;
    std::unique_ptr<cRUVOptionCard> mRUVCard;
    std::unique_ptr<QSignalSpy> mModes;
};

// ---------------------------------------------------------------- names, counts and properties

TEST_F(cOptionCardModelsTest, EveryTypeHasItsNameChannelCountsAndKind)
{
    // For the two Dante types the name depends on the card ID as well as the type: DANTE_128 is V3
    // with 36 or 44, DANTE_64 with 38 or 45, and the other IDs tried give the plain name. The
    // channel counts and kinds are the same in all rows of one type.
    const struct
    {
        nOptionCard::eType mType;
        UBYTE mCardID;
        const char* mName;
        int mInputs;
        int mOutputs;
        bool mAES;
        bool mDante;
        bool mKessrin;
    } cases[] = {
        {nOptionCard::NO_OPTION_CARD, 0, "No I/O Port Card Fitted", 0, 0, false, false, false},
        {nOptionCard::ETHERSOUND, 2, "Ethersound", 64, 64, false, false, false},
        {nOptionCard::RUV, 3, "RUV", 64, 64, false, false, false},
        {nOptionCard::MADI, 4, "MADI", 64, 64, false, false, false},
        {nOptionCard::MINI_MULTI_OUT, 6, "MMO", 64, 64, false, false, false},
        {nOptionCard::DANTE, 11, "Dante", 64, 64, false, true, false},
        {nOptionCard::WAVES, 14, "Waves", 64, 64, false, false, false},
        {nOptionCard::GIGA_RUV, 17, "gigaRUV", 128, 128, false, false, false},
        {nOptionCard::WAVES_3, 18, "Waves V3", 128, 128, false, false, false},
        {nOptionCard::FIBRE_RUV, 25, "fibreRUV", 128, 128, false, false, false},
        {nOptionCard::AES_XLR_ZERO_IN_FIVE_OUT, 28, "AES XLR 0 In 5 Out", 0, 10, true, false, false},
        {nOptionCard::AES_XLR_ONE_IN_FOUR_OUT, 29, "AES XLR 1 In 4 Out", 2, 8, true, false, false},
        {nOptionCard::AES_XLR_TWO_IN_THREE_OUT, 30, "AES XLR 2 In 3 Out", 4, 6, true, false, false},
        {nOptionCard::AES_XLR_THREE_IN_TWO_OUT, 31, "AES XLR 3 In 2 Out", 6, 4, true, false, false},
        {nOptionCard::MADI_MK2, 26, "Tessmar", 128, 128, false, false, false},
        {nOptionCard::PORTB_KQ_REDUNDANCY_LINK_CARD, 27, "KQ Link", 128, 128, false, false, true},
        {nOptionCard::DANTE_128, 36, "Dante 128x128 V3", 128, 128, false, true, false},
        {nOptionCard::DANTE_128, 40, "Dante 128x128", 128, 128, false, true, false},
        {nOptionCard::DANTE_128, 44, "Dante 128x128 V3", 128, 128, false, true, false},
        {nOptionCard::DANTE_128, 32, "Dante 128x128", 128, 128, false, true, false},
        // A card ID of another type's V3 card names no V3 card here.
        {nOptionCard::DANTE_128, 45, "Dante 128x128", 128, 128, false, true, false},
        {nOptionCard::DANTE_64, 38, "Dante 64x64 V3", 64, 64, false, true, false},
        {nOptionCard::DANTE_64, 42, "Dante 64x64", 64, 64, false, true, false},
        {nOptionCard::DANTE_64, 45, "Dante 64x64 V3", 64, 64, false, true, false},
        {nOptionCard::DANTE_64, 34, "Dante 64x64", 64, 64, false, true, false},
        {nOptionCard::DANTE_64, 36, "Dante 64x64", 64, 64, false, true, false},
    };
    for (const auto& row : cases)
    {
        const cOptionCard card(row.mType, row.mCardID, "Card Under Test", 1, false);
        // The ID goes through to_string because a UBYTE streamed directly would print as a
        // character.
        const std::string label = "type " + std::to_string(int(row.mType)) + " id " + std::to_string(row.mCardID);
        EXPECT_EQ(card.GetOptionCardName().toStdString(), row.mName) << label;
        // The static lookup, which needs no card object, must agree with the member.
        EXPECT_EQ(cOptionCard::GetOptionCardName(row.mType, row.mCardID).toStdString(), row.mName) << label;
        EXPECT_EQ(card.GetMaximumSupportedInputChannels(), row.mInputs) << label;
        EXPECT_EQ(card.GetMaximumSupportedOutputChannels(), row.mOutputs) << label;
        EXPECT_EQ(card.IsAES(), row.mAES) << label;
        EXPECT_EQ(card.IsDante(), row.mDante) << label;
        EXPECT_EQ(card.IsKessrin(), row.mKessrin) << label;
    }
    // No row may fall through to the invalid-type trace, so the log stays empty over the whole
    // table.
    EXPECT_EQ(mErrors.Take(), "");
}

TEST_F(cOptionCardModelsTest, ATypeOutsideTheTableIsTracedNamelessAndCountsAHundredAndTwentyEight)
{
    // DANTE_64 is 17, so 18 is the first value after it. The -1 shows that the type is traced as a
    // signed number and not as 255 or a large unsigned one.
    for (int type : {18, 20, 255, -1})
    {
        const cOptionCard card(nOptionCard::eType(type), 3, "Card Under Test", 1, false);
        EXPECT_TRUE(card.GetOptionCardName().isEmpty()) << type;
        // Counted straight after the one name lookup. Whatever the channel and kind calls below
        // might trace is thrown away by the Take that ends the round.
        EXPECT_EQ(mErrors.Count("Invalid Option Card Type = " + std::to_string(type)), 1) << type;
        EXPECT_EQ(card.GetMaximumSupportedInputChannels(), 128) << type;
        EXPECT_EQ(card.GetMaximumSupportedOutputChannels(), 128) << type;
        EXPECT_FALSE(card.IsAES() || card.IsDante() || card.IsKessrin()) << type;
        mErrors.Take();
    }
}

TEST_F(cOptionCardModelsTest, QmlReadsTheEnumerationAndACardsTypeNameAndVersion)
{
    // The types must be registered before the component is created, or its import of Trelon 1.0
    // fails and create returns null.
    nOptionCard::RegisterQmlTypes();
    cOptionCard card(nOptionCard::AES_XLR_ONE_IN_FOUR_OUT, 29, "Card Under Test", 1, false);
    QQmlEngine engine;
    // A context property does not take ownership. The card is declared before the engine and so
    // outlives it and the bindings that read it.
    engine.rootContext()->setContextProperty("card", &card);
    QQmlComponent component(&engine);
    component.setData("import QtQml 2.15\nimport Trelon 1.0\n"
                      "QtObject {\n"
                      "    property int dante64: OptionCard.DANTE_64\n"
                      "    property bool isAES: card.type === OptionCard.AES_XLR_ONE_IN_FOUR_OUT\n"
                      "    property string name: card.name\n"
                      "    property string version: card.version\n"
                      "}\n",
                      QUrl());
    // Declared after the engine, so the object is deleted while its engine still exists.
    std::unique_ptr<QObject> object(component.create());
    ASSERT_NE(object, nullptr) << component.errorString().toStdString();
    EXPECT_EQ(object->property("dante64").toInt(), 17);
    EXPECT_TRUE(object->property("isAES").toBool());
    EXPECT_EQ(object->property("name").toString(), QStringLiteral("AES XLR 1 In 4 Out"));
    EXPECT_EQ(object->property("version").toString(), QString());
    QSignalSpy changed(&card, &cOptionCard::versionChanged);
    // versionChanged is what makes QML read the property again. Card and engine share a thread, so
    // the binding has followed by the time the call returns, without running the event loop.
    card.UpdateVersionString(QStringLiteral("UF V4.2"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(object->property("version").toString(), QStringLiteral("UF V4.2")) << "the binding follows";
}

// ---------------------------------------------------------------- the RUV card

TEST_F(cOptionCardModelsTest, TheRUVModeTableHoldsEachModesSettingsAndTexts)
{
    // Only the start of each description is compared here; the first mode's text is compared in
    // full after the loop.
    const struct
    {
        eRUVMode mMode;
        bool mRedundant;
        SLONG mRouting;
        const char* mName;
        const char* mDescriptionStart;
    } cases[] = {
        {RUV_MODE_REDUNDANCY_ON, true, 0, "1- Redundancy On", "Used for two cable redundant backup\nAuto switches"},
        {RUV_MODE_REDUNDANCY_OFF_LINK_1, false, 0, "2- Redundancy Off: In1-64 from Link1", "Link 1 (inputs 1-64) Example:\n"},
        {RUV_MODE_REDUNDANCY_OFF_SPLIT, false, 1, "3- Redundancy Off: In1-32 Link1, 33-64 Link2",
         "Link 1 (inputs 1-32):\n- 32 input channels\nPlus 64 output channels\n\nLink 2"},
    };
    for (const auto& row : cases)
    {
        const sRUVModeInfo info = cRUVOptionCard::GetModeInfo(row.mMode);
        EXPECT_EQ(info.mMode, row.mMode);
        EXPECT_EQ(info.mEnableRedundant, row.mRedundant) << row.mName;
        EXPECT_EQ(info.mInputRoutingMode, row.mRouting) << row.mName;
        EXPECT_STREQ(info.mName, row.mName);
        // A reverse search from position 0 can match only at position 0, so this is a starts-with
        // test that does not scan the rest of the text.
        EXPECT_EQ(std::string(info.mDescription).rfind(row.mDescriptionStart, 0), 0u) << info.mDescription;
    }
    EXPECT_STREQ(cRUVOptionCard::GetModeInfo(RUV_MODE_REDUNDANCY_ON).mDescription,
                 "Used for two cable redundant backup\nAuto switches between 1&2 on cable error\n\n"
                 "Link 1&2 (inputs 1-64) Example:\n- 64 channel split (e.g. FOH/Monitor)");
    // A fresh card is in mode 3 until its status object's settings arrive.
    const cRUVOptionCard card(3, 1, "RUV Option Card, Port 2");
    EXPECT_EQ(card.GetMode(), RUV_MODE_REDUNDANCY_OFF_SPLIT);
    EXPECT_FALSE(card.GetEnableRedundant());
    EXPECT_EQ(card.GetInputRoutingMode(), 1);
    EXPECT_EQ(card.GetType(), nOptionCard::RUV);
    EXPECT_EQ(card.GetCurrentModeInfo().mMode, RUV_MODE_REDUNDANCY_OFF_SPLIT);
}

TEST_F(cOptionCardModelsTest, TheRUVCardMirrorsItsStatusObjectAndSetsItBothWays)
{
    StartRUV();
    // The engine's fresh card: redundancy on, routing 0, which is mode 1 ("1- Redundancy On").
    EXPECT_TRUE(mRUVCard->GetEnableRedundant());
    // Redundancy on with routing 0 is mode value 0. The fresh card had redundancy off with routing
    // 1, so these values show that the engine's settings arrived over the link.
    EXPECT_EQ(mRUVCard->GetInputRoutingMode(), 0);
    EXPECT_EQ(mRUVCard->GetMode(), RUV_MODE_REDUNDANCY_ON);

    // The page picks the second mode: both settings reach the status object before the mode is told.
    Deliver(kLocalConnection, mPage->GetHandle(), mRUVCard->GetHandle(), kMode, Bytes({1}));
    EXPECT_EQ(mRUVCard->GetMode(), RUV_MODE_REDUNDANCY_OFF_LINK_1);
    EXPECT_FALSE(RUVStatus().GetEnableRedundant());
    EXPECT_EQ(RUVStatus().GetInputRoutingMode(), 0);
    const std::vector<sReceivedMessage> told = TakeParameters(*mPage);
    // Both settings are told although routing was 0 already, so picking a mode passes on the pair
    // and not just the difference. The mode itself is absent because the page sent it. The size is
    // asserted because both entries are indexed next.
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].mMethod, kRedundant);
    EXPECT_EQ(told[0].mData, Bytes({0}));
    EXPECT_EQ(told[1].mMethod, kRouting);
    EXPECT_EQ(told[1].mData, Bytes({0}));
    ASSERT_EQ(mModes->count(), 1);
    EXPECT_EQ(ModeSignal(0), 1);

    // The engine's setting changes from elsewhere: the card follows it into the third mode.
    std::unique_ptr<cRecordingObject> setup = MakeRecorder("Engine Setup Page");
    // Sent to the status object and not to the card, so the change has to travel over the link:
    // routing becomes 1 with redundancy still off, which is mode value 2.
    Deliver(kLocalConnection, setup->GetHandle(), RUVStatus().GetHandle(),
            cRUVOptionCard::kStatusInputRoutingModeParameter, Bytes({1}));
    EXPECT_EQ(mRUVCard->GetInputRoutingMode(), 1);
    EXPECT_EQ(mRUVCard->GetMode(), RUV_MODE_REDUNDANCY_OFF_SPLIT);
    EXPECT_EQ(DataOf(TakeParameters(*mPage), kMode), std::vector<QByteArray>{Bytes({2})});
    ASSERT_EQ(mModes->count(), 2);
    EXPECT_EQ(ModeSignal(1), 2);

    // A new subscriber to the mode hears it at once.
    Subscribe(*mRUVCard, kLocalConnection, setup->GetHandle(), kMode, kMode, true);
    EXPECT_EQ(DataOf(TakeParameters(*setup), kMode), std::vector<QByteArray>{Bytes({2})});
    EXPECT_EQ(mErrors.Take(), "");
}

TEST_F(cOptionCardModelsTest, SettingsThatMakeNoModeLeaveTheModeAsItWas)
{
    StartRUV();
    // The engine starts with redundancy on and routing 0. Turning redundancy off passes through
    // the second mode, and routing 1 then makes the third. That intermediate step is why the
    // page's record and the spy are cleared below.
    FromStatus(kRedundant, Bytes({0}));
    FromStatus(kRouting, Bytes({1}));
    ASSERT_EQ(mRUVCard->GetMode(), RUV_MODE_REDUNDANCY_OFF_SPLIT);
    TakeParameters(*mPage);
    mModes->clear();
    // Redundancy on with routing 1 is no mode: the card keeps mode 3 and tells no one.
    FromStatus(kRedundant, Bytes({1}));
    // The setting is stored even though no mode fits it, so the settings and GetMode disagree
    // until another setting completes a known pair.
    EXPECT_TRUE(mRUVCard->GetEnableRedundant());
    EXPECT_EQ(mRUVCard->GetMode(), RUV_MODE_REDUNDANCY_OFF_SPLIT);
    EXPECT_EQ(mModes->count(), 0);
    // The page subscribes to the redundancy setting as well, yet it is not told of that either
    // while the pair makes no mode.
    EXPECT_TRUE(TakeParameters(*mPage).empty());
    // Routing 0 then makes mode 1.
    FromStatus(kRouting, Bytes({0}));
    // The redundancy stored earlier now counts: on with routing 0 is mode value 0. Had it been
    // dropped, off with routing 0 would have given value 1.
    EXPECT_EQ(mRUVCard->GetMode(), RUV_MODE_REDUNDANCY_ON);
    EXPECT_EQ(DataOf(TakeParameters(*mPage), kMode), std::vector<QByteArray>{Bytes({0})});
    ASSERT_EQ(mModes->count(), 1);
    EXPECT_EQ(ModeSignal(0), 0);
    // InformOthersOfNewMode tells the current mode again.
    mRUVCard->InformOthersOfNewMode();
    EXPECT_EQ(DataOf(TakeParameters(*mPage), kMode), std::vector<QByteArray>{Bytes({0})});
    // The signal is emitted again along with the message, although the mode has not changed.
    EXPECT_EQ(mModes->count(), 2);
}

TEST_F(cOptionCardModelsTest, TheRUVCardAnswersNoNewSubscriberOfTheSettingsItOnlyMirrors)
{
    StartRUV();
    std::unique_ptr<cRecordingObject> page = MakeRecorder("Late Page", 3);
    const struct
    {
        UWORD mMethod;
        const char* mTrace;
    } cases[] = {
        {kRedundant, "Cannot sync to source on M_RUV_OPTION_CARD_ENABLE_REDUNDANT"},
        {kRouting, "Cannot sync to source on M_RUV_OPTION_CARD_INPUT_ROUTING_MODE"},
    };
    for (const auto& row : cases)
    {
        // The last argument asks for the current value at once. The card can give that for its
        // mode, but the settings belong to the status object, so the request is traced and the
        // subscriber gets nothing.
        Subscribe(*mRUVCard, kLocalConnection, page->GetHandle(), row.mMethod, row.mMethod, true);
        EXPECT_TRUE(TakeParameters(*page).empty());
        // The streamed Take runs only if the expectation fails. On success the log is still full,
        // so it is emptied separately on the next line.
        EXPECT_EQ(mErrors.Count(row.mTrace), 1) << mErrors.Take();
        mErrors.Take();
    }
}

TEST_F(cOptionCardModelsTest, BadMessagesToTheRUVCardAreTracedAndChangeNothing)
{
    StartRUV();
    // Starts from the second mode, whose redundancy is off, unlike the engine's fresh state. A bad
    // message that reset the card or the engine to redundancy on would then show.
    Deliver(kLocalConnection, mPage->GetHandle(), mRUVCard->GetHandle(), kMode, Bytes({1}));
    ASSERT_EQ(mRUVCard->GetMode(), RUV_MODE_REDUNDANCY_OFF_LINK_1);
    ASSERT_FALSE(RUVStatus().GetEnableRedundant());
    TakeParameters(*mPage);
    mModes->clear();
    mErrors.Take();
    // The values sit just outside what is accepted: there are modes 0 to 2, so 3 is the first
    // without a record, and routing takes 0 or 1, so 2 is refused. 0xFF must be traced as 255, so
    // the byte is read unsigned. The last row has a usable byte but a method one past the mode's.
    const struct
    {
        UWORD mMethod;
        QByteArray mData;
        const char* mTrace;
    } cases[] = {
        {kRedundant, QByteArray(), "Short message 0x1000"},
        {kRouting, QByteArray(), "Short message 0x1001"},
        {kMode, QByteArray(), "Short message 0x1002"},
        {kMode, Bytes({3}), "RUV mode 3 has no record, ignored"},
        {kMode, Bytes({0xFF}), "RUV mode 255 has no record, ignored"},
        {kRouting, Bytes({2}), "input routing mode 2 refused"},
        {UWORD(PARAMETER_BASE + 3), Bytes({1}), "Unknown Method"},
    };
    for (const auto& row : cases)
    {
        Deliver(kLocalConnection, mPage->GetHandle(), mRUVCard->GetHandle(), row.mMethod, row.mData);
        EXPECT_EQ(mErrors.Count(row.mTrace), 1) << row.mTrace << ": " << mErrors.Take();
        mErrors.Take();
        // Each round checks the model, the page and the engine's status object, since a refused
        // value must neither be stored nor passed on to either side.
        EXPECT_EQ(mRUVCard->GetMode(), RUV_MODE_REDUNDANCY_OFF_LINK_1) << row.mTrace;
        EXPECT_FALSE(mRUVCard->GetEnableRedundant()) << row.mTrace;
        EXPECT_EQ(mRUVCard->GetInputRoutingMode(), 0) << row.mTrace;
        EXPECT_TRUE(TakeParameters(*mPage).empty()) << row.mTrace;
        EXPECT_FALSE(RUVStatus().GetEnableRedundant()) << row.mTrace;
        EXPECT_EQ(RUVStatus().GetInputRoutingMode(), 0) << row.mTrace;
    }
    // Checked once after the loop, so it covers all the rows together.
    EXPECT_EQ(mModes->count(), 0);
}

// ---------------------------------------------------------------- the gigaRUV card

TEST_F(cOptionCardModelsTest, TheGigaRUVCardFollowsItsStatusObjectsFormatAndTellsItsOwn)
{
    // Index 1 goes with the name ending in "Port 2". The card below has the same index and finds
    // this status object by that name.
    cGigaRUVDriver engine(nullptr, 1, 0x0211223344556677ULL, "Port B Giga RUV Status - Port 2");
    cGigaRUVOptionCard card(nOptionCard::FIBRE_RUV, 25, 1, "GigaRUV Option Card, Port 2");
    // Set up before the links are made, so a change signalled during linking would be counted.
    QSignalSpy formats(&card, &cGigaRUVOptionCard::GigaRUVTxFormatChanged);
    MakeLinks();
    cGigaRUVStatus& status = *engine.GetStatusNetObject();
    EXPECT_EQ(card.GetTxFormat(), GIGA_RUV_TX_FORMAT_1);
    // For this card Kessrin follows the format and not the type alone: the same fibreRUV card
    // answers no with format 1 here and yes with format 2 below.
    EXPECT_FALSE(card.IsKessrin());
    EXPECT_EQ(formats.count(), 0) << "the status object's first value is the card's own";
    // Unlike the settings the RUV card mirrors, the format is answered to a new subscriber
    // straight away, here with the byte 1.
    Subscribe(card, kLocalConnection, mPage->GetHandle(), cGigaRUVOptionCard::kTxFormatParameter,
              cGigaRUVOptionCard::kTxFormatParameter, true);
    EXPECT_EQ(DataOf(TakeParameters(*mPage), cGigaRUVOptionCard::kTxFormatParameter), std::vector<QByteArray>{Bytes({1})});

    // The page sets format 2: the status object takes it; the card is Kessrin.
    Deliver(kLocalConnection, mPage->GetHandle(), card.GetHandle(), cGigaRUVOptionCard::kTxFormatParameter,
            Bytes({2, 9}));
    // The message held two bytes, 2 and 9. Only the first is the format; the extra one is ignored
    // without a trace.
    EXPECT_EQ(card.GetTxFormat(), GIGA_RUV_TX_FORMAT_2);
    EXPECT_TRUE(card.IsKessrin());
    // GetPublished counts parameters from 0, so the base is subtracted from the method number.
    EXPECT_EQ(status.GetPublished(cGigaRUVStatus::PARAM_TX_FORMAT - PARAMETER_BASE), 2);
    ASSERT_EQ(formats.count(), 1);
    EXPECT_EQ(formats.at(0).at(0).value<eGigaRUVTxFormat>(), GIGA_RUV_TX_FORMAT_2);
    EXPECT_TRUE(TakeParameters(*mPage).empty()) << "the sender is not told its own value";

    // The same format again, from the status object, is no change.
    Deliver(kLocalConnection, status.GetHandle(), card.GetHandle(), cGigaRUVOptionCard::kTxFormatParameter, Bytes({2}));
    EXPECT_EQ(formats.count(), 1);
    EXPECT_TRUE(TakeParameters(*mPage).empty());
    // Format 1 from the status object reaches the page.
    Deliver(kLocalConnection, status.GetHandle(), card.GetHandle(), cGigaRUVOptionCard::kTxFormatParameter, Bytes({1}));
    EXPECT_EQ(formats.count(), 2);
    EXPECT_EQ(DataOf(TakeParameters(*mPage), cGigaRUVOptionCard::kTxFormatParameter), std::vector<QByteArray>{Bytes({1})});
    EXPECT_EQ(mErrors.Take(), "");

    // No byte, or a format the link does not know: traced, and the card keeps format 1.
    for (const QByteArray& bad : {QByteArray(), Bytes({0}), Bytes({3}), Bytes({0xFF})})
    {
        Deliver(kLocalConnection, mPage->GetHandle(), card.GetHandle(), cGigaRUVOptionCard::kTxFormatParameter, bad);
        // Only the presence of a trace is checked, not its wording, and Take empties the log for
        // the next round.
        EXPECT_NE(mErrors.Take(), "") << bad.toHex().toStdString();
        EXPECT_EQ(card.GetTxFormat(), GIGA_RUV_TX_FORMAT_1);
    }
    // The byte 2 would be a valid format and a change from 1, so only the unknown method number
    // can be the reason it is dropped.
    Deliver(kLocalConnection, mPage->GetHandle(), card.GetHandle(), UWORD(PARAMETER_BASE + 1), Bytes({2}));
    EXPECT_EQ(mErrors.Count("Unknown Method"), 1);
    EXPECT_EQ(formats.count(), 2);
    // Takes the card out of the registry while the object still exists, which the next line
    // confirms.
    card.DestroyDrivers();
    EXPECT_FALSE(card.IsRegistered());
}

// ---------------------------------------------------------------- the Dante card

TEST_F(cOptionCardModelsTest, TheDanteCardTakesItsVersionTextFromItsStatusObject)
{
    // The link is made by name, so a publisher with the right name is enough. Port index 0 becomes
    // "01", two digits counted from 1.
    cSilentPublisher status("Port B Plus Dante Option Card, 01", 1);
    cPortBPlusDanteOptionCard card(nOptionCard::DANTE_128, 40, 0, "Dante Option Card, Port 1");
    MakeLinks();
    // One subscriber on the publisher is the card itself. None on the card means that a version
    // set on the card does not go back to the status object.
    EXPECT_EQ(status.GetNumberOfInformListItems(PARAMETER_BASE), 1) << "linked to its status object";
    EXPECT_EQ(card.GetNumberOfInformListItems(PARAMETER_BASE), 0) << "one way only";
    EXPECT_EQ(card.GetOptionCardName(), QStringLiteral("Dante 128x128"));
    QSignalSpy versions(&card, &cOptionCard::versionChanged);
    // The explicit lengths matter: 8 is the seven characters of the text plus its NUL, and 12
    // keeps the four characters after the NUL, which a plain literal would lose.
    const struct
    {
        QByteArray mData;
        const char* mVersion;
    } cases[] = {
        {QByteArray("UF V4.2", 8), "UF V4.2"},
        // Without its NUL the text ends with the payload; after it, nothing counts.
        {QByteArray("UF V5.0"), "UF V5.0"},
        {QByteArray("UF V5.1\0junk", 12), "UF V5.1"},
        {QByteArray(1, '\0'), ""},
        {QByteArray(), ""},
    };
    for (const auto& row : cases)
    {
        // Gives each row a text to change from. Without it the last row, empty like the one
        // before, would be no change. The update signals as well, so the spy is cleared after it.
        card.UpdateVersionString(QStringLiteral("before"));
        versions.clear();
        Deliver(kLocalConnection, status.GetHandle(), card.GetHandle(), cPortBPlusDanteOptionCard::kVersionParameter,
                row.mData);
        // The change may reach the card through the event loop, so the loop is run before the
        // version and the signal count are read.
        QCoreApplication::processEvents();
        EXPECT_EQ(card.GetVersion().toStdString(), row.mVersion);
        EXPECT_EQ(versions.count(), 1) << row.mVersion;
    }
    Deliver(kLocalConnection, status.GetHandle(), card.GetHandle(), UWORD(PARAMETER_BASE + 1), Bytes({1}));
    QCoreApplication::processEvents();
    EXPECT_EQ(mErrors.Count("Unknown Method"), 1);
    // The version is still the empty text left by the last row, so the unknown method stored
    // nothing.
    EXPECT_EQ(card.GetVersion(), QString());
}

// Ports 2 and above are the surface's: no prefix offline, the port's number from 1 in the name.
TEST_F(cOptionCardModelsTest, EachCardLinksToTheStatusObjectOfItsOwnPort)
{
    // The names are numbered differently for each kind of card: index 2 gives "03" for RUV, index
    // 3 gives "4" without padding for gigaRUV, and index 1 gives "02" for Dante. A wrong offset or
    // padding would leave the counts below at 0.
    cSilentPublisher ruv("RUV Option Card Status. Option Card, 03", 5);
    cSilentPublisher giga("Port B Giga RUV Status - Port 4", 5);
    cSilentPublisher dante("Port B Plus Dante Option Card, 02", 1);
    const cRUVOptionCard ruvCard(3, 2, "RUV Option Card, Port 3");
    const cGigaRUVOptionCard gigaCard(nOptionCard::GIGA_RUV, 17, 3, "GigaRUV Option Card, Port 4");
    const cPortBPlusDanteOptionCard danteCard(nOptionCard::DANTE_64, 45, 1, "Dante Option Card, Port 2");
    MakeLinks();
    EXPECT_EQ(ruv.GetNumberOfInformListItems(cRUVOptionCard::kStatusEnableRedundantParameter), 1);
    EXPECT_EQ(ruv.GetNumberOfInformListItems(cRUVOptionCard::kStatusInputRoutingModeParameter), 1);
    EXPECT_EQ(ruvCard.GetNumberOfInformListItems(kRedundant), 1) << "both ways";
    EXPECT_EQ(ruvCard.GetNumberOfInformListItems(kRouting), 1);
    // The mode is worked out on the card from the two settings, so the status object does not
    // subscribe to it; that is left to pages.
    EXPECT_EQ(ruvCard.GetNumberOfInformListItems(kMode), 0);
    EXPECT_EQ(giga.GetNumberOfInformListItems(cGigaRUVOptionCard::kStatusTxFormatParameter), 1);
    EXPECT_EQ(gigaCard.GetNumberOfInformListItems(cGigaRUVOptionCard::kTxFormatParameter), 1);
    EXPECT_EQ(dante.GetNumberOfInformListItems(cPortBPlusDanteOptionCard::kStatusVersionParameter), 1);
    // The ID 45 means V3 for this type, though it gives DANTE_128 the plain name.
    EXPECT_EQ(danteCard.GetOptionCardName(), QStringLiteral("Dante 64x64 V3"));
}
} // namespace
