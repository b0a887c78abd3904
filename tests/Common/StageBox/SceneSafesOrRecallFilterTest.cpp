// The engine filter set: each family's records at the byte the stored and sent
// forms put them, combining flag by flag and clearing without touching the
// mixer configuration, and numbers beyond a family refused with a trace.
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using cFilter = cStageBoxSceneSafesOrRecallFilter;

// The first and the last record of each section, as the accessors give them.
struct sSectionRecords
{
    const char* mName;
    // Gives an untyped address because the families have different record types. The lambdas
    // capture nothing and so convert to plain function pointers.
    const void* (*mFirst)(const cFilter&);
    const void* (*mLast)(const cFilter&);
};

// Must keep the order and names of cFilter::kSections, as the test walks both tables by one index.
// The mixer configuration comes second in memory, between inputs and mixes. Families with a single
// record give the same address as first and last.
const sSectionRecords kSectionRecords[] = {
    {"input", [](const cFilter& f) -> const void* { return &f.GetInputSceneSafeRecallFilter(0); },
     [](const cFilter& f) -> const void* { return &f.GetInputSceneSafeRecallFilter(95); }},
    {"mixer configuration", [](const cFilter& f) -> const void* { return &f.GetMixerConfiguration(); },
     [](const cFilter& f) -> const void* { return &f.GetMixerConfiguration(); }},
    {"mix", [](const cFilter& f) -> const void* { return &f.GetMixSceneSafeRecallFilter(0); },
     [](const cFilter& f) -> const void* { return &f.GetMixSceneSafeRecallFilter(55); }},
    {"FX", [](const cFilter& f) -> const void* { return &f.GetFXSceneSafeRecallFilter(0); },
     [](const cFilter& f) -> const void* { return &f.GetFXSceneSafeRecallFilter(15); }},
    {"FX send", [](const cFilter& f) -> const void* { return &f.GetFXSendSceneSafeRecallFilter(0); },
     [](const cFilter& f) -> const void* { return &f.GetFXSendSceneSafeRecallFilter(15); }},
    {"FX return", [](const cFilter& f) -> const void* { return &f.GetFXReturnSceneSafeRecallFilter(0); },
     [](const cFilter& f) -> const void* { return &f.GetFXReturnSceneSafeRecallFilter(31); }},
    {"DCA", [](const cFilter& f) -> const void* { return &f.GetDCASceneSafeRecallFilter(0); },
     [](const cFilter& f) -> const void* { return &f.GetDCASceneSafeRecallFilter(23); }},
    {"other", [](const cFilter& f) -> const void* { return &f.GetOtherSceneSafeRecallFilter(); },
     [](const cFilter& f) -> const void* { return &f.GetOtherSceneSafeRecallFilter(); }},
    {"local analogue inputs", [](const cFilter& f) -> const void* { return &f.GetLocalInputSceneSafeRecallFilter(0); },
     [](const cFilter& f) -> const void* { return &f.GetLocalInputSceneSafeRecallFilter(11); }},
    {"PZ port", [](const cFilter& f) -> const void* { return &f.GetPZPortSceneSafeRecallFilter(0); },
     [](const cFilter& f) -> const void* { return &f.GetPZPortSceneSafeRecallFilter(127); }},
    {"port-B slot 0", [](const cFilter& f) -> const void* { return &f.GetPortBSceneSafeRecallFilter(0, 0); },
     [](const cFilter& f) -> const void* { return &f.GetPortBSceneSafeRecallFilter(0, 127); }},
    {"port-B slot 1", [](const cFilter& f) -> const void* { return &f.GetPortBSceneSafeRecallFilter(1, 0); },
     [](const cFilter& f) -> const void* { return &f.GetPortBSceneSafeRecallFilter(1, 127); }},
    {"dynamics processors",
     [](const cFilter& f) -> const void* { return &f.GetDynamicsProcessorsSceneSafeRecallFilter(); },
     [](const cFilter& f) -> const void* { return &f.GetDynamicsProcessorsSceneSafeRecallFilter(); }},
};

// Distance in bytes from the start of the set. The record has to belong to that same filter, or
// the subtraction means nothing.
size_t OffsetOf(const cFilter& filter, const void* record)
{
    return size_t(static_cast<const UBYTE*>(record) - filter.GetBytes());
}

// Each section must start where the one before it ends, and the last must end at the size of the
// class. That rules out gaps, overlaps and members that no section covers, which code walking the
// set by its sections or raw bytes relies on.
TEST(cSceneSafesOrRecallFilterTest, SectionsFollowOneAnotherAndSumToTheWholeSet)
{
    size_t next = 0;
    for (const cFilter::sSection& section : cFilter::kSections)
    {
        EXPECT_EQ(section.mStart, next) << section.mName;
        next = section.mStart + section.mRecordSize * section.mCount;
    }
    EXPECT_EQ(next, 76962u);
    EXPECT_EQ(sizeof(cFilter), 76962u);
}

