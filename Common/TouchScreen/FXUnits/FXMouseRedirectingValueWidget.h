#pragma once

// A value widget whose left-button gestures can be handed to partner value widgets: a band control
// of a multiband panel passes its drag to the panel's hidden link or relative control while that
// mode is on, and still reports its press, after the partner has taken it. Redirection is set up
// with EventRedirectTo and only acts while switched on; a gesture that began redirected ends
// redirected, so a partner never sees moves without their press. Only the left button counts. GUI
// thread; a Qt child of its panel; partners are siblings that live as long.
#include "QtGUIComponents/Widgets/ValueWidget.h"

class QMouseEvent;

class cFXMouseRedirectingValueWidget : public cValueWidget
{
    Q_OBJECT
public:
    cFXMouseRedirectingValueWidget(const sFontStyle& valueStyle, const sFontStyle& unitsStyle,
                                   sValueWidgetImages* images, QFlags<cControlData::ControlFlags> flags,
                                   QWidget* parent);
    // One style for value and units, at 80 by 40 pixels.
    cFXMouseRedirectingValueWidget(const sFontStyle& style, QFlags<cControlData::ControlFlags> flags,
                                   cValueWidgetBase::eDisplayStyle displayStyle, QWidget* parent);
    cFXMouseRedirectingValueWidget(const sFontStyle& style, const sFontStyle& secondStyle,
                                   QFlags<cControlData::ControlFlags> flags,
                                   cValueWidgetBase::eDisplayStyle displayStyle, QWidget* parent);

    // With on, this widget's redirecting signals reach partner's redirected slots; with off they
    // no longer do. One widget may be redirected to several partners.
    void EventRedirectTo(cFXMouseRedirectingValueWidget* partner, bool on);
    void SetMouseRedirectingEnabled(bool on) { mMouseRedirectingEnabled = on; }
    bool IsMouseRedirectingEnabled() const { return mMouseRedirectingEnabled; }

signals:
    void RedirectingMousePressEvent(QMouseEvent* event);
    void RedirectingMouseReleaseEvent(QMouseEvent* event);
    void RedirectingMouseMoveEvent(QMouseEvent* event);

public slots:
    // The partner's ordinary mouse handling, for events redirected to it.
    void RedirectedMousePressEvent(QMouseEvent* event);
    void RedirectedMouseReleaseEvent(QMouseEvent* event);
    void RedirectedMouseMoveEvent(QMouseEvent* event);

protected slots:
    void LayoutTextDisplays() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Drawn from its images: the box is the whole widget.
    bool mImageBox = false;
    bool mMouseRedirectingEnabled = false;
    // A press went to the partners, so its moves and release follow it there.
    bool mRedirectedGesture = false;
};
