#include "QtGUIComponents/Widgets/UIUtility.h"

#include "QtGUIComponents/Widgets/TextDisplay.h"

#include "JVNet/Core/Trace.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPalette>
#include <QTouchEvent>
#include <QWidget>

#include <climits>
#include <cmath>

namespace
{
int RoundedDistance(const QPoint& a, int x, int y)
{
    return int(std::floor(cUIUtility::Distance(a.x(), a.y(), x, y) + 0.5));
}

struct sKeyLabel
{
    int mKey;
    const char* mLabel;
};

constexpr sKeyLabel kKeyLabels[] = {
    {Qt::Key_Tab, QT_TRANSLATE_NOOP("cApplication", "Tab")},
    {Qt::Key_Backspace, QT_TRANSLATE_NOOP("cApplication", "Backspace")},
    {Qt::Key_Return, QT_TRANSLATE_NOOP("cApplication", "Return")},
    {Qt::Key_Shift, QT_TRANSLATE_NOOP("cApplication", "Shift")},
    {Qt::Key_Control, QT_TRANSLATE_NOOP("cApplication", "Ctrl")},
    {Qt::Key_Alt, QT_TRANSLATE_NOOP("cApplication", "Alt")},
    {Qt::Key_CapsLock, QT_TRANSLATE_NOOP("cApplication", "Caps")},
};
} // namespace

bool cUIUtility::IsNearBounds(QRect rect, const QPoint& point, int margin)
{
    return rect.adjusted(-margin, -margin, margin, margin).contains(point);
}

bool cUIUtility::IsNearBounds(QWidget* widget, QMouseEvent* event)
{
    return IsNearBounds(widget->rect(), event->pos(), kNearMargin);
}

double cUIUtility::Distance(double x1, double y1, double x2, double y2)
{
    return std::hypot(x2 - x1, y2 - y1);
}

int cUIUtility::DistanceInt(int x1, int y1, int x2, int y2)
{
    return int(std::floor(Distance(x1, y1, x2, y2) + 0.5));
}

sLocationDelta cUIUtility::GetFullLocationDelta(const QPoint& p, QRect r)
{
    const int w = r.width();
    const int h = r.height();
    if (w <= 0 || h <= 0)
    {
        return sLocationDelta{INT_MAX, INT_MAX, INT_MAX};
    }
    const int left = r.left();
    const int top = r.top();
    const int right = left + w;
    const int bottom = top + h;
    const bool inColumns = p.x() >= left && p.x() < right;
    const bool inRows = p.y() >= top && p.y() < bottom;
    if (inColumns && inRows)
    {
        return sLocationDelta{0, p.x() - left, p.y() - top};
    }
    if (p.y() < top)
    {
        if (p.x() < left)
        {
            return sLocationDelta{RoundedDistance(p, left, top), 0, 0};
        }
        if (p.x() < right)
        {
            return sLocationDelta{top - p.y(), p.x() - left, 0};
        }
        return sLocationDelta{RoundedDistance(p, right, top), w - 1, 0};
    }
    if (p.x() < left)
    {
        if (inRows)
        {
            return sLocationDelta{left - p.x(), 0, p.y() - top};
        }
        return sLocationDelta{RoundedDistance(p, left, bottom), 0, h - 1};
    }
    if (inColumns)
    {
        return sLocationDelta{p.y() - bottom, p.x() - left, h - 1};
    }
    if (inRows)
    {
        return sLocationDelta{p.x() - right, w - 1, p.y() - top};
    }
    return sLocationDelta{RoundedDistance(p, right, bottom), w - 1, h - 1};
}

int cUIUtility::GetLocationDelta(const QPoint& point, QRect rect)
{
    return GetFullLocationDelta(point, rect).mDistance;
}

void cUIUtility::SetTransparent(QWidget* widget)
{
    QPalette palette = widget->palette();
    palette.setBrush(QPalette::All, QPalette::Window, Qt::transparent);
    widget->setPalette(palette);
}

void cUIUtility::DeleteAllChildren(QWidget* widget)
{
    while (!widget->children().isEmpty())
    {
        delete widget->children().first();
    }
}

