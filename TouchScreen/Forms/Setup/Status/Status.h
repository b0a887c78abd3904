#pragma once

// One row of the home screen's status tree: a single status or a pair (link
// A/B, power 1/2), with the messages its changes raise in its node's message
// list (a fault and a restored message per side). Severity is the value: the
// larger one is worse, and updating outranks every fault. GUI thread only;
// owned by its node (Qt parent), or by whatever made it when it has none.
#include "TouchScreen/Core/Screen.h"

#include <QObject>
#include <QString>

class cSystemNode;

class cStatus : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ GetName WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString aText READ GetAText CONSTANT)
    Q_PROPERTY(QString bText READ GetBText CONSTANT)
    Q_PROPERTY(eDeviceStatus status READ GetStatus NOTIFY statusChanged)
    Q_PROPERTY(eDeviceStatus statusA READ GetStatusA NOTIFY statusAChanged)
    Q_PROPERTY(eDeviceStatus statusB READ GetStatusB NOTIFY statusBChanged)
    Q_PROPERTY(bool hasRedundant READ HasRedundant WRITE setHasRedundant NOTIFY hasRedundantChanged)
    Q_PROPERTY(cScreen::eScreenState desiredScreenState READ GetDesiredScreenState WRITE setDesiredScreenState
                   NOTIFY desiredScreenStateChanged)
public:
    enum eDeviceStatus
    {
        DEVICE_UNKNOWN_REDUNDANT = 0,
        DEVICE_OK = 1,
        DEVICE_INFORMATION = 2,
        DEVICE_WARNING = 3,
        DEVICE_YET_TO_SYNC = 4,
        DEVICE_ERROR = 5,
        DEVICE_UPDATING = 6,
    };
    Q_ENUM(eDeviceStatus)

    // Plain statuses without messages; the second has no node.
    cStatus(QString name, cScreen::eScreenState screenState, cSystemNode* node);
    cStatus(QString name, eDeviceStatus statusA, cScreen::eScreenState screenState, QObject* parent);
    // A single status with a fault and a restored message ("%1 %2"); statusA starts unknown.
    cStatus(const QString& name, cScreen::eScreenState screenState, cSystemNode* node, const QString& faultText,
            const QString& restoredText, bool dismissable);
    cStatus(const QString& name, eDeviceStatus statusA, cScreen::eScreenState screenState, cSystemNode* node,
            const QString& faultText, const QString& restoredText, bool dismissable);
    // A pair with four messages ("%1 %2 %3").
    cStatus(const QString& name, const QString& aText, const QString& bText, cScreen::eScreenState screenState,
            cSystemNode* node, const QString& faultText, const QString& restoredText, bool dismissable);

    const QString& GetName() const { return mName; }
    const QString& GetAText() const { return mAText; }
    const QString& GetBText() const { return mBText; }
    eDeviceStatus GetStatus() const { return qMax(mStatusA, mStatusB); }
    eDeviceStatus GetStatusA() const { return mStatusA; }
    eDeviceStatus GetStatusB() const { return mStatusB; }
    bool HasRedundant() const { return mHasRedundant; }
    cScreen::eScreenState GetDesiredScreenState() const { return mDesiredScreenState; }
    cSystemNode* GetNode() const { return mNode; }
    cStatus* GetAFaultMessage() const { return mAFault; }
    cStatus* GetBFaultMessage() const { return mBFault; }
    cStatus* GetARestoredMessage() const { return mARestored; }
    cStatus* GetBRestoredMessage() const { return mBRestored; }

    // The user acknowledged this row as a message; nothing for a plain status.
    virtual void dismiss();

    // A side taken out of the roll-up (acknowledged or reset): unknown, both of its messages
    // gone from the node, its signals emitted. Nothing when the side is unknown already.
    void ResetSideA();
    void ResetSideB();

public slots:
    void setName(const QString& name);
    void setStatusAFromBool(bool good);
    void setStatusBFromBool(bool good);
    void setStatusA(cStatus::eDeviceStatus status);
    void setStatusB(cStatus::eDeviceStatus status);
    void setHasRedundant(bool hasRedundant);
    void setDesiredScreenState(cScreen::eScreenState state);

signals:
    void nameChanged(QString name);
    void statusChanged();
    void statusAChanged(cStatus::eDeviceStatus status);
    void statusBChanged(cStatus::eDeviceStatus status);
    void hasRedundantChanged(bool hasRedundant);
    void desiredScreenStateChanged(cScreen::eScreenState state);

private:
    void MakeSingleMessages(const QString& faultText, const QString& restoredText, bool dismissable);
    void RemoveMessages(bool sideB);
    // Fault message in when the value got worse, restored message in when it got better.
    void SwapMessages(bool sideB, eDeviceStatus oldValue, eDeviceStatus newValue);

    QString mName;
    eDeviceStatus mStatusA = DEVICE_UNKNOWN_REDUNDANT;
    eDeviceStatus mStatusB = DEVICE_UNKNOWN_REDUNDANT;
    QString mAText;
    QString mBText;
    bool mHasRedundant = false;
    cSystemNode* mNode = nullptr;
    cStatus* mAFault = nullptr;
    cStatus* mBFault = nullptr;
    cStatus* mARestored = nullptr;
    cStatus* mBRestored = nullptr;
    cScreen::eScreenState mDesiredScreenState = cScreen::HOME_SCREEN_STATE;
};

Q_DECLARE_METATYPE(cStatus*)
