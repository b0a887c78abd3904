// The compressor models' stepped meter pictures: lamp strips and VU faces of our own drawing. A
// stepped meter shows its lit picture over the first lit steps and the unlit one beyond, so the two
// pictures differ only in the lamps (or the arc) and share every other pixel.
#include "QtGUIComponents/ProjectGraphicsFactory.h"

#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QVector>

#include <algorithm>
#include <cmath>

namespace
{
struct sMark
{
    int mStep;
    QString mText;
};

// The colours of one look: its face, its marks, and a lamp's unlit and lit tones by zone.
struct sLook
{
    const char* mName;
    bool mVU;
    QRgb mFace;
    QRgb mInk;
    QRgb mLowOff, mLowOn;
    QRgb mHighOff, mHighOn;
    QRgb mTopOff, mTopOn;
};

constexpr sLook kLooks[] = {
    // Round red-green lamps on a black rack strip.
    {"STRIP_16T", false, 0xFF161616, 0xFFC8C8C8, 0xFF0C300C, 0xFF30F040, 0xFF3A300A, 0xFFF0D020, 0xFF3A0C0C, 0xFFFF3020},
    // Flat bars on a blue-grey panel.
    {"STRIP_DYNA", false, 0xFF26303C, 0xFFE0E8F0, 0xFF123038, 0xFF40E0F0, 0xFF383018, 0xFFFFC040, 0xFF401818, 0xFFFF5040},
    // A cream face with a black arc.
    {"VU_16", true, 0xFFE8DDB8, 0xFF202020, 0xFF8A8470, 0xFF101010, 0xFF8A8470, 0xFF101010, 0xFFB89080, 0xFFD02010},
    // A backlit amber face.
    {"VU_OPTO", true, 0xFFF0B860, 0xFF301800, 0xFFB08040, 0xFF201000, 0xFFB08040, 0xFF201000, 0xFFC07050, 0xFFB01000},
    // A black face with a white arc.
    {"VU_76", true, 0xFF141414, 0xFFE8E8E8, 0xFF404040, 0xFFF0F0F0, 0xFF404040, 0xFFF0F0F0, 0xFF502020, 0xFFFF4030},
    // A pale green-grey face.
    {"VU_LEVEL", true, 0xFFD0D8C8, 0xFF203020, 0xFF889080, 0xFF183018, 0xFF889080, 0xFF183018, 0xFFA08878, 0xFFC02818},
};

const sLook* LookOf(const QString& style)
{
    for (const sLook& look : kLooks)
    {
        if (style.contains(QLatin1String(look.mName)))
        {
            return &look;
        }
    }
    return nullptr;
}

int Number(const QString& style, const QString& key)
{
    const QRegularExpression pattern(key + QStringLiteral(":(\\d+)"));
    const QRegularExpressionMatch match = pattern.match(style);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

QVector<sMark> MarksOf(const QString& style, int steps)
{
    QVector<sMark> marks;
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("Marks:(\\S*)")).match(style);
    if (!match.hasMatch())
    {
        return marks;
    }
    for (const QString& entry : match.captured(1).split(QLatin1Char(';'), Qt::SkipEmptyParts))
    {
        const int equals = entry.indexOf(QLatin1Char('='));
        bool ok = false;
        const int step = entry.left(equals).toInt(&ok);
        // A mark off the meter names no step.
        if (equals > 0 && ok && step >= 0 && step < steps)
        {
            marks.append({step, entry.mid(equals + 1)});
        }
    }
    std::sort(marks.begin(), marks.end(), [](const sMark& a, const sMark& b) { return a.mStep < b.mStep; });
    return marks;
}

// The zone tones of step i of n: the top sixth, the sixth below it, the rest; a gain-reduction
// strip is amber throughout.
QRgb Tone(const sLook& look, int step, int steps, bool lit, bool gainReduction)
{
    if (gainReduction)
    {
        return lit ? look.mHighOn : look.mHighOff;
    }
    const int fromTop = steps - 1 - step;
    if (fromTop < (steps + 5) / 6)
    {
        return lit ? look.mTopOn : look.mTopOff;
    }
    if (fromTop < 2 * ((steps + 5) / 6))
    {
        return lit ? look.mHighOn : look.mHighOff;
    }
    return lit ? look.mLowOn : look.mLowOff;
}

// A column of lamps, step 0 at the bottom, one pitch each; the marks in a label column at the left.
void PaintStrip(QPainter& painter, const QSize& size, const sLook& look, int steps, bool lit, bool gainReduction,
                const QVector<sMark>& marks)
{
    const double pitch = double(size.height()) / steps;
    QFont font;
    font.setPixelSize(qBound(7, int(pitch * 0.9), 11));
    painter.setFont(font);
    // The label column as wide as the widest mark, leaving the lamps at least half the width.
    int widest = 0;
    for (const sMark& mark : marks)
    {
        widest = qMax(widest, painter.fontMetrics().horizontalAdvance(mark.mText));
    }
    const int labels = marks.isEmpty() ? 0 : qMin(size.width() / 2, widest + 4);
    const double lampWidth = size.width() - labels - 4.0;
    painter.setPen(QColor::fromRgba(look.mInk));
    double lastY = 1e9;
    for (const sMark& mark : marks)
    {
        const double y = size.height() - (mark.mStep + 1) * pitch;
        // A mark too near the one below it would overwrite it.
        if (lastY - y < font.pixelSize())
        {
            continue;
        }
        lastY = y;
        painter.drawText(QRectF(0, y - 4, labels - 2, pitch + 8), Qt::AlignRight | Qt::AlignVCenter, mark.mText);
    }
    const bool round = QLatin1String(look.mName) == QLatin1String("STRIP_16T");
    painter.setPen(Qt::NoPen);
    for (int step = 0; step < steps; ++step)
    {
        const double gap = pitch >= 4.0 ? 1.0 : 0.0;
        const QRectF lamp(labels + 2.0, size.height() - (step + 1) * pitch + gap, lampWidth, pitch - 2 * gap);
        painter.setBrush(QColor::fromRgba(Tone(look, step, steps, lit, gainReduction)));
        if (round)
        {
            painter.drawRoundedRect(lamp, lamp.height() / 3, lamp.height() / 3);
        }
        else
        {
            painter.drawRect(lamp);
        }
    }
}

// A VU face: an arc spanning the width, cut by the steps' columns (step 0 at the left), its top
// sixth in the red; a tick and a mark over each marked step; the pivot and a bezel.
void PaintVU(QPainter& painter, const QSize& size, const sLook& look, int steps, bool lit, const QVector<sMark>& marks)
{
    const double w = size.width();
    const double h = size.height();
    const double radius = w * 0.72;
    const QPointF centre(w / 2, h * 0.32 + radius);
    const double band = qMax(4.0, h * 0.1);
    const double pitch = w / steps;
    auto arcY = [&](double x, double r) {
        const double dx = x - centre.x();
        return centre.y() - std::sqrt(qMax(0.0, r * r - dx * dx));
    };
    // The bezel first: the arc's end steps reach the edges and stay seen over it.
    painter.setPen(QPen(QColor(0, 0, 0), 2));
    painter.drawRect(QRectF(1, 1, w - 2, h - 2));
    painter.setPen(Qt::NoPen);
    for (int step = 0; step < steps; ++step)
    {
        const double x0 = step * pitch;
        const double x1 = x0 + pitch;
        // The band between the two radii over the step's columns.
        QPainterPath segment;
        segment.moveTo(x0, arcY(x0, radius));
        segment.lineTo(x1, arcY(x1, radius));
        segment.lineTo(x1, arcY(x1, radius - band));
        segment.lineTo(x0, arcY(x0, radius - band));
        segment.closeSubpath();
        const bool top = steps - 1 - step < (steps + 5) / 6;
        painter.setBrush(QColor::fromRgba(top ? (lit ? look.mTopOn : look.mTopOff) : (lit ? look.mLowOn : look.mLowOff)));
        painter.drawPath(segment);
    }
    painter.setPen(QPen(QColor::fromRgba(look.mInk), 1));
    QFont font;
    font.setPixelSize(qBound(8, int(h / 10), 14));
    painter.setFont(font);
    double lastX = -1e9;
    for (const sMark& mark : marks)
    {
        const double x = (mark.mStep + 0.5) * pitch;
        if (x - lastX < 24.0)
        {
            continue;
        }
        lastX = x;
        const double y = arcY(x, radius);
        painter.drawLine(QPointF(x, y - 1), QPointF(x, y - 5));
        // A mark at either end keeps its text on the face.
        painter.drawText(QRectF(qBound(2.0, x - 16, w - 34), y - 20, 32, 14), Qt::AlignCenter, mark.mText);
    }
    painter.drawText(QRectF(0, h * 0.62, w, h * 0.16), Qt::AlignCenter, QStringLiteral("VU"));
    painter.setBrush(QColor::fromRgba(look.mInk));
    painter.drawEllipse(QPointF(w / 2, h - 4), 4, 4);
}
} // namespace

QImage cProjectGraphicsFactory::SteppedMeterFace::GetPixmap(QSize size, QString style)
{
    const sLook* const look = LookOf(style);
    const int steps = Number(style, QStringLiteral("Steps"));
    if (look == nullptr || steps < 1 || size.width() < 4 || size.height() < 4)
    {
        DEBUG_ERR_TRACE("No stepped meter picture for \"%s\" at %dx%d", qPrintable(style), size.width(),
                        size.height());
        return QImage();
    }
    const bool lit = style.contains(QLatin1String(" ON"));
    const QVector<sMark> marks = MarksOf(style, steps);
    // Opaque, as the stepped meter draws it.
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor::fromRgba(look->mFace));
    QPainter painter(&image);
    cDrawingUtility::SetHighQuality(painter);
    if (look->mVU)
    {
        PaintVU(painter, size, *look, steps, lit, marks);
    }
    else
    {
        PaintStrip(painter, size, *look, steps, lit, style.contains(QLatin1String(" GR")), marks);
    }
    return image;
}
