/*
 * Gives each meter of a container its own driver and links the drivers to parameters of a named
 * object. Link and SetStereo are the main ways in, and both drop old links through UnlinkMeters.
 * mLeft and mRight hold the name and parameter of each link, because removing one takes the same
 * pair again. The container is the QObject parent, and its AboutToBeDeleted signal has the drivers
 * deleted while the meters still exist.
 */
#include "QtGUIComponents/Widgets/StereoReadyMeterDriverWrapper.h"

#include "JVNet/Core/MeterNet.h"
#include "JVNet/Core/Trace.h"

#include <cstring>

namespace
{
// At once up, 1.5 dB down per level.
constexpr GAIN kAttackStep = 0x7FFF;
constexpr GAIN kDecayStep = -384;
// The longer of the two names' endings; the registry keeps at most 63 characters of a name.
constexpr const char* kLeftEnding = "L-M Ch";
constexpr const char* kRightEnding = "R Ch";
// With the six characters of the left ending, a prefix may have up to 57.
constexpr int kLongestName = 63;
} // namespace

cStereoReadyMeterDriverWrapper::cStereoReadyMeterDriverWrapper(cStereoReadyMeterContainer* container,
                                                               const char* namePrefix)
    : QObject(container), mContainer(container), mStereo(container->IsStereo())
{
    const QByteArray prefix(namePrefix != nullptr ? namePrefix : "");
    connect(container, &cStereoReadyMeterContainer::AboutToBeDeleted, this,
            &cStereoReadyMeterDriverWrapper::MeterWidgetAboutToBeDeleted);
    // Testing the longer ending covers both names, so the pair gets two drivers or none.
    if (prefix.size() + int(std::strlen(kLeftEnding)) > kLongestName)
    {
        // An object the registry refuses has no name to link to: the pair stays without drivers.
        DEBUG_ERR_TRACE("Stereo meter \"%s%s\" refused: its name is longer than %d characters",
                        prefix.constData(), kLeftEnding, kLongestName);
        return;
    }
    // The joined name is a temporary that lives until the call returns.
    mLeftDriver = cMeterWidgetDriverWrapper::MakeDriver(container->GetLeftMeter(), (prefix + kLeftEnding).constData(),
                                                        kAttackStep, kDecayStep, false, 0);
    mRightDriver = cMeterWidgetDriverWrapper::MakeDriver(container->GetRightMeter(), (prefix + kRightEnding).constData(),
                                                         kAttackStep, kDecayStep, false, 0);
}

cStereoReadyMeterDriverWrapper::~cStereoReadyMeterDriverWrapper()
{
    MeterWidgetAboutToBeDeleted();
}

void cStereoReadyMeterDriverWrapper::MeterWidgetAboutToBeDeleted()
{
    // When the container is destroyed this runs twice: on its signal, then from this object's
    // destructor. DeleteDriver must therefore accept a driver variable that has already been
    // through it.
    cMeterWidgetDriverWrapper::DeleteDriver(mLeftDriver);
    cMeterWidgetDriverWrapper::DeleteDriver(mRightDriver);
}

void cStereoReadyMeterDriverWrapper::LinkLeft(const char* objectName, UWORD parameter, UBYTE remove)
{
    cMeterWidgetDriverWrapper::LinkMeter(mContainer->GetLeftMeter(), mLeftDriver, mLeft, objectName, parameter,
                                         remove);
}

void cStereoReadyMeterDriverWrapper::LinkRight(const char* objectName, UWORD parameter, UBYTE remove)
{
    cMeterWidgetDriverWrapper::LinkMeter(mContainer->GetRightMeter(), mRightDriver, mRight, objectName, parameter,
                                         remove);
}

void cStereoReadyMeterDriverWrapper::UnlinkMeters()
{
    if (mLeft.mLinked)
    {
        // The stored name and parameter name the link to take away; 255 is passed as the remove
        // argument.
        LinkLeft(mLeft.mObjectName, mLeft.mParameter, 255);
    }
    if (mRight.mLinked)
    {
        LinkRight(mRight.mObjectName, mRight.mParameter, 255);
    }
}

void cStereoReadyMeterDriverWrapper::Link(const char* objectName, UWORD leftParameter, UWORD rightParameter,
                                          UBYTE remove, bool keepLinksOnStereoChange)
{
    // A refused name leaves the links in place.
    if (!cMeterWidgetDriverWrapper::NameFits(mLeftDriver, objectName))
    {
        return;
    }
    // A remove of 0 replaces the present links. Both sides are dropped first, so a source with no
    // right parameter does not leave the right meter on its former one.
    if (remove == 0)
    {
        UnlinkMeters();
    }
    // Takes effect at the next SetStereo, not in this call.
    mKeepLinksOnStereoChange = keepLinksOnStereoChange;
    LinkLeft(objectName, leftParameter, remove);
    // A parameter of 0 means there is nothing to link on the right.
    if (rightParameter != 0)
    {
        LinkRight(objectName, rightParameter, remove);
    }
}

void cStereoReadyMeterDriverWrapper::SetStereo(bool stereo)
{
    // mStereo is this object's own copy, read from the container at construction. Later changes of
    // mode have to come through here to keep the two in step.
    if (stereo == mStereo)
    {
        return;
    }
    mStereo = stereo;
    if (!mKeepLinksOnStereoChange)
    {
        // After this the meters have no source until Link is called again; with the keep flag set,
        // both links outlast the change, even that of a right meter now hidden.
        UnlinkMeters();
    }
    mContainer->SetStereo(stereo);
}

const char* cStereoReadyMeterDriverWrapper::GetLeftAudioObjectName() const
{
    // Without a driver the answer is an empty string, never null, so callers can use it as a C
    // string directly.
    return mLeftDriver != nullptr ? mLeftDriver->GetObjectName() : "";
}

const char* cStereoReadyMeterDriverWrapper::GetRightAudioObjectName() const
{
    return mRightDriver != nullptr ? mRightDriver->GetObjectName() : "";
}
