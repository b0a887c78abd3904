#pragma once

// What a GUI test can tell of a page from its QML items, as a user would see it: a text drawn
// outside the page's area or cut by a clipping item above it, a label or a button's word elided or
// drawn empty, a value control printing its driver's bare word, a page that shows nothing but its
// tab's name; and the warnings QML prints while the page is made. Main thread, except the warning
// handler.
#include <QByteArray>
#include <QMessageLogContext>
#include <QMutex>
#include <QMutexLocker>
#include <QQmlListReference>
#include <QQuickItem>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QtGlobal>

#include <cstdio>
#include <functional>
#include <set>
#include <vector>

namespace nPageChecks
{
// Every warning QML prints (console.warn, binding and type errors, which name a qrc: or file: URL),
// from construction until destruction, kept until taken. One at a time in a process.
class cQmlWarnings
{
public:
    cQmlWarnings()
    {
        Instance() = this;
        mPrevious = qInstallMessageHandler(&Handle);
    }
    ~cQmlWarnings()
    {
        qInstallMessageHandler(mPrevious);
        Instance() = nullptr;
    }
    cQmlWarnings(const cQmlWarnings&) = delete;
    cQmlWarnings& operator=(const cQmlWarnings&) = delete;

    QStringList Take()
    {
        QMutexLocker lock(&mMutex);
        QStringList taken;
        taken.swap(mWarnings);
        return taken;
    }

private:
    static cQmlWarnings*& Instance()
    {
        static cQmlWarnings* instance = nullptr;
        return instance;
    }
    static bool FromQml(const QMessageLogContext& context, const QString& message)
    {
        const QByteArray category = context.category != nullptr ? QByteArray(context.category) : QByteArray();
        const QByteArray file = context.file != nullptr ? QByteArray(context.file) : QByteArray();
        return category == "qml" || category == "js" || category.startsWith("qt.qml") || file.startsWith("qrc:")
               || file.startsWith("file:") || message.startsWith(QLatin1String("qrc:"))
               || message.startsWith(QLatin1String("file:"));
    }
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        cQmlWarnings* const self = Instance();
        if (self != nullptr && (type == QtWarningMsg || type == QtCriticalMsg) && FromQml(context, message))
        {
            QMutexLocker lock(&self->mMutex);
            self->mWarnings.append(message);
        }
        QtMessageHandler previous = self != nullptr ? self->mPrevious : nullptr;
        if (previous != nullptr)
        {
            previous(type, context, message);
        }
        else
        {
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
        }
    }

    QMutex mMutex;
    QStringList mWarnings;
    QtMessageHandler mPrevious = nullptr;
};

inline bool IsText(const QQuickItem* item)
{
    return item->inherits("QQuickText") || item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
}

// Shown to the eye: visible (the item's own and its parents') and not faded out on the way up. A
// container of no size still shows its children.
inline bool Shown(const QQuickItem* item)
{
    if (!item->isVisible())
    {
        return false;
    }
    for (const QQuickItem* up = item; up != nullptr; up = up->parentItem())
    {
        if (up->opacity() < 0.01)
        {
            return false;
        }
    }
    return true;
}

// Where the text's glyphs lie in the item: its content box placed by its alignment and padding.
// Inputs and edits scroll their own text, so their box is the item.
inline QRectF DrawnText(const QQuickItem* text)
{
    if (!text->inherits("QQuickText"))
    {
        return QRectF(0, 0, text->width(), text->height());
    }
    const qreal contentWidth = text->property("contentWidth").toReal();
    const qreal contentHeight = text->property("contentHeight").toReal();
    const qreal left = text->property("leftPadding").toReal();
    const qreal top = text->property("topPadding").toReal();
    const qreal roomWidth = text->width() - left - text->property("rightPadding").toReal();
    const qreal roomHeight = text->height() - top - text->property("bottomPadding").toReal();
    const int horizontal = text->property("effectiveHorizontalAlignment").toInt();
    const int vertical = text->property("verticalAlignment").toInt();
    qreal x = left;
    if ((horizontal & Qt::AlignRight) != 0)
    {
        x += roomWidth - contentWidth;
    }
    else if ((horizontal & Qt::AlignHCenter) != 0)
    {
        x += (roomWidth - contentWidth) / 2;
    }
    qreal y = top;
    if ((vertical & Qt::AlignBottom) != 0)
    {
        y += roomHeight - contentHeight;
    }
    else if ((vertical & Qt::AlignVCenter) != 0)
    {
        y += (roomHeight - contentHeight) / 2;
    }
    return QRectF(x, y, contentWidth, contentHeight);
}

