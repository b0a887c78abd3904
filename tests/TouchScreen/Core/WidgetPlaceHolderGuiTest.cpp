// Legacy QWidget forms shown in a QML page through placeholders, on real
// widgets: the page is a QQuickWidget (the editor's main widget is one) whose
// scene holds WidgetPlaceHolderBase items, and the forms are its child
// widgets, laid over the items' rectangles. What the placeholders paint is read
// back from the scene's own frame, what the forms do from the widgets.
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "QtGUIComponents/ScaleFactor.h"
#include "TouchScreen/Core/LegacyForms.h"
#include "TouchScreen/Forms/Processing/InsertForm.h"
#include "TouchScreen/Core/LegacyWidgetManager.h"
#include "TouchScreen/Core/WidgetPlaceHolder.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsView>
#include <QPainter>
#include <QPushButton>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTouchDevice>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace
{
typedef cLegacyWidgetManager tManager;
const QColor kMagenta(255, 0, 255);

// Two placeholders on a page of the main widget's size, the first at fractional coordinates.
constexpr const char* kPage = R"(import QtQuick 2.15
import Trelon 1.0
Rectangle {
    width: 1280; height: 800; color: "black"
    WidgetPlaceHolderBase { objectName: "first"; x: 60.4; y: 30.6; width: 600; height: 400 }
    WidgetPlaceHolderBase { objectName: "second"; x: 700; y: 450; width: 300; height: 200 }
}
)";

// A form of one colour, so that its snapshot shows which form it is.
std::unique_ptr<QWidget> MakeForm(const QColor& colour)
{
    auto form = std::make_unique<QWidget>();
    form->setAutoFillBackground(true);
    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, colour);
    form->setPalette(palette);
    return form;
}

class WidgetPlaceHolderGuiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cEventLoggerInterface::SetInstance(&mTraces);
        gScaleFactor = 1.0;
        cUIManagerHolder::CreateInstance();
        mManager = tManager::Instance();
        ASSERT_NE(mManager, nullptr);
        ASSERT_EQ(tManager::Instance(), mManager);
        ASSERT_TRUE(mFolder.isValid());
        QFile file(mFolder.filePath(QStringLiteral("Page.qml")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kPage);
        file.close();
        mMainWidget = std::make_unique<QQuickWidget>();
        mMainWidget->setResizeMode(QQuickWidget::SizeRootObjectToView);
        mMainWidget->resize(1280, 800);
        mManager->SetParentWidget(mMainWidget.get());
        mMainWidget->setSource(QUrl::fromLocalFile(file.fileName()));
        ASSERT_NE(mMainWidget->rootObject(), nullptr) << mMainWidget->errors().size();
        mMainWidget->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mMainWidget.get()));
        mFirst = mMainWidget->rootObject()->findChild<cWidgetPlaceHolder*>(QStringLiteral("first"));
        mSecond = mMainWidget->rootObject()->findChild<cWidgetPlaceHolder*>(QStringLiteral("second"));
        ASSERT_NE(mFirst, nullptr);
        ASSERT_NE(mSecond, nullptr);
    }
    void TearDown() override
    {
        // The forms are the main widget's children by then.
        mForms.clear();
        mMainWidget.reset();
        cUIManagerHolder::DeleteInstance();
        cEventLoggerInterface::SetInstance(nullptr);
    }

    QWidget* Register(nTouchScreen::ePosition position, tManager::eLegacyWidgetID id, const QColor& colour)
    {
        mForms.push_back(MakeForm(colour));
        EXPECT_TRUE(mManager->RegisterWidget(position, id, mForms.back().get()));
        return mForms.back().get();
    }
    // The colour the scene shows at the middle of a placeholder.
    QColor SceneColourAt(const cWidgetPlaceHolder* placeholder)
    {
        QCoreApplication::processEvents();
        const QPointF middle = placeholder->mapToScene(QPointF(placeholder->width() / 2, placeholder->height() / 2));
        return mMainWidget->grabFramebuffer().pixelColor(middle.toPoint());
    }
    static QColor SnapshotColour(const cWidgetPlaceHolder* placeholder)
    {
        const QImage image = placeholder->GetPixmap().toImage();
        return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
    }

    cRecordingEventLogger mTraces;
    QTemporaryDir mFolder;
    tManager* mManager = nullptr;
    std::vector<std::unique_ptr<QWidget>> mForms;
    std::unique_ptr<QQuickWidget> mMainWidget;
    cWidgetPlaceHolder* mFirst = nullptr;
    cWidgetPlaceHolder* mSecond = nullptr;
};

TEST_F(WidgetPlaceHolderGuiTest, WithoutAWidgetAPlaceholderPaintsMagentaAndOtherNeverShowsOne)
{
    EXPECT_EQ(mFirst->GetPosition(), nTouchScreen::Other);
    EXPECT_EQ(mFirst->GetWidgetID(), tManager::Unknown);
    EXPECT_TRUE(mFirst->GetPixmap().isNull());
    EXPECT_EQ(SceneColourAt(mFirst), kMagenta);

    // Registered under the editor's own position, a form is never shown, whatever the id.
    QWidget* const form = Register(nTouchScreen::Other, tManager::FXUnitForm, Qt::green);
    mFirst->setWidgetID(tManager::FXUnitForm);
    mFirst->setX(61);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(mFirst->GetPixmap().isNull());
    EXPECT_EQ(SceneColourAt(mFirst), kMagenta);
    EXPECT_EQ(mTraces.ErrorCount(), 0u);
}

