// The receiver classes the console knows: how many of each family, what each
// group reads and subscribes, the maker's identifiers at each group's ends,
// and what is not there. Also the identity the console takes and the device
// names, and the RF rule; no network is touched: the manager is made with its
// watcher and ended before the watcher's first cycle.
#include "StageBox/Core/Shure/ShureDeviceManager.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// Builds a manager for each test and asks its catalogue for records by textual class identifier.
// The text goes through Dcid() into a binary id and Find() returns the matching record, or null.
// The tests then compare the record's category and its three property-id sets with fixed tables.
// The last tests leave the catalogue and check the manager's own identity, its static helpers and
// the data model's two resets.
typedef cShureDeviceManager::DeviceReqInfo_t tInfo;

// A malformed identifier is reported with EXPECT, not ASSERT, because ASSERT's bare return will
// not compile in a function that returns a value. The test therefore carries on with whatever the
// id then holds.
CCid Dcid(const char* text)
{
    CCid cid;
    EXPECT_TRUE(textToCid(text, cid.Bytes())) << text;
    return cid;
}

class ShureCatalogueTest : public ::testing::Test
{
protected:
    void SetUp() override { mManager = std::make_unique<cShureDeviceManager>(nullptr); }
    // Null for a class the catalogue lacks, so callers assert on the result before reading through
    // it.
    const tInfo* Find(const char* text) { return mManager->GetCatalogue().Find(Dcid(text)); }
    std::unique_ptr<cShureDeviceManager> mManager;
};

// Filled by position. The three sizes share one type, so swapping two of them in a row still
// compiles and only shows as a failed count.
struct sGroupCase
{
    const char* mDcid;
    DevCategory_t mCategory;
    size_t mGets, mSubscribes, mAfterGets;
};

TEST_F(ShureCatalogueTest, EachGroupsEndsCarryTheirFamilysCategoryAndSetSizes)
{
    // Rows come in pairs, the two ends of one group, so both rows of a pair carry the same
    // category and sizes.
    const sGroupCase cases[] = {
        {"CCCED3F8-E139-11DF-9A61-0015C5F3F612", DEV_CATEGORY_ULXD, 12, 10, 10},
        {"30815126-2932-11ED-8BBF-0015C5F3F612", DEV_CATEGORY_ULXD, 12, 10, 10},
        {"CCD145AC-E139-11DF-851D-0015C5F3F612", DEV_CATEGORY_ULXD, 22, 20, 20},
        {"30D40EB6-2932-11ED-8BBF-0015C5F3F612", DEV_CATEGORY_ULXD, 22, 20, 20},
        {"CCD3A842-E139-11DF-8DA7-0015C5F3F612", DEV_CATEGORY_ULXD, 40, 38, 40},
        {"30A6F11A-2932-11ED-8BBF-0015C5F3F612", DEV_CATEGORY_ULXD, 40, 38, 40},
        {"CCE8D7E4-E139-11DF-86E4-0015C5F3F612", DEV_CATEGORY_QLXD, 11, 9, 10},
        {"0655F44A-FD5A-11E3-9F69-0015C5F3F612", DEV_CATEGORY_QLXD, 11, 9, 10},
        {"CCB90E10-E139-11DF-8E92-0015C5F3F612", DEV_CATEGORY_AXT, 18, 17, 18},
        {"CCE5DA76-E139-11DF-87B6-0015C5F3F612", DEV_CATEGORY_AXT, 18, 17, 18},
        {"CCC93646-E139-11DF-81B4-0015C5F3F612", DEV_CATEGORY_NONE, 0, 0, 0},
        {"CCE48608-E139-11DF-8B4E-0015C5F3F612", DEV_CATEGORY_NONE, 0, 0, 0},
        {"CD282D40-E139-11DF-8481-0015C5F3F612", DEV_CATEGORY_AD, 21, 19, 22},
        {"04D7E484-FD5A-11E3-A30D-0015C5F3F612", DEV_CATEGORY_AD, 21, 19, 22},
        {"CD28E12C-E139-11DF-8153-0015C5F3F612", DEV_CATEGORY_AD, 37, 35, 44},
        {"04DE731C-FD5A-11E3-97CF-0015C5F3F612", DEV_CATEGORY_AD, 37, 35, 44},
    };
    for (const sGroupCase& c : cases)
    {
        // Names the row in a failure message, since the checks in the loop are the same for every
        // row.
        SCOPED_TRACE(c.mDcid);
        const tInfo* info = Find(c.mDcid);
        ASSERT_NE(nullptr, info);
        EXPECT_EQ(c.mCategory, info->mCategory);
        EXPECT_EQ(c.mGets, info->mPropertiesToGet.size());
        EXPECT_EQ(c.mSubscribes, info->mPropertiesToSubscribe.size());
        EXPECT_EQ(c.mAfterGets, info->mPropertiesToSubscribeAfterGet.size());
        // Subscribed first: what is read, but for the model name and the channel count.
        std::set<unsigned> expected = info->mPropertiesToGet;
        // Erasing an absent id does nothing, so one rule fits every family. ULXD's 12 gets lose
        // both ids and leave 10; AXT never reads 0x1060001, so its 18 leave 17; the empty sets
        // stay empty.
        expected.erase(0x1000000);
        expected.erase(0x1060001);
        EXPECT_EQ(expected, info->mPropertiesToSubscribe);
    }
}

