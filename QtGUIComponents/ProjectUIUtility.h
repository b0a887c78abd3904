#pragma once

// The project's helpers that derive switch looks from the up images of a set.
// GUI thread.
class cSwitchImages;

class cProjectUIUtility
{
public:
    cProjectUIUtility() = delete;

    // The down image of every state: the up image shrunk by factor, centred.
    static void SetDownPixmapsFromUpPixmaps(cSwitchImages* images, float factor);
    // The disabled image of every state: the up image greyed and dimmed.
    static void SetDisabledPixmapsFromUpPixmaps(cSwitchImages* images);
};