TEST_F(WidgetPlaceHolderGuiTest, TheFormLiesOverThePlaceholdersRoundedRectangleAndItsSnapshotIsPainted)
{
    QWidget* const form = Register(nTouchScreen::Left, tManager::InsertAForm, Qt::green);
    EXPECT_EQ(form->parentWidget(), mMainWidget.get());
    EXPECT_FALSE(form->isVisible());
    mFirst->setPosition(nTouchScreen::Left);
    mFirst->setWidgetID(tManager::InsertAForm);
    // Corners (60.4, 30.6) and (660.4, 430.6), each to the nearest pixel.
    EXPECT_EQ(form->geometry(), QRect(60, 31, 600, 400));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(mFirst->GetPixmap().size(), QSize(600, 400));
    EXPECT_EQ(SceneColourAt(mFirst), QColor(Qt::green));

    // Moving the placeholder moves the form.
    mFirst->setY(100.5);
    EXPECT_EQ(form->geometry(), QRect(60, 101, 600, 400));
    // The other placeholder shows nothing of it.
    EXPECT_EQ(SceneColourAt(mSecond), kMagenta);
    EXPECT_EQ(mTraces.ErrorCount(), 0u);
}

// A form of one colour that counts how often it is drawn, on the screen or into a snapshot.
class cCountedForm : public QWidget
{
public:
    explicit cCountedForm(const QColor& colour) : mColour(colour) {}
    int mPaints = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++mPaints;
        QPainter(this).fillRect(rect(), mColour);
    }

private:
    const QColor mColour;
};

// A page laid out again moves and sizes its placeholder many times before the window draws: the
// form is drawn for one snapshot before the frame, not one a move, and the frame shows it; a
// snapshot read meanwhile is a fresh one.
TEST_F(WidgetPlaceHolderGuiTest, ManyMovesBeforeAFrameDrawTheFormForOneSnapshot)
{
    for (const bool fitted : {false, true})
    {
        SCOPED_TRACE(fitted ? "fitted" : "at its own size");
        cCountedForm form(Qt::green);
        form.resize(600, 400);
        ASSERT_TRUE(mManager->RegisterWidget(nTouchScreen::Left, tManager::InsertAForm, &form));
        mFirst->setFitted(fitted);
        mFirst->setPosition(nTouchScreen::Left);
        mFirst->setWidgetID(tManager::InsertAForm);
        ASSERT_TRUE(WaitUntil([&] { return SnapshotColour(mFirst) == QColor(Qt::green); }));
        ASSERT_EQ(SceneColourAt(mFirst), QColor(Qt::green));
        // Whatever the screen's own drawing of the form still had to do.
        QCoreApplication::processEvents();
        form.mPaints = 0;
        for (int step = 1; step <= 8; ++step)
        {
            mFirst->setX(60 + step);
            mFirst->setWidth(600 - step);
        }
        EXPECT_EQ(form.mPaints, 0) << "drawn for a snapshot before the frame";
        EXPECT_TRUE(mFirst->IsSnapshotDue());
        EXPECT_EQ(SceneColourAt(mFirst), QColor(Qt::green));
        EXPECT_FALSE(mFirst->IsSnapshotDue());
        // One snapshot for the sixteen changes, and the screen's own drawing of the moved form
        // (once or twice, as the window system asks).
        EXPECT_LT(form.mPaints, 8);
        EXPECT_GE(form.mPaints, 1);
        // A snapshot read before the frame is taken then, from where the form lies now.
        form.mPaints = 0;
        mFirst->setX(61);
        ASSERT_TRUE(mFirst->IsSnapshotDue());
        EXPECT_EQ(SnapshotColour(mFirst), QColor(Qt::green));
        EXPECT_FALSE(mFirst->IsSnapshotDue());
        EXPECT_EQ(form.mPaints, 1);
        mManager->UnregisterWidget(nTouchScreen::Left, tManager::InsertAForm);
        mFirst->setWidgetID(tManager::Unknown);
        mFirst->setX(60.4);
        mFirst->setWidth(600);
        form.setParent(nullptr);
    }
    EXPECT_EQ(mTraces.ErrorCount(), 0u);
}

// Qt's warnings while alive, as they would reach the output.
std::vector<QString> gQtWarnings;
void RecordQtWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
    {
        gQtWarnings.push_back(message);
    }
}

// A fitted placeholder squeezed to no area has a frame of no size: its snapshot is none, taken
// without painting on an empty picture, and the form's comes back with the area.
TEST_F(WidgetPlaceHolderGuiTest, AFittedPlaceholderWithoutAreaHasNoSnapshotAndPaintsOnNothing)
{
    mSecond->setPosition(nTouchScreen::Right);
    QWidget* const form = Register(nTouchScreen::Right, tManager::AMMForm, Qt::green);
    form->setFixedSize(600, 400);
    mSecond->setFitted(true);
    mSecond->setWidgetID(tManager::AMMForm);
    ASSERT_TRUE(WaitUntil([&] { return SnapshotColour(mSecond) == QColor(Qt::green); }));
    struct sCase
    {
        const char* mWhat;
        qreal mWidth;
        qreal mHeight;
        bool mSnapshot;
    };
    // Each squeeze twice: the second finds the form already hidden, drawn from the form itself.
    for (const sCase& c : {sCase{"no width", 0, 200, false}, sCase{"no width, another height", 0, 100, false},
                           sCase{"no height", 300, 0, false}, sCase{"no height, another width", 200, 0, false},
                           sCase{"its area again", 300, 200, true}})
    {
        SCOPED_TRACE(c.mWhat);
        gQtWarnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(RecordQtWarning);
        mSecond->setWidth(c.mWidth);
        mSecond->setHeight(c.mHeight);
        QCoreApplication::processEvents();
        qInstallMessageHandler(previous);
        EXPECT_EQ(gQtWarnings.size(), 0u) << (gQtWarnings.empty() ? "" : qPrintable(gQtWarnings.front()));
        if (c.mSnapshot)
        {
            EXPECT_TRUE(WaitUntil([&] { return SnapshotColour(mSecond) == QColor(Qt::green); }));
        }
        else
        {
            EXPECT_TRUE(mSecond->GetPixmap().isNull());
        }
    }
    EXPECT_EQ(mTraces.ErrorCount(), 0u);
}

