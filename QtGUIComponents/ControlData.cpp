/*
 * Turns a screen's position into the names, indexes and offsets its controls use, and ends the
 * life of the shared record. The member functions read the position through GetPosition, so a
 * context without a record takes the Other branch.
 */
#include "QtGUIComponents/ControlData.h"

#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/ExternalControllerManagerBase.h"

#include <QObject>

#include <cstdio>

cControlData::cControlDataInternal::cControlDataInternal(cExternalControllerManagerBase* externalControllerManager,
                                                         QFlags<ControlFlags> flags,
                                                         nTouchScreen::ePosition position,
                                                         QObject* setupSwitchManager, QObject* owner)
    : mExternalControllerManager(externalControllerManager),
      mFlags(flags),
      mPosition(position),
      mSetupSwitchManager(setupSwitchManager),
      mOwner(owner)
{
}

cControlData::cControlDataInternal::~cControlDataInternal()
{
    // The manager's full type is included above because its virtual destructor must be visible
    // here. Either manager may be null, as deleting null does nothing.
    delete mExternalControllerManager;
    delete mSetupSwitchManager;
}

const char* cControlData::GetTouchScreenTypeString(nTouchScreen::ePosition position)
{
    switch (position)
    {
    case nTouchScreen::Left:
        return "Le";
    case nTouchScreen::Right:
        return "Ri";
    case nTouchScreen::Other:
        return "Ed";
    }
    DEBUG_ERR_TRACE("Unknown touchscreen type");
    return "";
}

sScreenObjectName cControlData::ApplyPrefix(nTouchScreen::ePosition position, const char* name)
{
    sScreenObjectName result;
    // The two-letter type and the blank leave 60 characters for the name; snprintf cuts the rest
    // and still writes the NUL.
    snprintf(result.mText, sizeof(result.mText), "%s %s", GetTouchScreenTypeString(position),
             name != nullptr ? name : "");
    return result;
}

QString cControlData::ApplyObjectNamePrefix(const QString& name) const
{
    // No blank is added here: "Panel" becomes "LeftPanel", where ApplyPrefix gives "Le Panel", so
    // the two kinds of name don't match each other.
    switch (GetPosition())
    {
    case nTouchScreen::Left:
        return QStringLiteral("Left%1").arg(name);
    case nTouchScreen::Right:
        return QStringLiteral("Right%1").arg(name);
    case nTouchScreen::Other:
        return QStringLiteral("Ostrand%1").arg(name);
    }
    return name;
}

int cControlData::GetBank() const
{
    const nTouchScreen::ePosition position = GetPosition();
    // The cast makes the enumerators' own values the bank numbers, so renumbering Left or Right
    // would change the banks.
    return position == nTouchScreen::Left || position == nTouchScreen::Right ? int(position) : 2;
}

UBYTE cControlData::GetChannelSelectorIndex() const
{
    switch (GetPosition())
    {
    case nTouchScreen::Left:
        return 1;
    case nTouchScreen::Right:
        return 2;
    // Other ends in the trace and 0, so GetChannelSelectorName then yields a name ending in "00".
    case nTouchScreen::Other:
        break;
    }
    DEBUG_ERR_TRACE("No channel selector index for invalid bank");
    return 0;
}

sScreenObjectName cControlData::GetChannelSelectorName() const
{
    sScreenObjectName result;
    snprintf(result.mText, sizeof(result.mText), "Control Surface Channel Selector %02d",
             int(GetChannelSelectorIndex()));
    return result;
}

UBYTE cControlData::GetMeteringParamOffset() const
{
    switch (GetPosition())
    {
    case nTouchScreen::Left:
    // Unlike the selector index, Other is valid here and reads the same meters as the left screen.
    case nTouchScreen::Other:
        return 0;
    case nTouchScreen::Right:
        return 1;
    }
    DEBUG_ERR_TRACE("No metering param offset for invalid touchscreen position");
    return 0;
}

void cControlData::DestroyControlData()
{
    // The record's destructor deletes the managers: deleting them here as well would free each twice.
    delete mInternal;
    // Clears this copy only; calling again through it deletes null, but through another copy it
    // would free the record twice.
    mInternal = nullptr;
}
