/*
 * Draws the gate's envelope over a fixed time scale, with a warning when the envelope times add up
 * to too much. CreateControls gives each time a driver of its own, linked to the unit's parameter,
 * and each value change leads through Update to a repaint. paintEvent then reads the current
 * values afresh, and Corners turns them into pixel positions. Only the fixed geometry is stored,
 * and it is computed again on every resize.
 */
#include "Common/TouchScreen/FXUnits/GatedVerbGraphWidget.h"

#include "Common/TouchScreen/FXUnits/FXCCFormat.h"
#include "Common/TouchScreen/FXUnits/FXGUIFontManager.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/FXUnits/GatedVerbControlUnit.h"

#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/JVCCValueInterpreterQObject.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/UserControlDriverWrapper.h"
#include "QtGUIComponents/Widgets/ValueWidget.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>

namespace
{
const QColor kEnvelopeColour(155, 215, 255, 210);
const QColor kMarkColour(25, 56, 93, 255);

// The reference length of a time word: one unit is 2 ms.
int Length(UWORD value)
{
    // The word 32768 stands for zero time. 34368 is 1600 above it, which gives 1600 / 32 = 50
    // units, or 100 ms by Milliseconds below; the two divisors must keep their ratio of 2 for the
    // curve to agree with the time labels.
    return (int(value) - 32768) / 32;
}

int Milliseconds(UWORD value)
{
    // Integer division drops the fraction of a millisecond, so a sum of several times can come out
    // slightly low.
    return (int(value) - 32768) / 16;
}

// The free face the tree draws for Arial, at its design size for the screen's scale.
QFont LabelFont(int pointSize)
{
    return QFont(QStringLiteral("Liberation Sans"),
                 cFontManager::ScaledPointSize(pointSize, float(cScreenScaling::GetScalingFactor())));
}
} // namespace

// The panel is both the Qt parent and the source of the control data. It is dereferenced here, so
// it must not be null, while a null unit is accepted and only leaves the graph without drivers.
cGatedVerbGraphWidget::cGatedVerbGraphWidget(cGatedVerbControlUnit* panel, cFXUnit* fxUnit)
    : QWidget(panel), cControlData(static_cast<const cControlData&>(*panel)), mPanel(panel), mFXUnit(fxUnit)
{
    SetSizeProperties();
    const sFontStyle& style = cFXGUIFontManager::Instance()->mGatedVerbSourceNameStyle;
    for (cValueWidget*& widget : mValueWidgets)
    {
        widget = new cValueWidget(GetFlags(), this);
        widget->Init(style, cValueWidgetBase::PICTURE_BY_STATE);
        // The value widgets stay hidden: they serve as the controls that the drivers need, while
        // paintEvent draws the values itself.
        widget->hide();
    }
}

cGatedVerbGraphWidget::~cGatedVerbGraphWidget() = default;

int cGatedVerbGraphWidget::Scaled(double value, double scale)
{
    // Rounds to the nearest pixel, halves away from zero, where a plain cast would pull positive
    // coordinates towards the left and top.
    return int(std::lround(value * scale));
}

int cGatedVerbGraphWidget::GetRelativeX(int x) const
{
    return Scaled(x, ScaleX());
}

int cGatedVerbGraphWidget::GetRelativeY(int y) const
{
    return Scaled(y, ScaleY());
}

void cGatedVerbGraphWidget::SetSizeProperties()
{
    mLeft = GetRelativeX(5);
    mRight = GetRelativeX(344);
    mBaseLine = GetRelativeY(78);
    // These offsets are whole pixels and do not scale, so the base strip and the gap above the
    // ticks survive at small scales. At scale 1 the base line is 78, the strip ends at 79, the
    // ticks run from 80 to 81 and the labels stand on 93.
    mBaseLineBelow = mBaseLine + 1;
    mTickTop = mBaseLine + 2;
    mTickBottom = mBaseLine + GetRelativeY(2) + 1;
    mLabelBaseLine = GetRelativeY(93);
}