TEST_F(ShureCatalogueTest, HoldsEightHundredSeventyOneClassesInTheirFamiliesCounts)
{
    // A category with no entries reads as 0 here and fails its count. The five counts add up to
    // 871, so no entry can carry another category.
    std::map<int, int> perCategory;
    for (const auto& entry : mManager->GetCatalogue().Entries())
    {
        ++perCategory[entry.second.mCategory];
    }
    EXPECT_EQ(871u, mManager->GetCatalogue().Size());
    EXPECT_EQ(637, perCategory[DEV_CATEGORY_ULXD]);
    EXPECT_EQ(152, perCategory[DEV_CATEGORY_QLXD]);
    EXPECT_EQ(6, perCategory[DEV_CATEGORY_AXT]);
    EXPECT_EQ(32, perCategory[DEV_CATEGORY_NONE]);
    EXPECT_EQ(44, perCategory[DEV_CATEGORY_AD]);
}

TEST_F(ShureCatalogueTest, FamiliesLackWhatTheirReceiversDoNotHave)
{
    const tInfo* qlxd = Find("CCE8D7E4-E139-11DF-86E4-0015C5F3F612");
    const tInfo* axt = Find("CCB90E10-E139-11DF-8E92-0015C5F3F612");
    ASSERT_NE(nullptr, qlxd);
    ASSERT_NE(nullptr, axt);
    for (const std::set<unsigned>* set : {&qlxd->mPropertiesToGet, &qlxd->mPropertiesToSubscribe,
                                          &qlxd->mPropertiesToSubscribeAfterGet})
    {
        EXPECT_EQ(0u, set->count(0x2000104));
    }
    EXPECT_EQ(0u, axt->mPropertiesToGet.count(0x1060001));
    EXPECT_EQ(0u, axt->mPropertiesToGet.count(0x2001126));
    EXPECT_EQ(0u, axt->mPropertiesToSubscribeAfterGet.count(0x2011126));
    // Channel 1 of a two-channel AD group, and nothing beyond its channels.
    const tInfo* ad = Find("CD282D40-E139-11DF-8481-0015C5F3F612");
    ASSERT_NE(nullptr, ad);
    // The third and fourth hex digits of these seven-digit ids hold the channel, counted from 0:
    // 0x201081A is channel 1. A two-channel group stops there, so 0x2020102, channel 2, must be
    // absent.
    EXPECT_EQ(1u, ad->mPropertiesToSubscribeAfterGet.count(0x201081A));
    EXPECT_EQ(0u, ad->mPropertiesToGet.count(0x2020102));
}

TEST_F(ShureCatalogueTest, UnknownClassesAndTheConsolesOwnFindNothingAndAClassKeepsItsFirstRecord)
{
    EXPECT_EQ(nullptr, Find(cShureDeviceManager::kOwnDcidText));
    EXPECT_EQ(nullptr, Find("00000000-0000-0000-0000-000000000000"));
    DcidInfoList<tInfo> list;
    tInfo first, second;
    first.mCategory = DEV_CATEGORY_ULXD;
    // The second record differs in category, so a replacement would show in the last check even if
    // Insert still returned false.
    second.mCategory = DEV_CATEGORY_AD;
    EXPECT_TRUE(list.Insert(Dcid("CCCED3F8-E139-11DF-9A61-0015C5F3F612"), first));
    EXPECT_FALSE(list.Insert(Dcid("CCCED3F8-E139-11DF-9A61-0015C5F3F612"), second));
    EXPECT_EQ(DEV_CATEGORY_ULXD, list.Find(Dcid("CCCED3F8-E139-11DF-9A61-0015C5F3F612"))->mCategory);
}

