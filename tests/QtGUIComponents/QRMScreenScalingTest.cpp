// QWidget forms scaled from the console's native screen: rectangles, and real
// widget trees with layouts and spacers, shown offscreen, at scales 1.0 and 1.5.
#include "QtGUIComponents/Widgets/ChannelStrips/ChannelStripWidget.h"
#include "QtGUIComponents/Widgets/ChannelStrips/StripDragSourcesFrame.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"

#include <gtest/gtest.h>

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QSpacerItem>
#include <QWidget>

#include <memory>

namespace
{
class cQRMScreenScalingTest : public ::testing::Test
{
protected:
    void TearDown() override { cScreenScaling::SetScalingFactor(1.0); }
};

struct sGeometryCase
{
    double mScale;
    QRect mNative;
    QRect mScaled;
};

TEST_F(cQRMScreenScalingTest, RectanglesAreScaledEdgeByEdgeCutTowardZero)
{
    const sGeometryCase cases[] = {
        {1.0, QRect(0, 0, 100, 50), QRect(QPoint(0, 0), QPoint(99, 49))},
        {1.0, QRect(-3, 7, 10, 10), QRect(QPoint(-3, 7), QPoint(6, 16))},
        {1.5, QRect(10, 10, 100, 50), QRect(QPoint(15, 15), QPoint(164, 89))},
        // -3 + trunc(-1.5): the left edge goes to -4, not -5.
        {1.5, QRect(-3, 0, 3, 1), QRect(QPoint(-4, 0), QPoint(-1, 0))},
        {1.5, QRect(1, 1, 1, 1), QRect(QPoint(1, 1), QPoint(2, 2))},
        {0.5, QRect(10, 10, 100, 50), QRect(QPoint(5, 5), QPoint(54, 29))},
    };
    for (const sGeometryCase& c : cases)
    {
        cScreenScaling::SetScalingFactor(c.mScale);
        const QRect& n = c.mNative;
        EXPECT_EQ(cQRMScreenScaling::GetScaledGeometry(n.x(), n.y(), n.width(), n.height()), c.mScaled)
            << c.mScale << " " << n.x() << "," << n.y();
        EXPECT_EQ(cQRMScreenScaling::GetScaledGeometry(n), c.mScaled) << c.mScale << " " << n.x() << "," << n.y();
    }
}

// A panel as the forms build them: a child widget with sizes, a grid with margins, spacing, a
// spacer and a nested row, a form layout, and a grandchild inside the child.
struct sForm
{
    sForm()
    {
        mPanel.setGeometry(0, 0, 800, 600);
        mChild = new QWidget(&mPanel);
        mChild->setGeometry(10, 20, 100, 40);
        mChild->setMinimumSize(11, 21);
        mChild->setMaximumSize(100, QWIDGETSIZE_MAX);
        mChild->setBaseSize(3, 5);
        mGrandchild = new QWidget(mChild);
        mGrandchild->setGeometry(2, 4, 20, 10);

        mGrid = new QGridLayout(mChild);
        mGrid->setContentsMargins(4, 5, 6, 7);
        mGrid->setHorizontalSpacing(3);
        mGrid->setVerticalSpacing(5);
        mSpacer = new QSpacerItem(10, 21, QSizePolicy::Expanding, QSizePolicy::Fixed);
        mGrid->addItem(mSpacer, 0, 0);
        mRow = new QHBoxLayout();
        mRow->setContentsMargins(1, 1, 1, 1);
        mRow->setSpacing(9);
        mRowSpacer = new QSpacerItem(7, 3, QSizePolicy::Minimum, QSizePolicy::MinimumExpanding);
        mRow->addItem(mRowSpacer);
        mGrid->addLayout(mRow, 1, 0);
        mForm = new QFormLayout();
        mForm->setHorizontalSpacing(8);
        mForm->setVerticalSpacing(2);
        mGrid->addLayout(mForm, 2, 0);
        mPanel.show();
    }

