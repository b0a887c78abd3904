#pragma once

// The link state the overview strip back ends keep while their drivers are still to come: whether
// the links are made, how often they have been made, and whether the drivers have gone (after
// which nothing is made again). Owned by one back end on the QML engine thread; no lock.
struct sMultiChannelStripLinks
{
    void Apply(bool remove)
    {
        if (remove)
        {
            mMade = false;
        }
        else if (!mMade && !mDriversDestroyed)
        {
            mMade = true;
            ++mTimesMade;
        }
    }
    void DestroyDrivers()
    {
        mMade = false;
        mDriversDestroyed = true;
    }

    bool mMade = false;
    bool mDriversDestroyed = false;
    int mTimesMade = 0;
};
