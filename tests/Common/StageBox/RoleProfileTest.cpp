/*
 * Checks how a role profile starts out, copies, resets and compares, with the stress on its
 * fixed-size name field. Names get in by two routes: SetRoleName, which cuts and terminates the
 * text, and FillUnterminatedName, which overwrites the raw field so that copying and comparing
 * meet a name without a terminator. A table of cases then sets a second profile against a fixed
 * reference, with at most one field different in each row.
 */
#include "Common/StageBox/RoleProfile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

namespace
{
// Fills the name field to its end, as storage may hold it; in place, since a copy would mend it.
void FillUnterminatedName(sRoleProfile& profile, const char* nine)
{
    // Copies raw bytes without looking for an end, so the argument must have at least as many
    // readable bytes as the field.
    memcpy(profile.mRoleName, nine, sizeof(profile.mRoleName));
}
} // namespace

TEST(RoleProfileTest, DefaultAndResetAllowScenesNoughtToFourHundredNinetyNineWithNoName)
{
    sRoleProfile profile;
    EXPECT_EQ(0, profile.mStartScene);
    EXPECT_EQ(499, profile.mEndScene);
    EXPECT_STREQ("", profile.mRoleName);

    profile.mStartScene = 10;
    profile.mEndScene = 20;
    profile.SetRoleName("FOH");
    profile.Reset();
    EXPECT_EQ(sRoleProfile(), profile);
    EXPECT_STREQ("", profile.mRoleName);
}

TEST(RoleProfileTest, NamesKeepEightCharactersWhereverTheyComeFrom)
{
    sRoleProfile profile;
    profile.SetRoleName("Monitor Engineer");
    // The cut goes by count alone, so the space in eighth place stays.
    EXPECT_STREQ("Monitor ", profile.mRoleName);
    profile.SetRoleName(nullptr);
    EXPECT_STREQ("", profile.mRoleName);

    // Copies read a name field no further than 8 characters and terminate it.
    sRoleProfile stored;
    FillUnterminatedName(stored, "ABCDEFGHI");
    stored.mStartScene = 5;
    stored.mEndScene = 7;
    const sRoleProfile copied(stored);
    EXPECT_STREQ("ABCDEFGH", copied.mRoleName);
    EXPECT_EQ(5, copied.mStartScene);
    EXPECT_EQ(7, copied.mEndScene);
    sRoleProfile assigned;
    assigned = stored;
    EXPECT_STREQ("ABCDEFGH", assigned.mRoleName);
    EXPECT_EQ(copied, assigned);
    const sRoleProfile& itself = assigned;
    assigned = itself;
    EXPECT_STREQ("ABCDEFGH", assigned.mRoleName);
}

namespace
{
struct sComparisonCase
{
    const char* mLabel;
    UWORD mStartScene;
    UWORD mEndScene;
    const char* mName;
    bool mEqual;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct; without it a failing case would be printed as raw bytes.
void PrintTo(const sComparisonCase& testCase, std::ostream* out)
{
    *out << testCase.mLabel;
}

class RoleProfileComparisonTest : public ::testing::TestWithParam<sComparisonCase>
{
};
} // namespace

TEST_P(RoleProfileComparisonTest, ProfilesAreEqualInBothScenesAndTheFirstEightCharacters)
{
    const sComparisonCase& comparison = GetParam();
    sRoleProfile reference;
    reference.mStartScene = 100;
    reference.mEndScene = 199;
    reference.SetRoleName("Band");
    sRoleProfile other;
    other.mStartScene = comparison.mStartScene;
    other.mEndScene = comparison.mEndScene;
    other.SetRoleName(comparison.mName);

    // Both operators and both operand orders are asked, so that none can drift from the others.
    EXPECT_EQ(comparison.mEqual, reference == other);
    EXPECT_EQ(!comparison.mEqual, reference != other);
    EXPECT_EQ(comparison.mEqual, other == reference);
}

// The labels become part of the test names, so they must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RoleProfileComparisonTest,
                         ::testing::Values(sComparisonCase{"Same", 100, 199, "Band", true},
                                           sComparisonCase{"OtherStart", 101, 199, "Band", false},
                                           sComparisonCase{"OtherEnd", 100, 198, "Band", false},
                                           sComparisonCase{"OtherName", 100, 199, "Bank", false},
                                           sComparisonCase{"LongerName", 100, 199, "Band2", false}),
                         [](const ::testing::TestParamInfo<sComparisonCase>& info)
                         { return std::string(info.param.mLabel); });

TEST(RoleProfileTest, OnlyTheFirstEightCharactersOfTheNameFieldAreCompared)
{
    sRoleProfile first;
    sRoleProfile second;
    FillUnterminatedName(first, "ABCDEFGHX");
    FillUnterminatedName(second, "ABCDEFGHY");
    EXPECT_TRUE(first == second);
    // Now the eighth character differs, the last one that counts; above, only the ninth did.
    FillUnterminatedName(second, "ABCDEFGXX");
    EXPECT_TRUE(first != second);
}