void cGatedVerbGraphWidget::CreateControls()
{
    if (mFXUnit == nullptr || mPanel == nullptr)
    {
        DEBUG_ERR_TRACE("Gated verb graph without a unit: no drivers");
        return;
    }
    const eJVFXProgramType program = eJVFXProgramType(mFXUnit->GetProgramType());
    // Unit and parameter both count from 1 in the driver name: unit number 0 with parameter index
    // 2 gives the panel's unit name followed by "1 ParamControl 3Graph".
    const int unitNumber = int(mFXUnit->GetFXUnitNumber()) + 1;
    for (int time = 0; time < NUMBER_OF_TIMES; ++time)
    {
        const UWORD index = kParameters[time];
        char name[sScreenObjectName::kCapacity];
        const int written = std::snprintf(name, sizeof(name), "%s %d ParamControl %dGraph", mPanel->GetUnitName(),
                                          unitNumber, int(index) + 1);
        // snprintf returns the length the full text needs, so a result equal to the buffer size
        // already means a cut name. That time is skipped, its driver stays unset, and
        // CurrentValues reports it as zero time.
        if (written < 0 || written >= int(sizeof(name)))
        {
            DEBUG_ERR_TRACE("FX panel driver name too long: %s", name);
            continue;
        }
        const sScreenObjectName prefixed = ApplyPrefix(GetPosition(), name);
        const sJVFXParameterType& range = cFXProgramDefine::GetParameterType(program, UBYTE(index));
        auto* const driver = new cUserControlDriverWrapper(
            cFXCCFormat::GetJVCCFormat(range.mFormat), mValueWidgets[size_t(time)], prefixed.Text(), range.mMinimum,
            range.mMaximum, false, GetExternalControllerManager(), cUserControl::LINEAR);
        char target[cFXUnit::kLinkNameLength];
        mFXUnit->GetFXCCNameToLinkTo(target, index);
        // One target name serves both links; the range and the value differ only in the parameter
        // number passed with it.
        driver->LinkRange(target, mFXUnit->GetFXCCRangeParamToLinkTo(index), 0);
        driver->Link(target, mFXUnit->GetFXCCValueParamToLinkTo(index), 0, true);
        mValueWidgets[size_t(time)]->ConnectToValueInterpreter(driver->GetValueInterpreter());
        mDrivers[size_t(time)] = driver;
    }
    for (cUserControlDriverWrapper* const driver : mDrivers)
    {
        // Entries skipped above for an overlong name are null and get no connection; the other
        // times still update the graph.
        if (driver != nullptr && driver->GetValueInterpreter() != nullptr)
        {
            connect(driver->GetValueInterpreter(), &cValueInterpreterQObject::ValueChanged, this,
                    &cGatedVerbGraphWidget::Update);
        }
    }
}

void cGatedVerbGraphWidget::Update()
{
    cDrawingUtility::Update(this);
}

void cGatedVerbGraphWidget::resizeEvent(QResizeEvent*)
{
    SetSizeProperties();
    cDrawingUtility::Update(this);
}

std::array<UWORD, cGatedVerbGraphWidget::NUMBER_OF_TIMES> cGatedVerbGraphWidget::CurrentValues() const
{
    std::array<UWORD, NUMBER_OF_TIMES> values{};
    for (int time = 0; time < NUMBER_OF_TIMES; ++time)
    {
        const cUserControlDriverWrapper* const driver = mDrivers[size_t(time)];
        // A missing driver, a missing interpreter and an interpreter of another kind all end as
        // null here and give 0x8000, which is 32768 and so a length of zero.
        const auto* const interpreter =
            driver != nullptr ? dynamic_cast<const cJVCCValueInterpreterQObject*>(driver->GetValueInterpreter())
                              : nullptr;
        // Before the links deliver: no time.
        values[size_t(time)] = interpreter != nullptr ? interpreter->GetCurrentValue() : UWORD(0x8000);
    }
    return values;
}

std::array<int, 6> cGatedVerbGraphWidget::Corners(const std::array<UWORD, NUMBER_OF_TIMES>& values) const
{
    const double sx = ScaleX();
    // Each corner starts from the one before, so a longer pre-delay shifts the whole envelope. At
    // scale 1, with mLeft 5, a pre-delay of 40 ms is 20 units and ends at 25, so xA is 26. An
    // attack of 100 ms then puts xB at 76, a hold of 100 ms puts xC at 126, and a release of 200
    // ms puts xD at 226.
    const int preDelayEnd = mLeft + Scaled(Length(values[PRE_DELAY]), sx);
    const int xA = preDelayEnd + 1;
    const int xB = xA + Scaled(Length(values[ATTACK]), sx);
    const int xC = xB + Scaled(Length(values[HOLD]), sx);
    const int xD = xC + Scaled(Length(values[RELEASE]), sx);
    return {mLeft, preDelayEnd, xA, xB, xC, xD};
}

