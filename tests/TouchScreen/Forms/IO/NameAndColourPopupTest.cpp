// The name-and-colour pop-up's back end against real channels of the UI manager holder beside the
// in-process engine: names cut to 8 characters, colours set once and, after stepping, compared with
// the shown channel's own; stepping stops at the ends; the colour list, the library back ends, the
// title of a stereo input; and a user without the inputs' name permission changes nothing.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "JVNet/Core/UserPermissions.h"
#include "QtGUIComponents/QQmlVariantListModel.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"
#include "QtGUIComponents/qml/LibraryPopupBackend.h"
#include "TouchScreen/Forms/NameAndColourPopup/NameAndColourPopup.h"
#include "TouchScreen/Forms/Setup/Config/ColourMapping.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/TouchScreen/Forms/IO/IOBackendFixture.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <memory>

namespace
{
// Grants every permission except the one for input names and colours, so a test that finds an edit
// refused can put it down to that permission alone. The constructor registers the object as the
// current source, so declaring a local one is enough to put it in force.
class cNoInputNames : public cUserPermissionSource
{
public:
    cNoInputNames() { RegisterAsCurrent(); }
    bool GetCurrentUserPermission(nPermissions::eUserPermissions permission) const override
    {
        return permission != nPermissions::INPUT_NAME_AND_COLOUR;
    }
};

class cNameAndColourPopupTest : public cIOBackendFixture
{
protected:
    void SetUp() override
    {
        cIOBackendFixture::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so the failure has
        // to be asked for here before the pop-up is built on the fixture's data.
        if (HasFatalFailure())
        {
            return;
        }
        mPopup = std::make_unique<cNameAndColourPopup>(mControlData, nullptr, true);
    }
    void TearDown() override
    {
        // The pop-up was built on the fixture's control data, so it goes before the base class
        // tears that down.
        mPopup.reset();
        cIOBackendFixture::TearDown();
    }
    // The last input the pop-up steps to.
    cChannel* LastInput()
    {
        mPopup->ChangeChannel(Input(0));
        // The end shows itself when nextChannel leaves the channel as it was. The bound of 256
        // steps keeps the loop finite should stepping never settle. The pop-up is left showing the
        // input that is returned.
        for (int step = 0; step < 256; ++step)
        {
            cChannel* const before = mPopup->GetChannel();
            mPopup->nextChannel();
            if (mPopup->GetChannel() == before)
            {
                break;
            }
        }
        return mPopup->GetChannel();
    }

