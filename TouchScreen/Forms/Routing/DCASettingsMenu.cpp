/*
 * Keeps one permission-checked switch linked to the zero-fader parameter of the DCA selected on
 * the screen's dialog. Each selection runs through ChangeChannel, which unlinks with the old
 * channel still stored, then stores the new one and links it; swapping those steps would unlink
 * the wrong parameter. The constructor fetches the current selection itself, as the signal reports
 * only later changes.
 */
#include "TouchScreen/Forms/Routing/DCASettingsMenu.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"

#include <string>

cDCASettingsMenu::cDCASettingsMenu(const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData)
{
    setObjectName(QStringLiteral("DCASettingsMenu"));
    mZeroDriver = new cPermittedSwitchDriver(ApplyPrefix(GetPosition(), "DCA Settings Zero Fader").Text(),
                                             nPermissions::DCA_OPTION, this);
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cUserInterfaceDialog* const dialog = holder != nullptr ? holder->userInterfaceDialog(GetPosition()) : nullptr;
    if (dialog != nullptr)
    {
        connect(dialog, &cUserInterfaceDialog::selectedChannelChanged, this, &cDCASettingsMenu::ChangeChannel);
        ChangeChannel(dialog->GetSelectedChannel());
    }
}

cDCASettingsMenu::~cDCASettingsMenu() = default;

void cDCASettingsMenu::CreateAssignments(bool remove)
{
    if (mChannel == nullptr || mChannel->GetChannelStripType() != DCA_CHANNEL)
    {
        return;
    }
    const std::string object = cUIManagerHolder::GetStageBoxPrefix() + kObjectName;
    // The channel's index is added to the base parameter: index 3 gives 4096 + 154 + 3 = 4253.
    mZeroDriver->Link(object.c_str(), UWORD(kZeroFaderParameter + mChannel->GetIndex()), remove ? 1 : 0, 1, true);
}

void cDCASettingsMenu::ChangeChannel(cChannel* channel)
{
    CreateAssignments(true);
    mChannel = channel;
    CreateAssignments(false);
}

void cDCASettingsMenu::DestroyDrivers()
{
    mZeroDriver->DestroyDriver();
}