// Laid over its placeholder or drawn fitted in a frame of its own: a fitted form's frame draws nothing
// of the hidden form, so its snapshot is drawn from the form.
TEST_F(WidgetPlaceHolderGuiTest, ASuppressedPlaceholderHidesItsFormButKeepsRefreshingItsSnapshot)
{
    mSecond->setPosition(nTouchScreen::Right);
    for (const bool fitted : {false, true})
    {
        SCOPED_TRACE(fitted ? "fitted" : "laid over");
        const tManager::eLegacyWidgetID id = fitted ? tManager::AMMForm : tManager::SourceSelectForm;
        QWidget* const form = Register(nTouchScreen::Right, id, Qt::green);
        if (fitted)
        {
            // A laid-out size for the fitted frame to draw.
            form->setFixedSize(600, 400);
        }
        mSecond->setFitted(fitted);
        mSecond->setWidgetID(id);
        ASSERT_TRUE(form->isVisible());
        ASSERT_TRUE(mSecond->IsRefreshing());
        ASSERT_TRUE(WaitUntil([&] { return SnapshotColour(mSecond) == QColor(Qt::green); }))
            << qPrintable(SnapshotColour(mSecond).name());

        mSecond->setSuppress(true);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(SnapshotColour(mSecond), QColor(Qt::green));
        EXPECT_EQ(SceneColourAt(mSecond), QColor(Qt::green));

        // The form changes while hidden: within a refresh the snapshot follows, and the form stays hidden.
        QPalette palette = form->palette();
        palette.setColor(QPalette::Window, Qt::blue);
        form->setPalette(palette);
        std::vector<qint64> refreshes;
        QElapsedTimer clock;
        clock.start();
        const QMetaObject::Connection heard = QObject::connect(
            mSecond, &cWidgetPlaceHolder::pixmapChanged, [&] { refreshes.push_back(clock.elapsed()); });
        ASSERT_TRUE(WaitUntil([&] { return refreshes.size() >= 3; }, 5000));
        QObject::disconnect(heard);
        EXPECT_EQ(SnapshotColour(mSecond), QColor(Qt::blue));
        EXPECT_EQ(SceneColourAt(mSecond), QColor(Qt::blue));
        EXPECT_FALSE(form->isVisible());
        // Twice a second: the coarse timer may fire up to 5 % early, and a tick a loaded run delays does
        // not move the next, which keeps its time, so only the count over the whole span is bounded.
        const qint64 span = refreshes.back() - refreshes.front();
        EXPECT_LE(qint64(refreshes.size()) - 1, span / 475 + 1) << span << " ms";

        mSecond->setSuppress(false);
        EXPECT_TRUE(form->isVisible());
    }
}

TEST_F(WidgetPlaceHolderGuiTest, AFormHolderIsToldJustBeforeItsWidgetIsShownOrHidden)
{
    QWidget* const form = Register(nTouchScreen::Left, tManager::InsertAForm, Qt::green);
    // What the form holder hears, with the widget's visibility at that moment.
    std::vector<std::pair<bool, bool>> told;
    mManager->SetFormNotifier([&](QWidget* widget, bool aboutToShow) {
        EXPECT_EQ(widget, form);
        told.emplace_back(aboutToShow, widget->isVisible());
    });
    mFirst->setPosition(nTouchScreen::Left);
    mFirst->setWidgetID(tManager::InsertAForm);
    mFirst->setX(70);
    mFirst->setSuppress(true);
    mFirst->setSuppress(false);
    mFirst->setVisible(false);
    EXPECT_EQ(told, (std::vector<std::pair<bool, bool>>{{true, false}, {false, true}, {true, false}, {false, true}}));
    // The placeholder's end hides the form again, with the holder told first.
    mFirst->setVisible(true);
    told.clear();
    delete mFirst;
    mFirst = nullptr;
    EXPECT_EQ(told, (std::vector<std::pair<bool, bool>>{{false, true}}));
    EXPECT_FALSE(form->isVisible());
}

TEST_F(WidgetPlaceHolderGuiTest, HidingThePlaceholderStopsItsRefreshAndHidesTheFormAsDoesItsEnd)
{
    QWidget* const form = Register(nTouchScreen::Left, tManager::AMMForm, Qt::green);
    mFirst->setPosition(nTouchScreen::Left);
    mFirst->setWidgetID(tManager::AMMForm);
    ASSERT_TRUE(form->isVisible());
    mFirst->setVisible(false);
    EXPECT_FALSE(mFirst->IsRefreshing());
    EXPECT_FALSE(form->isVisible());
    mFirst->setVisible(true);
    EXPECT_TRUE(mFirst->IsRefreshing());
    EXPECT_TRUE(form->isVisible());

    delete mFirst;
    mFirst = nullptr;
    EXPECT_FALSE(form->isVisible());
}

