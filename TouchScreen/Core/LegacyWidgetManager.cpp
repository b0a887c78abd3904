#include "TouchScreen/Core/LegacyWidgetManager.h"

#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Core/WidgetPlaceHolder.h"

#include <QtMath>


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
    mWidgets.insert(tKey(int(position), int(id)), widget);
    if (mParentWidget != nullptr)
    {
        widget->setParent(mParentWidget);
    }
    else
    {
        DEBUG_ERR_TRACE("RegisterWidget: no main widget to hold position %d, id %d", int(position), int(id));
    }
    widget->lower();
    return true;
}

void cLegacyWidgetManager::UnregisterWidget(nTouchScreen::ePosition position, eLegacyWidgetID id)
{
    if (KnownKey(int(position), int(id), "UnregisterWidget"))
    {
        mWidgets.remove(tKey(int(position), int(id)));
    }
}

QWidget* cLegacyWidgetManager::GetWidget(nTouchScreen::ePosition position, eLegacyWidgetID id) const
{
    if (!KnownKey(int(position), int(id), "GetWidget"))
    {
        return nullptr;
    }
    return mWidgets.value(tKey(int(position), int(id)));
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
    QWidget* const widget = mWidgets.value(tKey(int(placeholder->GetPosition()), int(placeholder->GetWidgetID())));
    if (widget == nullptr)
    {
        return;
    }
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
    placeholder->SetPixmap(widget->grab());
    // An empty mask would show the whole widget: a form scrolled wholly out of sight is hidden.
    const bool shown = placeholder->isVisible() && !placeholder->GetSuppress() &&
                       (!placeholder->GetScrolled() || !shownArea.isEmpty());
    if (shown && !widget->isVisible())
    {
        AboutToShow(widget);
    }
    else if (!shown && widget->isVisible())
    {
        AboutToHide(widget);
    }
    widget->setVisible(shown);
}

void cLegacyWidgetManager::hideWidget(nTouchScreen::ePosition position, cLegacyWidgetManager::eLegacyWidgetID id)
{
    QWidget* const widget = mWidgets.value(tKey(int(position), int(id)));
    if (widget == nullptr)
    {
        return;
    }
    AboutToHide(widget);
    widget->hide();
}