bool cGatedVerbGraphWidget::ShowsWarning(const std::array<UWORD, NUMBER_OF_TIMES>& values)
{
    // The pre-delay is left out because it only shifts the envelope. A sum equal to kWarningMs
    // already warns.
    return Milliseconds(values[ATTACK]) + Milliseconds(values[HOLD]) + Milliseconds(values[RELEASE]) >= kWarningMs;
}

void cGatedVerbGraphWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    cDrawingUtility::SetHighQuality(painter);
    const std::array<UWORD, NUMBER_OF_TIMES> values = CurrentValues();
    const std::array<int, 6> x = Corners(values);
    QPainterPath envelope;
    envelope.setFillRule(Qt::WindingFill);
    envelope.moveTo(x[0], mBaseLine);
    envelope.lineTo(x[1], mBaseLine);
    envelope.lineTo(x[2], mBaseLine);
    // The attack rises to the top edge, the hold runs along it and the release falls back to the
    // base line. With no attack or release the flanks are vertical.
    envelope.lineTo(x[3], 0);
    envelope.lineTo(x[4], 0);
    envelope.lineTo(x[5], mBaseLine);
    envelope.lineTo(x[5] + 1, mBaseLine);
    // The path returns one pixel lower, so a strip remains visible along the whole scale even when
    // all times are zero. A release that ends beyond mRight makes this segment run back to the
    // left.
    envelope.lineTo(mRight, mBaseLine);
    envelope.lineTo(mRight, mBaseLineBelow);
    envelope.lineTo(mLeft, mBaseLineBelow);
    envelope.closeSubpath();
    painter.setPen(QPen(kEnvelopeColour, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.fillPath(envelope, QBrush(kEnvelopeColour));
    painter.drawPath(envelope);

    painter.setFont(LabelFont(14));
    static const char* const kLabels[] = {"0", "150", "300", "450", "600"};
    static const int kLabelX[] = {3, 71, 146, 221, 296};
    // Ticks are 75 units apart, which is 150 ms at 2 ms a unit. The first, at 6, is where xA falls
    // without a pre-delay: mLeft 5 plus 1.
    static const int kTickX[] = {6, 81, 156, 231, 306};
    for (int index = 0; index < 5; ++index)
    {
        painter.drawText(QPoint(GetRelativeX(kLabelX[index]), mLabelBaseLine), QString::fromLatin1(kLabels[index]));
        const int tick = GetRelativeX(kTickX[index]);
        painter.drawLine(tick, mTickTop, tick, mTickBottom);
    }
    if (ShowsWarning(values))
    {
        PaintWarning(painter, x[2]);
    }
}

void cGatedVerbGraphWidget::PaintWarning(QPainter& painter, int xA) const
{
    // It moves with the pre-delay.
    const int j = xA + GetRelativeX(251);
    // The letters use the 14 point font and the envelope-coloured pen that paintEvent left in the
    // painter, so the warning relies on being called after the labels are drawn.
    painter.drawText(QPoint(j + GetRelativeX(1), GetRelativeY(21)), QStringLiteral("M"));
    painter.drawText(QPoint(j + GetRelativeX(2), GetRelativeY(36)), QStringLiteral("A"));
    painter.drawText(QPoint(j + GetRelativeX(2), GetRelativeY(50)), QStringLiteral("X"));
    QPainterPath triangle;
    triangle.setFillRule(Qt::WindingFill);
    triangle.moveTo(j, GetRelativeY(67));
    // The tip is one unit wide, from 6 to 7, which centres it over a base running from 0 to 12 as
    // nearly as whole units allow.
    triangle.lineTo(j + GetRelativeX(6), GetRelativeY(53));
    triangle.lineTo(j + GetRelativeX(7), GetRelativeY(53));
    triangle.lineTo(j + GetRelativeX(12), GetRelativeY(67));
    triangle.closeSubpath();
    painter.fillPath(triangle, QBrush(kEnvelopeColour));
    painter.setFont(LabelFont(13));
    // The dark pen makes the mark stand out from the triangle, which has the envelope's colour.
    // Pen and font are not restored, so anything drawn after this call has to set its own.
    painter.setPen(QPen(kMarkColour, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawText(QPoint(j + GetRelativeX(5), GetRelativeY(66)), QStringLiteral("!"));
}