// A page let go as a loader lets it go (out of the scene, hidden) and deleted only once the page
// that replaces it shows the same form: the page that goes leaves the form where the new one put
// it, shown, whenever its deletion comes.
TEST_F(WidgetPlaceHolderGuiTest, APageLetGoLeavesTheFormToThePlaceholderThatShowsItNow)
{
    QWidget* const form = Register(nTouchScreen::Left, tManager::InsertAForm, Qt::green);
    form->setFixedSize(1160, 892);
    QQuickItem* const root = mMainWidget->rootObject();
    for (const bool fitted : {false, true})
    {
        SCOPED_TRACE(fitted ? "fitted" : "placed");
        auto* const oldPage = new QQuickItem(root);
        oldPage->setSize(root->size());
        auto* const old = new cWidgetPlaceHolder(oldPage);
        old->QQuickItem::setPosition(QPointF(40, 20));
        old->setSize(QSizeF(500, 300));
        auto* const shown = new cWidgetPlaceHolder(root);
        shown->QQuickItem::setPosition(QPointF(700, 450));
        shown->setSize(QSizeF(300, 200));
        old->setFitted(fitted);
        old->setPosition(nTouchScreen::Left);
        old->setWidgetID(tManager::InsertAForm);
        ASSERT_TRUE(mManager->GetShownWidget(nTouchScreen::Left, tManager::InsertAForm)->isVisible());

        oldPage->setParentItem(nullptr);
        oldPage->setVisible(false);
        EXPECT_FALSE(form->isVisible());
        shown->setFitted(fitted);
        shown->setPosition(nTouchScreen::Left);
        shown->setWidgetID(tManager::InsertAForm);
        QWidget* const now = mManager->GetShownWidget(nTouchScreen::Left, tManager::InsertAForm);
        ASSERT_TRUE(now->isVisible());
        const QRect placed = now->geometry();

        // Moved while it waits, then deleted with its page.
        oldPage->setX(150);
        EXPECT_TRUE(now->isVisible());
        EXPECT_EQ(now->geometry(), placed);
        delete oldPage;
        QCoreApplication::processEvents();
        EXPECT_TRUE(now->isVisible());
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(now->geometry(), placed);
        EXPECT_EQ(now->geometry().topLeft(), shown->mapToScene(QPointF(0, 0)).toPoint());
        // The form still goes with the placeholder that shows it.
        shown->setVisible(false);
        EXPECT_FALSE(form->isVisible());
        shown->setVisible(true);
        EXPECT_TRUE(form->isVisible());
        delete shown;
        EXPECT_FALSE(form->isVisible());
    }
    EXPECT_EQ(mTraces.ErrorCount(), 0u);
}

TEST_F(WidgetPlaceHolderGuiTest, APlaceholderHiddenOrOutOfItsWindowDropsItsSnapshotAndTakesAFreshOneBack)
{
    // A laid-out size for the fitted frame to draw.
    Register(nTouchScreen::Left, tManager::AMMForm, Qt::green)->setFixedSize(1160, 892);
    mFirst->setPosition(nTouchScreen::Left);
    mFirst->setWidgetID(tManager::AMMForm);
    QQuickItem* const page = mMainWidget->rootObject();
    // A suppressed placeholder still paints, its form hidden: it keeps the form's snapshot.
    const struct
    {
        const char* mName;
        std::function<void()> mAway;
        std::function<void()> mBack;
        bool mKept;
    } cases[] = {
        {"hidden", [&] { mFirst->setVisible(false); }, [&] { mFirst->setVisible(true); }, false},
        {"out of its window", [&] { mFirst->setParentItem(nullptr); }, [&] { mFirst->setParentItem(page); }, false},
        {"suppressed", [&] { mFirst->setSuppress(true); }, [&] { mFirst->setSuppress(false); }, true},
    };
    for (const bool fitted : {false, true})
    {
        mFirst->setFitted(fitted);
        for (const auto& c : cases)
        {
            ASSERT_EQ(SnapshotColour(mFirst), QColor(Qt::green)) << c.mName << " fitted " << fitted;
            c.mAway();
            if (c.mKept)
            {
                EXPECT_EQ(SnapshotColour(mFirst), QColor(Qt::green)) << c.mName << " fitted " << fitted;
            }
            else
            {
                EXPECT_TRUE(mFirst->GetPixmap().isNull()) << c.mName << " fitted " << fitted;
            }
            c.mBack();
            // Within a refresh: a fitted form shown again is snapshot once its frame draws it.
            EXPECT_TRUE(WaitUntil([&] { return SnapshotColour(mFirst) == QColor(Qt::green); }))
                << c.mName << " fitted " << fitted;
        }
    }
    EXPECT_EQ(mTraces.ErrorCount(), 0u);
}

TEST_F(WidgetPlaceHolderGuiTest, ASecondFormUnderTheKeyReplacesTheFirstWhichIsLeftAlone)
{
    QWidget* const first = Register(nTouchScreen::Left, tManager::InsertBForm, Qt::green);
    mFirst->setPosition(nTouchScreen::Left);
    mFirst->setWidgetID(tManager::InsertBForm);
    ASSERT_TRUE(first->isVisible());
    const QRect placed = first->geometry();

    QWidget* const second = Register(nTouchScreen::Left, tManager::InsertBForm, Qt::yellow);
    EXPECT_EQ(mManager->GetWidget(nTouchScreen::Left, tManager::InsertBForm), second);
    mFirst->setX(200);
    EXPECT_EQ(second->geometry(), QRect(200, 31, 600, 400));
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(first->geometry(), placed);
    EXPECT_EQ(first->parentWidget(), mMainWidget.get());
    EXPECT_EQ(SnapshotColour(mFirst), QColor(Qt::yellow));

    // Unregistered, the form is no longer placed; the widget itself is untouched.
    mManager->UnregisterWidget(nTouchScreen::Left, tManager::InsertBForm);
    EXPECT_EQ(mManager->GetWidget(nTouchScreen::Left, tManager::InsertBForm), nullptr);
    mFirst->setX(300);
    EXPECT_EQ(second->geometry(), QRect(200, 31, 600, 400));
    EXPECT_TRUE(second->isVisible());
}

