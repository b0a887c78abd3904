#include "TouchScreen/Core/LegacyWidgetManager.h"

#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "TouchScreen/Core/WidgetPlaceHolder.h"

#include <QApplication>
#include <QBackingStore>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QPainter>
#include <QTouchEvent>
#include <QWindow>
#include <QtMath>
#include <qpa/qplatformbackingstore.h>

#include <algorithm>
#include <cmath>

// A graphics view over the scene that holds one registered widget in its scene and draws it at a
// scale; the view maps each touch, click and drop back onto the widget. The widget is not owned:
// the view gives it up before it goes, and a widget deleted first takes its proxy with it.
class cScaledFormFrame : public QGraphicsView
{
public:
    cScaledFormFrame(QWidget* widget, QWidget* parent) : QGraphicsView(parent), mWidget(widget)
    {
        setObjectName(widget->objectName() + QStringLiteral("Frame"));
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Text and pictures smooth at the scale; shapes as the form draws them at its own size, where
        // it asks for smooth edges itself: smoothing every line and fill at a fractional scale spread
        // each one-pixel line over two and made the form's drawing half as dear again.
        setRenderHints(QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        // Where the form paints nothing the page shows through, as beside a form at its own size.
        setBackgroundBrush(Qt::NoBrush);
        viewport()->setAutoFillBackground(false);
        setAttribute(Qt::WA_AcceptTouchEvents);
        viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
        auto* const scene = new QGraphicsScene(this);
        // The proxy embeds only a widget without a parent.
        const bool shown = widget->isVisible();
        widget->setParent(nullptr);
        mProxy = scene->addWidget(widget);
        widget->setVisible(shown);
        scene->setSceneRect(QRectF(QPointF(0, 0), QSizeF(widget->size())));
        setScene(scene);
        hide();
    }
    ~cScaledFormFrame() override { Release(); }

    // Hands the widget back, hidden and without a parent.
    QWidget* Release()
    {
        QWidget* const widget = mWidget;
        mWidget = nullptr;
        if (widget != nullptr && mProxy != nullptr)
        {
            // An unembedded widget that was visible would come up as a window of its own.
            widget->hide();
            mProxy->setWidget(nullptr);
        }
        return widget;
    }
    QWidget* GetWidget() const { return mWidget; }

    void SetScale(double scale)
    {
        mScale = scale;
        setTransform(QTransform::fromScale(scale, scale));
        // Only the part the form is laid out on: the view never scrolls into the holder's empty rest.
        if (mWidget != nullptr)
        {
            scene()->setSceneRect(QRectF(QPointF(0, 0), QSizeF(cLegacyWidgetManager::LaidOutSize(mWidget))));
        }
    }
    double GetScale() const { return mScale; }

protected:
    bool viewportEvent(QEvent* event) override
    {
        switch (event->type())
        {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
            ForwardTouch(static_cast<QTouchEvent*>(event));
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            return ForwardMouse(static_cast<QMouseEvent*>(event)) || QGraphicsView::viewportEvent(event);
        default:
            return QGraphicsView::viewportEvent(event);
        }
    }

private:
    // The scene carries no touches to an embedded widget: a touch goes, as the window delivers one to
    // a form drawn at its own size, to the form's widget under its first point that takes touches,
    // in that widget's coordinates; where none takes it, the first point drives the mouse, as Qt
    // does for widgets that take no touches.
    void ForwardTouch(QTouchEvent* event)
    {
        event->accept();
        if (mWidget == nullptr || event->touchPoints().isEmpty())
        {
            return;
        }
        const QTransform toForm = viewportTransform().inverted();
        const QTouchEvent::TouchPoint& first = event->touchPoints().first();
        if (event->type() == QEvent::TouchBegin)
        {
            mTouchTarget = nullptr;
            const QPoint inForm = toForm.map(first.pos()).toPoint();
            QWidget* under = mWidget->childAt(inForm);
            for (QWidget* each = under != nullptr ? under : mWidget.data(); each != nullptr;
                 each = each == mWidget ? nullptr : each->parentWidget())
            {
                if (each->testAttribute(Qt::WA_AcceptTouchEvents))
                {
                    mTouchTarget = each;
                    break;
                }
            }
        }
        if (mTouchTarget != nullptr && SendTouch(event, toForm))
        {
            if (event->type() == QEvent::TouchEnd || event->type() == QEvent::TouchCancel)
            {
                mTouchTarget = nullptr;
            }
            return;
        }
        mTouchTarget = nullptr;
        SendMouse(event->type(), first, event->modifiers());
    }
    // A press, and what follows it until the last button is let go, goes to the form's widget under
    // the press, in its coordinates, whether or not it took the press, as the window delivers them to
    // a form drawn at its own size: the scene would carry the moves to no one after a press the
    // widget let pass, and a drag that starts on a widget reads its moves there. Screen positions are
    // the form's unscaled ones, as for a touch. Moves with no button held go to the scene (hover).
    bool ForwardMouse(QMouseEvent* event)
    {
        if (mWidget == nullptr)
        {
            return false;
        }
        const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
        const QPointF inForm = viewportTransform().inverted().map(event->localPos());
        if (press && mMouseTarget == nullptr)
        {
            QWidget* const under = mWidget->childAt(inForm.toPoint());
            mMouseTarget = under != nullptr ? under : mWidget.data();
        }
        QPointer<QWidget> target = mMouseTarget;
        if (target == nullptr)
        {
            return false;
        }
        if (event->type() == QEvent::MouseButtonRelease && event->buttons() == Qt::NoButton)
        {
            mMouseTarget = nullptr;
        }
        const QPointF local = inForm + QPointF(target->mapFrom(mWidget, QPoint(0, 0)));
        const QPointF screen = local + QPointF(target->mapToGlobal(QPoint(0, 0)));
        QMouseEvent forwarded(event->type(), local, local + QPointF(target->mapTo(target->window(), QPoint(0, 0))),
                              screen, event->button(), event->buttons(), event->modifiers(), event->source());
        forwarded.setTimestamp(event->timestamp());
        QCoreApplication::sendEvent(target, &forwarded);
        // Keys reach a widget of the form through the view and its proxy: a press that gave the form's
        // widget the focus gives it to them too.
        if (press && target != nullptr && mProxy != nullptr && mWidget->isAncestorOf(QApplication::focusWidget()))
        {
            setFocus(Qt::MouseFocusReason);
            mProxy->setFocus(Qt::MouseFocusReason);
        }
        event->accept();
        return true;
    }
    // False when the target refuses the touch's beginning.
    bool SendTouch(QTouchEvent* event, const QTransform& toForm)
    {
        const QPointF offset(mTouchTarget->mapFrom(mWidget, QPoint(0, 0)));
        // The form's own widgets place screen points unscaled: Qt maps a widget inside the view to
        // the screen by the form's layout alone, and the view gives a mouse event's screen position
        // that way too. A touch's screen positions go the same way, so that a drag that compares
        // them with its widgets' places, or moves by them, follows the finger where it is drawn.
        const QPointF toScreen(mTouchTarget->mapToGlobal(QPoint(0, 0)));
        QList<QTouchEvent::TouchPoint> points = event->touchPoints();
        for (QTouchEvent::TouchPoint& point : points)
        {
            point.setPos(toForm.map(point.pos()) + offset);
            point.setScenePos(point.pos());
            point.setScreenPos(point.pos() + toScreen);
            point.setStartPos(toForm.map(point.startPos()) + offset);
            point.setStartScenePos(point.startPos());
            point.setStartScreenPos(point.startPos() + toScreen);
            point.setLastPos(toForm.map(point.lastPos()) + offset);
            point.setLastScenePos(point.lastPos());
            point.setLastScreenPos(point.lastPos() + toScreen);
        }
        QTouchEvent forwarded(event->type(), event->device(), event->modifiers(), event->touchPointStates(), points);
        forwarded.setTimestamp(event->timestamp());
        forwarded.setWindow(event->window());
        forwarded.setTarget(mTouchTarget);
        forwarded.setAccepted(false);
        const bool taken = QCoreApplication::sendEvent(mTouchTarget, &forwarded);
        return event->type() != QEvent::TouchBegin || (taken && forwarded.isAccepted());
    }
    void SendMouse(QEvent::Type touch, const QTouchEvent::TouchPoint& point, Qt::KeyboardModifiers modifiers)
    {
        const QEvent::Type type = touch == QEvent::TouchBegin    ? QEvent::MouseButtonPress
                                  : touch == QEvent::TouchUpdate ? QEvent::MouseMove
                                                                 : QEvent::MouseButtonRelease;
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        const QPointF inWindow = point.pos() + QPointF(viewport()->mapTo(viewport()->window(), QPoint(0, 0)));
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent mouse(type, point.pos(), inWindow, point.screenPos(), button, held, modifiers,
                          Qt::MouseEventSynthesizedByApplication);
        QCoreApplication::sendEvent(viewport(), &mouse);
    }

    QPointer<QWidget> mTouchTarget;
    QPointer<QWidget> mMouseTarget;
    QPointer<QWidget> mWidget;
    QPointer<QGraphicsProxyWidget> mProxy;
    double mScale = 1.0;
};


namespace
{
bool KnownKey(int position, int id, const char* what)
{
    if (!cLegacyWidgetManager::IsKnownPosition(position))
    {
        DEBUG_ERR_TRACE("%s: unknown screen position %d", what, position);
        return false;
    }
    if (!cLegacyWidgetManager::IsKnownID(id))
    {
        DEBUG_ERR_TRACE("%s: unknown legacy widget id %d", what, id);
        return false;
    }
    return true;
}

// Corners rounded to the nearest pixel, so that neighbouring placeholders meet without a gap.
QRect RoundedCorners(const QRectF& rectangle)
{
    const QPoint topLeft(qRound(rectangle.left()), qRound(rectangle.top()));
    const QPoint bottomRight(qRound(rectangle.right()), qRound(rectangle.bottom()));
    return QRect(topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y()));
}

// Whether another of its parent's widgets lies over the widget: the window's store then holds that
// one's pixels there.
bool Covered(const QWidget* widget)
{
    const QWidget* const parent = widget->parentWidget();
    if (parent == nullptr)
    {
        return false;
    }
    const QObjectList& siblings = parent->children();
    for (int index = siblings.indexOf(const_cast<QWidget*>(widget)) + 1; index < siblings.size(); ++index)
    {
        const QWidget* const sibling = qobject_cast<const QWidget*>(siblings.at(index));
        if (sibling != nullptr && !sibling->isWindow() && sibling->isVisible() &&
            sibling->geometry().intersects(widget->geometry()))
        {
            return true;
        }
    }
    return false;
}

// A shown frame's picture as its window last drew it, read from the window's backing store: the
// pixels the frame shows, without drawing the whole form once more at its scale (for a form the size
// of a page that cost as much as its own drawing). The window's pending drawing, the frame's among
// it, is done first. None where the store does not hold them: a window not on screen, a platform
// whose store cannot be read, the frame not wholly in the window or under another of its widgets.
QPixmap DrawnPicture(cScaledFormFrame* frame)
{
    QWidget* const top = frame->window();
    QWindow* const window = top->windowHandle();
    if (!frame->isVisible() || window == nullptr || !window->isExposed() || Covered(frame))
    {
        return QPixmap();
    }
    // The form's changes reach its proxy as an update request of the form, the view as a queued call
    // of its scene, the window as the view's update request.
    if (frame->GetWidget() != nullptr)
    {
        QCoreApplication::sendPostedEvents(frame->GetWidget(), QEvent::UpdateRequest);
    }
    QCoreApplication::sendPostedEvents(frame->scene(), QEvent::MetaCall);
    QCoreApplication::sendPostedEvents(top, QEvent::UpdateRequest);
    QBackingStore* const store = top->backingStore();
    const QImage image = store != nullptr && store->handle() != nullptr ? store->handle()->toImage() : QImage();
    // In the store's pixels, as the window maps a widget's rectangle onto them.
    const qreal ratio = frame->devicePixelRatioF();
    const QRect drawn(frame->mapTo(top, QPoint(0, 0)) * ratio, frame->size() * ratio);
    if (image.isNull() || !image.rect().contains(drawn))
    {
        return QPixmap();
    }
    QPixmap picture = QPixmap::fromImage(image.copy(drawn));
    picture.setDevicePixelRatio(ratio);
    return picture;
}
} // namespace