TEST_F(ShureCatalogueTest, EveryIdentityEndsInTheFixedTailAndItsRandomBytesAreBelowFF)
{
    cShureDeviceManager other(nullptr);
    const unsigned char tail[10] = {0x11, 0xDD, 0xA0, 0x00, 0x00, 0x0E, 0xDD, 0xAA, 0xAA, 0xAA};
    for (const cShureDeviceManager* manager : {mManager.get(), &other})
    {
        // The identity is 16 bytes: six that vary, then this ten-byte tail.
        EXPECT_EQ(0, memcmp(manager->GetCid() + 6, tail, sizeof(tail)));
        for (int i = 0; i < 6; ++i)
        {
            EXPECT_NE(0xFF, manager->GetCid()[i]);
        }
    }
    // Both tails are equal, so two managers can differ only in the first six bytes.
    EXPECT_NE(0, memcmp(mManager->GetCid(), other.GetCid(), 6));
}

TEST_F(ShureCatalogueTest, NamesAreTheCidsFirstEightDigitsAndRFLevelsOfAXTAndADAreTenths)
{
    // The twelve bytes not listed are zero, and the name uses only the first four.
    const unsigned char bytes[16] = {0x0A, 0x1B, 0x2C, 0x3D};
    EXPECT_EQ("0A1B2C3D", cShureDeviceManager::NodeNameFromCID(CCid(bytes)));
    // The tenths are dropped towards zero: -755 gives -75, where rounding down would give -76.
    // ULXD levels are already whole and pass unchanged.
    EXPECT_EQ(-75, cShureDeviceManager::StandardiseRFLevel(-755, DEV_CATEGORY_AXT));
    EXPECT_EQ(-65, cShureDeviceManager::StandardiseRFLevel(-650, DEV_CATEGORY_AD));
    EXPECT_EQ(-75, cShureDeviceManager::StandardiseRFLevel(-75, DEV_CATEGORY_ULXD));
    // 36 characters and the terminating null.
    char text[37];
    unsigned char back[16];
    ASSERT_TRUE(textToCid("04F55D70-FD5A-11E3-97E8-0015C5F3F612", back));
    EXPECT_STREQ("04F55D70-FD5A-11E3-97E8-0015C5F3F612", cidToText(back, text));
    EXPECT_FALSE(textToCid("04F55D70-FD5A-11E3-97E8-0015C5F3F61", back));
    // This text has the right length, 36, but lacks the first hyphen, so a length check alone
    // would accept it. The one before is a digit short.
    EXPECT_FALSE(textToCid("04F55D70FD5A-11E3-97E8-0015C5F3F6122", back));
}

TEST_F(ShureCatalogueTest, RecordsAfterInitialiseAndTransientResetShowNoReading)
{
    sShureDeviceSimpleDataModel model;
    const unsigned char id[16] = {1};
    model.Initialise(id, id, DEV_CATEGORY_AD);
    // Each value set here differs from what a reset leaves, so the checks can tell a kept field
    // from a cleared one.
    model.mModelName = "AD4Q";
    model.mGain[1] = 10;
    model.mFrequency[2] = 600000;
    model.mPowerSource[0] = 1;
    model.mChannelCount = 4;
    model.mBatteryBars[3] = 5;
    model.mAntennaLevel[0][2] = -40;
    model.mMute[1] = 1;
    // Clears only the live readings: battery bars go to 255, antenna level to -120 and mute to 0.
    // Name, gain, frequency, power source and channel count stay.
    model.ResetTransientData();
    EXPECT_EQ("AD4Q", model.mModelName);
    EXPECT_EQ(10, model.mGain[1]);
    EXPECT_EQ(600000u, model.mFrequency[2]);
    EXPECT_EQ(1, model.mPowerSource[0]);
    EXPECT_EQ(4, model.mChannelCount);
    EXPECT_EQ(255, model.mBatteryBars[3]);
    EXPECT_EQ(-120, model.mAntennaLevel[0][2]);
    EXPECT_EQ(0, model.mMute[1]);
    // Runs second, while the fields kept above still hold their values, so it is seen to clear
    // them: gain goes from 10 to -18.
    model.ResetAssociatedData();
    EXPECT_EQ("", model.mModelName);
    EXPECT_EQ(-18, model.mGain[1]);
    EXPECT_EQ(0xFFFFFFFFu, model.mFrequency[2]);
    EXPECT_EQ(255, model.mPowerSource[0]);
    EXPECT_EQ(65535, model.mBatteryMins[0]);
}
} // namespace