TEST_F(WidgetPlaceHolderGuiTest, OnceShuttingDownPlaceholdersNoLongerMoveOrShowForms)
{
    QWidget* const form = Register(nTouchScreen::Left, tManager::FXForm, Qt::green);
    mFirst->setPosition(nTouchScreen::Left);
    mFirst->setWidgetID(tManager::FXForm);
    const QRect placed = form->geometry();
    mManager->SetShuttingDown(true);
    mFirst->setX(300);
    mFirst->setSuppress(true);
    EXPECT_EQ(form->geometry(), placed);
    EXPECT_TRUE(form->isVisible());
}

// Unknown ids and positions: each traced as given, nothing registered or changed.
TEST_F(WidgetPlaceHolderGuiTest, UnknownIDsAndPositionsAreRefusedWithTheirTraces)
{
    QWidget* const form = Register(nTouchScreen::Left, tManager::InsertAForm, Qt::green);
    mFirst->setPosition(nTouchScreen::Left);
    mFirst->setWidgetID(tManager::InsertAForm);
    const int widgets = mManager->GetNumberOfWidgets();
    mTraces.Clear();
    auto stranger = MakeForm(Qt::red);

    // The first id past the known ones.
    EXPECT_FALSE(mManager->RegisterWidget(nTouchScreen::Left, tManager::eLegacyWidgetID(9), stranger.get()));
    EXPECT_FALSE(mManager->RegisterWidget(nTouchScreen::ePosition(3), tManager::InsertAForm, stranger.get()));
    EXPECT_FALSE(mManager->RegisterWidget(nTouchScreen::Left, tManager::Unknown, stranger.get()));
    EXPECT_FALSE(mManager->RegisterWidget(nTouchScreen::Left, tManager::FXForm, nullptr));
    EXPECT_EQ(mManager->GetWidget(nTouchScreen::Left, tManager::eLegacyWidgetID(-1)), nullptr);
    mManager->UnregisterWidget(nTouchScreen::Left, tManager::eLegacyWidgetID(42));
    mFirst->setWidgetID(tManager::eLegacyWidgetID(9));
    mFirst->setPosition(nTouchScreen::ePosition(5));

    EXPECT_EQ(mTraces.CountErrors("RegisterWidget: unknown legacy widget id 9"), 1);
    EXPECT_EQ(mTraces.CountErrors("RegisterWidget: unknown screen position 3"), 1);
    EXPECT_EQ(mTraces.CountErrors("RegisterWidget: no widget to register for position 0, id 0"), 1);
    EXPECT_EQ(mTraces.CountErrors("RegisterWidget: no widget to register for position 0, id 1"), 1);
    EXPECT_EQ(mTraces.CountErrors("GetWidget: unknown legacy widget id -1"), 1);
    EXPECT_EQ(mTraces.CountErrors("UnregisterWidget: unknown legacy widget id 42"), 1);
    EXPECT_EQ(mTraces.CountErrors("WidgetPlaceHolder: unknown legacy widget id 9"), 1);
    EXPECT_EQ(mTraces.CountErrors("WidgetPlaceHolder: unknown screen position 5"), 1);
    EXPECT_EQ(mTraces.ErrorCount(), 8u);
    EXPECT_EQ(mManager->GetNumberOfWidgets(), widgets);
    EXPECT_EQ(mManager->GetWidget(nTouchScreen::Left, tManager::InsertAForm), form);
    EXPECT_EQ(mFirst->GetWidgetID(), tManager::InsertAForm);
    EXPECT_EQ(mFirst->GetPosition(), nTouchScreen::Left);
    EXPECT_EQ(stranger->parentWidget(), nullptr);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(WidgetPlaceHolderGuiTest, TheDialogsFormsAreRegisteredAtTheirSizeAndGoWithTheirScreen)
{
    // The automatic mic mixer's input-assign form is registered by its own form, and goes with the screen.
    QWidget* const inputAssign = Register(nTouchScreen::Right, tManager::AMMInputAssign, Qt::green);
    Q_UNUSED(inputAssign);
    QPointer<QWidget> forms[5];
    {
        cLegacyForms legacy(mManager, nTouchScreen::Right);
        const tManager::eLegacyWidgetID ids[] = {tManager::InsertAForm, tManager::InsertBForm, tManager::FXUnitForm,
                                                 tManager::SourceSelectForm, tManager::AMMForm};
        for (int slot = 0; slot < 5; ++slot)
        {
            SCOPED_TRACE(int(ids[slot]));
            forms[slot] = mManager->GetWidget(nTouchScreen::Right, ids[slot]);
            ASSERT_NE(forms[slot], nullptr);
            EXPECT_EQ(forms[slot].data(), legacy.GetForm(ids[slot]));
            EXPECT_EQ(forms[slot]->size(), QSize(1160, 892));
            EXPECT_EQ(forms[slot]->parentWidget(), mMainWidget.get());
            EXPECT_FALSE(forms[slot]->isVisible());
        }
        EXPECT_EQ(legacy.legacyInsertAForm()->objectName(), QStringLiteral("InsertAForm"));
        EXPECT_EQ(legacy.legacyInsertBForm()->objectName(), QStringLiteral("InsertBForm"));
        // Without the screen's control data the insert tabs' forms are plain ones too.
        for (QWidget* form : {legacy.legacyInsertAForm(), legacy.legacyInsertBForm()})
        {
            EXPECT_EQ(qobject_cast<cInsertForm*>(form), nullptr) << qPrintable(form->objectName());
        }
        EXPECT_EQ(legacy.GetForm(tManager::FXForm), nullptr);
        EXPECT_EQ(mManager->GetWidget(nTouchScreen::Left, tManager::InsertAForm), nullptr);

        // Shown through a placeholder like any other.
        mSecond->setPosition(nTouchScreen::Right);
        mSecond->setWidgetID(tManager::FXUnitForm);
        EXPECT_TRUE(forms[2]->isVisible());
        // The forms keep their size: the pages' placeholders have it.
        EXPECT_EQ(forms[2]->geometry(), QRect(QPoint(700, 450), QSize(1160, 892)));

        legacy.DestroyDrivers();
        EXPECT_EQ(legacy.legacyInsertAForm(), nullptr);
        legacy.DestroyDrivers();
    }
    for (const QPointer<QWidget>& form : forms)
    {
        EXPECT_TRUE(form.isNull());
    }
    for (int id = tManager::InsertAForm; id <= tManager::AMMForm; ++id)
    {
        EXPECT_EQ(mManager->GetWidget(nTouchScreen::Right, tManager::eLegacyWidgetID(id)), nullptr) << id;
    }
    EXPECT_EQ(mManager->GetNumberOfWidgets(), 0);
    EXPECT_EQ(mTraces.ErrorCount(), 0u);
}
TEST_F(WidgetPlaceHolderGuiTest, FormsTheMainWidgetTookWithItAreNotDeletedTwice)
{
    cLegacyForms legacy(mManager, nTouchScreen::Left);
    ASSERT_NE(legacy.legacyInsertAForm(), nullptr);
    // The main widget goes first, its children with it; the screen's stop comes after.
    mMainWidget.reset();
    EXPECT_EQ(legacy.legacyInsertAForm(), nullptr);
    legacy.DestroyDrivers();
    EXPECT_EQ(mManager->GetNumberOfWidgets(), 0);
}

// A key may hold a maker instead of a widget: the lookups that need the widget make it once, at
// the first of them, and register it as any widget is (under the main widget, shown over its
// placeholder); the lookups that need none leave it unmade.
TEST_F(WidgetPlaceHolderGuiTest, AWaitingMakerIsCalledOnceByTheFirstLookupThatNeedsItsWidget)
{
    struct sLookupCase
    {
        const char* mName;
        std::function<void(tManager*, cWidgetPlaceHolder*)> mLookUp;
    };
    constexpr nTouchScreen::ePosition left = nTouchScreen::Left;
    const sLookupCase cases[] = {
        {"GetWidget", [](tManager* manager, cWidgetPlaceHolder*) { manager->GetWidget(left, tManager::AMMForm); }},
        {"GetShownWidget",
         [](tManager* manager, cWidgetPlaceHolder*) { manager->GetShownWidget(left, tManager::AMMForm); }},
        {"Snapshot", [](tManager* manager, cWidgetPlaceHolder*) { manager->Snapshot(left, tManager::AMMForm); }},
        {"GetLaidOutSize",
         [](tManager* manager, cWidgetPlaceHolder*) { manager->GetLaidOutSize(left, tManager::AMMForm); }},
        {"a placeholder's update",
         [](tManager*, cWidgetPlaceHolder* placeholder) {
             placeholder->setPosition(nTouchScreen::Left);
             placeholder->setWidgetID(tManager::AMMForm);
         }},
    };
    for (const sLookupCase& lookup : cases)
    {
        SCOPED_TRACE(lookup.mName);
        mFirst->setWidgetID(tManager::Unknown);
        int made = 0;
        QPointer<QWidget> widget;
        ASSERT_TRUE(mManager->RegisterMaker(nTouchScreen::Left, tManager::AMMForm, [&] {
            ++made;
            mForms.push_back(MakeForm(Qt::green));
            widget = mForms.back().get();
            return widget.data();
        }));
        EXPECT_EQ(mManager->GetNumberOfWidgets(), 1);
        // What needs no widget makes none.
        mManager->hideWidget(nTouchScreen::Left, tManager::AMMForm);
        EXPECT_EQ(mManager->MapFromWidget(nTouchScreen::Left, tManager::AMMForm, QPointF(3, 4)), QPointF(3, 4));
        EXPECT_EQ(mManager->GetDrawnScale(nTouchScreen::Left, tManager::AMMForm), 1.0);
        EXPECT_EQ(mManager->GetWidget(nTouchScreen::Right, tManager::AMMForm), nullptr);
        EXPECT_EQ(made, 0);

        lookup.mLookUp(mManager, mFirst);
        EXPECT_EQ(made, 1);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parentWidget(), mMainWidget.get());
        EXPECT_EQ(mManager->GetWidget(nTouchScreen::Left, tManager::AMMForm), widget.data());
        EXPECT_EQ(mManager->GetNumberOfWidgets(), 1);
        // Shown over the placeholder once it asks, made no second time.
        mFirst->setPosition(nTouchScreen::Left);
        mFirst->setWidgetID(tManager::AMMForm);
        EXPECT_TRUE(widget->isVisible());
        EXPECT_EQ(widget->geometry(), QRect(60, 31, 600, 400));
        EXPECT_EQ(SceneColourAt(mFirst), QColor(Qt::green));
        mManager->GetShownWidget(nTouchScreen::Left, tManager::AMMForm);
        mManager->Snapshot(nTouchScreen::Left, tManager::AMMForm);
        EXPECT_EQ(made, 1);
        mManager->UnregisterWidget(nTouchScreen::Left, tManager::AMMForm);
        widget->hide();
    }
    EXPECT_EQ(mTraces.ErrorCount(), 0u);
}

