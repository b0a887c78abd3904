// The shared data-file names and the user profile file names built from them.
#include "Common/Misc/SharedDataFiles.h"

#include <gtest/gtest.h>

namespace
{
// File numbers are one above the ID and padded to three digits: ID 1 gives "User 002.prof" and 41
// gives "User 042.prof". ID 0 takes the administrator's name instead.
TEST(SharedDataFilesTest, UserProfilesAreNamedByIDWithTheAdministratorApart)
{
    struct sCase
    {
        int mUserID;
        const char* mName;
    };
    for (const sCase& c : {sCase{0, "Admin.prof"}, sCase{1, "User 002.prof"}, sCase{41, "User 042.prof"},
                           sCase{998, "User 999.prof"}})
    {
        EXPECT_EQ(nSharedDataFiles::UserProfileFileName(c.mUserID).toStdString(), c.mName) << c.mUserID;
    }
    // Metering files also count from one, but without padding: 0 gives "Custom1.dat".
    EXPECT_EQ(nSharedDataFiles::CustomMeteringFileName(0).toStdString(), "Custom1.dat");
    EXPECT_STREQ(nSharedDataFiles::kCuelistFile, "Cuelist.dat");
    EXPECT_STREQ(nSharedDataFiles::kChannelQuickNameFile, "ChannelQuickName.dat");
}
} // namespace