QColor cUIUtility::GetPastel(QColor& colour, int amount)
{
    const auto lift = [amount](int component) { return component + amount > 254 ? 255 : component + amount; };
    return QColor(lift(colour.red()), lift(colour.green()), lift(colour.blue()), 255);
}

QString cUIUtility::PadNumberString(QString number, int width, bool truncate)
{
    const int point = number.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? number : number.left(point);
    const QString rest = point < 0 ? QString() : number.mid(point);
    QString sign;
    if (whole.startsWith(QLatin1Char('-')))
    {
        sign = QStringLiteral("-");
        whole.remove(0, 1);
    }
    return sign + whole.rightJustified(width, QLatin1Char('0'), truncate) + rest;
}

QString cUIUtility::GetKeyboardButtonLabel(uint key)
{
    for (const sKeyLabel& entry : kKeyLabels)
    {
        if (uint(entry.mKey) == key)
        {
            return QCoreApplication::translate("cApplication", entry.mLabel, "Keyboard");
        }
    }
    if (key >= 32 && key <= 126)
    {
        return QString(QChar(char16_t(key)));
    }
    DEBUG_ERR_TRACE("%d is an unknown key Id", int(key));
    return QString();
}

QMouseEvent* cUIUtility::SynthesiseMouseEvent(QTouchEvent* event)
{
    if (event == nullptr || event->touchPoints().isEmpty())
    {
        DEBUG_ERR_TRACE("Not a touch event");
        return nullptr;
    }
    const QTouchEvent::TouchPoint& point = event->touchPoints().first();
    const QPointF position = point.pos();
    const QPointF screen = point.screenPos();
    switch (event->type())
    {
    case QEvent::TouchBegin:
        return new QMouseEvent(QEvent::MouseButtonPress, position, position, screen, Qt::LeftButton, Qt::LeftButton,
                               event->modifiers());
    case QEvent::TouchUpdate:
        return new QMouseEvent(QEvent::MouseMove, position, position, screen, Qt::NoButton, Qt::LeftButton,
                               event->modifiers());
    case QEvent::TouchEnd:
        return new QMouseEvent(QEvent::MouseButtonRelease, position, position, screen, Qt::LeftButton, Qt::NoButton,
                               event->modifiers());
    default:
        DEBUG_ERR_TRACE("Not a touch event");
        return nullptr;
    }
}

QString cUIUtility::PrintObjectParentPath(QObject* object)
{
    QString path;
    for (QObject* current = object; current != nullptr; current = current->parent())
    {
        if (current->objectName().isEmpty())
        {
            DEBUG_ERR_TRACE("Invalid Object Path: Empty object name in path");
        }
        path = path.isEmpty() ? current->objectName() : current->objectName() + QLatin1Char('.') + path;
    }
    return path;
}

void cUIUtility::LayoutTwinTextDisplays(QRect rect, cTextDisplay* first, cTextDisplay* second, eAlignment alignment)
{
    const auto measure = [](cTextDisplay* display, int& w, int& h, int& ascent) {
        w = -1;
        h = -1;
        ascent = 0;
        if (display != nullptr)
        {
            const QSize hint = display->sizeHint();
            w = qMax(-1, hint.width());
            h = qMax(-1, hint.height());
            ascent = display->GetAscent();
        }
    };
    int w1, h1, a1, w2, h2, a2;
    measure(first, w1, h1, a1);
    measure(second, w2, h2, a2);
    const int top = rect.top() + (rect.height() - h1) / 2;
    const int firstTop = a1 >= a2 ? top : top + a2 - a1;
    const int secondTop = a1 >= a2 ? top + a1 - a2 : top;
    int x = 0;
    switch (alignment)
    {
    case ALIGN_LEFT:
        x = rect.left();
        break;
    case ALIGN_CENTRE:
        x = rect.left() + (rect.width() - w1 - w2) / 2;
        break;
    case ALIGN_RIGHT:
        x = rect.right() + 1 - w1 - w2;
        break;
    default:
        DEBUG_ERR_TRACE("Unhandled enum value");
        x = 0;
        break;
    }
    if (first != nullptr)
    {
        first->setGeometry(x, firstTop, w1, h1);
    }
    if (second != nullptr)
    {
        second->setGeometry(x + w1, secondTop, w2, h2);
    }
}