TEST(cSceneSafesOrRecallFilterTest, EachFamilysRecordsLieWhereItsSectionPutsThem)
{
    const auto filter = std::make_unique<cFilter>();
    // The loop indexes both tables, so unequal lengths have to stop the test before it reads past
    // the shorter one.
    ASSERT_EQ(std::size(kSectionRecords), std::size(cFilter::kSections));
    for (size_t i = 0; i < std::size(kSectionRecords); ++i)
    {
        const cFilter::sSection& section = cFilter::kSections[i];
        SCOPED_TRACE(section.mName);
        EXPECT_STREQ(kSectionRecords[i].mName, section.mName);
        EXPECT_EQ(OffsetOf(*filter, kSectionRecords[i].mFirst(*filter)), section.mStart);
        // Checking the last record as well as the first proves the record size and count: input 95
        // has to lie 95 record sizes after the section's start.
        EXPECT_EQ(OffsetOf(*filter, kSectionRecords[i].mLast(*filter)),
                  section.mStart + section.mRecordSize * (section.mCount - 1));
    }
}

TEST(cSceneSafesOrRecallFilterTest, OrSetsTheFlagsOfEitherAndResetClearsThemButNeitherTouchesTheConfiguration)
{
    auto mine = std::make_unique<cFilter>();
    auto other = std::make_unique<cFilter>();
    sMixerConfigurationSettings configuration;
    configuration.mNumberOfMonoGroups = 4;
    configuration.UpdateCache();
    mine->SetMixerConfiguration(configuration);
    mine->GetInputSceneSafeRecallFilter(0).mFlags[421] = true;
    // The flags picked here are the last of their records, and the records the last of their
    // families, so a loop that ends one short misses them.
    other->GetInputSceneSafeRecallFilter(95).mProcessingFlags[9] = true;
    other->GetDCASceneSafeRecallFilter(23).mFlags[2] = true;
    other->GetDynamicsProcessorsSceneSafeRecallFilter().mFlags[31] = true;
    sMixerConfigurationSettings otherConfiguration;
    // Differs from the first configuration in another field, so either copying it or merging it
    // into the target would show.
    otherConfiguration.mNumberOfMonoAuxes = 8;
    otherConfiguration.UpdateCache();
    other->SetMixerConfiguration(otherConfiguration);

    mine->Or(*other);
    EXPECT_TRUE(mine->GetInputSceneSafeRecallFilter(0).IsSet(421));
    EXPECT_TRUE(mine->GetInputSceneSafeRecallFilter(95).mProcessingFlags[9]);
    EXPECT_TRUE(mine->GetDCASceneSafeRecallFilter(23).IsSet(2));
    EXPECT_TRUE(mine->GetDynamicsProcessorsSceneSafeRecallFilter().IsSet(31));
    // The same flag in the next record stays clear, so combining has not spilled over from record
    // 0.
    EXPECT_FALSE(mine->GetInputSceneSafeRecallFilter(1).IsSet(421));
    EXPECT_EQ(mine->GetMixerConfiguration(), configuration);

    mine->Reset();
    // Goes through the raw bytes and not the accessors, so no record is left out. The
    // configuration's bytes are skipped because Reset has to keep them; the section is half-open,
    // its first byte inside and its end outside.
    for (size_t i = 0; i < cFilter::kSize; ++i)
    {
        const cFilter::sSection& config = cFilter::kSections[cFilter::kMixerConfigurationSection];
        if (i < config.mStart || i >= config.mStart + config.mRecordSize)
        {
            // An ASSERT stops at the first byte left set and prints its index, where an EXPECT
            // could report tens of thousands.
            ASSERT_EQ(mine->GetBytes()[i], 0) << i;
        }
    }
    EXPECT_EQ(mine->GetMixerConfiguration(), configuration);
}

// The numbers tried are one past the end of their families: 24 DCA records, 32 FX returns, 2
// port-B slots and 128 PZ port sockets. Comparing addresses shows that the very first record is
// returned, not a copy or a spare one.
TEST(cSceneSafesOrRecallFilterTest, ANumberBeyondAFamilyGivesItsFirstRecordWithATrace)
{
    cRecordingEventLogger log;
    cEventLoggerInterface::SetInstance(&log);
    const auto filter = std::make_unique<cFilter>();
    EXPECT_EQ(&filter->GetDCASceneSafeRecallFilter(24), &filter->GetDCASceneSafeRecallFilter(0));
    EXPECT_EQ(&filter->GetFXReturnSceneSafeRecallFilter(32), &filter->GetFXReturnSceneSafeRecallFilter(0));
    // Only the slot is out of range, so it alone falls back to 0 and socket 5 is kept.
    EXPECT_EQ(&filter->GetPortBSceneSafeRecallFilter(2, 5), &filter->GetPortBSceneSafeRecallFilter(0, 5));
    EXPECT_EQ(&filter->GetPZPortSceneSafeRecallFilter(128), &filter->GetPZPortSceneSafeRecallFilter(0));
    // Done before the local logger goes out of scope, since the global pointer would otherwise
    // outlive it.
    cEventLoggerInterface::SetInstance(nullptr);
    // A count of one also shows that the call with a valid number on the same line left no such
    // trace.
    EXPECT_EQ(log.CountErrors("DCA 24 out of range"), 1);
    EXPECT_EQ(log.CountErrors("FX return record 32 out of range"), 1);
    EXPECT_EQ(log.CountErrors("Port-B slot 2 out of range"), 1);
    EXPECT_EQ(log.CountErrors("PZ port socket 128 out of range"), 1);
}
} // namespace
