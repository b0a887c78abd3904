// The name-and-colour page's back end beside the in-process engine and the UI manager holder: its
// type list and colours, the colour names, and the holder's real channels renamed and coloured as
// the page sets them (through their QML properties) at the engine's name and colour managers, and
// back to their defaults.
#include "Common/StageBox/NameColourManager.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "QtGUIComponents/QQmlVariantListModel.h"
// Declares the colour type for the meta-type system.
#include "TouchScreen/Core/ChannelColourSelectWidget.h"
#include "TouchScreen/Forms/Setup/Config/ColourMapping.h"
#include "TouchScreen/Forms/Setup/Config/NameAndColourForm.h"
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"

#include <gtest/gtest.h>

#include <QMetaProperty>

#include <memory>
#include <string>

namespace
{
// Each test gets a new form on the base fixture's holder and engine. Values go in through a
// channel's Qt properties and are read back from the name and colour managers on the engine side,
// so a passing check covers the whole route and not just the channel's own copy.
class cNameAndColourFormTest : public cHolderChannelsFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes up before the form and, in TearDown, goes down after it.
        cHolderChannelsFixture::SetUp();
        mForm = std::make_unique<cNameAndColourForm>(mScreen, nullptr);
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even when SetUp failed, so there may be no form here.
        if (mForm != nullptr)
        {
            // The drivers go first, then the form, and only then the control data of the screen
            // the form was built on.
            mForm->DestroyDrivers();
            mForm.reset();
        }
        mScreen.DestroyControlData();
        cHolderChannelsFixture::TearDown();
    }

    // What the engine's manager of a strip type holds for a channel.
    static std::string EngineName(const char* manager, UBYTE channel)
    {
        // The lock covers both the lookup and the copying of the name. It is released on return,
        // so a WaitUntil that calls this holds it only during each read.
        cSyscallMessagesPollLocker pollLock;
        auto* const names = dynamic_cast<cNameColourManager*>(nVXBoxTest::FindLocal(manager));
        // A missing manager gives a text that matches no expected name, so the wait fails and
        // prints it.
        return names != nullptr ? std::string(names->GetChannelName(channel)) : std::string("(none)");
    }
    static int EngineColour(const char* manager, UBYTE channel)
    {
        cSyscallMessagesPollLocker pollLock;
        auto* const names = dynamic_cast<cNameColourManager*>(nVXBoxTest::FindLocal(manager));
        // -1 lies outside the colours 0 to 7, so a missing manager cannot pass for "Off", which is
        // 0.
        return names != nullptr ? int(names->GetChannelColour(channel)) : -1;
    }
    // A property write as QML makes it: the value as QML holds it.
    static bool Write(QObject* object, const char* property, const QVariant& value)
    {
        const QMetaObject* const meta = object->metaObject();
        // An unknown property gives index -1. The write itself converts the variant to the
        // property's type and returns false if it cannot, so callers assert on the result.
        const int index = meta->indexOfProperty(property);
        return index >= 0 && meta->property(index).write(object, value);
    }

    cControlData mScreen{new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr)};
    std::unique_ptr<cNameAndColourForm> mForm;
};

TEST_F(cNameAndColourFormTest, TheTypeListOffersTheFifteenStripTypesByTheirFullNames)
{
    EXPECT_EQ(mForm->objectName(), QStringLiteral("NameAndColourForm"));
    cQtListBoxBackend<eChannelStripType>* const types = mForm->GetTypeSelectBackend();
    ASSERT_NE(types, nullptr);
    ASSERT_EQ(types->GetCount(), 15);
    const QStringList texts = types->GetDescriptions();
    for (int row = 0; row < 15; ++row)
    {
        // Types count from 1 and rows from 0: row 0 holds type 1 and row 14 holds type 15.
        const eChannelStripType type = eChannelStripType(row + 1);
        EXPECT_EQ(texts.value(row), cProjectUIUtility::GetChannelTypeFullName(type, true)) << row;
        EXPECT_EQ(types->dataAt(row).toInt(), row + 1) << row;
    }
    // Just past either end the data reads as 0, which is no listed type.
    EXPECT_EQ(types->dataAt(15).toInt(), 0);
    EXPECT_EQ(types->dataAt(-1).toInt(), 0);
    EXPECT_EQ(types->data().toInt(), int(INPUT_CHANNEL));
    // Row 10 holds type 11, the FX returns.
    types->setCurrentIndex(10);
    EXPECT_EQ(types->data().toInt(), int(FX_RETURN_CHANNEL));
    // A row beyond the list selects no entry.
    types->setCurrentIndex(40);
    EXPECT_EQ(types->GetCurrentIndex(), -1);
    EXPECT_EQ(types->data().toInt(), 0);
}

