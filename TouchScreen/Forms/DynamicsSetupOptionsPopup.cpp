/*
 * Backs the setup options of a dynamics insert: an insert in/out switch, a type switch, the unit's
 * description and a library popup. The in/out switch is bound to the channel's insert bypass
 * parameter through a driver and keeps no copy here, while the type switch is a local flag kept in
 * step with the current unit client. SetDynamicsUnitClient attaches a client; from then on the
 * user's changes go out through the type setter and the unit's reports come in through
 * DynamicsUnitClientChanged.
 */
#include "TouchScreen/Forms/DynamicsSetupOptionsPopup.h"

#include "Common/Surface/LibraryData.h"
#include "Common/TouchScreen/DynamicsUnitClient.h"
#include "StageBox/Core/DynamicsProgramDefines.h"
#include "JVNet/Core/UserPermissions.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"
#include "QtGUIComponents/qml/LibraryPopupBackend.h"
#include "TouchScreen/Forms/FX/FXFormKit.h"

#include <cstdio>

namespace
{
constexpr UBYTE kReadDivider = 50;
} // namespace

cDynamicsSetupOptionsPopup::cDynamicsSetupOptionsPopup(const cControlData& controlData, QObject* parent,
                                                       const char* name, cChannel::eInsertPoint point)
    : QObject(parent), cControlData(controlData), mInsertPoint(point)
{
    setObjectName(QStringLiteral("DynamicsSetupOptionsPopup"));
    mPopupName = QString::fromLatin1(name != nullptr ? name : "");
    char driverName[sScreenObjectName::kCapacity];
    std::snprintf(driverName, sizeof(driverName), "Wistro %s In Switch", mPopupName.toLatin1().constData());
    mInsertInSwitchDriver =
        new cQtBooleanSwitchDriver(this, ApplyPrefix(GetPosition(), driverName).Text(), kReadDivider, true);
    mLibraryPopupBackend = new cLibraryPopupBackend(controlData, this, nLibrary::TYPE_DYNAMICS);
    mLibraryPopupBackend->SetInsertPointForDynamicsLibrary(point);
    mPermissionType = QVariant::fromValue(nPermissions::LIBRARY);
    // Must follow the making of the driver, which it links and connects.
    CreateAssignments();
}

cDynamicsSetupOptionsPopup::~cDynamicsSetupOptionsPopup()
{
    delete mInsertInSwitchDriver;
    mInsertInSwitchDriver = nullptr;
}

// The driver holds the bypass state, the opposite of what this class reports: a driver value of
// true means bypassed, so insertIn is false. Only inserts A and B have a bypass parameter to link;
// for another point the driver stays unlinked.
void cDynamicsSetupOptionsPopup::CreateAssignments()
{
    const QByteArray target = nFXFormKit::EnginePrefix() + QByteArray(GetChannelSelectorName().Text());
    if (mInsertPoint == cChannel::INSERT_A || mInsertPoint == cChannel::INSERT_B)
    {
        mInsertInSwitchDriver->Link(target.constData(),
                                    mInsertPoint == cChannel::INSERT_A ? kInsertABypassParameter
                                                                       : kInsertBBypassParameter,
                                    0, 1, true);
    }
    connect(mInsertInSwitchDriver, &cQtBooleanSwitchDriver::valueChanged, this,
            [this](bool bypassed) { emit insertInChanged(!bypassed); });
}

bool cDynamicsSetupOptionsPopup::insertIn() const
{
    return !mInsertInSwitchDriver->GetValue();
}

void cDynamicsSetupOptionsPopup::setInsertIn(bool InsertIn)
{
    if (InsertIn == insertIn())
    {
        return;
    }
    mInsertInSwitchDriver->setValue(!InsertIn);
    emit insertInChanged(InsertIn);
}

// The flag is stored before the unit is told, so if the unit reports the new type during the call,
// FollowDynamicsType finds it equal and stops. Without a client only the flag changes.
void cDynamicsSetupOptionsPopup::setWistroMBCTypeSwitchOn(bool on)
{
    if (on == mWistroMBCTypeSwitchOn)
    {
        return;
    }
    mWistroMBCTypeSwitchOn = on;
    if (mDynamicsUnitClient)
    {
        mDynamicsUnitClient->UISetDynamicsType(eDynamicsType(on ? 1 : 0));
    }
    emit wistroMBCTypeSwitchOnChanged(on);
}

void cDynamicsSetupOptionsPopup::setDynamicsUnitDescription(QString Description)
{
    if (Description == mDynamicsUnitDescription)
    {
        return;
    }
    mDynamicsUnitDescription = Description;
    emit dynamicsUnitDescriptionChanged();
}

void cDynamicsSetupOptionsPopup::DynamicsUnitClientChanged()
{
    // The unit's report is adopted, not sent back: the echo of an older switch would otherwise undo
    // a newer one that is still on its way to the unit.
    FollowDynamicsType(false);
}

// Brings the switch in line with the unit: type 0 is off and any other type is on. Nothing is sent
// or signalled when the switch already agrees.
void cDynamicsSetupOptionsPopup::FollowDynamicsType(bool sendToUnit)
{
    if (!mDynamicsUnitClient)
    {
        return;
    }
    const bool threeBand = mDynamicsUnitClient->GetDynamicsType() != eDynamicsType(0);
    if (threeBand == mWistroMBCTypeSwitchOn)
    {
        return;
    }
    mWistroMBCTypeSwitchOn = threeBand;
    if (sendToUnit)
    {
        mDynamicsUnitClient->UISetDynamicsType(eDynamicsType(threeBand ? 1 : 0));
    }
    emit wistroMBCTypeSwitchOnChanged(threeBand);
}

void cDynamicsSetupOptionsPopup::SetDynamicsUnitClient(cDynamicsUnitClient* client, bool stereo)
{
    if (client == mDynamicsUnitClient)
    {
        return;
    }
    // The old client is disconnected first, or its later reports would still move the switch.
    if (mDynamicsUnitClient)
    {
        disconnect(mDynamicsUnitClient, &cDynamicsUnitClient::DynamicsTypeChanged, this,
                   &cDynamicsSetupOptionsPopup::DynamicsUnitClientChanged);
    }
    mDynamicsUnitClient = client;
    emit dynamicsUnitClientChanged();
    // With no client the switch and the description keep their last values.
    if (client == nullptr)
    {
        return;
    }
    connect(client, &cDynamicsUnitClient::DynamicsTypeChanged, this,
            &cDynamicsSetupOptionsPopup::DynamicsUnitClientChanged);
    FollowDynamicsType(true);
    const int n = client->GetDynamicsUnitNumber();
    // A stereo unit with an even number is shown as a pair, counted from 1: unit 4 gives "Wistro:
    // 5/6" in stereo and "Wistro: 5" in mono, while unit 5 gives "Wistro: 6" either way.
    setDynamicsUnitDescription(n % 2 == 0 && stereo ? QStringLiteral("Wistro: %1/%2").arg(n + 1).arg(n + 2)
                                                    : QStringLiteral("Wistro: %1").arg(n + 1));
    mLibraryPopupBackend->SetInsertPointForDynamicsLibrary(mInsertPoint);
}