cLegacyWidgetManager::cLegacyWidgetManager(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("LegacyWidgetManager"));
}

cLegacyWidgetManager::~cLegacyWidgetManager() = default;

cLegacyWidgetManager* cLegacyWidgetManager::Instance()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    if (holder == nullptr)
    {
        return nullptr;
    }
    cLegacyWidgetManager* manager = holder->findChild<cLegacyWidgetManager*>(QString(), Qt::FindDirectChildrenOnly);
    return manager != nullptr ? manager : new cLegacyWidgetManager(holder);
}

bool cLegacyWidgetManager::RegisterWidget(nTouchScreen::ePosition position, eLegacyWidgetID id, QWidget* widget)
{
    if (!KnownKey(int(position), int(id), "RegisterWidget"))
    {
        return false;
    }
    if (widget == nullptr || id == Unknown)
    {
        DEBUG_ERR_TRACE("RegisterWidget: no widget to register for position %d, id %d", int(position), int(id));
        return false;
    }
    const tKey key{int(position), int(id)};
    Unframe(key);
    mMakers.remove(key);
    mWidgets.insert(key, widget);
    Adopt(widget, key);
    return true;
}

bool cLegacyWidgetManager::RegisterMaker(nTouchScreen::ePosition position, eLegacyWidgetID id, tMaker maker)
{
    if (!KnownKey(int(position), int(id), "RegisterMaker"))
    {
        return false;
    }
    if (!maker || id == Unknown)
    {
        DEBUG_ERR_TRACE("RegisterMaker: no maker to register for position %d, id %d", int(position), int(id));
        return false;
    }
    const tKey key{int(position), int(id)};
    Unframe(key);
    mWidgets.remove(key);
    mMakers.insert(key, std::move(maker));
    return true;
}