    std::unique_ptr<cNameAndColourPopup> mPopup;
};

TEST_F(cNameAndColourPopupTest, ItOffersTheEightColoursAndALibraryBackEndForInputsAndMixes)
{
    QQmlVariantListModel* const colours = mPopup->GetAvailableColours();
    ASSERT_EQ(colours->count(), 8);
    // The list is ordered by colour code: row 0 holds code 0, and so on up to row 7.
    for (int code = 0; code < 8; ++code)
    {
        const cColourMapping mapping = colours->get(code).value<cColourMapping>();
        EXPECT_EQ(mapping.GetEnumValue(), code);
        EXPECT_TRUE(mapping.GetColour().isValid()) << code;
    }
    EXPECT_EQ(mPopup->GetInputLibraryPopupBackend()->type(), nLibrary::TYPE_INPUT);
    EXPECT_EQ(mPopup->GetMixLibraryPopupBackend()->type(), nLibrary::TYPE_MIX);
    EXPECT_TRUE(mPopup->TitleString().isEmpty()) << "no channel";
}

TEST_F(cNameAndColourPopupTest, ANameIsCutToEightCharactersAndReset)
{
    cChannel* const input = Input(0);
    ASSERT_NE(input, nullptr);
    mPopup->ChangeChannel(input);
    mPopup->Apply(QStringLiteral("Kick Drum In"));
    // "Kick Drum In" has 12 characters; the space counts, so the first 8 are "Kick Dru". The name
    // is read from the channel, not from the pop-up, and is waited for because it need not have
    // changed when Apply returns.
    ASSERT_TRUE(WaitUntil([&] { return input->GetName() == QStringLiteral("Kick Dru"); })) << qPrintable(input->GetName());
    mPopup->ResetName();
    ASSERT_TRUE(WaitUntil([&] { return input->GetName() == input->defaultName(); }));
}

// Mended: the pop-up used to remember the last colour applied on any channel and refuse it on the
// next; it now compares with the shown channel's own colour.
TEST_F(cNameAndColourPopupTest, AColourIsSetOnceAndAfterSteppingStillSetWhenTheChannelDiffers)
{
    cChannel* const first = Input(0);
    cChannel* const second = Input(1);
    ASSERT_NE(second, nullptr);
    mPopup->ChangeChannel(first);
    // Picks a colour the first input does not have, so the wait below cannot pass on the old one:
    // a green input is asked for blue, any other for green.
    const eRGBLEDColours colour = first->GetColour() == RGB_LED_GREEN ? RGB_LED_BLUE : RGB_LED_GREEN;
    mPopup->setSelectedColour(colour);
    ASSERT_TRUE(WaitUntil([&] { return first->GetColour() == colour; }));
    mPopup->setSelectedColour(colour);
    QCoreApplication::processEvents();
    EXPECT_EQ(first->GetColour(), colour) << "a repeat changes nothing";

    mPopup->nextChannel();
    ASSERT_EQ(mPopup->GetChannel(), second);
    // If the second input already had this colour, the last check would pass without anything
    // being set.
    ASSERT_NE(second->GetColour(), colour);
    mPopup->setSelectedColour(colour);
    EXPECT_TRUE(WaitUntil([&] { return second->GetColour() == colour; }));
}

TEST_F(cNameAndColourPopupTest, SteppingStopsAtEitherEndAndANullChannelKeepsTheShownOne)
{
    cChannel* const last = LastInput();
    ASSERT_NE(last, nullptr);
    // With a single input both ends would be the same channel and the stepping checks would prove
    // nothing.
    ASSERT_NE(last, Input(0));
    // Created after LastInput has done its stepping, so those channel changes are not counted.
    QSignalSpy changed(mPopup.get(), &cNameAndColourPopup::channelChanged);
    mPopup->nextChannel();
    EXPECT_EQ(mPopup->GetChannel(), last);
    EXPECT_EQ(changed.count(), 0);
    mPopup->ChangeChannel(Input(0));
    mPopup->previousChannel();
    EXPECT_EQ(mPopup->GetChannel(), Input(0));
    mPopup->ChangeChannel(nullptr);
    EXPECT_EQ(mPopup->GetChannel(), Input(0));
    // The one signal comes from going back to input 0. Stepping before the first input and passing
    // null add none.
    EXPECT_EQ(changed.count(), 1);
    mPopup->nextChannel();
    EXPECT_EQ(mPopup->GetChannel(), Input(1));
}

TEST_F(cNameAndColourPopupTest, TheTitleNamesTheChannelItsKindAndNumber)
{
    cChannel* const input = Input(2);
    mPopup->ChangeChannel(input);
    const QString title = mPopup->TitleString();
    EXPECT_TRUE(title.startsWith(input->GetName() + QLatin1Char('\n'))) << qPrintable(title);
    // Channel numbers count from 0 and the title from 1. A number of 2 reads "3" for a mono input
    // and "3/4" for a stereo one, which takes two numbers.
    const QString numbers = input->IsStereo() ? QStringLiteral("%1/%2").arg(int(input->GetChannelNumber()) + 1)
                                                    .arg(int(input->GetChannelNumber()) + 2)
                                              : QString::number(int(input->GetChannelNumber()) + 1);
    EXPECT_TRUE(title.endsWith(QLatin1Char(' ') + numbers)) << qPrintable(title);
}

TEST_F(cNameAndColourPopupTest, WithoutTheInputsNamePermissionNothingChanges)
{
    cChannel* const input = Input(0);
    mPopup->ChangeChannel(input);
    const QString name = input->GetName();
    const eRGBLEDColours colour = input->GetColour();
    // Declared after the pop-up is open and the old name and colour are noted, so the refusal has
    // to come from the permission at the time of the edit, not from the one held when the pop-up
    // was made.
    cNoInputNames refused;
    EXPECT_FALSE(mPopup->IsEditAllowed());
    mPopup->Apply(QStringLiteral("Refused"));
    // Asks for a colour the input does not have; asking for its present one would change nothing
    // even with the permission.
    mPopup->setSelectedColour(colour == RGB_LED_RED ? RGB_LED_CYAN : RGB_LED_RED);
    QCoreApplication::processEvents();
    EXPECT_EQ(input->GetName(), name);
    EXPECT_EQ(input->GetColour(), colour);
}
} // namespace
