/*
 * Measures, lays out and paints a help note, and edits it when it was made editable. The stored
 * markup is the master copy: it is measured as plain text to size the box, and loaded into the
 * text box once. The size calculation sets the bubble's geometry to span both box and arrow
 * target, then places the children and picks the edge the arrow leaves; painting relies on those
 * results. Dragging a handle or typing changes the stored position or text, announces the change
 * and runs the same calculation again. A press in read mode hides the note and reports it as no
 * longer shown.
 */
#include "QtGUIComponents/Widgets/HelpBubble.h"

#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/Widgets/ColouredWidget.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QTextEdit>
#include <QVariant>
#include <QTouchEvent>
#include <QUrl>

#include <algorithm>
#include <array>
#include <cmath>

const int cHelpBubble::mBorderWidth = 5;
const double cHelpBubble::mCornerRadius = 10.0;
// Width of the arrow's base as a share of the edge it leaves.
const double cHelpBubble::mGapFraction = 0.25;
// Distance from the corner to the arrow's base as a share of that edge, never less than the corner
// radius.
const double cHelpBubble::mCornerOffsetFraction = 0.17;
const double cHelpBubble::mOutlineWidth = 2.0;
const int cHelpBubble::mEditWidgetSize = 40;
QColor cHelpBubble::mFillColor(255, 255, 0, 230);