void cLegacyWidgetManager::Adopt(QWidget* widget, const tKey& key) const
{
    if (mParentWidget != nullptr)
    {
        widget->setParent(mParentWidget);
    }
    else
    {
        DEBUG_ERR_TRACE("RegisterWidget: no main widget to hold position %d, id %d", key.first, key.second);
    }
    widget->lower();
}

QWidget* cLegacyWidgetManager::WidgetOf(const tKey& key) const
{
    const auto waiting = mMakers.find(key);
    if (waiting == mMakers.end())
    {
        return mWidgets.value(key);
    }
    // Taken out first: the maker runs once, and a lookup of the key while it runs finds nothing.
    const tMaker maker = std::move(waiting.value());
    mMakers.erase(waiting);
    QWidget* const widget = maker();
    if (widget == nullptr)
    {
        return nullptr;
    }
    mMakers.remove(key);
    mWidgets.insert(key, widget);
    Adopt(widget, key);
    return widget;
}

void cLegacyWidgetManager::UnregisterWidget(nTouchScreen::ePosition position, eLegacyWidgetID id)
{
    if (KnownKey(int(position), int(id), "UnregisterWidget"))
    {
        Unframe(tKey(int(position), int(id)));
        mWidgets.remove(tKey(int(position), int(id)));
        mMakers.remove(tKey(int(position), int(id)));
    }
}

