#pragma once

// The holder's channels beside the in-process engine for the overlays' back ends: two of each mix
// (or the grids' configuration, which the engine runs), the holder's user profiles, the overlays a
// test makes (gone before the holder), and a table check that taking one right from the user
// refuses what needed it. GUI thread; the engine runs on the syscall thread.
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"

#include <memory>
#include <vector>

template <typename tBackEnd>
class cHighlightFixture : public cHolderChannelsFixture
{
protected:
    // followEngine: the engine runs the configuration too (the safes grids are laid out for it).
    void SetUpHighlights(bool followEngine)
    {
        const sMixerConfigurationSettings twoOfEach = Configuration(2, 0, 2, 0, 2, 0, 2, 0, nMixerConfig::LR);
        if (followEngine)
        {
            ChannelsFollow(twoOfEach);
        }
        else
        {
            ChannelsTake(twoOfEach);
        }
        mUsers = mHolder->GetUserProfileManager();
        ASSERT_NE(mUsers, nullptr);
    }
    void GrantEveryPermission()
    {
        for (int permission = 0; permission < nPermissions::NUMBER_OF_PERMISSIONS; ++permission)
        {
            mUsers->SetCurrentUserPermission(nPermissions::eUserPermissions(permission), true);
        }
    }
    void TearDown() override
    {
        mBackEnds.clear();
        cHolderChannelsFixture::TearDown();
    }

    cChannel* Channel(eChannelStripType type, UBYTE number) const
    {
        cChannel* const channel = mChannels->GetChannel(type, number);
        EXPECT_NE(channel, nullptr) << type << " " << int(number);
        return channel;
    }
    tBackEnd* NewBackEnd()
    {
        mBackEnds.push_back(std::make_unique<tBackEnd>());
        return mBackEnds.back().get();
    }

    // One row of a permission table: what is asked on which channel, the right taken away, and
    // whether it is still allowed without it. The user holds every right before and after.
    template <typename tWhat>
    struct sPermissionCase
    {
        tWhat mWhat;
        cChannel* mChannel;
        nPermissions::eUserPermissions mWithout;
        bool mAllowedWithout;
    };
    template <typename tWhat, typename tAllowed>
    void ExpectPermissions(const std::vector<sPermissionCase<tWhat>>& cases, tAllowed&& allowed)
    {
        for (const sPermissionCase<tWhat>& c : cases)
        {
            EXPECT_TRUE(allowed(c.mChannel, c.mWhat)) << int(c.mWhat);
            mUsers->SetCurrentUserPermission(c.mWithout, false);
            EXPECT_EQ(allowed(c.mChannel, c.mWhat), c.mAllowedWithout)
                << int(c.mWhat) << " without " << int(c.mWithout) << " on " << c.mChannel->GetChannelStripType();
            mUsers->SetCurrentUserPermission(c.mWithout, true);
        }
    }

    cUIUserProfileManager* mUsers = nullptr;
    std::vector<std::unique_ptr<tBackEnd>> mBackEnds;
};