namespace
{
// The text box is the measured text plus this on each axis; the box adds the border on each side.
constexpr int kTextMargin = 8;
constexpr int kTagSelectorHeight = 20;
constexpr int kFactoryImageSide = 14;

// The text box. A picture the text names is shown only from what the bubble registered (the
// program's own images): the text comes from the help file, and a plain text box would read any
// other name as a file from the disk.
class cHelpTextEdit : public QTextEdit
{
public:
    explicit cHelpTextEdit(QWidget* parent) : QTextEdit(parent) {}

protected:
    // The document looks in its own registered resources first, so this is reached for names that
    // AddImageResources did not supply. They all get one shared transparent pixel.
    QVariant loadResource(int, const QUrl&) override
    {
        static const QImage nothing = [] {
            QImage image(1, 1, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            return image;
        }();
        return nothing;
    }
};

// Halves go towards positive infinity: 22.5 gives 23 and -2.5 gives -2.
int RoundHalfUp(double value)
{
    return int(std::floor(value + 0.5));
}

// The three points an arrow adds to the outline: base, tip, base, in drawing order.
std::array<QPointF, 3> ArrowPoints(int position, QRectF box, QPointF tip, double offset, double gap)
{
    const double l = box.left();
    const double t = box.top();
    const double r = box.right();
    const double b = box.bottom();
    const double c = cHelpBubble::mCornerRadius;
    // The outline runs clockwise, so base points go left to right on the top edge, downwards on
    // the right, right to left on the bottom and upwards on the left. Swapping a pair would make
    // the outline cross itself.
    switch (position)
    {
    case 0:
        return {QPointF(l + offset, t), tip, QPointF(l + offset + gap, t)};
    case 1:
        return {QPointF(r - offset - gap, t), tip, QPointF(r - offset, t)};
    case 2:
        return {QPointF(r, t + offset), tip, QPointF(r, t + offset + gap)};
    case 3:
        return {QPointF(r, b - offset - gap), tip, QPointF(r, b - offset)};
    // These three put one base point at the corner radius rather than at the offset.
    case 4:
        return {QPointF(r - offset, b), tip, QPointF(r - c - gap, b)};
    case 5:
        return {QPointF(l + offset + gap, b), tip, QPointF(l + offset, b)};
    case 6:
        return {QPointF(l, b - offset), tip, QPointF(l, b - c - gap)};
    // Position 7, and also -1, for which BubblePath ignores the points.
    default:
        return {QPointF(l, t + c + gap), tip, QPointF(l, t + offset)};
    }
}
} // namespace

cHelpBubble::cHelpBubble(QString tag, int x, int y, int targetX, int targetY, QString text, bool editable,
                         QWidget* parent)
    : QWidget(parent), mTag(std::move(tag)), mX(x), mY(y), mTargetX(targetX), mTargetY(targetY),
      mText(std::move(text)), mEditable(editable)
{
    mTextEdit = new cHelpTextEdit(this);
    // Lines break only where the text says so, which is what CalculateBubbleSizes measures.
    mTextEdit->setLineWrapMode(QTextEdit::NoWrap);
    mTextEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mTextEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Typed or pasted text arrives plain; setHtml in LoadText still accepts markup.
    mTextEdit->setAcceptRichText(false);
    if (!mEditable)
    {
        mTextEdit->setReadOnly(true);
        mTextEdit->setFocusPolicy(Qt::NoFocus);
    }
    mTextEdit->setContentsMargins(0, 0, 0, 0);
    mTextEdit->setFont(cFontManager::Instance()->mScaledFonts[cFontManager::kStandardFontSlot].mFont);
    if (mEditable)
    {
        // Mouse presses in a scroll area go to its viewport, not to the text edit itself.
        mTextEdit->viewport()->installEventFilter(this);
    }
    // Registers the pictures before LoadText parses the markup that names them.
    AddImageResources();
    setAttribute(Qt::WA_AcceptTouchEvents);
    // Created after the text box and therefore stacked above it: in read mode it catches a press
    // anywhere on the box.
    mTouchArea = new QWidget(this);
    if (!mEditable)
    {
        mTouchArea->installEventFilter(this);
        // The press that closes the bubble is the bubble's: it must not go on to the page below.
        mTouchArea->setAttribute(Qt::WA_NoMousePropagation);
    }
    // The bubble itself takes presses: a widget transparent for the mouse hides its children from it
    // too, and the box's touch area and text box must be reached. Presses elsewhere on the bubble go
    // on to the viewer behind it, as they would without the bubble.
    if (mEditable)
    {
        mTouchArea->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // An explicit hide, so that showing the parent later does not show the bubble as well.
    setVisible(false);
    if (mEditable)
    {
        CreateEditWidgets();
    }
}

void cHelpBubble::CreateEditWidgets()
{
    mMoveHandle = new cColouredWidget(this, QColor(255, 255, 255, 150));
    mTargetHandle = new cColouredWidget(this, QColor(255, 255, 255, 150));
    mTagSelector = new QComboBox(this);
    mDeleteButton = new cColouredWidget(this, QColor(255, 0, 0, 150));
    connect(mDeleteButton, &cColouredWidget::Pressed, this, &cHelpBubble::DeletePressed);
    mDeleteButton->SetMouseReportingEnabled(true);
    mDeleteButton->SetMousePressRedirect(false);
    mDeleteButton->SetMouseReleaseRedirect(false);
    // Any index change, including one made by code, becomes a new tag; SetHelpTags blocks the
    // selector's signals for this reason.
    connect(mTagSelector, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { SetNewTag(mTagSelector->itemText(index)); });
    mMoveHandle->installEventFilter(this);
    mTargetHandle->installEventFilter(this);
    mEditWidgets = {mMoveHandle, mTargetHandle, mTagSelector, mDeleteButton, mTextEdit};
    connect(mTextEdit, &QTextEdit::textChanged, this, &cHelpBubble::UpdateTextFromEditBox);
}

void cHelpBubble::setVisible(bool visible)
{
    if (visible)
    {
        SetTextBoxLook();
    }
    QWidget::setVisible(visible);
}

void cHelpBubble::SetTextBoxLook()
{
    if (mTextBoxLookSet)
    {
        return;
    }
    mTextBoxLookSet = true;
    // Transparent, so the fill drawn by paintEvent shows through the text box.
    mTextEdit->setStyleSheet(QStringLiteral("background-color: #00000000; border: #00000000"));
}

// Records the shown state and tells listeners; it does not itself change the bubble's own
// visibility. The first call with true also does the pending measurement, before the early return,
// so listeners of ShownChanged find the sizes ready.
void cHelpBubble::SetShown(bool shown)
{
    if (mSizesPending && shown)
    {
        CalculateBubbleSizes();
        mSizesPending = false;
    }
    if (shown == mShown)
    {
        return;
    }
    mShown = shown;
    if (!mEditable)
    {
        mTouchArea->setVisible(shown);
    }
    LoadText();
    emit ShownChanged(shown);
}

void cHelpBubble::LoadText()
{
    if (mTextLoaded)
    {
        return;
    }
    mTextLoaded = true;
    // Filling the box is not an edit: it must neither rewrite the text nor mark the bubble changed.
    const QSignalBlocker blocker(mTextEdit);
    mTextEdit->setHtml(mText);
}

void cHelpBubble::SetHelpTags(QStringList tags)
{
    if (!mEditable)
    {
        return;
    }
    // Clearing and refilling moves the current index, which would otherwise reach SetNewTag and
    // overwrite the bubble's own tag.
    const QSignalBlocker blocker(mTagSelector);
    mTagSelector->clear();
    mTagSelector->insertItems(0, tags);
    const int own = mTagSelector->findText(mTag, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (own >= 0)
    {
        mTagSelector->setCurrentIndex(own);
    }
}

void cHelpBubble::SetNewTag(QString tag)
{
    if (tag == mTag)
    {
        return;
    }
    mTag = tag;
    emit TagChanged();
    emit DirtyChanged();
}

void cHelpBubble::SetDirty(bool dirty)
{
    if (dirty)
    {
        emit DirtyChanged();
    }
}

// Reduces the full HTML document that the text box returns to the few tags a help text keeps:
// bold, line break, table parts and images. For example, a paragraph holding a weight-600 span
// around "Gain" ends as <b>Gain</b>. The steps depend on their order. The result is not loaded
// back into the text box.
void cHelpBubble::UpdateTextFromEditBox()
{
    static const QRegularExpression style(QStringLiteral("<style.*/style>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression otherTags(
        QStringLiteral("<(?!b>|/b>|br />|table>|/table>|tr>|/tr>|td>|/td>|img[^>]*/>)([^>]*)>"));
    mText = mTextEdit->toHtml();
    // Must go before the tag removal, which would strip the style tags but leave the rules between
    // them as text.
    mText.remove(style);
    // Bold spans are turned into <b> while they still exist; otherTags would delete them.
    mText.replace(QStringLiteral("<span style=\" font-weight:600;\">"), QStringLiteral("<b>"));
    mText.replace(QStringLiteral("</span>"), QStringLiteral("</b>"));
    mText.remove(otherTags);
    mText.remove(QLatin1Char('\n'));
    mText.remove(QLatin1Char('\r'));
    // Decoded after the tag removal, so a tag typed as text survives it and becomes markup in
    // mText. The ampersand follows the angle brackets so that "&amp;lt;" ends as "&lt;" and not as
    // "<".
    mText.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    mText.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    mText.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    mText.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    // Listeners of DirtyChanged already see the new text here, but still the old box size.
    SetDirty(true);
    CalculateBubbleSizes();
}

void cHelpBubble::AddImageResources()
{
    static const QRegularExpression image(QStringLiteral("<img src=\"([^>]*)\"[^>]*/>"));
    const double scale = cScreenScaling::GetScalingFactor();
    QTextDocument* const document = mTextEdit->document();
    int from = 0;
    for (QRegularExpressionMatch match = image.match(mText, from); match.hasMatch(); match = image.match(mText, from))
    {
        // Continues behind this match, so the loop moves forward on each pass and ends.
        from = match.capturedStart() + match.capturedLength();
        if (image.captureCount() != 1)
        {
            DEBUG_ERR_TRACE("Unexpected capture count %d", image.captureCount());
            break;
        }
        const QString source = match.captured(1);
        // A leading colon names an icon of the graphics factory, drawn at the scaled size: at a
        // scale of 1.5 its side is 21 pixels.
        if (source.startsWith(QLatin1Char(':')))
        {
            const QString styleName = QString(source).remove(QLatin1Char(':'));
            const int side = RoundHalfUp(kFactoryImageSide * scale);
            document->addResource(
                QTextDocument::ImageResource, QUrl(QLatin1Char(':') + styleName),
                tProjectGraphicsFactory::GetImage<cProjectGraphicsFactory::Icon>(QSize(side, side), styleName));
            continue;
        }
        // The source comes from the help file: only the program's own images are read.
        QImage picture = cProjectGraphicsFactory::ImageFromFile::GetPixmap(QSize(), source.mid(3));
        if (!picture.isNull())
        {
            picture = picture.scaled(RoundHalfUp(picture.width() * scale), RoundHalfUp(picture.height() * scale),
                                     Qt::IgnoreAspectRatio, Qt::FastTransformation);
        }
        document->addResource(QTextDocument::ImageResource, QUrl(source), picture);
    }
}

// Splits the area around the box at its centre lines and extended diagonals. For a box at 0,0 of
// 200 by 100, a target at 50,-40 gives 0. A target at 300,-20 is beyond the corner: the rising
// diagonal is at -50 there, the target lies below it, and the right edge's upper part, 2, wins.
// The first matching row decides ties. The width must not be zero, since the slope divides by it.
int cHelpBubble::ChooseArrowPosition(QRect box, QPoint target)
{
    const double x = box.x();
    const double y = box.y();
    const double w = box.width();
    const double h = box.height();
    const double tx = target.x();
    const double ty = target.y();
    const double cx = x + w / 2;
    const double cy = y + h / 2;
    const double k = h / w;
    // The diagonals: top-left to bottom-right, and bottom-left to top-right.
    const double d1 = y + k * (tx - x);
    const double d2 = y + h - k * (tx - x);
    const bool rows[8] = {
        tx <= cx && ty <= y && ty <= d1,         // top, left part
        tx >= cx && ty <= y && ty <= d2,         // top, right part
        tx >= x + w && ty <= cy && ty >= d2,     // right, upper part
        tx >= x + w && ty >= cy && ty <= d1,     // right, lower part
        tx >= cx && ty >= y + h && ty >= d1,     // bottom, right part
        tx <= cx && ty >= y + h && ty >= d2,     // bottom, left part
        tx <= x && ty >= cy && ty <= d2,         // left, lower part
        tx <= x && ty <= cy && ty >= d1,         // left, upper part
    };
    for (int position = 0; position < 8; ++position)
    {
        if (rows[position])
        {
            return position;
        }
    }
    return -1;
}

// Subtracts the bubble's position, so the bubble's own geometry must be set before any child is
// placed.
void cHelpBubble::PlaceChild(QWidget* child, QRect inViewer) const
{
    child->setGeometry(inViewer.translated(-pos()));
}

void cHelpBubble::CalculateBubbleSizes()
{
    SetTextBoxLook();
    static const QRegularExpression heading(QStringLiteral("<h2>.*</h2>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression anyTag(QStringLiteral("<[^>]*>"));
    QString plain = mText;
    // Breaks and row ends become newlines before the tags are stripped, or the lines would be
    // measured as one.
    plain.replace(QStringLiteral("<br />"), QStringLiteral("\n"));
    plain.replace(QStringLiteral("</tr>"), QStringLiteral("\n"));
    const bool hasHeading = plain.contains(heading);
    plain.remove(heading);
    plain.remove(anyTag);
    // The entity counts as one narrow letter instead of six characters.
    plain.replace(QStringLiteral("&nbsp;"), QStringLiteral("l"));

    const QFontMetrics metrics(mTextEdit->font());
    // With no flags set, newlines start new lines, so this is the widest line by the height of all
    // lines.
    const QSize measured = metrics.size(0, plain);
    const int w = measured.width();
    int h = measured.height();
    if (hasHeading)
    {
        // The heading was taken out of the measured text; it is allowed two and a half body lines
        // instead, so a line height of 16 adds 40.
        h += int(2.5 * metrics.size(0, QStringLiteral("A")).height());
    }
    // A text of 120 by 48 gives a box of 138 by 66. Even an empty text leaves a width of 18, which
    // keeps the slope in ChooseArrowPosition finite.
    mBoxWidth = w + kTextMargin + 2 * mBorderWidth;
    mBoxHeight = h + kTextMargin + 2 * mBorderWidth;
    const QRect box(mX, mY, mBoxWidth, mBoxHeight);

    // Spans box and target. The rectangle includes both corner points, and with the extra pixel at
    // the top left this leaves room for the half of the two-pixel outline that falls outside the
    // box.
    setGeometry(QRect(QPoint(std::min(mX, mTargetX) - 1, std::min(mY, mTargetY) - 1),
                      QPoint(std::max(mX + mBoxWidth, mTargetX), std::max(mY + mBoxHeight, mTargetY))));
    PlaceChild(mTouchArea, box);
    PlaceChild(mTextEdit, QRect(mX + mBorderWidth, mY + mBorderWidth, w + kTextMargin, h + kTextMargin));
    mArrowPosition = ChooseArrowPosition(box, QPoint(mTargetX, mTargetY));

    if (mEditable)
    {
        // Handles are centred on the point they move, so a drag can take the pointer position as
        // the new value without an offset.
        const int half = mEditWidgetSize / 2;
        const QSize square(mEditWidgetSize, mEditWidgetSize);
        PlaceChild(mMoveHandle, QRect(QPoint(mX - half, mY - half), square));
        PlaceChild(mTargetHandle, QRect(QPoint(mTargetX - half, mTargetY - half), square));
        PlaceChild(mTagSelector, QRect(mX, mY + mBoxHeight + mBorderWidth, mBoxWidth, kTagSelectorHeight));
        PlaceChild(mDeleteButton, QRect(QPoint(mX + mBoxWidth - half, mY - half), square));
    }
    // The text or arrow may have changed while the geometry stayed the same, in which case
    // setGeometry alone would not repaint.
    update();
}

QPainterPath cHelpBubble::BubblePath() const
{
    const QRectF box(mX - x(), mY - y(), mBoxWidth, mBoxHeight);
    const QPointF tip(mTargetX - x(), mTargetY - y());
    const double l = box.left();
    const double t = box.top();
    const double r = box.right();
    const double b = box.bottom();
    const double c = mCornerRadius;
    const double d = 2 * mCornerRadius;
    const bool vertical = mArrowPosition == 2 || mArrowPosition == 3 || mArrowPosition == 6 || mArrowPosition == 7;
    const double edge = vertical ? box.height() : box.width();
    // On an edge of 200 the arrow's base starts 34 from the corner and is 50 wide; on an edge of
    // 40 the 6.8 is raised to the radius of 10, so the base stays off the rounded corner.
    const double offset = mArrowPosition < 0 ? c : std::max(c, mCornerOffsetFraction * edge);
    const double gap = mArrowPosition < 0 ? 0.0 : mGapFraction * edge;
    const std::array<QPointF, 3> arrow = ArrowPoints(mArrowPosition, box, tip, offset, gap);

    QPainterPath path;
    // Each edge in turn, clockwise from the top-left, with the arrow where it leaves that edge.
    const auto arrowOnEdge = [&](int edgeIndex) {
        // Positions pair up by edge: 0 and 1 top, 2 and 3 right, 4 and 5 bottom, 6 and 7 left. The
        // sign test is needed because -1 / 2 is 0 and would select the top edge.
        if (mArrowPosition >= 0 && mArrowPosition / 2 == edgeIndex)
        {
            for (const QPointF& point : arrow)
            {
                path.lineTo(point);
            }
        }
    };
    path.moveTo(l + c, t);
    arrowOnEdge(0);
    path.lineTo(r - c, t);
    // Qt measures angles anticlockwise from three o'clock, so a sweep of -90 from 90 runs
    // clockwise from the top to the right edge.
    path.arcTo(QRectF(r - d, t, d, d), 90, -90);
    arrowOnEdge(1);
    path.lineTo(r, b - c);
    path.arcTo(QRectF(r - d, b - d, d, d), 0, -90);
    arrowOnEdge(2);
    path.lineTo(l + c, b);
    path.arcTo(QRectF(l, b - d, d, d), 270, -90);
    arrowOnEdge(3);
    path.lineTo(l, t + c);
    path.arcTo(QRectF(l, t, d, d), 180, -90);
    path.closeSubpath();
    return path;
}

void cHelpBubble::paintEvent(QPaintEvent*)
{
    // Both sizes are -1 until the first calculation; before that there is no box to draw.
    if (mBoxWidth < 0 || mBoxHeight < 0)
    {
        return;
    }
    QPainter painter(this);
    cDrawingUtility::SetHighQuality(painter);
    const QPainterPath path = BubblePath();
    // Filled before the outline is drawn, or the fill would cover the inner half of the line.
    painter.fillPath(path, QBrush(mFillColor, Qt::SolidPattern));
    painter.setPen(QPen(QBrush(QColor(0, 0, 0, 255)), mOutlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
}

// Anything other than a touch update is cast to a mouse event, so callers must pass no other kind.
QPoint cHelpBubble::PointerPosition(QEvent* event) const
{
    // The box and the target are in the viewer's coordinates, which are the window's only when the
    // viewer sits at the window's origin: the pointer is taken in the viewer's.
    QWidget* const viewer = parentWidget() != nullptr ? parentWidget() : window();
    if (event->type() == QEvent::TouchUpdate)
    {
        const QList<QTouchEvent::TouchPoint> points = static_cast<QTouchEvent*>(event)->touchPoints();
        if (points.isEmpty())
        {
            return QPoint(mX, mY);
        }
        const QPointF screen = points.first().screenPos();
        return viewer->mapFromGlobal(QPoint(RoundHalfUp(screen.x()), RoundHalfUp(screen.y())));
    }
    // The window position is used because the local one is relative to the handle, which moves
    // during the drag.
    const QPointF inWindow = static_cast<QMouseEvent*>(event)->windowPos();
    return viewer->mapFrom(window(), QPoint(int(inWindow.x()), int(inWindow.y())));
}

// Acts on events of the touch area, the two handles and the text viewport. The base call at the
// end returns false, so the watched widget still receives each event afterwards.
bool cHelpBubble::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (!mEditable && watched == mTouchArea && type == QEvent::MouseButtonPress)
    {
        setVisible(false);
        // ShownChanged is sent only if the bubble counted as shown, so a second press does not
        // report the closing again.
        if (mShown)
        {
            mShown = false;
            mTouchArea->hide();
            LoadText();
            emit ShownChanged(false);
        }
        event->accept();
    }
    else if (mEditable && (type == QEvent::TouchUpdate || type == QEvent::MouseMove))
    {
        const QPoint position = PointerPosition(event);
        if (watched == mMoveHandle)
        {
            mX = position.x();
            mY = position.y();
        }
        else if (watched == mTargetHandle)
        {
            mTargetX = position.x();
            mTargetY = position.y();
        }
        SetDirty(true);
        // Moves the bubble, its children and the arrow to the new position; until then only the
        // stored coordinates have changed.
        CalculateBubbleSizes();
    }
    else if (mEditable && watched == mTextEdit->viewport() && type == QEvent::MouseButtonPress)
    {
        // So that the text box takes the keyboard.
        mTextEdit->window()->activateWindow();
    }
    return QWidget::eventFilter(watched, event);
}
