#pragma once

// The touch screen's answers to the QWidget highlight widgets' channel
// questions: a screen's selected channel is its dialog's (the control data's
// owner), channels come from the holder's channel manager, what a channel
// carries from the channel itself, the user's rights from the QML highlight
// back ends' rules (one rule for both kinds of page), and the source being
// listened to from the listen manager. It keeps nothing: every answer is read
// when asked, so it holds no channel past its manager. The UI manager holder
// installs one while it lives. GUI thread.
#include "QtGUIComponents/Widgets/HighlightChannelServices.h"

class cUIHighlightChannelServices : public cHighlightChannelServices
{
public:
    // The holder's one instance in and out of use; out leaves another's instance in place.
    static void Install();
    static void Uninstall();

    cChannel* GetSelectedChannel(const cControlData& screen) const override;
    cChannel* GetChannel(const sChannelStripKey& key) const override;
    sChannelStripKey GetStripKey(const cChannel* channel) const override;
    bool ChannelHas(const cChannel* channel, eChannelFeature feature) const override;
    bool UserHasPermissionForTarget(cChannel* channel, nCopyPasteReset::eTarget target) const override;
    bool UserHasPermissionsForSourcePoint(cChannel* channel, nMonitor::eSourcePoint point) const override;
    sListenSource GetCurrentListenSource() const override;
};
