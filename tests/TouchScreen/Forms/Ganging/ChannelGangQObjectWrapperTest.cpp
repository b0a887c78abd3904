// The edited gang's properties: the 13 attributes in their order, each
// writable on its own and told only on a change, the strip type and what QML
// reads of it.
#include "TouchScreen/Forms/Ganging/ChannelGangQObjectWrapper.h"

#include "TouchScreen/Core/GangDriverQObject.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QMetaProperty>
#include <QSignalSpy>

#include <memory>
#include <vector>

namespace
{
typedef cChannelGangQObjectWrapper tWrapper;

// The attribute properties as QML sees them, in attribute order.
const char* const kAttributeNames[] = {
    "gangedGainTrim", "gangedPolarity", "gangedFilter", "gangedGate", "gangedPEQ", "gangedCompressor", "gangedGEQ",
    "gangedDeessLimiter", "gangedDelay", "gangedMainGain", "gangedMainMute", "gangedPans", "gangedRouting",
};
// The tests use one index for kAttributeNames, for the spies and for
// cGangDriverQObject::kAttributeOrder, looping to kNumberOfAttributes. A name too few would read
// past the array, so the build stops here instead. Only the count is checked; the order is tested
// below by property index.
static_assert(sizeof(kAttributeNames) / sizeof(kAttributeNames[0]) == sChannelGang::kNumberOfAttributes,
              "one name per attribute");

// Gives -1 for a name the meta-object does not have. The index also counts properties inherited
// from QObject, so the first test compares positions relative to gangChannelType and not to zero.
int PropertyIndex(const QObject& object, const char* name)
{
    return object.metaObject()->indexOfProperty(name);
}

class ChannelGangQObjectWrapperTest : public ::testing::Test
{
protected:
    void SetUp() override { nSyscallTest::EnsureQtApplication(); }