    QWidget mPanel;
    QWidget* mChild;
    QWidget* mGrandchild;
    QGridLayout* mGrid;
    QSpacerItem* mSpacer;
    QHBoxLayout* mRow;
    QSpacerItem* mRowSpacer;
    QFormLayout* mForm;
};

struct sLook
{
    QRect mChild;
    QSize mMinimum;
    QSize mMaximum;
    QSize mBase;
    QRect mGrandchild;
    QMargins mGridMargins;
    int mGridHorizontal;
    int mGridVertical;
    QSize mSpacer;
    QMargins mRowMargins;
    int mRowSpacing;
    QSize mRowSpacer;
    int mFormHorizontal;
    int mFormVertical;
};

sLook LookOf(const sForm& form)
{
    return {form.mChild->geometry(),          form.mChild->minimumSize(),      form.mChild->maximumSize(),
            form.mChild->baseSize(),          form.mGrandchild->geometry(),    form.mGrid->contentsMargins(),
            form.mGrid->horizontalSpacing(),  form.mGrid->verticalSpacing(),   form.mSpacer->sizeHint(),
            form.mRow->contentsMargins(),     form.mRow->spacing(),            form.mRowSpacer->sizeHint(),
            form.mForm->horizontalSpacing(),  form.mForm->verticalSpacing()};
}

void ExpectLook(const sLook& look, const sLook& expected)
{
    EXPECT_EQ(look.mChild, expected.mChild);
    EXPECT_EQ(look.mMinimum, expected.mMinimum);
    EXPECT_EQ(look.mMaximum, expected.mMaximum);
    EXPECT_EQ(look.mBase, expected.mBase);
    EXPECT_EQ(look.mGrandchild, expected.mGrandchild);
    EXPECT_EQ(look.mGridMargins, expected.mGridMargins);
    EXPECT_EQ(look.mGridHorizontal, expected.mGridHorizontal);
    EXPECT_EQ(look.mGridVertical, expected.mGridVertical);
    EXPECT_EQ(look.mSpacer, expected.mSpacer);
    EXPECT_EQ(look.mRowMargins, expected.mRowMargins);
    EXPECT_EQ(look.mRowSpacing, expected.mRowSpacing);
    EXPECT_EQ(look.mRowSpacer, expected.mRowSpacer);
    EXPECT_EQ(look.mFormHorizontal, expected.mFormHorizontal);
    EXPECT_EQ(look.mFormVertical, expected.mFormVertical);
}

TEST_F(cQRMScreenScalingTest, AtScaleOneAFormStaysAsItWasBuilt)
{
    cScreenScaling::SetScalingFactor(1.0);
    sForm form;
    const sLook before = LookOf(form);
    const QRect panel = form.mPanel.geometry();
    cQRMScreenScaling::ScaleWidgetUIChildren(&form.mPanel);
    cQRMScreenScaling::ScaleWidget(form.mChild);
    cQRMScreenScaling::ScaleLayout(form.mGrid);
    ExpectLook(LookOf(form), before);
    EXPECT_EQ(form.mPanel.geometry(), panel);
}

TEST_F(cQRMScreenScalingTest, AtOneAndAHalfEveryWidgetBelowThePanelIsScaledOnce)
{
    cScreenScaling::SetScalingFactor(1.5);
    sForm form;
    const QRect panel = form.mPanel.geometry();
    cQRMScreenScaling::ScaleWidgetUIChildren(&form.mPanel);
    // The layout places the grandchild no more: only its own scaling moves it.
    sLook expected;
    expected.mChild = QRect(QPoint(15, 30), QPoint(164, 89));
    // Sizes round to the nearest, halves upward; the unbounded maximum stays unbounded.
    expected.mMinimum = QSize(17, 32);
    expected.mMaximum = QSize(150, QWIDGETSIZE_MAX);
    expected.mBase = QSize(5, 8);
    expected.mGrandchild = QRect(QPoint(3, 6), QPoint(32, 20));
    expected.mGridMargins = QMargins(6, 7, 9, 10);
    expected.mGridHorizontal = 4;
    expected.mGridVertical = 7;
    expected.mSpacer = QSize(15, 31);
    expected.mRowMargins = QMargins(1, 1, 1, 1);
    expected.mRowSpacing = 13;
    expected.mRowSpacer = QSize(10, 4);
    expected.mFormHorizontal = 12;
    expected.mFormVertical = 3;
    ExpectLook(LookOf(form), expected);
    // The panel itself is left to its form.
    EXPECT_EQ(form.mPanel.geometry(), panel);
    // The spacers keep their policies.
    EXPECT_EQ(form.mSpacer->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(form.mSpacer->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(form.mRowSpacer->sizePolicy().verticalPolicy(), QSizePolicy::MinimumExpanding);
}

TEST_F(cQRMScreenScalingTest, LayoutsScaleTheirSpacersAndNestedLayoutsButNotTheirWidgets)
{
    cScreenScaling::SetScalingFactor(1.5);
    QWidget panel;
    QHBoxLayout* const row = new QHBoxLayout(&panel);
    row->setSpacing(5);
    QWidget* const inside = new QWidget();
    inside->setMinimumSize(20, 20);
    row->addWidget(inside);
    QSpacerItem* const spacer = new QSpacerItem(4, 4);
    row->addItem(spacer);
    cQRMScreenScaling::ScaleLayout(row);
    EXPECT_EQ(row->spacing(), 7);
    EXPECT_EQ(spacer->sizeHint(), QSize(6, 6));
    EXPECT_EQ(inside->minimumSize(), QSize(20, 20));

    // A spacer alone is scaled at any scale; nothing happens for what is not there.
    cQRMScreenScaling::ScaleSpacer(spacer);
    EXPECT_EQ(spacer->sizeHint(), QSize(9, 9));
    cQRMScreenScaling::ScaleSpacer(nullptr);
    cQRMScreenScaling::ScaleLayout(nullptr);
    cQRMScreenScaling::ScaleWidget(nullptr);
    cQRMScreenScaling::ScaleWidgetUIChildren(nullptr);
}

TEST_F(cQRMScreenScalingTest, StripsStripGridsAndScrollAreasSizeThemselvesAndKeepTheirChildren)
{
    cScreenScaling::SetScalingFactor(1.5);
    QWidget panel;
    panel.resize(800, 600);
    std::unique_ptr<QWidget> own[] = {
        std::make_unique<cChannelStripWidget>(sChannelStripKey(), sChannelStripWidgetStyle(), nullptr, false),
        std::make_unique<cStripDragSourcesFrame>(nullptr),
        std::make_unique<QScrollArea>()};
    for (std::unique_ptr<QWidget>& widget : own)
    {
        widget->setParent(&panel);
        widget->setGeometry(10, 10, 40, 40);
        QWidget* const child = new QWidget(widget.get());
        child->setGeometry(2, 2, 10, 10);
        cQRMScreenScaling::ScaleWidget(widget.get());
        cQRMScreenScaling::ScaleWidgetUIChildren(widget.get());
        EXPECT_EQ(widget->geometry(), QRect(10, 10, 40, 40)) << widget->metaObject()->className();
        EXPECT_EQ(child->geometry(), QRect(2, 2, 10, 10)) << widget->metaObject()->className();
    }
    // Nor are they scaled as children of a panel.
    cQRMScreenScaling::ScaleWidgetUIChildren(&panel);
    for (std::unique_ptr<QWidget>& widget : own)
    {
        EXPECT_EQ(widget->geometry(), QRect(10, 10, 40, 40)) << widget->metaObject()->className();
        widget->setParent(nullptr);
    }
}

TEST_F(cQRMScreenScalingTest, AWidgetLeftOfTheOriginMovesByItsCutShare)
{
    cScreenScaling::SetScalingFactor(1.5);
    QWidget panel;
    QWidget* const widget = new QWidget(&panel);
    widget->setGeometry(-3, -5, 10, 10);
    cQRMScreenScaling::ScaleWidget(widget);
    EXPECT_EQ(widget->pos(), QPoint(-4, -7));
    // The far edges (6, 4) move by trunc(0.5 x 7) and trunc(0.5 x 5).
    EXPECT_EQ(widget->geometry(), QRect(QPoint(-4, -7), QPoint(9, 6)));
}
} // namespace
