/*
 * Builds three child widgets once and afterwards only shows or hides them to mirror one socket.
 * SetSocket moves the signal connections from the old socket to the new one, then calls the two
 * slots directly so that the current state shows without waiting for a signal. SocketTypeChanged
 * drives the two labels and UpdateAvailability the cross.
 */
#include "QtGUIComponents/qml/SocketStatusWidget.h"

#include "Common/TouchScreen/UIManagers/Socket.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "TouchScreen/Core/TouchScreenFontManager.h"

#include <QVBoxLayout>

cSocketStatusWidget::cSocketStatusWidget(QWidget* parent) : QWidget(parent)
{
    CreateUI();
    // Needs the widgets that CreateUI has just made.
    HideWidgets();
}

void cSocketStatusWidget::CreateUI()
{
    auto makeLabel = [this](const QString& text) {
        cTextDisplay* const label = new cTextDisplay(this);
        label->SetText(text);
        label->SetAlignment(Qt::AlignCenter);
        label->setFixedSize(30, 20);
        if (const cTouchScreenFontManager* const fonts = cTouchScreenFontManager::Instance())
        {
            label->SetFontStyle(fonts->GetStyle(cTouchScreenFontManager::SOCKET_STATUS));
        }
        return label;
    };
    mAESLabel = makeLabel(QStringLiteral("AES"));
    mUSBLabel = makeLabel(QStringLiteral("USB"));
    mCross = new cImageWidget(this);
    mCross->SetIcon(QStringLiteral("CROSS"), cImageWidget::SIZE_TO_IMAGE);
    mCross->setFixedSize(30, 30);

    QVBoxLayout* const layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mCross);
    layout->addWidget(mAESLabel);
    layout->addWidget(mUSBLabel);
}

void cSocketStatusWidget::HideWidgets()
{
    mAESLabel->hide();
    mUSBLabel->hide();
    mCross->hide();
}

bool cSocketStatusWidget::IsAESShown() const
{
    // isHidden tells only of an explicit hide, so the answer holds even while the parent window is
    // not on screen, where isVisible would be false.
    return !mAESLabel->isHidden();
}

bool cSocketStatusWidget::IsUSBShown() const
{
    return !mUSBLabel->isHidden();
}

bool cSocketStatusWidget::IsCrossShown() const
{
    return !mCross->isHidden();
}

void cSocketStatusWidget::SetSocket(cSocket* socket)
{
    HideWidgets();
    if (!mSocket.isNull())
    {
        // Dropping the old connections first keeps a socket that is set twice from calling each
        // slot twice per signal.
        disconnect(mSocket, &cSocket::SocketTypeChanged, this, &cSocketStatusWidget::SocketTypeChanged);
        disconnect(mSocket, &cSocket::ExistsChanged, this, &cSocketStatusWidget::UpdateAvailability);
        disconnect(mSocket, &cSocket::virtualRecordSendActiveChanged, this, &cSocketStatusWidget::UpdateAvailability);
    }
    mSocket = socket;
    if (socket == nullptr)
    {
        return;
    }
    connect(socket, &cSocket::SocketTypeChanged, this, &cSocketStatusWidget::SocketTypeChanged);
    SocketTypeChanged();
    connect(socket, &cSocket::ExistsChanged, this, &cSocketStatusWidget::UpdateAvailability);
    connect(socket, &cSocket::virtualRecordSendActiveChanged, this, &cSocketStatusWidget::UpdateAvailability);
    UpdateAvailability();
}

void cSocketStatusWidget::SocketTypeChanged()
{
    // An absent socket leaves the labels untouched; when SetSocket calls this they are already
    // hidden, so only the cross shows.
    if (mSocket.isNull() || !mSocket->GetExists())
    {
        return;
    }
    mAESLabel->setVisible(mSocket->GetSocketType() == cSocket::SOCKET_AES);
    mUSBLabel->setVisible(mSocket->GetSocketType() == cSocket::SOCKET_USB);
}

void cSocketStatusWidget::UpdateAvailability()
{
    if (mSocket.isNull())
    {
        return;
    }
    // Shown when the socket is absent or its virtual record send is active: existing and active
    // gives !(true && false), so the cross shows.
    mCross->setVisible(!(mSocket->GetExists() && !mSocket->GetVirtualRecordSendActive()));
}
