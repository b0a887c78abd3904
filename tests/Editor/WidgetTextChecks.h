#pragma once

// What a GUI test can tell of the texts of a widget form as a user would see them: a label whose text
// puts ink outside the box it is drawn in, or whose text is cut by a widget around it (a scroll
// area's viewport aside, which scrolls it). Every
// piece of text a form draws goes through cTextDisplay (switch labels, value and unit boxes, captions),
// so the labels are those. Main thread.
#include "QtGUIComponents/Widgets/TextDisplay.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QHash>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace nWidgetTextChecks
{
inline QString Rect(const QRect& rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// The label's place on its form: its class and object name, and its parent's.
inline QString Describe(const cTextDisplay* label)
{
    const QWidget* const parent = label->parentWidget();
    return QStringLiteral("%1 in %2 %3")
        .arg(label->objectName().isEmpty() ? QStringLiteral("label") : label->objectName(),
             parent != nullptr ? QString::fromLatin1(parent->metaObject()->className()) : QStringLiteral("nothing"),
             parent != nullptr ? parent->objectName() : QString());
}

// What the label's text draws, in the label's coordinates: where it puts ink, drawn as the label draws
// it (the font it draws in, its document box, its alignment, wrapped at words as labels wrap) but
// without any clip, on a picture with room around the label (an empty rectangle for a text with no
// ink), and what cuts that ink: the document box, where the painter clips a text whose lines do not
// fit it, else the label's own box.
struct sDrawnText
{
    QRect mInk;
    QRect mCut;
    bool mClipped = false;
};

// On end, the label turns its text a quarter clockwise about its top right corner.
inline QRect OnEnd(const cTextDisplay* label, const QRect& drawn)
{
    return QRect(label->width() - drawn.bottom() - 1, drawn.left(), drawn.height(), drawn.width());
}

inline sDrawnText Drawn(const cTextDisplay* label)
{
    QFont font = label->DrawnFont();
    const bool vertical = label->GetTextOrientation() == Qt::Vertical;
    if (vertical)
    {
        font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    }
    QRect box = label->DocumentRect();
    QSize size = label->size();
    if (vertical)
    {
        box = QRect(0, 0, box.height(), box.width());
        size.transpose();
    }
    const int flags = int(label->Alignment()) | Qt::TextWordWrap;
    const QFontMetrics metrics(font);
    // A text runs past its box by at most its whole width, or, wrapped, a line per word.
    const int lines = label->GetText().count(QLatin1Char(' ')) + label->GetText().count(QLatin1Char('\n')) + 2;
    const int room = metrics.horizontalAdvance(label->GetText()) + lines * metrics.height() + 4;
    QImage picture(size + QSize(2 * room, 2 * room), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(box.translated(room, room), flags | Qt::TextDontClip, label->GetText());
    }
    sDrawnText drawn;
    const bool clipped = !box.contains(metrics.boundingRect(box, flags, label->GetText()));
    drawn.mClipped = clipped;
    drawn.mCut = clipped ? (vertical ? OnEnd(label, box) : box) : label->rect();
    int left = picture.width();
    int top = picture.height();
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < picture.height(); ++y)
    {
        const auto* const line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
        {
            if (qAlpha(line[x]) > 64)
            {
                left = qMin(left, x);
                right = qMax(right, x);
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
        }
    }
    if (right >= 0)
    {
        const QRect ink = QRect(QPoint(left, top), QPoint(right, bottom)).translated(-room, -room);
        drawn.mInk = vertical ? OnEnd(label, ink) : ink;
    }
    return drawn;
}

// Whether the widget is the viewport of a scroll area: what it cuts is scrolled off, not clipped.
inline bool ScrollsItsContent(const QWidget* widget)
{
    return widget->parentWidget() != nullptr &&
           qobject_cast<const QAbstractScrollArea*>(widget->parentWidget()) != nullptr;
}

// Each shown label with a text on the form: its text fits its box and no widget between it and the
// form cuts it.
inline void CheckTexts(QWidget* form, QStringList& faults)
{
    constexpr int kSlack = 1;
    for (const cTextDisplay* label : form->findChildren<cTextDisplay*>())
    {
        if (!label->isVisibleTo(form) || label->GetText().trimmed().isEmpty() || label->width() <= 0 ||
            label->height() <= 0)
        {
            continue;
        }
        const QString what = QStringLiteral("text \"%1\" (%2)").arg(label->GetText().left(60), Describe(label));
        const sDrawnText text = Drawn(label);
        const QRect& drawn = text.mInk;
        if (drawn.isEmpty())
        {
            continue;
        }
        // A pixel past an edge is the glyphs' bearing and antialiasing; ink wider or higher than the
        // box that clips it loses its edges.
        const bool larger =
            text.mClipped && (drawn.width() > text.mCut.width() || drawn.height() > text.mCut.height());
        if (larger || !text.mCut.adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(drawn))
        {
            faults << what + QStringLiteral(" draws at %1 in a box of %2x%3")
                                 .arg(Rect(drawn))
                                 .arg(label->width())
                                 .arg(label->height());
            continue;
        }
        for (const QWidget* up = label->parentWidget();
             up != nullptr && up != form->parentWidget() && !ScrollsItsContent(up); up = up->parentWidget())
        {
            const QRect seen(label->mapTo(up, drawn.topLeft()), drawn.size());
            if (!up->rect().adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(seen))
            {
                faults << what + QStringLiteral(" at %1 is cut by %2 %3 of %4x%5")
                                     .arg(Rect(seen), QString::fromLatin1(up->metaObject()->className()),
                                          up->objectName())
                                     .arg(up->width())
                                     .arg(up->height());
                break;
            }
        }
    }
}
// The relative luminance of a colour, as contrast ratios are reckoned.
inline double Luminance(const QColor& colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

inline double ContrastRatio(const QColor& first, const QColor& second)
{
    const double a = Luminance(first);
    const double b = Luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// Each shown label with a text on the form stands off what it is drawn on: its style's colour
// against the commonest colour of the form's picture in the label's box, at least the ratio that
// large text needs to be read (3). A disabled control's label is greyed on purpose and left out.
inline void CheckContrast(QWidget* form, QStringList& faults, double least = 3.0)
{
    const QImage picture = form->grab().toImage();
    const qreal ratio = picture.devicePixelRatio();
    for (const cTextDisplay* label : form->findChildren<cTextDisplay*>())
    {
        if (!label->isVisibleTo(form) || !label->isEnabled() || label->GetText().trimmed().isEmpty() ||
            label->width() <= 0 || label->height() <= 0 || label->GetFontStyle().mColour == nullptr)
        {
            continue;
        }
        const QRect box(label->mapTo(form, QPoint(0, 0)) * ratio, label->size() * ratio);
        QHash<QRgb, int> counts;
        const QRect seen = box.intersected(picture.rect());
        for (int y = seen.top(); y <= seen.bottom(); ++y)
        {
            for (int x = seen.left(); x <= seen.right(); ++x)
            {
                ++counts[picture.pixel(x, y) | 0xFF000000u];
            }
        }
        QRgb ground = 0;
        int most = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        {
            if (it.value() > most)
            {
                most = it.value();
                ground = it.key();
            }
        }
        if (most == 0)
        {
            continue;
        }
        const QColor ink = *label->GetFontStyle().mColour;
        const double contrast = ContrastRatio(ink, QColor(ground));
        if (contrast < least)
        {
            faults << QStringLiteral("text \"%1\" (%2) in %3 on %4: contrast %5")
                          .arg(label->GetText().left(60), Describe(label), ink.name(), QColor(ground).name())
                          .arg(contrast, 0, 'f', 2);
        }
    }
}
} // namespace nWidgetTextChecks
