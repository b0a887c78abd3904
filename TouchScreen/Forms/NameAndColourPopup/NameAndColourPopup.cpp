/*
 * Keeps one channel on show for a name-and-colour page and passes the user's edits on to it.
 * ChangeChannel is the way in for a new channel, also for stepping, and keeps both library back
 * ends on the same channel as the page. Name, reset and colour edits pass the permission test of
 * the channel's kind before they reach the channel. The shared state is a guarded pointer that
 * turns null when the channel is destroyed, so the methods test it before use.
 */
#include "TouchScreen/Forms/NameAndColourPopup/NameAndColourPopup.h"

#include "Common/Surface/LibraryData.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "QtGUIComponents/QQmlVariantListModel.h"
#include "QtGUIComponents/qml/LibraryPopupBackend.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/Core/UserPermissions.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"
#include "TouchScreen/Forms/Setup/Config/ColourMapping.h"

#include <QCoreApplication>

cNameAndColourPopup::cNameAndColourPopup(const cControlData& controlData, QObject* parent, bool enablePrevNext)
    : QObject(parent), cControlData(controlData), mEnablePrevNext(enablePrevNext),
      mColours(new QQmlVariantListModel(this))
{
    // The static's initialiser runs once per process, at the first construction, so later pop-ups
    // do not register the page's resources again.
    static const bool pageRegistered = [] {
        Q_INIT_RESOURCE(nameandcolourpopup);
        return true;
    }();
    Q_UNUSED(pageRegistered);
    // The list follows the enum codes 0 to 7, so a row's position equals its colour code.
    for (int code = 0; code < kNumberOfColours; ++code)
    {
        const eRGBLEDColours colour = eRGBLEDColours(code);
        mColours->append(QVariant::fromValue(cColourMapping(colour, cProjectUIUtility::GetQColour(colour))));
    }
    mInputLibrary = new cLibraryPopupBackend(*this, this, nLibrary::TYPE_INPUT);
    mMixLibrary = new cLibraryPopupBackend(*this, this, nLibrary::TYPE_MIX);
}

cNameAndColourPopup::~cNameAndColourPopup() = default;

cChannel* cNameAndColourPopup::GetChannel() const
{
    return mChannel.data();
}

void cNameAndColourPopup::ChangeChannel(cChannel* Channel)
{
    if (Channel == nullptr)
    {
        return;
    }
    // The pointer and both libraries move before the signal goes out, so a slot that reads them
    // back finds the new channel everywhere.
    mChannel = Channel;
    mInputLibrary->ChangeChannel(Channel);
    mMixLibrary->ChangeChannel(Channel);
    emit channelChanged(Channel);
}

void cNameAndColourPopup::previousChannel()
{
    cChannelManager* const channels = cUIManagerHolder::Instance()->GetChannelManager();
    // At the end the manager gives the channel itself.
    cChannel* const other = channels != nullptr && mChannel != nullptr ? channels->GetPreviousChannel(mChannel) : nullptr;
    // With no channel shown both sides are null and nothing happens. With a channel but no
    // manager, other is null and ChangeChannel ignores it.
    if (other != mChannel)
    {
        ChangeChannel(other);
    }
}

void cNameAndColourPopup::nextChannel()
{
    cChannelManager* const channels = cUIManagerHolder::Instance()->GetChannelManager();
    // At the end the manager gives the channel itself.
    cChannel* const other = channels != nullptr && mChannel != nullptr ? channels->GetNextChannel(mChannel) : nullptr;
    if (other != mChannel)
    {
        ChangeChannel(other);
    }
}

void cNameAndColourPopup::Apply(QString Text)
{
    // The channel is tested first, so a call with none shown is dropped without a trace. A longer
    // name is cut: "Lead Vocal" is set as "Lead Voc".
    if (mChannel != nullptr && EditAllowedOrTraced("a name"))
    {
        mChannel->SetName(Text.left(kMaximumNameLength));
    }
}

void cNameAndColourPopup::ResetName()
{
    if (mChannel != nullptr && EditAllowedOrTraced("a name reset"))
    {
        mChannel->ResetName();
    }
}

void cNameAndColourPopup::setSelectedColour(eRGBLEDColours Colour)
{
    // Compared with the shown channel's own colour: a colour remembered from another channel
    // would refuse a change this channel needs after stepping.
    if (mChannel != nullptr && mChannel->GetColour() != Colour && EditAllowedOrTraced("a colour"))
    {
        mChannel->SetColour(Colour);
    }
}

QString cNameAndColourPopup::TitleString() const
{
    if (mChannel == nullptr)
    {
        return QString();
    }
    QString kind;
    const eChannelStripType type = mChannel->GetChannelStripType();
    // Main and PAFL channels are described without a number, so they are picked out before the
    // numbered kinds.
    if (mChannel->IsMain())
    {
        kind = cProjectUIUtility::GetMainChannelTypeDescription(mChannel->GetIndex());
    }
    else if (mChannel->IsPAFL())
    {
        kind = cProjectUIUtility::GetChannelTypeShortName(type, true);
    }
    else
    {
        const QString shortName = cProjectUIUtility::GetChannelTypeShortName(type, false);
        // Channel numbers count from 0 and are shown from 1. A stereo input takes two numbers: 4
        // gives "5/6", while a mono input with 4 gives "5".
        const int number = int(mChannel->GetChannelNumber());
        const QString numbers =
            mChannel->isInput() && mChannel->IsStereo()
                ? QCoreApplication::translate("cUIArgumentOrderTr", "%1/%2",
                                              "Stereo channel separator - %1:Left channel number, %2:Right channel "
                                              "number")
                      .arg(number + 1)
                      .arg(number + 2)
                : QString::number(number + 1);
        kind = QStringLiteral("%1 ").arg(shortName) + numbers;
    }
    return mChannel->GetName() + QLatin1Char('\n') + kind;
}

bool cNameAndColourPopup::IsEditAllowed() const
{
    if (mChannel == nullptr)
    {
        return false;
    }
    nPermissions::eUserPermissions permission;
    // The first matching kind decides, so the order of the branches matters if a channel answers
    // to more than one. A kind that matches none returns before the permission, still unset, could
    // be read.
    if (mChannel->isInput() || mChannel->IsGroup())
    {
        permission = nPermissions::INPUT_NAME_AND_COLOUR;
    }
    else if (mChannel->isFX())
    {
        permission = nPermissions::RACK_FX_NAME_AND_COLOUR;
    }
    else if (mChannel->isMixOutput())
    {
        permission = nPermissions::MIX_NAME_AND_COLOUR;
    }
    else if (mChannel->isDCA())
    {
        permission = nPermissions::DCA_NAME_AND_COLOUR;
    }
    else if (mChannel->isMIDI())
    {
        permission = nPermissions::MIDISTRIP_NAME_AND_COLOUR;
    }
    else if (mChannel->isMonitor())
    {
        permission = nPermissions::AUDIO;
    }
    else
    {
        return false;
    }
    return cUserPermissionSource::CurrentUserHasPermission(permission);
}

bool cNameAndColourPopup::EditAllowedOrTraced(const char* what) const
{
    if (IsEditAllowed())
    {
        return true;
    }
    DEBUG_ERR_TRACE("Name and colour pop-up: %s refused, the current user may not change this channel", what);
    return false;
}