inline QRectF SceneRect(const QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// A clipping item that scrolls what it shows: what lies beyond it is scrolled away, not cut.
inline bool Scrolls(const QQuickItem* item)
{
    return item->inherits("QQuickFlickable")
           || (item->parentItem() != nullptr && item->parentItem()->inherits("QQuickFlickable"));
}

inline bool Transformed(const QQuickItem* item)
{
    const QQmlListReference transforms(const_cast<QQuickItem*>(item), "transform");
    return transforms.isValid() && transforms.count() > 0;
}

// The item named for a report: its object name, or its class, with the nearest named items above it.
inline QString Describe(const QQuickItem* item)
{
    QString name = item->objectName().isEmpty() ? QString::fromLatin1(item->metaObject()->className())
                                                 : item->objectName();
    name.remove(QRegularExpression(QStringLiteral("_QMLTYPE_\\d+.*$")));
    QStringList above;
    for (const QQuickItem* up = item->parentItem(); up != nullptr && above.size() < 2; up = up->parentItem())
    {
        if (!up->objectName().isEmpty())
        {
            above.prepend(up->objectName());
        }
    }
    return above.isEmpty() ? name : name + QStringLiteral(" in ") + above.join(QLatin1Char('/'));
}

inline QString Rect(const QRectF& rect)
{
    return QStringLiteral("(%1,%2 %3x%4)")
        .arg(qRound(rect.x()))
        .arg(qRound(rect.y()))
        .arg(qRound(rect.width()))
        .arg(qRound(rect.height()));
}

inline QString TextOf(const QQuickItem* item)
{
    return item->property("text").toString();
}

inline void Walk(QQuickItem* item, const std::function<bool(QQuickItem*)>& visit)
{
    for (QQuickItem* child : item->childItems())
    {
        if (visit(child))
        {
            Walk(child, visit);
        }
    }
}

// How a shown label with a word draws it: "" when whole, else "elided" or "drawn empty" (no
// room, or nothing laid out). A one-line label laid out narrower than its word's own width was
// elided even where Qt does not say so (a word changed at a size between whole pixels: "..."
// drawn, or nothing, in a box the word fits).
inline QString WordDrawn(const QQuickItem* text)
{
    if (!text->inherits("QQuickText"))
    {
        return QString();
    }
    const bool elides = text->property("elide").toInt() != 0;
    const qreal padding = text->property("leftPadding").toReal() + text->property("rightPadding").toReal();
    // A label that shrinks its font to fit is laid out narrower than its word at the full size.
    const bool oneLine = text->property("wrapMode").toInt() == 0 && text->property("lineCount").toInt() <= 1
                         && text->property("fontSizeMode").toInt() == 0;
    if (text->property("truncated").toBool()
        || (elides && oneLine && text->property("contentWidth").toReal() + padding < text->implicitWidth() - 0.5))
    {
        return QStringLiteral("elided");
    }
    if (text->property("contentWidth").toReal() <= 0 || text->property("contentHeight").toReal() <= 0
        || (elides && (text->width() <= 0 || text->height() <= 0)))
    {
        return QStringLiteral("drawn empty");
    }
    return QString();
}

// A shown button with a word, as its content draws it: "" when some text of its content shows a
// word whole, else how it fails (the style's label elided to "..." or to nothing). Content that
// draws no text (a picture) is not judged, but the style's icon label without its label is empty.
inline QString ButtonWordFault(QQuickItem* button)
{
    if (TextOf(button).trimmed().isEmpty())
    {
        return QString();
    }
    auto* const content = button->property("contentItem").value<QQuickItem*>();
    if (content == nullptr)
    {
        return QString();
    }
    std::vector<QQuickItem*> texts;
    if (IsText(content))
    {
        texts.push_back(content);
    }
    Walk(content, [&](QQuickItem* item) {
        if (IsText(item))
        {
            texts.push_back(item);
        }
        return true;
    });
    const QString what = QStringLiteral("button \"%1\" (%2)").arg(TextOf(button).left(60), Describe(button));
    if (texts.empty())
    {
        return content->inherits("QQuickIconLabel") ? what + QStringLiteral(" is drawn empty") : QString();
    }
    QString failed;
    for (QQuickItem* text : texts)
    {
        if (!Shown(text) || TextOf(text).trimmed().isEmpty())
        {
            continue;
        }
        const QString drawn = WordDrawn(text);
        if (drawn.isEmpty())
        {
            return QString();
        }
        failed = drawn;
    }
    return what + QStringLiteral(" is ") + (failed.isEmpty() ? QStringLiteral("drawn empty") : failed);
}

// The faults of the texts shown below root: drawn outside area (scene coordinates), cut by a
// clipping item above them, running past their own box, elided or drawn empty, and the buttons
// whose word is drawn empty or elided. A text scrolled wholly out of its scrolling view is not
// drawn and not judged; one partly in is judged on the part in view.
inline void CheckTexts(QQuickItem* root, const QRectF& area, QStringList& faults)
{
    constexpr qreal kSlack = 1.0;
    Walk(root, [&](QQuickItem* item) {
        if (!Shown(item))
        {
            return false;
        }
        if (item->inherits("QQuickAbstractButton"))
        {
            const QString fault = ButtonWordFault(item);
            if (!fault.isEmpty())
            {
                faults << fault;
            }
        }
        if (!IsText(item) || TextOf(item).trimmed().isEmpty())
        {
            return true;
        }
        if (item->width() <= 0 || item->height() <= 0)
        {
            if (WordDrawn(item) == QLatin1String("drawn empty"))
            {
                faults << QStringLiteral("text \"%1\" (%2) is drawn empty").arg(TextOf(item).left(60), Describe(item));
            }
            return true;
        }
        const QString what = QStringLiteral("text \"%1\" (%2)").arg(TextOf(item).left(60), Describe(item));
        if (item->property("truncated").toBool())
        {
            faults << what + QStringLiteral(" is elided (%1 wide, %2 needed)")
                                 .arg(item->width(), 0, 'f', 1)
                                 .arg(item->implicitWidth(), 0, 'f', 1);
        }
        const QRectF drawn = DrawnText(item);
        const bool plain = item->inherits("QQuickText") && item->property("wrapMode").toInt() == 0
                           && item->property("elide").toInt() == 0;
        if (plain && drawn.width() > item->width() + kSlack)
        {
            faults << what + QStringLiteral(" is %1 wide in a box of %2").arg(qRound(drawn.width())).arg(qRound(item->width()));
        }
        // Elided to nothing: reported above, and nothing drawn to place.
        if (drawn.width() <= 0 || drawn.height() <= 0)
        {
            return true;
        }
        QRectF seen = item->mapRectToScene(drawn);
        if (item->clip() && !SceneRect(item).adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(seen))
        {
            faults << what + QStringLiteral(" is cut by its own box");
        }
        // Content moved by a transform below a clipping item is panned or zoomed in it (a pinch-zoom
        // view's headers): the clip is that view's edge.
        bool moved = Transformed(item);
        for (const QQuickItem* up = item->parentItem(); up != nullptr; moved = moved || Transformed(up), up = up->parentItem())
        {
            if (!up->clip())
            {
                continue;
            }
            const QRectF clipRect = SceneRect(up);
            if (moved || Scrolls(up))
            {
                seen = seen.intersected(clipRect);
                if (seen.isEmpty())
                {
                    return true;
                }
            }
            else if (!clipRect.adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(seen))
            {
                faults << what + QStringLiteral(" at %1 is cut by %2 at %3").arg(Rect(seen), Describe(up), Rect(clipRect));
                break;
            }
        }
        if (!area.adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(seen))
        {
            faults << what + QStringLiteral(" at %1 lies outside the page %2").arg(Rect(seen), Rect(area));
        }
        return true;
    });
}

// A value control whose driver has a format yet whose text is the driver's bare word.
inline void CheckValueTexts(QQuickItem* root, QStringList& faults)
{
    Walk(root, [&](QQuickItem* item) {
        if (!Shown(item))
        {
            return false;
        }
        const QVariant valueText = item->property("valueText");
        const QObject* const driver = item->property("driver").value<QObject*>();
        if (valueText.isValid() && driver != nullptr && item->property("formatKnown").toBool())
        {
            const QVariant word = driver->property("networkValue");
            if (word.isValid() && valueText.toString() == QString::number(word.toInt()))
            {
                faults << QStringLiteral("value \"%1\" (%2) is its driver's bare word").arg(valueText.toString(), Describe(item));
            }
        }
        return true;
    });
}

// An item of a C++ class of the program's own that draws (meters, graphs), not a plain rectangle.
inline bool DrawsItself(const QQuickItem* item)
{
    const QByteArray name(item->metaObject()->className());
    return (item->flags() & QQuickItem::ItemHasContents) != 0 && !item->inherits("QQuickRectangle")
           && !name.startsWith("QQuick") && !name.contains("_QMLTYPE_") && !name.contains("_QML_");
}

// Something shown that is more than a title: a control, a picture, a drawn or hosted item.
inline bool IsContent(const QQuickItem* item)
{
    if (IsText(item))
    {
        return false;
    }
    if (item->inherits("QQuickImage") || item->inherits("QQuickAnimatedImage"))
    {
        return !item->property("source").toUrl().isEmpty();
    }
    return item->inherits("QQuickAbstractButton") || item->inherits("QQuickPaintedItem")
           || item->inherits("QQuickShaderEffect") || item->inherits("QQuickCanvasItem")
           || item->inherits("QQuickShape") || item->inherits("QQuickSlider") || item->inherits("QQuickDial")
           || item->inherits("QQuickComboBox") || item->inherits("QQuickSpinBox") || item->inherits("QQuickFlickable")
           || DrawsItself(item);
}

// The controls, pictures and drawn items shown below root that lie, as far as they are not clipped
// away, outside area (a meter run past the page under the panel beside it).
inline void CheckContent(QQuickItem* root, const QRectF& area, QStringList& faults)
{
    constexpr qreal kSlack = 1.0;
    Walk(root, [&](QQuickItem* item) {
        if (!Shown(item))
        {
            return false;
        }
        if (!IsContent(item) || item->inherits("QQuickFlickable") || item->width() <= 0 || item->height() <= 0)
        {
            return true;
        }
        QRectF seen = SceneRect(item);
        for (const QQuickItem* up = item->parentItem(); up != nullptr && !seen.isEmpty(); up = up->parentItem())
        {
            if (up->clip())
            {
                seen = seen.intersected(SceneRect(up));
            }
        }
        if (!seen.isEmpty() && !area.adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(seen))
        {
            faults << QStringLiteral("%1 at %2 lies outside the page %3").arg(Describe(item), Rect(seen), Rect(area));
            return false;
        }
        return true;
    });
}

// An item that draws itself through a class of the program's own, also when a QML type is made
// on that class (a meter's QML type on its C++ meter item).
inline bool DrawnByProgram(const QQuickItem* item)
{
    const QMetaObject* meta = item->metaObject();
    while (meta != nullptr && (QByteArray(meta->className()).contains("_QMLTYPE_")
                               || QByteArray(meta->className()).contains("_QML_")))
    {
        meta = meta->superClass();
    }
    const QByteArray name(meta != nullptr ? meta->className() : "");
    return (item->flags() & QQuickItem::ItemHasContents) != 0 && !item->inherits("QQuickRectangle")
           && !name.isEmpty() && !name.startsWith("QQuick");
}

// The panels shown below root (the items isPanel names) each hold what they show, and lie clear of
// one another: a control, picture or drawn item of a panel reaching out of it (a meter run over
// the panel below), a drawn item over another control of its panel, and two panels drawn over each
// other are faults. A panel inside another is judged as part of it too.
inline void CheckPanels(QQuickItem* root, const std::function<bool(QQuickItem*)>& isPanel, QStringList& found)
{
    constexpr qreal kSlack = 1.0;
    // A panel inside another finds its faults twice: each told once.
    QStringList faults;
    const auto collect = [](QQuickItem* below, const std::function<bool(QQuickItem*)>& match) {
        std::vector<QQuickItem*> found;
        Walk(below, [&](QQuickItem* item) {
            if (!Shown(item))
            {
                return false;
            }
            if (match(item) && item->width() > 0 && item->height() > 0)
            {
                found.push_back(item);
            }
            return true;
        });
        return found;
    };
    const auto inside = [](const QQuickItem* item, const QQuickItem* above) {
        for (const QQuickItem* up = item->parentItem(); up != nullptr; up = up->parentItem())
        {
            if (up == above)
            {
                return true;
            }
        }
        return false;
    };
    const auto overlap = [&](const QRectF& one, const QRectF& other) {
        return !one.adjusted(kSlack, kSlack, -kSlack, -kSlack)
                    .intersected(other.adjusted(kSlack, kSlack, -kSlack, -kSlack))
                    .isEmpty();
    };
    // What the eye sees of an item: its box, cut by the clipping items above it.
    const auto seen = [](const QQuickItem* item) {
        QRectF rect = SceneRect(item);
        for (const QQuickItem* up = item->parentItem(); up != nullptr && !rect.isEmpty(); up = up->parentItem())
        {
            if (up->clip())
            {
                rect = rect.intersected(SceneRect(up));
            }
        }
        return rect;
    };
    const std::vector<QQuickItem*> panels = collect(root, isPanel);
    for (QQuickItem* panel : panels)
    {
        const QRectF area = SceneRect(panel);
        const std::vector<QQuickItem*> content = collect(panel, [](QQuickItem* item) {
            return (IsContent(item) || DrawnByProgram(item)) && !item->inherits("QQuickFlickable");
        });
        for (size_t d = 0; d < content.size(); ++d)
        {
            QQuickItem* const item = content[d];
            const QRectF rect = seen(item);
            if (!rect.isEmpty() && !area.adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(rect))
            {
                faults << QStringLiteral("%1 at %2 runs out of its panel %3 at %4")
                              .arg(Describe(item), Rect(rect), Describe(panel), Rect(area));
            }
            if (!DrawnByProgram(item))
            {
                continue;
            }
            for (size_t o = 0; o < content.size(); ++o)
            {
                QQuickItem* const other = content[o];
                // Two drawn items reported once.
                if (o != d && !(DrawnByProgram(other) && o < d) && !inside(other, item) && !inside(item, other)
                    && overlap(rect, seen(other)))
                {
                    faults << QStringLiteral("%1 at %2 lies over %3 at %4")
                                  .arg(Describe(item), Rect(rect), Describe(other), Rect(seen(other)));
                }
            }
        }
    }
    for (size_t a = 0; a < panels.size(); ++a)
    {
        for (size_t b = a + 1; b < panels.size(); ++b)
        {
            if (!inside(panels[a], panels[b]) && !inside(panels[b], panels[a])
                && overlap(SceneRect(panels[a]), SceneRect(panels[b])))
            {
                faults << QStringLiteral("%1 at %2 lies over %3 at %4")
                              .arg(Describe(panels[a]), Rect(SceneRect(panels[a])), Describe(panels[b]),
                                   Rect(SceneRect(panels[b])));
            }
        }
    }
    faults.removeDuplicates();
    found << faults;
}

// The page shows nothing but its tab's name: every text shown below root (outside the items
// skip passes over, the bars and keys around the page) is that name, and nothing else is drawn.
inline bool ShowsOnlyItsName(QQuickItem* root, const QString& name, const std::function<bool(QQuickItem*)>& skip)
{
    bool other = false;
    Walk(root, [&](QQuickItem* item) {
        if (other || !Shown(item) || skip(item))
        {
            return false;
        }
        if (IsText(item))
        {
            const QString text = TextOf(item).trimmed();
            if (!text.isEmpty() && text.compare(name, Qt::CaseInsensitive) != 0
                && text.compare(name + QStringLiteral(" (no back end)"), Qt::CaseInsensitive) != 0)
            {
                other = true;
            }
            return false;
        }
        if (IsContent(item))
        {
            other = true;
            return false;
        }
        return true;
    });
    return !other;
}
} // namespace nPageChecks