void cLegacyWidgetManager::Unframe(const tKey& key)
{
    cScaledFormFrame* const frame = mFrames.take(key);
    if (frame == nullptr)
    {
        return;
    }
    QWidget* const widget = frame->Release();
    delete frame;
    if (widget != nullptr && mParentWidget != nullptr)
    {
        widget->setParent(mParentWidget);
        widget->lower();
    }
}

QWidget* cLegacyWidgetManager::GetShownWidget(nTouchScreen::ePosition position, eLegacyWidgetID id) const
{
    if (!KnownKey(int(position), int(id), "GetShownWidget"))
    {
        return nullptr;
    }
    const tKey key{int(position), int(id)};
    cScaledFormFrame* const frame = mFrames.value(key);
    return frame != nullptr ? static_cast<QWidget*>(frame) : WidgetOf(key);
}

QPixmap cLegacyWidgetManager::Snapshot(nTouchScreen::ePosition position, eLegacyWidgetID id) const
{
    const tKey key{int(position), int(id)};
    QWidget* const widget = WidgetOf(key);
    cScaledFormFrame* const frame = mFrames.value(key);
    if (widget == nullptr)
    {
        return QPixmap();
    }
    if (frame == nullptr)
    {
        return widget->grab();
    }
    if (widget->isVisible())
    {
        const QPixmap drawn = DrawnPicture(frame);
        return drawn.isNull() ? frame->grab() : drawn;
    }
    // A frame not laid out yet has no size: nothing to draw on.
    if (frame->size().isEmpty())
    {
        return QPixmap();
    }
    const qreal ratio = frame->devicePixelRatioF();
    QPixmap picture(frame->size() * ratio);
    picture.setDevicePixelRatio(ratio);
    const QWidget* const viewport = frame->viewport();
    picture.fill(viewport->autoFillBackground() ? viewport->palette().color(viewport->backgroundRole())
                                                : QColor(Qt::transparent));
    {
        // Ended before the return: a picture still painted on is copied whole when it is returned.
        QPainter painter(&picture);
        painter.setRenderHints(frame->renderHints());
        painter.scale(frame->GetScale(), frame->GetScale());
        widget->render(&painter, QPoint(), QRegion(QRect(QPoint(0, 0), LaidOutSize(widget))));
    }
    return picture;
}

