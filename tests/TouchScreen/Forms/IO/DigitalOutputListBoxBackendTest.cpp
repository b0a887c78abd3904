// The digital-output lists of the output-socket pop-up on the in-process engine's digital outputs:
// their rows, what link, relink and unlink leave subscribed there, sockets without a digital
// output, and rates and modes passing through the engine.
#include "QtGUIComponents/Drivers/QtSignalSlotListBoxDriver.h"
#include "TouchScreen/Forms/IO/DigitalOutputModeListBoxBackend.h"
#include "TouchScreen/Forms/IO/DigitalOutputSRCListBoxBackend.h"
#include "tests/TouchScreen/Forms/IO/IOBackendFixture.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace
{
// Checks the digital-output rate and mode list boxes against a running engine. The helpers build
// boxes under the left or right screen's driver name and record them, so that teardown can destroy
// them. The tests then link boxes to sockets and observe the effect either in the engine's
// subscriber counts or in a second box on the other screen. Linking is completed by the builder,
// so a test must wait on Linked() after a link or unlink before it reads a count.
class cDigitalOutputListsTest : public cIOBackendFixture
{
protected:
    void TearDown() override
    {
        // The boxes must go before the base teardown, which destroys the control data and then
        // takes the engine fixture down. DestroyDriver comes before delete for each box.
        for (cQtListBoxBackendBase* box : mMade)
        {
            box->DestroyDriver();
            delete box;
        }
        cIOBackendFixture::TearDown();
    }
    // T must derive from cQtListBoxBackendBase to fit in mMade. The box is built with a null
    // parent, so the list is its only owner and a test must not delete it. The position goes into
    // the driver name, which is why two boxes of one type are made for different screens.
    template <typename T>
    T* Make(nTouchScreen::ePosition position, const char* name)
    {
        T* const box = new T(cControlData::ApplyPrefix(position, name).Text(), nullptr);
        mMade.push_back(box);
        return box;
    }
    cDigitalOutputSRCListBoxBackend* Rates(nTouchScreen::ePosition position = nTouchScreen::Left)
    {
        return Make<cDigitalOutputSRCListBoxBackend>(position, "Digital Out SRC Rate Select");
    }
    cDigitalOutputModeListBoxBackend* Modes(nTouchScreen::ePosition position = nTouchScreen::Left)
    {
        return Make<cDigitalOutputModeListBoxBackend>(position, "Digital Out Mode Select");
    }
    cSocket* ExpanderOutput(int row) const { return Socket(cSocket::LOC_PZ, cSocket::Output, row); }

    // Owns the boxes until TearDown, in the order they were made.
    std::vector<cQtListBoxBackendBase*> mMade;
};

TEST_F(cDigitalOutputListsTest, TheRatesRunFromTheHighestDownAndTheModesFromConsumer)
{
    // The index is the row's place in the list and the value is what the box reports for it. For
    // rates the two run in opposite directions: row 0 has value 3 and row 3 has value 0. For modes
    // they are equal.
    struct sRow
    {
        int mIndex;
        const char* mText;
        int mValue;
    };
    const sRow rates[] = {{0, "96kHz", 3}, {1, "88.2kHz", 2}, {2, "48kHz", 1}, {3, "44.1kHz", 0}};
    const sRow modes[] = {{0, "Consumer", 0}, {1, "Pro", 1}};
    cDigitalOutputSRCListBoxBackend* const rateBox = Rates();
    cDigitalOutputModeListBoxBackend* const modeBox = Modes();
    ASSERT_EQ(rateBox->GetCount(), 4);
    ASSERT_EQ(modeBox->GetCount(), 2);
    // The casts to the base class give both pairs the same type, without which the braced list
    // could not be deduced.
    for (const auto& table : {std::make_pair(static_cast<cQtListBoxBackendBase*>(rateBox), std::vector<sRow>(
                                                 std::begin(rates), std::end(rates))),
                              std::make_pair(static_cast<cQtListBoxBackendBase*>(modeBox),
                                             std::vector<sRow>(std::begin(modes), std::end(modes)))})
    {
        for (const sRow& row : table.second)
        {
            // No socket is linked here, so this exercises the box alone: after the selection its
            // index, text, value and data must agree on the same row.
            table.first->setCurrentIndex(row.mIndex);
            EXPECT_EQ(table.first->GetCurrentIndex(), row.mIndex) << row.mText;
            EXPECT_EQ(table.first->GetCurrentDescription(), QString::fromLatin1(row.mText));
            EXPECT_EQ(table.first->GetValue(), row.mValue) << row.mText;
            EXPECT_EQ(table.first->data().toInt(), row.mValue) << row.mText;
            EXPECT_EQ(table.first->dataAt(row.mIndex).toInt(), row.mValue) << row.mText;
        }
    }
    // The loop leaves the last rate selected, row 3 "44.1kHz", so the typed value is 0.
    EXPECT_EQ(rateBox->GetTypedValue(), eDigitalOutputSampleRate(0));
    EXPECT_EQ(cDigitalOutputSRCListBoxBackend::Texts(), QStringList({"96kHz", "88.2kHz", "48kHz", "44.1kHz"}));
}

TEST_F(cDigitalOutputListsTest, LinksFollowTheSocketsDigitalOutputAndNoneIsMadeWithoutOne)
{
    cSocket* const first = ExpanderOutput(0);
    cSocket* const second = ExpanderOutput(2);
    cSocket* const local = Socket(cSocket::LOC_LOCAL, cSocket::Output, 0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(local, nullptr);
    // The part below that expects no link depends on this socket having no digital output.
    ASSERT_STREQ(local->GetDigitalOutputName(), "");
    const std::string firstName = first->GetDigitalOutputName();
    const std::string secondName = second->GetDigitalOutputName();
    // Were both names the same, moving a link from one socket to the other would leave the count
    // unchanged and prove nothing.
    ASSERT_NE(firstName, secondName);
    // Holds the calls as functions because the two boxes have different concrete types, so that
    // one loop can run the same steps on both.
    struct sRow
    {
        cQtListBoxBackendBase* mBox;
        UWORD mParameter;
        std::function<void(cSocket*)> mLink;
        std::function<void()> mUnlink;
        std::function<const cDigitalOutputListBoxLink&()> mState;
    };
    cDigitalOutputSRCListBoxBackend* const rates = Rates();
    cDigitalOutputModeListBoxBackend* const modes = Modes();
    // The lambdas refer to the local pointers, which outlive this table. The spelled-out return
    // type of the last one matters: without it the lambda would return a copy, and the reference
    // handed on would dangle.
    const sRow rows[] = {
        {rates, first->GetDigitalOutputSampleRateParameter(), [&](cSocket* s) { rates->link(s); },
         [&] { rates->unlink(); }, [&]() -> const cDigitalOutputListBoxLink& { return rates->GetLink(); }},
        {modes, first->GetDigitalOutputModeParameter(), [&](cSocket* s) { modes->link(s); },
         [&] { modes->unlink(); }, [&]() -> const cDigitalOutputListBoxLink& { return modes->GetLink(); }},
    };
    for (const sRow& row : rows)
    {
        // Other subscribers may exist already, so later counts are compared with these baselines.
        // A baseline of -1 means the engine has no such object, which the two assertions below
        // rule out.
        const int firstBefore = Subscribers(firstName, row.mParameter);
        const int secondBefore = Subscribers(secondName, row.mParameter);
        ASSERT_GE(firstBefore, 0) << "no engine object " << firstName;
        ASSERT_GE(secondBefore, 0) << "no engine object " << secondName;
        row.mLink(first);
        ASSERT_TRUE(Linked());
        EXPECT_TRUE(row.mState().IsLinked());
        EXPECT_EQ(row.mState().GetName(), firstName);
        EXPECT_EQ(row.mState().GetParameter(), row.mParameter);
        EXPECT_EQ(Subscribers(firstName, row.mParameter), firstBefore + 1);
        // Relinks without an unlink in between. With baselines of 0 and 0 the counts go from 1 and
        // 0 to 0 and 1, so a subscription left behind on the first output would show.
        row.mLink(second);
        ASSERT_TRUE(Linked());
        EXPECT_EQ(Subscribers(firstName, row.mParameter), firstBefore);
        EXPECT_EQ(Subscribers(secondName, row.mParameter), secondBefore + 1);
        row.mUnlink();
        ASSERT_TRUE(Linked());
        EXPECT_FALSE(row.mState().IsLinked());
        EXPECT_EQ(Subscribers(secondName, row.mParameter), secondBefore);
        // A socket without a digital output, and no socket, link nothing.
        for (cSocket* nothing : {local, static_cast<cSocket*>(nullptr)})
        {
            row.mLink(nothing);
            ASSERT_TRUE(Linked());
            EXPECT_FALSE(row.mState().IsLinked());
            EXPECT_STREQ(row.mState().GetName(), "");
            // Unlinking a box that holds no link must be harmless too; the counts after this loop
            // must still equal the baselines.
            row.mUnlink();
        }
        EXPECT_EQ(Subscribers(firstName, row.mParameter), firstBefore);
        EXPECT_EQ(Subscribers(secondName, row.mParameter), secondBefore);
    }
}

TEST_F(cDigitalOutputListsTest, ARateChosenOnOneScreenSelectsItsRowOnTheOtherThroughTheEngine)
{
    cSocket* const socket = ExpanderOutput(4);
    ASSERT_NE(socket, nullptr);
    cDigitalOutputSRCListBoxBackend* const left = Rates(nTouchScreen::Left);
    cDigitalOutputSRCListBoxBackend* const right = Rates(nTouchScreen::Right);
    left->link(socket);
    right->link(socket);
    ASSERT_TRUE(Linked());
    struct sRow
    {
        int mIndex;
        const char* mText;
    };
    // "44.1kHz" sends 0, "96kHz" 3; the other screen shows the row of the value it hears.
    for (const sRow& row : {sRow{3, "44.1kHz"}, sRow{0, "96kHz"}, sRow{2, "48kHz"}})
    {
        // Only the left box is set by hand, so the right one can change its row only by what
        // reaches it through the engine.
        left->setCurrentIndex(row.mIndex);
        // The change arrives later, hence the wait. Successive rows differ (3, 0, 2), so after the
        // first step a row left over from the previous one cannot satisfy it.
        ASSERT_TRUE(WaitUntil([&] { return right->GetCurrentIndex() == row.mIndex; })) << row.mText;
        EXPECT_EQ(right->GetCurrentDescription(), QString::fromLatin1(row.mText));
    }
}

TEST_F(cDigitalOutputListsTest, AModeChosenOnOneScreenReachesTheOther)
{
    cSocket* const socket = ExpanderOutput(6);
    ASSERT_NE(socket, nullptr);
    cDigitalOutputModeListBoxBackend* const left = Modes(nTouchScreen::Left);
    cDigitalOutputModeListBoxBackend* const right = Modes(nTouchScreen::Right);
    left->link(socket);
    right->link(socket);
    ASSERT_TRUE(Linked());
    // Alternating makes the second and third steps real changes that the right box has to hear.
    for (int index : {1, 0, 1})
    {
        left->setCurrentIndex(index);
        ASSERT_TRUE(WaitUntil([&] { return right->GetCurrentIndex() == index; })) << index;
        // For modes the row number is also the value, so the index converts directly.
        EXPECT_EQ(right->GetTypedValue(), eDigitalOutputMode(index));
    }
}
} // namespace