TEST_F(cNameAndColourFormTest, TheEightColoursComeWithTheirLooksAndNames)
{
    QQmlVariantListModel* const colours = mForm->GetAvailableColours();
    ASSERT_EQ(colours->rowCount(), 8);
    const char* const names[] = {"Off", "Red", "Green", "Yellow", "Blue", "Magenta", "Cyan", "White"};
    for (int value = 0; value < 8; ++value)
    {
        // The value serves as both model row and colour number, so the model must keep the colours
        // in enum order.
        const cColourMapping mapping = colours->get(value).value<cColourMapping>();
        EXPECT_EQ(mapping.GetEnumValue(), value);
        EXPECT_EQ(mapping.GetColour(), cProjectUIUtility::GetQColour(eRGBLEDColours(value))) << value;
        EXPECT_EQ(mForm->getColourName(eRGBLEDColours(value)), QLatin1String(names[value]));
    }
    // 8 is the first number past the colours: the name comes back empty and an error is logged.
    EXPECT_TRUE(mForm->getColourName(eRGBLEDColours(8)).isEmpty());
    EXPECT_TRUE(mLog.HasErrorContaining("no name for colour 8"));
}

TEST_F(cNameAndColourFormTest, ThePagesChannelsAreRenamedAndColouredAtTheEngineAndReset)
{
    // The cases below use input row 3 and mono group row 5, so this configuration must have at
    // least four inputs and six mono groups.
    ChannelsFollow(nVXBoxTest::SampleMixerConfiguration());
    struct sCase
    {
        eChannelStripType mType;
        int mRow;
        const char* mManager;
        UBYTE mNumber;
    };
    const sCase cases[] = {
        {INPUT_CHANNEL, 3, "Input Channel Name Colour Manager", 3},
        {MONO_GROUP_CHANNEL, 5, "Mono Group Channel Name Colour Manager", 5},
    };
    for (const sCase& c : cases)
    {
        const QVariantList channels = mForm->channelsOfType(int(c.mType));
        ASSERT_EQ(channels.size(), mChannels->GetNumberOfChannels(c.mType)) << c.mManager;
        // A row past the end gives an empty variant and so a null channel, which the next
        // assertion stops on.
        auto* const channel = qobject_cast<cChannel*>(channels.value(c.mRow).value<QObject*>());
        ASSERT_NE(channel, nullptr) << c.mManager;
        EXPECT_EQ(channel->GetChannelStripType(), c.mType);
        EXPECT_EQ(channel->GetChannelNumber(), c.mNumber);
        ASSERT_TRUE(Write(channel, "name", QStringLiteral("Vox")));
        // The colour as the page's circle gives it: a number.
        ASSERT_TRUE(Write(channel, "rgbColour", QVariant(int(RGB_LED_MAGENTA))));
        // A successful write only means the property took the value; the engine has it later,
        // hence the wait. Seeing "Vox" arrive first also gives the later wait for the default its
        // meaning, as the engine may have held that name from the start.
        EXPECT_TRUE(WaitUntil([&] { return EngineName(c.mManager, c.mNumber) == "Vox"; }))
            << EngineName(c.mManager, c.mNumber);
        EXPECT_TRUE(WaitUntil([&] { return EngineColour(c.mManager, c.mNumber) == RGB_LED_MAGENTA; }));
        // Reset: the channel's own defaults, as the page reads them.
        ASSERT_TRUE(Write(channel, "name", channel->property("defaultName")));
        ASSERT_TRUE(Write(channel, "rgbColour", channel->property("defaultColour")));
        // The expected defaults are read from the channel, so the test does not depend on their
        // wording or colour.
        const std::string defaultName = channel->property("defaultName").toString().toStdString();
        const int defaultColour = int(channel->property("defaultColour").value<eRGBLEDColours>());
        EXPECT_TRUE(WaitUntil([&] { return EngineName(c.mManager, c.mNumber) == defaultName; }))
            << EngineName(c.mManager, c.mNumber) << " not " << defaultName;
        EXPECT_TRUE(WaitUntil([&] { return EngineColour(c.mManager, c.mNumber) == defaultColour; }));
    }
}

TEST_F(cNameAndColourFormTest, TypesOutsideTheListHaveNoChannels)
{
    // 0 and 16 are the nearest neighbours of the valid range 1 to 15.
    for (const int type : {0, 16, 17, -1, 255})
    {
        EXPECT_TRUE(mForm->channelsOfType(type).isEmpty()) << type;
    }
    // A listed type does return channels, so the empty lists above come from the type and not from
    // a holder without channels.
    EXPECT_FALSE(mForm->channelsOfType(int(DCA_CHANNEL)).isEmpty());
    // The administrator is logged in: editing is allowed.
    EXPECT_TRUE(mForm->IsEditAllowed());
    // Destroying the drivers must be repeatable: TearDown does it a third time.
    mForm->DestroyDrivers();
    mForm->DestroyDrivers();
}
} // namespace
