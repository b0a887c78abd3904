/*
 * Builds the Talkback tab all at once: the tab model, the grid of assign switches and the settings
 * page, each made as a Qt child that gets this object's control data. A click in the grid passes
 * through a permission gate before it can change an assignment, while the settings page looks
 * after its own drivers.
 */
#include "TouchScreen/Forms/Setup/TalkbackFormBackend.h"

#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "QtGUIComponents/ChannelStripAssignContainerWidget.h"
#include "QtGUIComponents/Widgets/TabModel.h"
#include "TouchScreen/Forms/Setup/Audio/AudioPermission.h"
#include "TouchScreen/Forms/Setup/SetupAssignStripTypes.h"
#include "TouchScreen/Forms/Setup/SetupTabRows.h"
#include "TouchScreen/Forms/Setup/Talkback/TalkbackSettingsBackend.h"

#include <string>

namespace
{
constexpr nSetupTabs::sTabRow kTabs[] = {
    {"Assign", cTalkbackFormBackend::ASSIGN, true},
    {"Settings", cTalkbackFormBackend::SETTINGS, true},
};
} // namespace

cTalkbackFormBackend::cTalkbackFormBackend(const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData)
{
    setObjectName(QStringLiteral("UtilitySetupForm"));
    nSetupAssign::EnsurePageResources();
    mTabModel = new cTabModel(this);
    nSetupTabs::Append(mTabModel, kTabs);
    // The switches add the screen's prefix to their drivers' names themselves.
    const std::string mapper = nDiscoveryPrefixes::StageBox() + "Channel Mapper";
    mAssign = new cChannelStripAssignContainerWidget(kAssignName, mapper.c_str(), kAssignParameter, *this, this,
                                                     nSetupAssign::StripTypes());
    // Asked when a switch is about to write, so a change of user takes effect without rebuilding
    // the page.
    mAssign->SetWriteGate([] { return nAudioPermission::AllowedOrTraced("Talkback page", "an assignment change"); });
    mSettings = new cTalkbackSettingsBackend(*this, this);
}

cTalkbackFormBackend::~cTalkbackFormBackend()
{
    // The children still exist here, since QObject deletes them only after this body has run.
    DestroyDrivers();
}

void cTalkbackFormBackend::DestroyDrivers()
{
    mAssign->DestroyDrivers();
}