QPointF cLegacyWidgetManager::MapFromWidget(nTouchScreen::ePosition position, eLegacyWidgetID id,
                                            const QPointF& point) const
{
    const tKey key{int(position), int(id)};
    cScaledFormFrame* const frame = mFrames.value(key);
    if (frame != nullptr)
    {
        return QPointF(frame->pos()) + frame->transform().map(point);
    }
    QWidget* const widget = mWidgets.value(key);
    return widget != nullptr ? QPointF(widget->pos()) + point : point;
}

double cLegacyWidgetManager::GetDrawnScale(nTouchScreen::ePosition position, eLegacyWidgetID id) const
{
    cScaledFormFrame* const frame = mFrames.value(tKey(int(position), int(id)));
    return frame != nullptr ? frame->GetScale() : 1.0;
}

QSize cLegacyWidgetManager::LaidOutSize(const QWidget* widget)
{
    if (widget == nullptr)
    {
        return QSize();
    }
    // A holder's own size follows whatever last sized it, and a form its layout stretches to the
    // holder's area is drawn at the scale only inside the scaled area: the area, scaled as the forms
    // scale theirs, is what the form is laid out on. Any other widget is laid out on itself.
    const auto* const holder = qobject_cast<const cFormHolder*>(widget);
    const QSize area = holder != nullptr && holder->GetLayeredWidgetLayout() != nullptr
                           ? holder->GetLayeredWidgetLayout()->minimumSize()
                           : widget->size();
    return holder != nullptr ? cQRMScreenScaling::GetScaledGeometry(QRect(QPoint(0, 0), area)).size() : area;
}

QSize cLegacyWidgetManager::GetLaidOutSize(nTouchScreen::ePosition position, eLegacyWidgetID id) const
{
    return LaidOutSize(GetWidget(position, id));
}

QWidget* cLegacyWidgetManager::GetWidget(nTouchScreen::ePosition position, eLegacyWidgetID id) const
{
    if (!KnownKey(int(position), int(id), "GetWidget"))
    {
        return nullptr;
    }
    return WidgetOf(tKey(int(position), int(id)));
}

