#pragma once

// Where the touch-screen managers post timed pop-ups for the pages to show
// ("notificationProxy" of the UI manager holder in QML). GUI thread.
#include <QObject>
#include <QString>

class cNotificationPopupProxy : public QObject
{
    Q_OBJECT
public:
    enum ePopupScreen
    {
        Left = 0,
        Right = 1,
        Both = 2,
    };
    Q_ENUM(ePopupScreen)

    explicit cNotificationPopupProxy(QObject* parent = nullptr) : QObject(parent) {}

signals:
    void newTimedPopup(QString messageText, int timeMsec, int singleInstancePopupID, int popupScreen);
    // The notification area's message of a priority: shown, or hidden after the time-out.
    void showMessageSignal(QString messageText, int priority);
    void hideMessageSignal(int priority, int timeoutMsec);
};
