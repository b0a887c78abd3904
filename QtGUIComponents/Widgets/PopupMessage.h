#pragma once

// The touch screen's message box: a title, message lines, an optional icon in
// the top-right corner, up to four buttons and an optional progress bar on a
// painted background. It is not a window: Display places it on layer 13 of
// its layered parent's local layer (optionally blocking, dimming the rest of
// the holder), Close takes it off. Its answer goes out as PopupResult, by
// default to the slot of that name of its parent form. Built once, hidden; its
// size never changes; its background is painted when it is first drawn and
// let go when it closes. A pop-up still displayed when it is destroyed closes
// first. GUI thread; a child widget of its parent form.
#include "QtGUIComponents/Widgets/HelpLinkedObject.h"
#include "QtGUIComponents/Widgets/PopupMessageTypes.h"
#include "QtGUIComponents/Widgets/SquishableWidget.h"
#include "QtGUIComponents/Widgets/UILayer.h"

#include <QImage>
#include <QPointer>
#include <QRect>

class cLayeredParent;
class cProgressBar;
class cSwitchWidget;

class cPopupMessage : public cSquishableWidget, public cHelpLinkedObject
{
    Q_OBJECT
public:
    static constexpr eUILayer kPopupLayer = eUILayer(13);

    // areaWidth and areaHeight below 1 give the default area of 1160 by 892 (scaled).
    cPopupMessage(cLayeredParent* parent, QString title, QString text, const sButtonDetail* buttons,
                  eMessageIcon icon, bool blocking, QWidget* resultReceiver, bool showProgress, int areaWidth = 0,
                  int areaHeight = 0);
    ~cPopupMessage() override;

    void Close();
    bool IsDisplaying() const { return mDisplaying; }
    QRect Location() const { return mLocation; }
    void SetSelfClosing(bool selfClosing) { mSelfClosing = selfClosing; }
    bool IsSelfClosing() const { return mSelfClosing; }
    void SetExternalCloseAllowed(bool allowed) { mExternalCloseAllowed = allowed; }
    // A displayed pop-up keeps its place until it is displayed again.
    void SetScreenDimensions(int width, int height);
    static QImage GetIconPixmap(eMessageIcon icon);
    QSize GetButtonSize(int requestedWidth) const;
    cProgressBar* GetProgressBar() const { return mProgressBar; }
    // Whether the painted background is held: from the first paint until the pop-up is closed.
    bool HoldsBackground() const { return !mBackground.isNull(); }
    // The form it is displayed on is being destroyed: nothing to close on any more.
    void ParentLayerGone(const cLayeredParent* parent);

signals:
    void PopupResult(cPopupMessage* popup, eMessageResult result);

public slots:
    void Display();
    void UpdateProgress(UBYTE progress);
    void ExternalCloseRequest(QPoint position);

private slots:
    void ReportPositiveAction() { Report(POSITIVE_ACTION); }
    void ReportNegativeAction() { Report(NEGATIVE_ACTION); }
    void ReportNoAction() { Report(NO_ACTION); }
    void ReportCustomAction() { Report(CUSTOM_ACTION); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Report(eMessageResult result);
    void TakeOffLayer();
    void BuildContent(const QString& title, const QString& text, const sButtonDetail* buttons, eMessageIcon icon,
                      bool showProgress);
    void ConnectSwitchWidget(cSwitchWidget* button, eMessageResult result);
    void ComputeLocation();
    // The background with the icon, made at the first paint after construction or a close.
    void PaintBackground();

    cLayeredParent* mParentLayer;
    bool mBlocking;
    bool mSelfClosing;
    bool mExternalCloseAllowed;
    bool mDisplaying;
    int mAreaHeight;
    int mAreaWidth;
    int mWidth = 0;
    int mHeight = 0;
    QRect mLocation;
    QImage mIcon;
    QImage mBackground;
    cProgressBar* mProgressBar = nullptr;
};
