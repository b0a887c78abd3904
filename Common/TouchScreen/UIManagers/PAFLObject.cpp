/*
 * Ties one bus side to its patch points and its switch driver, and turns patching state into
 * properties for QML. The constructor claims the points, derives the display attributes from the
 * number and creates the driver, which stays unlinked until Link is called. Later the patching
 * manager calls the Validate and Update operations, and the latter recompute the assignment flags
 * from the claimed points. The patching manager may already be gone, so its pointer is tested
 * before each use.
 */
#include "Common/TouchScreen/UIManagers/PAFLObject.h"

#include "Common/Discovery.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/ProjectUIUtility.h"

#include <cstdio>
#include <string>

// Before C++17 a static constexpr member that is bound to a reference needs a definition like this
// outside the class; later standards accept it as redundant.
constexpr UBYTE cPAFLObject::kNumberOfObjects;
constexpr UBYTE cPAFLObject::kTargetType;
constexpr UBYTE cPAFLObject::kSourceType;
constexpr UWORD cPAFLObject::kFirstActiveParameter;

cPAFLObject::cPAFLObject(QObject* parent, UBYTE number, cAudioSendReceivePointManager* manager)
    : QObject(parent), cAudioReceivePointParent(AUDIO_POINT_PARENT_PAFL),
      cAudioSendPointParent(AUDIO_POINT_PARENT_PAFL), mNumber(number), mManager(manager)
{
    ClaimParentage();
    SetupAttributes();
    // The driver name counts objects, not buses: number 2 gives "PAFL 3 Active Driver", although
    // that object is displayed as "PAFL 2".
    char name[64];
    std::snprintf(name, sizeof(name), "PAFL %d Active Driver", int(number) + 1);
    mActiveDriver = new cQtBooleanSwitchDriver(this, name, kActiveReadInterval, true);
}

void cPAFLObject::ClaimParentage()
{
    if (mManager.isNull())
    {
        DEBUG_ERR_TRACE("PAFL %d has no patching manager", int(mNumber));
        return;
    }
    // Beyond the four the manager would hand out its muted send point, which must keep no parent.
    if (mNumber >= kNumberOfObjects)
    {
        DEBUG_ERR_TRACE("PAFL %d has no patch points", int(mNumber));
        return;
    }
    // Both claims use the object's own number, so the two sides of a bus hold separate points.
    // Each claim comes before the initial validation of the same kind of point.
    ClaimChildTarget(kTargetType, mNumber, mManager, true);
    mManager->PerformInitialReceivePointValidation(this);
    ClaimChildSource(kSourceType, mNumber, mManager, true);
    mManager->PerformInitialSendPointValidation(this);
}

void cPAFLObject::SetupAttributes()
{
    // Integer division pairs the sides: numbers 0 and 1 give bus 1, 2 and 3 give bus 2. The even
    // number of each pair is the left-hand side.
    const int bus = mNumber / 2 + 1;
    mName = QStringLiteral("PAFL %1").arg(bus);
    mShortName = QStringLiteral("%1").arg(bus);
    mLeftHandSide = (mNumber & 1) == 0;
    mColour = cProjectUIUtility::GetQColour(RGB_LED_RED);
    AssignIsValid();
}

UBYTE cPAFLObject::CurrentPAFLCount()
{
    cDiscovery* const discovery = cDiscovery::Instance();
    const auto* const stageBox =
        dynamic_cast<const cStageBoxDiscoveryObjectBase*>(discovery != nullptr ? discovery->GetStageBoxDiscoveryObject()
                                                                               : nullptr);
    // The cast gives null both for a missing object and for one of another type; either way the
    // count is 0 and AssignIsValid makes the object invalid.
    return stageBox != nullptr ? stageBox->GetMixerConfiguration().mNumberOfPAFLs : 0;
}

void cPAFLObject::AssignIsValid()
{
    // Each bus takes two objects: with a count of 1, numbers 0 and 1 are valid while 2 and 3 are
    // not.
    mIsValid = mNumber < 2 * int(CurrentPAFLCount());
    emit IsValidChanged(mIsValid);
}

void cPAFLObject::Link(bool remove)
{
    // The prefix comes from the network: it is only ever text in the name, never a format.
    const std::string object = nDiscoveryPrefixes::StageBox() + kActiveObjectName;
    // One parameter serves both sides of a bus: objects 0 and 1 give 4242, 2 and 3 give 4243.
    mActiveDriver->Link(object.c_str(), UWORD(kFirstActiveParameter + mNumber / 2), remove ? 255 : 0, 255, false);
}

void cPAFLObject::DestroyDrivers()
{
    mActiveDriver->DestroyDriver();
}

cAudioSendPoint* cPAFLObject::GetExtInputSendPoint() const
{
    for (cAudioReceivePoint* const point : GetClaimedReceivePoints())
    {
        // The first claimed point with the external input's target type decides; points of other
        // types are passed over.
        if (point->GetTarget().mTargetType == kTargetType)
        {
            return point->GetSendPoint();
        }
    }
    DEBUG_ERR_TRACE("no input source found");
    return mManager.isNull() ? nullptr : mManager->GetMutedSendPoint();
}

bool cPAFLObject::HasExtInputAssigned() const
{
    const cAudioSendPoint* const source = GetExtInputSendPoint();
    // An input patched to the muted send point counts as unassigned, which also covers the
    // fallback of GetExtInputSendPoint.
    return source != nullptr && !mManager.isNull() && source != mManager->GetMutedSendPoint();
}

QList<cAudioReceivePoint*> cPAFLObject::GetOutputReceivePoints() const
{
    QList<cAudioReceivePoint*> points;
    for (cAudioSendPoint* const point : GetClaimedSendPoints())
    {
        if (point->GetSource().mSourceType == kSourceType)
        {
            // One output can feed several receive points, so the whole list of each matching send
            // point is added.
            points.append(point->GetReceivePoints());
        }
    }
    return points;
}

bool cPAFLObject::IsAssignedToOutput() const
{
    const QList<cAudioReceivePoint*> points = GetOutputReceivePoints();
    // Only the first receive point is compared with the manager's unassigned one; an empty list
    // means not assigned.
    return !points.isEmpty() && !mManager.isNull() && points.first() != mManager->GetUnassignedReceivePoint();
}

void cPAFLObject::ValidateReceivePointChanges()
{
    QList<sAudioPatchTask> tasks;
    tasks.append(PAFLInputValidation());
    // With no tasks the manager is not called, the usual outcome as PAFLInputValidation returns an
    // empty list.
    if (!tasks.isEmpty() && !mManager.isNull())
    {
        mManager->PerformTasks(tasks);
    }
}

void cPAFLObject::ValidateSendPointChanges()
{
    QList<sAudioPatchTask> tasks;
    tasks.append(PAFLOutputValidation());
    if (!tasks.isEmpty() && !mManager.isNull())
    {
        mManager->PerformTasks(tasks);
    }
}

void cPAFLObject::UpdateReceivePoint()
{
    emit ReceivePointUpdated(this);
    // The flag is worked out anew and announced on each update, even when it has not changed.
    emit HasExtInputAssignedChanged(HasExtInputAssigned());
}

void cPAFLObject::UpdateSendPoint()
{
    emit SendPointUpdated(this);
    emit IsAssignedToOutputChanged(IsAssignedToOutput());
}