// A maker goes with its key uncalled, when the key is unregistered or another widget or maker takes
// it; one that makes nothing leaves the key empty and is not asked again; a maker for an unknown key,
// or none, is refused with a trace.
TEST_F(WidgetPlaceHolderGuiTest, AMakerGoesUncalledWithItsKeyAndOneThatMakesNothingLeavesItEmpty)
{
    int made = 0;
    const tManager::tMaker counted = [&made]() -> QWidget* {
        ++made;
        return nullptr;
    };
    ASSERT_TRUE(mManager->RegisterMaker(nTouchScreen::Left, tManager::SourceSelectForm, counted));
    mManager->UnregisterWidget(nTouchScreen::Left, tManager::SourceSelectForm);
    EXPECT_EQ(mManager->GetNumberOfWidgets(), 0);
    EXPECT_EQ(mManager->GetWidget(nTouchScreen::Left, tManager::SourceSelectForm), nullptr);

    ASSERT_TRUE(mManager->RegisterMaker(nTouchScreen::Left, tManager::SourceSelectForm, counted));
    QWidget* const form = Register(nTouchScreen::Left, tManager::SourceSelectForm, Qt::green);
    EXPECT_EQ(mManager->GetWidget(nTouchScreen::Left, tManager::SourceSelectForm), form);
    EXPECT_EQ(mManager->GetNumberOfWidgets(), 1);
    EXPECT_EQ(made, 0);

    // A maker in place of a shown widget: the widget is left alone where it is, and the key waits.
    mFirst->setPosition(nTouchScreen::Left);
    mFirst->setWidgetID(tManager::SourceSelectForm);
    ASSERT_TRUE(form->isVisible());
    ASSERT_TRUE(mManager->RegisterMaker(nTouchScreen::Left, tManager::SourceSelectForm, counted));
    EXPECT_EQ(mManager->GetNumberOfWidgets(), 1);
    EXPECT_EQ(form->parentWidget(), mMainWidget.get());
    EXPECT_EQ(made, 0);
    // Made by the first lookup, it makes nothing: nothing is registered and it is not asked again.
    EXPECT_EQ(mManager->GetWidget(nTouchScreen::Left, tManager::SourceSelectForm), nullptr);
    EXPECT_EQ(made, 1);
    mFirst->setX(80);
    EXPECT_EQ(mManager->GetShownWidget(nTouchScreen::Left, tManager::SourceSelectForm), nullptr);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(mManager->GetNumberOfWidgets(), 0);
    EXPECT_EQ(mTraces.ErrorCount(), 0u);

    EXPECT_FALSE(mManager->RegisterMaker(nTouchScreen::Left, tManager::eLegacyWidgetID(9), counted));
    EXPECT_FALSE(mManager->RegisterMaker(nTouchScreen::ePosition(3), tManager::AMMForm, counted));
    EXPECT_FALSE(mManager->RegisterMaker(nTouchScreen::Left, tManager::AMMForm, tManager::tMaker()));
    EXPECT_FALSE(mManager->RegisterMaker(nTouchScreen::Left, tManager::Unknown, counted));
    EXPECT_EQ(mTraces.CountErrors("RegisterMaker: unknown legacy widget id 9"), 1);
    EXPECT_EQ(mTraces.CountErrors("RegisterMaker: unknown screen position 3"), 1);
    EXPECT_EQ(mTraces.CountErrors("RegisterMaker: no maker to register for position 0, id 7"), 1);
    EXPECT_EQ(mTraces.CountErrors("RegisterMaker: no maker to register for position 0, id 0"), 1);
    EXPECT_EQ(mManager->GetNumberOfWidgets(), 0);
    EXPECT_EQ(made, 1);
}