    // One spy per attribute signal, in attribute order, then the type's.
    std::vector<std::unique_ptr<QSignalSpy>> SpyAll(tWrapper& wrapper)
    {
        // QSignalSpy is a QObject and can be neither copied nor moved, so the vector holds
        // pointers to the spies.
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (const char* name : kAttributeNames)
        {
            // The signal is looked up from the property itself, so what gets counted is the
            // notification a QML binding would listen to, whatever the signal's name.
            const QMetaProperty property = wrapper.metaObject()->property(PropertyIndex(wrapper, name));
            spies.push_back(std::make_unique<QSignalSpy>(&wrapper, property.notifySignal()));
        }
        // Last on purpose: indexes below kNumberOfAttributes stay attribute numbers, and back() is
        // the type's spy.
        spies.push_back(std::make_unique<QSignalSpy>(&wrapper, &tWrapper::gangChannelTypeChanged));
        return spies;
    }
};

TEST_F(ChannelGangQObjectWrapperTest, TheAttributesAreItsPropertiesInOrderEachSetAndToldAlone)
{
    tWrapper wrapper;
    EXPECT_EQ(wrapper.GetGangChannelType(), 0);
    const int type = PropertyIndex(wrapper, "gangChannelType");
    // A missing property would be -1 and would shift every position expected below, so the test
    // ends here in that case.
    ASSERT_GE(type, 0);
    for (size_t attribute = 0; attribute < sChannelGang::kNumberOfAttributes; ++attribute)
    {
        const char* const name = kAttributeNames[attribute];
        SCOPED_TRACE(name);
        // For attribute 3, gangedGate, the expected index is that of gangChannelType plus 4.
        const int index = PropertyIndex(wrapper, name);
        // Right after the type, in attribute order, each with its own signal.
        EXPECT_EQ(index, type + 1 + int(attribute));
        const QMetaProperty property = wrapper.metaObject()->property(index);
        EXPECT_TRUE(property.isWritable());
        EXPECT_EQ(QByteArray(property.notifySignal().name()), QByteArray(name) + "Changed");
        EXPECT_FALSE(wrapper.property(name).toBool());

        // The wrapper is shared by all passes but the spies are new in each, so the counts start
        // from zero.
        auto spies = SpyAll(wrapper);
        ASSERT_TRUE(wrapper.setProperty(name, true));
        // Only this attribute is set, and only its signal went.
        for (size_t other = 0; other < sChannelGang::kNumberOfAttributes; ++other)
        {
            // kAttributeOrder holds pointers to members, which ties the property's name to the
            // field of the struct at the same position. A swapped pair would show up as two
            // failures here.
            EXPECT_EQ(wrapper.GetGangAttributes().*cGangDriverQObject::kAttributeOrder[other], other == attribute)
                << kAttributeNames[other];
            EXPECT_EQ(spies[other]->count(), other == attribute ? 1 : 0) << kAttributeNames[other];
        }
        EXPECT_EQ(spies.back()->count(), 0);
        // The same value again is no change.
        wrapper.setProperty(name, true);
        EXPECT_EQ(spies[attribute]->count(), 1);
        // Also puts the wrapper back to all false, which the next pass relies on when it expects
        // exactly one attribute to be set.
        wrapper.setProperty(name, false);
        EXPECT_EQ(spies[attribute]->count(), 2);
        EXPECT_FALSE(wrapper.property(name).toBool());
    }
}

TEST_F(ChannelGangQObjectWrapperTest, AllAttributesAtOnceTellEverySignal)
{
    tWrapper wrapper;
    sChannelGang::sAttributes attributes{};
    attributes.gangedPEQ = true;
    attributes.gangedRouting = true;
    auto spies = SpyAll(wrapper);
    wrapper.SetGangAttributes(attributes);
    // Unchanged ones too: QML rereads the whole gang.
    for (const auto& spy : spies)
    {
        // The loop takes in the type's spy as well, so gangChannelTypeChanged is expected once
        // too, although only attributes were passed in.
        EXPECT_EQ(spy->count(), 1);
    }
    EXPECT_TRUE(wrapper.property("gangedPEQ").toBool());
    EXPECT_TRUE(wrapper.property("gangedRouting").toBool());
    EXPECT_FALSE(wrapper.property("gangedMainGain").toBool());
}

TEST_F(ChannelGangQObjectWrapperTest, TheTypeSaysWhatKindOfGangItIs)
{
    struct sCase
    {
        int mType;
        bool mInput;
        bool mInputOrGroup;
        bool mUnused;
        bool mMatrix;
    };
    // A group counts as input-or-group but not as input, and an aux or main strip answers no to
    // all four questions.
    const sCase cases[] = {
        {NO_CHANNEL, false, false, true, false},          {INPUT_CHANNEL, true, true, false, false},
        {MONO_GROUP_CHANNEL, false, true, false, false},  {STEREO_GROUP_CHANNEL, false, true, false, false},
        {MONO_AUX_CHANNEL, false, false, false, false},   {MAIN_CHANNEL, false, false, false, false},
        {MONO_MATRIX_CHANNEL, false, false, false, true}, {STEREO_MATRIX_CHANNEL, false, false, false, true},
    };
    tWrapper wrapper;
    // One wrapper goes through all the rows, so each row also checks that the answers of the
    // previous type are gone.
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mType);
        wrapper.setProperty("gangChannelType", c.mType);
        EXPECT_EQ(wrapper.property("gangChannelType").toInt(), c.mType);
        EXPECT_EQ(wrapper.property("isTypeInput").toBool(), c.mInput);
        EXPECT_EQ(wrapper.property("isTypeInputOrGroup").toBool(), c.mInputOrGroup);
        EXPECT_EQ(wrapper.property("isTypeUnused").toBool(), c.mUnused);
        EXPECT_EQ(wrapper.property("isTypeMatrix").toBool(), c.mMatrix);
    }

    // Told once per change; a value that is no strip type is traced and kept out.
    QSignalSpy changed(&wrapper, &tWrapper::gangChannelTypeChanged);
    // The table left the wrapper at STEREO_MATRIX_CHANNEL, so the first call is a change and the
    // second is not.
    wrapper.SetGangChannelType(INPUT_CHANNEL);
    wrapper.SetGangChannelType(INPUT_CHANNEL);
    EXPECT_EQ(changed.count(), 1);
    // One value below the range and one above it. The type and the signal count checked afterwards
    // must be those from before these calls.
    const std::string errors = CaptureJVNetTraces([&] {
        wrapper.SetGangChannelType(-1);
        wrapper.SetGangChannelType(200);
    });
    EXPECT_NE(errors.find("no strip type"), std::string::npos) << errors;
    EXPECT_EQ(wrapper.GetGangChannelType(), int(INPUT_CHANNEL));
    EXPECT_EQ(changed.count(), 1);
}
} // namespace