void cLegacyWidgetManager::AboutToShow(QWidget* widget) const
{
    if (mFormNotifier)
    {
        mFormNotifier(widget, true);
    }
}

void cLegacyWidgetManager::AboutToHide(QWidget* widget) const
{
    if (mFormNotifier)
    {
        mFormNotifier(widget, false);
    }
}

void cLegacyWidgetManager::updateWidget(cWidgetPlaceHolder* placeholder)
{
    if (placeholder == nullptr || placeholder->GetWidgetID() == Unknown ||
        placeholder->GetPosition() == nTouchScreen::Other || mShuttingDown)
    {
        return;
    }
    const tKey key{int(placeholder->GetPosition()), int(placeholder->GetWidgetID())};
    QWidget* const widget = WidgetOf(key);
    if (widget == nullptr)
    {
        return;
    }
    const cWidgetPlaceHolder* const holder = mShownFor.value(key);
    if (holder != nullptr && holder != placeholder && !WouldShow(placeholder))
    {
        // Another placeholder shows the widget: this one neither moves nor hides it.
        TakeSnapshot(placeholder, false);
        return;
    }
    if (placeholder->GetFitted())
    {
        PlaceFitted(placeholder, key, widget);
    }
    else
    {
        Unframe(key);
        Place(placeholder, key, widget);
    }
}

bool cLegacyWidgetManager::WouldShow(const cWidgetPlaceHolder* placeholder)
{
    return Paints(placeholder) && !placeholder->GetSuppress();
}

void cLegacyWidgetManager::NoteShown(cWidgetPlaceHolder* placeholder, const tKey& key, bool shown)
{
    if (shown)
    {
        mShownFor.insert(key, placeholder);
    }
    else if (mShownFor.value(key) == placeholder)
    {
        mShownFor.remove(key);
    }
}

void cLegacyWidgetManager::TakeSnapshot(cWidgetPlaceHolder* placeholder, bool hiding) const
{
    if (!Paints(placeholder))
    {
        placeholder->SetPixmap(QPixmap());
    }
    else if (hiding)
    {
        // Taken while the form still shows, pop-ups and all, as the page shows it under whatever
        // hides it now.
        placeholder->SetPixmap(Snapshot(placeholder->GetPosition(), placeholder->GetWidgetID()));
    }
    else
    {
        // Once before the next frame, however many moves and sizes come first.
        placeholder->SetSnapshotDue();
    }
}

bool cLegacyWidgetManager::Paints(const cWidgetPlaceHolder* placeholder)
{
    return placeholder->window() != nullptr && placeholder->isVisible();
}

void cLegacyWidgetManager::Place(cWidgetPlaceHolder* placeholder, const tKey& key, QWidget* widget)
{
    // A scrolling page's placeholder takes the form's own size, and the form shows only what the
    // clipping items above the placeholder leave visible; any other placeholder sizes its form.
    const QRectF whole = placeholder->mapRectToScene(QRectF(0, 0, placeholder->width(), placeholder->height()));
    const QRect area = RoundedCorners(whole);
    QRect shownArea = area;
    if (placeholder->GetScrolled())
    {
        const QRect formArea = widget->childrenRect();
        placeholder->setImplicitWidth(formArea.isEmpty() ? 0 : formArea.right() + 1);
        placeholder->setImplicitHeight(formArea.isEmpty() ? 0 : formArea.bottom() + 1);
        QRectF visible = whole;
        for (const QQuickItem* item = placeholder->parentItem(); item != nullptr; item = item->parentItem())
        {
            if (item->clip())
            {
                visible &= item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            }
        }
        shownArea = visible.isEmpty() ? QRect() : RoundedCorners(visible);
    }
    widget->setGeometry(area);
    if (placeholder->GetScrolled() && shownArea == area)
    {
        widget->clearMask();
    }
    else if (placeholder->GetScrolled() && !shownArea.isEmpty())
    {
        widget->setMask(QRegion(shownArea.translated(-area.topLeft())));
    }
    // An empty mask would show the whole widget: a form scrolled wholly out of sight is hidden.
    const bool shown = WouldShow(placeholder) && (!placeholder->GetScrolled() || !shownArea.isEmpty());
    TakeSnapshot(placeholder, !shown && widget->isVisible());
    if (shown && !widget->isVisible())
    {
        AboutToShow(widget);
    }
    else if (!shown && widget->isVisible())
    {
        AboutToHide(widget);
    }
    widget->setVisible(shown);
    NoteShown(placeholder, key, shown);
}