// A form with a changeable colour that counts its drawings.
class cRepaintedForm : public QWidget
{
public:
    QColor mColour = Qt::green;
    int mPaints = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++mPaints;
        QPainter painter(this);
        painter.fillRect(rect(), mColour);
        painter.fillRect(QRect(40, 40, 200, 120), Qt::yellow);
        // Two pixels wide: one at half the size, between two of the frame's.
        painter.fillRect(QRect(101, 300, 2, 100), Qt::black);
    }
};

// A shown fitted form's snapshot is what its frame shows, read from the window without drawing the
// form again at its scale; the form's change still to be drawn is drawn first. A frame another widget
// lies over is drawn for its snapshot, which shows the form alone.
TEST_F(WidgetPlaceHolderGuiTest, AShownFittedFormsSnapshotIsItsFramesDrawingAndTheFormIsNotDrawnForIt)
{
    // Drawn at half its size, it covers the whole frame.
    cRepaintedForm form;
    form.resize(1200, 800);
    ASSERT_TRUE(mManager->RegisterWidget(nTouchScreen::Left, tManager::InsertAForm, &form));
    mFirst->setFitted(true);
    mFirst->setPosition(nTouchScreen::Left);
    mFirst->setWidgetID(tManager::InsertAForm);
    ASSERT_TRUE(WaitUntil([&] { return SnapshotColour(mFirst).isValid() && form.mPaints > 0; }));
    auto* const frame = qobject_cast<QGraphicsView*>(mManager->GetShownWidget(nTouchScreen::Left, tManager::InsertAForm));
    ASSERT_NE(frame, nullptr);
    // Once whatever drawing was still to come is done, a picture draws nothing.
    QCoreApplication::processEvents();
    mFirst->Refresh();
    form.mPaints = 0;
    mFirst->Refresh();
    EXPECT_EQ(form.mPaints, 0);
    const QImage read = mFirst->GetPixmap().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage drawn = frame->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(read.size(), frame->size());
    EXPECT_TRUE(read == drawn) << "the read picture differs from the frame's own drawing";
    // The form's line is drawn whole in one of the frame's pixels, not spread half and half over two.
    const QColor left = read.pixelColor(50, 175);
    const QColor right = read.pixelColor(51, 175);
    EXPECT_TRUE((left == Qt::black && right == Qt::green) || (left == Qt::green && right == Qt::black))
        << left.name().toStdString() << " " << right.name().toStdString();

    form.mColour = Qt::blue;
    form.update();
    form.mPaints = 0;
    mFirst->Refresh();
    EXPECT_EQ(form.mPaints, 1);
    EXPECT_EQ(SnapshotColour(mFirst), QColor(Qt::blue));

    QWidget cover(mMainWidget.get());
    cover.setAutoFillBackground(true);
    QPalette palette = cover.palette();
    palette.setColor(QPalette::Window, Qt::red);
    cover.setPalette(palette);
    cover.setGeometry(frame->geometry().center().x() - 50, frame->geometry().center().y() - 50, 100, 100);
    cover.show();
    QCoreApplication::processEvents();
    form.mPaints = 0;
    mFirst->Refresh();
    EXPECT_EQ(form.mPaints, 1);
    EXPECT_EQ(SnapshotColour(mFirst), QColor(Qt::blue));

    mManager->UnregisterWidget(nTouchScreen::Left, tManager::InsertAForm);
    mFirst->setWidgetID(tManager::Unknown);
    form.setParent(nullptr);
    EXPECT_EQ(mTraces.ErrorCount(), 0u);
}

