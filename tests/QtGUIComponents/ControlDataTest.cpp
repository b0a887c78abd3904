// The per-screen control data: every operation at each screen position and at a value past the
// last one, with the error traces they write; names cut at 63 characters; copies that share the
// screen's record and leave it when they go; and the record's managers freed exactly once.
#include "QtGUIComponents/ControlData.h"

#include "JVNet/Core/EventLoggerInterface.h"
#include "QtGUIComponents/ExternalControllerManagerBase.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QMetaEnum>
#include <QObject>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace
{
// Traces hands these texts to CountErrors, and the rows of kPositionCases point at them. A null
// pointer in their place stands for an operation that must write nothing.
const char kUnknownType[] = "Unknown touchscreen type";
const char kNoSelector[] = "No channel selector index for invalid bank";
const char kNoOffset[] = "No metering param offset for invalid touchscreen position";

// Counts its own destruction, so that a manager freed twice shows as well as under ASan.
class cCountedExternalManager : public cExternalControllerManagerBase
{
public:
    const char* GetExternalControlNetObjectName() override { return "Probe Rotary"; }
    void InitialEnquiryComplete() override {}
    explicit cCountedExternalManager(int& deleted) : mDeleted(deleted) {}
    // The count goes up in the destructor, so it reads 0 while the manager lives, 1 after one
    // delete and 2 after a double one.
    ~cCountedExternalManager() override { ++mDeleted; }
    void ConnectWidget(QObject*, const char*, UWORD, UWORD, eControlType) override {}
    void DisconnectWidget(QObject*) override {}
    void WidgetDriverDeleted(QObject*) override {}

private:
    // A reference into the test's own counter, so the number can still be read once the manager
    // has gone. The counter has to outlive the manager, which is why the tests declare it first.
    int& mDeleted;
};

// The setup counterpart. The record takes it through its QObject base, so a bare QObject with a
// counting destructor is enough.
class cCountedSetupManager : public QObject
{
public:
    explicit cCountedSetupManager(int& deleted) : mDeleted(deleted) {}
    ~cCountedSetupManager() override { ++mDeleted; }

private:
    int& mDeleted;
};

class ControlDataTest : public ::testing::Test
{
protected:
    void SetUp() override { cEventLoggerInterface::SetInstance(&mTraces); }
    // The logger is a member of the fixture and dies with it; left installed, the global pointer
    // would dangle into the next test.
    void TearDown() override { cEventLoggerInterface::SetInstance(nullptr); }

    // The error lines that action writes: how many there are, and whether all are the given one.
    ::testing::AssertionResult Traces(const std::function<void()>& action, const char* expected)
    {
        // Drops what earlier calls wrote, so that the totals below belong to this action alone.
        mTraces.Clear();
        action();
        const size_t all = mTraces.ErrorCount();
        const int wanted = expected != nullptr ? mTraces.CountErrors(expected) : 0;
        // With an expected text both counts must be 1: the right line written twice gives 2 and 2,
        // the right line beside a stray one gives 2 and 1, and both fail. With a null text the
        // total must be 0.
        if (expected == nullptr ? all == 0 : (all == 1 && wanted == 1))
        {
            return ::testing::AssertionSuccess();
        }
        std::string lines;
        for (const std::string& line : mTraces.Errors())
        {
            lines += "\n  " + line;
        }
        return ::testing::AssertionFailure() << "expected " << (expected != nullptr ? expected : "no trace")
                                             << ", got:" << lines;
    }

    cRecordingEventLogger mTraces;
};

// ---------------------------------------------------------------- each operation at each position

struct sPositionCase
{
    // Held as an int because the last row, 3, has no enumerator; Position() casts it.
    int mPosition;
    const char* mType;
    // Type string, one blank, name. The blank stays when the type string is empty, so position 3
    // expects a leading one.
    const char* mPrefixed;
    const char* mObjectName;
    int mBank;
    int mSelectorIndex;
    const char* mSelectorName;
    int mMeteringOffset;
    // The trace of the type string (and so of ApplyPrefix), of the selector index (and its name)
    // and of the metering offset; null where none is written.
    const char* mTypeTrace;
    const char* mSelectorTrace;
    const char* mOffsetTrace;
};

// Rows 2 and 3 share bank 2, selector index 0 and metering offset 0 and differ in their traces: at
// Other just the selector lookup complains, past the last position the type string and the offset
// do too. The selector name carries the index in two digits, so index 1 ends in "01".
const sPositionCase kPositionCases[] = {
    {0, "Le", "Le Gate Expander Attack", "LeftPage", 0, 1, "Control Surface Channel Selector 01", 0, nullptr,
     nullptr, nullptr},
    {1, "Ri", "Ri Gate Expander Attack", "RightPage", 1, 2, "Control Surface Channel Selector 02", 1, nullptr,
     nullptr, nullptr},
    {2, "Ed", "Ed Gate Expander Attack", "OstrandPage", 2, 0, "Control Surface Channel Selector 00", 0, nullptr,
     kNoSelector, nullptr},
    {3, "", " Gate Expander Attack", "Page", 2, 0, "Control Surface Channel Selector 00", 0, kUnknownType,
     kNoSelector, kNoOffset},
};

// Named by its position in the test's name, not by its bytes.
void PrintTo(const sPositionCase& positionCase, std::ostream* stream)
{
    *stream << "position " << positionCase.mPosition;
}

class ControlDataAtPosition : public ControlDataTest, public ::testing::WithParamInterface<sPositionCase>
{
protected:
    nTouchScreen::ePosition Position() const { return nTouchScreen::ePosition(GetParam().mPosition); }
};

// Runs once for each row. The numeric results start at -1, which no row expects, so an operation
// that never assigned its result would fail here.
TEST_P(ControlDataAtPosition, AnswersAndTracesAsItsScreenSays)
{
    const sPositionCase& expected = GetParam();
    // The record lives on the stack and has no managers and no owner. DestroyControlData is
    // therefore not called in this test; the tests that call it with a record make that record
    // with new.
    cControlData::cControlDataInternal record(nullptr, cControlData::SHOW_LINKED_WHILE_TOUCHED, Position(), nullptr,
                                              nullptr);
    const cControlData data(&record);

    std::string type;
    EXPECT_TRUE(Traces([&] { type = cControlData::GetTouchScreenTypeString(Position()); }, expected.mTypeTrace));
    EXPECT_EQ(type, expected.mType);

    sScreenObjectName prefixed;
    // The prefix is built from the type string, so the same single trace is expected; asking for
    // the type twice would write two lines and fail.
    EXPECT_TRUE(Traces([&] { prefixed = cControlData::ApplyPrefix(Position(), "Gate Expander Attack"); },
                       expected.mTypeTrace));
    EXPECT_STREQ(prefixed.Text(), expected.mPrefixed);

    QString objectName;
    // This prefix is silent at all four positions: a value past the last one leaves "Page" as it
    // is, where ApplyPrefix traces and adds a blank.
    EXPECT_TRUE(Traces([&] { objectName = data.ApplyObjectNamePrefix(QStringLiteral("Page")); }, nullptr));
    EXPECT_EQ(objectName, QString::fromLatin1(expected.mObjectName));

    int bank = -1;
    // Position 3 falls to bank 2 without a trace; the complaint comes from the selector lookup
    // that uses an invalid bank.
    EXPECT_TRUE(Traces([&] { bank = data.GetBank(); }, nullptr));
    EXPECT_EQ(bank, expected.mBank);

    int index = -1;
    EXPECT_TRUE(Traces([&] { index = data.GetChannelSelectorIndex(); }, expected.mSelectorTrace));
    EXPECT_EQ(index, expected.mSelectorIndex);

    sScreenObjectName selector;
    // Exactly one selector trace is allowed, so the name has to come from a single index lookup.
    // An invalid bank still yields a complete name, the one for index 00.
    EXPECT_TRUE(Traces([&] { selector = data.GetChannelSelectorName(); }, expected.mSelectorTrace));
    EXPECT_STREQ(selector.Text(), expected.mSelectorName);

    int offset = -1;
    EXPECT_TRUE(Traces([&] { offset = data.GetMeteringParamOffset(); }, expected.mOffsetTrace));
    EXPECT_EQ(offset, expected.mMeteringOffset);

    EXPECT_EQ(data.GetCursor(), nullptr);
    EXPECT_EQ(int(data.GetPosition()), expected.mPosition);
}

// The generator gives Position0 to Position3. GoogleTest needs these suffixes unique and made of
// letters, digits or underscores, so the type string, empty in the last row, could not serve.
INSTANTIATE_TEST_SUITE_P(EveryPositionAndOnePast, ControlDataAtPosition, ::testing::ValuesIn(kPositionCases),
                         [](const ::testing::TestParamInfo<sPositionCase>& info)
                         { return "Position" + std::to_string(info.param.mPosition); });

// ---------------------------------------------------------------- names

TEST_F(ControlDataTest, PrefixedNamesAreCutAt63Characters)
{
    const std::string sixty(60, 'x');
    // "Le " and 60 characters fill the 63 exactly; one more is cut.
    EXPECT_EQ(std::string(cControlData::ApplyPrefix(nTouchScreen::Left, sixty.c_str()).Text()), "Le " + sixty);
    // 3 + 62 characters make 65, so the last two, "yz", are lost and the result is again exactly
    // 63 long.
    EXPECT_EQ(std::string(cControlData::ApplyPrefix(nTouchScreen::Right, (sixty + "yz").c_str()).Text()),
              "Ri " + sixty);
    const std::string longName(200, 'n');
    const sScreenObjectName cut = cControlData::ApplyPrefix(nTouchScreen::Other, longName.c_str());
    EXPECT_EQ(std::string(cut.Text()).size(), 63U);
    EXPECT_EQ(std::string(cut.Text()), "Ed " + longName.substr(0, 60));
    // Behind the empty prefix of a bad position the blank and 62 characters are kept.
    EXPECT_TRUE(Traces(
        [&]
        {
            // The surrounding Traces call allows one line, the one for the unknown type, so
            // cutting a 200-character name down has to be silent.
            EXPECT_EQ(std::string(cControlData::ApplyPrefix(nTouchScreen::ePosition(7), longName.c_str()).Text()),
                      " " + longName.substr(0, 62));
        },
        kUnknownType));
}

TEST_F(ControlDataTest, EachNameIsAValueOfItsOwn)
{
    // Both results are held before either is read. If the function returned a pointer into one
    // shared buffer, left would read "Ri Input Meter" by then.
    const sScreenObjectName left = cControlData::ApplyPrefix(nTouchScreen::Left, "Input Meter");
    const sScreenObjectName right = cControlData::ApplyPrefix(nTouchScreen::Right, "Input Meter");
    EXPECT_STREQ(left.Text(), "Le Input Meter");
    EXPECT_STREQ(right.Text(), "Ri Input Meter");
    // A missing name is an empty one.
    EXPECT_STREQ(cControlData::ApplyPrefix(nTouchScreen::Left, nullptr).Text(), "Le ");
}

TEST_F(ControlDataTest, ThePositionIsAnEnumerationOfItsNamespace)
{
    // Reads the enumeration through Qt's meta-object system, which works only while it is
    // registered with its namespace. The key count of 3 also fixes that no extra enumerator, such
    // as an end marker, joins the three positions.
    const QMetaEnum positions = QMetaEnum::fromType<nTouchScreen::ePosition>();
    ASSERT_TRUE(positions.isValid());
    EXPECT_STREQ(positions.scope(), "nTouchScreen");
    EXPECT_STREQ(positions.name(), "ePosition");
    ASSERT_EQ(positions.keyCount(), 3);
    EXPECT_EQ(positions.keyToValue("Left"), 0);
    EXPECT_EQ(positions.keyToValue("Right"), 1);
    EXPECT_EQ(positions.keyToValue("Other"), 2);
}

// ---------------------------------------------------------------- copies and the record

TEST_F(ControlDataTest, CopiesShareTheRecordAndLeaveItWhenTheyGo)
{
    // Declared before everything that counts into them, so they are still alive whenever a manager
    // is destroyed.
    int externalDeleted = 0;
    int setupDeleted = 0;
    auto* const external = new cCountedExternalManager(externalDeleted);
    auto* const setup = new cCountedSetupManager(setupDeleted);
    QObject owner;
    // The managers belong to the record from here on and go with DestroyControlData. The owner is
    // a stack object which the record merely points to; it must not be freed with the managers.
    cControlData original(new cControlData::cControlDataInternal(
        external, cControlData::TOUCH_TOGGLES_EXTERNAL_LINK, nTouchScreen::Right, setup, &owner));
    {
        // A class that needs the context derives from it, and goes through its base here.
        struct cHolder : QObject, cControlData
        {
            explicit cHolder(const cControlData& data) : cControlData(data) {}
        };
        // Held as cControlData, which is the second base of cHolder, so reset goes through a
        // pointer that is not the start of the object. That requires a virtual destructor in
        // cControlData.
        std::unique_ptr<cControlData> holder = std::make_unique<cHolder>(original);
        // Starts without a record, so the assignment has to take over the pointer to the shared
        // one.
        cControlData assigned(nullptr);
        assigned = *holder;
        // One copy came from the copy constructor through a derived class, the other from
        // assignment; both must give back the very same pointers, not equal duplicates.
        for (const cControlData* copy : {holder.get(), &assigned})
        {
            EXPECT_EQ(copy->GetPosition(), nTouchScreen::Right);
            EXPECT_EQ(copy->GetFlags(), QFlags<cControlData::ControlFlags>(cControlData::TOUCH_TOGGLES_EXTERNAL_LINK));
            EXPECT_EQ(copy->GetExternalControllerManager(), external);
            EXPECT_EQ(copy->GetSetupSwitchManager(), setup);
            EXPECT_EQ(copy->GetOwner(), &owner);
            EXPECT_EQ(copy->GetMeteringParamOffset(), 1);
        }
    }
    // Both copies have gone; the record and its managers are untouched.
    EXPECT_EQ(externalDeleted, 0);
    EXPECT_EQ(setupDeleted, 0);
    EXPECT_EQ(original.GetPosition(), nTouchScreen::Right);
    EXPECT_EQ(original.GetExternalControllerManager(), external);

    // Only this explicit call frees the managers; the end of a copy never does.
    original.DestroyControlData();
    EXPECT_EQ(externalDeleted, 1);
    EXPECT_EQ(setupDeleted, 1);
}

TEST_F(ControlDataTest, DestroyingFreesEachManagerOnce)
{
    struct sManagers
    {
        bool mExternal;
        bool mSetup;
    };
    // All four combinations, because a record may hold either manager without the other, and a
    // null one has to be passed over.
    for (const sManagers managers : {sManagers{true, true}, sManagers{true, false}, sManagers{false, true},
                                     sManagers{false, false}})
    {
        // Two digits, external then setup: "10" means an external manager alone.
        SCOPED_TRACE(std::to_string(managers.mExternal) + std::to_string(managers.mSetup));
        int externalDeleted = 0;
        int setupDeleted = 0;
        cControlData data(new cControlData::cControlDataInternal(
            managers.mExternal ? new cCountedExternalManager(externalDeleted) : nullptr,
            cControlData::SHOW_LINKED_WHILE_TOUCHED, nTouchScreen::Left,
            managers.mSetup ? new cCountedSetupManager(setupDeleted) : nullptr, nullptr));
        // A copy still in scope: its going afterwards frees nothing.
        const cControlData copy = data;
        // Destroying must write no error, with null managers as well.
        EXPECT_TRUE(Traces([&] { data.DestroyControlData(); }, nullptr));
        EXPECT_EQ(externalDeleted, managers.mExternal ? 1 : 0);
        EXPECT_EQ(setupDeleted, managers.mSetup ? 1 : 0);
        // A second call through the same copy has nothing left to free.
        data.DestroyControlData();
        EXPECT_EQ(externalDeleted, managers.mExternal ? 1 : 0);
        EXPECT_EQ(setupDeleted, managers.mSetup ? 1 : 0);
        // After the call the context answers like one without a record, so a late question gets
        // null and not a freed manager.
        EXPECT_EQ(data.GetExternalControllerManager(), nullptr);
    }
}

TEST_F(ControlDataTest, AContextWithoutARecordAnswersAsTheEditorsOwn)
{
    cControlData none(nullptr);
    // Must do nothing: there is no record to free and none to read the managers from.
    none.DestroyControlData();
    // The defaults match row 2 of kPositionCases, position Other and bank 2, so code handed an
    // empty context behaves as on that screen.
    EXPECT_EQ(none.GetPosition(), nTouchScreen::Other);
    EXPECT_EQ(none.GetFlags(), QFlags<cControlData::ControlFlags>());
    EXPECT_EQ(none.GetExternalControllerManager(), nullptr);
    EXPECT_EQ(none.GetSetupSwitchManager(), nullptr);
    EXPECT_EQ(none.GetOwner(), nullptr);
    EXPECT_EQ(none.GetBank(), 2);
}
} // namespace