void cLegacyWidgetManager::PlaceFitted(cWidgetPlaceHolder* placeholder, const tKey& key, QWidget* widget)
{
    if (mParentWidget == nullptr)
    {
        return;
    }
    cScaledFormFrame* frame = mFrames.value(key);
    if (frame == nullptr)
    {
        widget->clearMask();
        frame = new cScaledFormFrame(widget, mParentWidget);
        // Below the parent's own widgets (its menu bar), as a registered widget is.
        frame->lower();
        mFrames.insert(key, frame);
    }
    // The whole form at one scale for both directions, its top left at the placeholder's; the frame
    // covers only the drawn form, so the page takes the touches beside it. The form is what fills the
    // placeholder, not its holder: where the program draws at its own factor the holder keeps the
    // console's size while the form inside it is laid out at the factor, and fitting the holder would
    // shrink the form by the factor a second time.
    const QRect area = RoundedCorners(
        placeholder->mapRectToScene(QRectF(0, 0, placeholder->width(), placeholder->height())));
    const QSize design = LaidOutSize(widget);
    const double scale = design.isEmpty() || area.isEmpty()
                             ? 1.0
                             : std::min(double(area.width()) / design.width(), double(area.height()) / design.height());
    frame->SetScale(scale);
    // The page's colour under the whole view in whole pixels: the scaled scene's edges fall within a
    // pixel, and a widget over the page does not let the page show through.
    const QColor background = placeholder->GetBackground();
    QWidget* const viewport = frame->viewport();
    if (background.isValid() && viewport->palette().color(viewport->backgroundRole()) != background)
    {
        QPalette palette = viewport->palette();
        palette.setColor(viewport->backgroundRole(), background);
        viewport->setPalette(palette);
    }
    viewport->setAutoFillBackground(background.isValid());
    const QSize drawn(std::min(area.width(), int(std::ceil(design.width() * scale - 1e-6))),
                      std::min(area.height(), int(std::ceil(design.height() * scale - 1e-6))));
    frame->setGeometry(QRect(area.topLeft(), drawn));
    const bool shown = WouldShow(placeholder) && !area.isEmpty();
    const bool showing = !frame->isHidden() && widget->isVisible();
    TakeSnapshot(placeholder, !shown && showing);
    if (shown && !showing)
    {
        AboutToShow(widget);
    }
    else if (!shown && showing)
    {
        AboutToHide(widget);
    }
    widget->setVisible(shown);
    frame->setVisible(shown);
    NoteShown(placeholder, key, shown);
}

void cLegacyWidgetManager::releaseWidget(const cWidgetPlaceHolder* placeholder, nTouchScreen::ePosition position,
                                         cLegacyWidgetManager::eLegacyWidgetID id)
{
    const cWidgetPlaceHolder* const holder = mShownFor.value(tKey(int(position), int(id)));
    if (holder == nullptr || holder == placeholder)
    {
        hideWidget(position, id);
    }
}

void cLegacyWidgetManager::hideWidget(nTouchScreen::ePosition position, cLegacyWidgetManager::eLegacyWidgetID id)
{
    mShownFor.remove(tKey(int(position), int(id)));
    QWidget* const widget = mWidgets.value(tKey(int(position), int(id)));
    if (widget == nullptr)
    {
        return;
    }
    AboutToHide(widget);
    widget->hide();
    if (cScaledFormFrame* const frame = mFrames.value(tKey(int(position), int(id))))
    {
        frame->hide();
    }
}