// A form of the console's size on a smaller placeholder is drawn whole at the scale that fits it,
// and a click or a touch where a button is drawn presses that button. Unfitted it lies over the
// placeholder again; a main widget that goes first leaves the form to its owner.
TEST_F(WidgetPlaceHolderGuiTest, AFittedFormIsDrawnWholeAtItsScaleAndPressedWhereDrawn)
{
    QWidget* const form = Register(nTouchScreen::Left, tManager::InsertAForm, Qt::blue);
    form->setFixedSize(1160, 892);
    auto* const button = new QPushButton(QStringLiteral("Close"), form);
    button->setGeometry(900, 700, 200, 100);
    int presses = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++presses; });
    mFirst->setPosition(nTouchScreen::Left);
    mFirst->setWidgetID(tManager::InsertAForm);
    mFirst->setFitted(true);
    ASSERT_TRUE(WaitUntil([&] { return form->isVisible(); }));
    auto* const frame = qobject_cast<QGraphicsView*>(mManager->GetShownWidget(nTouchScreen::Left, tManager::InsertAForm));
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->parentWidget(), mMainWidget.get());
    // 600 x 400 at (60, 31): the height decides, 400 / 892.
    const double scale = 400.0 / 892.0;
    EXPECT_NEAR(mManager->GetDrawnScale(nTouchScreen::Left, tManager::InsertAForm), scale, 1e-9);
    EXPECT_EQ(frame->geometry(), QRect(60, 31, int(std::ceil(1160 * scale)), 400));
    const QPoint at =
        mManager->MapFromWidget(nTouchScreen::Left, tManager::InsertAForm, QPointF(button->geometry().center())).toPoint();
    EXPECT_EQ(at, QPoint(60 + int(999 * scale + 0.5), 31 + int(749 * scale + 0.5)));
    // Through the window, as the pointer and the finger come.
    QTest::mouseClick(mMainWidget->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TRUE(WaitUntil([&] { return presses == 1; })) << presses;
    static QTouchDevice* const device = QTest::createTouchDevice(QTouchDevice::TouchScreen);
    QTest::touchEvent(mMainWidget.get(), device).press(0, at, mMainWidget.get());
    QTest::touchEvent(mMainWidget.get(), device).release(0, at, mMainWidget.get());
    EXPECT_TRUE(WaitUntil([&] { return presses == 2; })) << presses;
    // Where the form's own size would put the button lies the page: nothing presses.
    QTest::mouseClick(mMainWidget->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(60 + 1000, 31 + 750));
    QTest::qWait(50);
    EXPECT_EQ(presses, 2);
    // The snapshot is the scaled form: blue inside it, the page's black beyond it.
    mFirst->Refresh();
    QCoreApplication::processEvents();
    const QImage scene = mMainWidget->grabFramebuffer();
    EXPECT_EQ(scene.pixelColor(100, 100), QColor(Qt::blue));
    EXPECT_EQ(scene.pixelColor(640, 200), QColor(Qt::black));

    // Turned to another screen's key, the placeholder leaves nothing of the first screen's form shown.
    QWidget* const other = Register(nTouchScreen::Right, tManager::InsertAForm, Qt::red);
    other->setFixedSize(1160, 892);
    mFirst->setPosition(nTouchScreen::Right);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(other->isVisible());
    mFirst->setPosition(nTouchScreen::Left);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_FALSE(other->isVisible());

    mFirst->setFitted(false);
    EXPECT_EQ(mManager->GetShownWidget(nTouchScreen::Left, tManager::InsertAForm), form);
    EXPECT_EQ(form->parentWidget(), mMainWidget.get());
    EXPECT_TRUE(form->isVisible());
    EXPECT_DOUBLE_EQ(mManager->GetDrawnScale(nTouchScreen::Left, tManager::InsertAForm), 1.0);

    mFirst->setFitted(true);
    ASSERT_NE(qobject_cast<QGraphicsView*>(mManager->GetShownWidget(nTouchScreen::Left, tManager::InsertAForm)),
              nullptr);
    // The other form is the test's to delete, not the main widget's.
    mManager->UnregisterWidget(nTouchScreen::Right, tManager::InsertAForm);
    other->setParent(nullptr);
    mMainWidget.reset();
    EXPECT_EQ(form->parentWidget(), nullptr);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(mTraces.ErrorCount(), 0u);
}
} // namespace

int main(int argc, char** argv)
{
    // The software scene graph needs no GL, and the X platform's GL integration keeps a block past its unloading.
    qputenv("QT_QUICK_BACKEND", "software");
    qputenv("QT_XCB_GL_INTEGRATION", "none");
    QApplication application(argc, argv);
    qmlRegisterType<cWidgetPlaceHolder>("Trelon", 1, 0, "WidgetPlaceHolderBase");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
