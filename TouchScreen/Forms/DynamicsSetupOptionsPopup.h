#pragma once

// The back end of the insert page's dynamics options pop-up: the description of the dynamics unit
// shown in the channel's insert A or B, its three-band multiband switch, the insert's in switch and
// the dynamics library. Made by a dynamics insert form for its insert point and screen and owned by
// it as a Qt child; the form hands it the client of the control form it shows. GUI thread only: the
// client's type change and the switch driver's value arrive queued. Owns its switch driver.
#include "Common/TouchScreen/DynamicsUnitClient.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "QtGUIComponents/ControlData.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class cLibraryPopupBackend;
class cQtBooleanSwitchDriver;

class cDynamicsSetupOptionsPopup : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cDynamicsUnitClient* dynamicsUnitClient READ dynamicsUnitClient NOTIFY dynamicsUnitClientChanged)
    Q_PROPERTY(bool wistroMBCTypeSwitchOn READ wistroMBCTypeSwitchOn WRITE setWistroMBCTypeSwitchOn NOTIFY
                   wistroMBCTypeSwitchOnChanged)
    Q_PROPERTY(bool insertIn READ insertIn WRITE setInsertIn NOTIFY insertInChanged)
    Q_PROPERTY(QString dynamicsUnitDescription READ dynamicsUnitDescription NOTIFY dynamicsUnitDescriptionChanged)
    Q_PROPERTY(cLibraryPopupBackend* libraryPopupBackend READ libraryPopupBackend CONSTANT)
    Q_PROPERTY(QVariant permissionType READ permissionType CONSTANT)
public:
    // The channel selector's bypass parameters of insert A and insert B (1 = bypassed).
    static constexpr UWORD kInsertABypassParameter = 0x1031;
    static constexpr UWORD kInsertBBypassParameter = 0x1034;

    cDynamicsSetupOptionsPopup(const cControlData& controlData, QObject* parent, const char* name,
                               cChannel::eInsertPoint point);
    ~cDynamicsSetupOptionsPopup() override;

    void CreateAssignments();
    // The client of the shown control form (null when the forms are dropped) and its channel's
    // stereo flag.
    void SetDynamicsUnitClient(cDynamicsUnitClient* client, bool stereo);

    cDynamicsUnitClient* dynamicsUnitClient() const { return mDynamicsUnitClient; }
    bool wistroMBCTypeSwitchOn() const { return mWistroMBCTypeSwitchOn; }
    bool insertIn() const;
    QString dynamicsUnitDescription() const { return mDynamicsUnitDescription; }
    cLibraryPopupBackend* libraryPopupBackend() const { return mLibraryPopupBackend; }
    QVariant permissionType() const { return mPermissionType; }
    cQtBooleanSwitchDriver* GetInsertInSwitchDriver() const { return mInsertInSwitchDriver; }
    const QString& GetPopupName() const { return mPopupName; }

public slots:
    void setWistroMBCTypeSwitchOn(bool on);
    void setDynamicsUnitDescription(QString Description);
    void setInsertIn(bool InsertIn);

signals:
    void dynamicsUnitClientChanged();
    void insertInChanged(bool insertIn);
    void wistroMBCTypeSwitchOnChanged(bool on);
    void dynamicsUnitDescriptionChanged();

private slots:
    void DynamicsUnitClientChanged();

private:
    void FollowDynamicsType(bool sendToUnit);

    QPointer<cDynamicsUnitClient> mDynamicsUnitClient;
    cQtBooleanSwitchDriver* mInsertInSwitchDriver = nullptr;
    QString mPopupName;
    cLibraryPopupBackend* mLibraryPopupBackend = nullptr;
    QVariant mPermissionType;
    bool mWistroMBCTypeSwitchOn = false;
    QString mDynamicsUnitDescription;
    const cChannel::eInsertPoint mInsertPoint;
};
