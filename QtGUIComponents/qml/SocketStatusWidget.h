#pragma once

// Beside a socket selector of a form: "AES" or "USB" for the selected
// socket's type and a cross when it is absent or busy as a virtual
// sound-check record send. It follows the socket through its change signals
// and owns nothing of it. GUI thread only; the socket's signals arrive by
// automatic connections.
#include "Common/TouchScreen/UIManagers/Socket.h"

#include <QPointer>
#include <QWidget>

class cImageWidget;
class cTextDisplay;

class cSocketStatusWidget : public QWidget
{
    Q_OBJECT
public:
    explicit cSocketStatusWidget(QWidget* parent = nullptr);

    void CreateUI();
    void HideWidgets();
    cSocket* GetSocket() const { return mSocket; }
    bool IsAESShown() const;
    bool IsUSBShown() const;
    bool IsCrossShown() const;

public slots:
    // Null shows nothing; the same socket again is connected once.
    void SetSocket(cSocket* socket);
    void SocketTypeChanged();
    void UpdateAvailability();

private:
    QPointer<cSocket> mSocket;
    cTextDisplay* mAESLabel = nullptr;
    cTextDisplay* mUSBLabel = nullptr;
    cImageWidget* mCross = nullptr;
};
