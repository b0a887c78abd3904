/*
 * Builds the assign-switch grid and puts an audio permission check in front of its writes.
 */
#include "TouchScreen/Forms/Setup/SigGenFormBackend.h"

#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "QtGUIComponents/ChannelStripAssignContainerWidget.h"
#include "TouchScreen/Forms/Setup/Audio/AudioPermission.h"
#include "TouchScreen/Forms/Setup/SetupAssignStripTypes.h"

#include <string>

cSigGenFormBackend::cSigGenFormBackend(const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData)
{
    setObjectName(QStringLiteral("SigGenSetupForm"));
    nSetupAssign::EnsurePageResources();
    const std::string mapper = nDiscoveryPrefixes::StageBox() + "Channel Mapper";
    mAssign = new cChannelStripAssignContainerWidget(kAssignName, mapper.c_str(),
                                                     kAssignParameter, *this, this, nSetupAssign::StripTypes());
    // The lambda asks at each call instead of keeping an answer from construction, so a change of
    // user needs no new grid.
    mAssign->SetWriteGate([] { return nAudioPermission::AllowedOrTraced("SigGen page", "an assignment change"); });
}

cSigGenFormBackend::~cSigGenFormBackend()
{
    // The grid is a Qt child, deleted by ~QObject after this body, so mAssign is still valid here.
    DestroyDrivers();
}

void cSigGenFormBackend::DestroyDrivers()
{
    mAssign->DestroyDrivers();
}
