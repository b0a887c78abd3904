// The name pop-up on a form in its holder in a real X server: built only once its base form is
// given, centred on the screen's design area at scales 1 and 1.25, off the form's layer before it
// tells the applied name, and closed by a press outside its rectangle but not on its border.
#include "QtGUIComponents/Widgets/FormBase.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "TouchScreen/Forms/KeyboardForm.h"
#include "TouchScreen/Forms/NamePopup.h"
#include "tests/QtGUIComponents/WidgetTestSupport.h"
#include "tests/TouchScreen/Forms/KeyboardFormKeys.h"

#include <QSignalSpy>

namespace
{
// A pop-up that stays open on apply, as the source-select one does.
class cStayingNamePopup : public cNamePopup
{
public:
    // The flag is set in the body, after the base constructor has run, so it overrides whatever
    // that constructor left in it. Nothing else differs from the plain pop-up.
    explicit cStayingNamePopup(QWidget* parent) : cNamePopup(parent, false) { mCloseOnApply = false; }
};

// Gives each test a live form inside a shown holder, since the pop-up measures itself against that
// screen and puts itself on the form's layer.
class cNamePopupTest : public cWidgetTest
{
protected:
    void SetUp() override
    {
        cWidgetTest::SetUp();
        mForm = new cFormBase(cControlData(&mRecord), nullptr);
        mHolder = new cFormHolder(cControlData(&mRecord), mForm, QSize(1160, 892));
        mHolder->setParent(mWindow);
        mHolder->show();
        ShowWindow(QSize(1160, 892));
        mHolder->AboutToShowForm();
        RunEvents();
        // The returned text is dropped, so errors from building the holder are not mistaken for
        // those a test provokes.
        TakeErrors();
    }
    void TearDown() override
    {
        // Only the holder is deleted here, as the form was handed to it. The scaling factor is
        // static state, so it goes back to 1.0 before another test lays anything out.
        delete mHolder;
        mHolder = nullptr;
        cScreenScaling::SetScalingFactor(1.0);
        cWidgetTest::TearDown();
    }
    // Looks for the widget by pointer in the form's local layer, which is how the tests tell an
    // open pop-up from a closed one.
    bool OnLayer(QWidget* widget) const
    {
        for (const sLayeredWidgetDetail& detail : mForm->GetLocalLayer())
        {
            if (detail.mWidget == widget)
            {
                return true;
            }
        }
        return false;
    }

    // The form and the holder are built on a pointer to this record, so it has to outlive them. It
    // does, because TearDown deletes the holder before the members go.
    cControlData::cControlDataInternal mRecord{nullptr, {}, nTouchScreen::Left, nullptr, nullptr};
    cFormHolder* mHolder = nullptr;
    cFormBase* mForm = nullptr;
};

TEST_F(cNamePopupTest, NothingIsBuiltOrOpenedBeforeTheBaseFormIsSet)
{
    cNamePopup popup(nullptr, false);
    // Close and Display before the form: nothing happens, the second traced.
    popup.Close();
    popup.Display();
    EXPECT_EQ(popup.GetKeyboard(), nullptr);
    EXPECT_NE(TakeErrors().find("before its base form"), std::string::npos);
    popup.SetFormBase(nullptr);
    EXPECT_FALSE(popup.IsUICreated());
    EXPECT_EQ(popup.GetKeyboard(), nullptr);
    EXPECT_NE(TakeErrors().find("no base form"), std::string::npos);
    // With the form: the keyboard opens, once.
    auto* const owned = new cNamePopup(mForm, false);
    owned->SetFormBase(mForm);
    ASSERT_NE(owned->GetKeyboard(), nullptr);
    EXPECT_EQ(owned->GetKeyboard()->objectName(), QStringLiteral("NameEditWidget"));
    EXPECT_EQ(owned->GetKeyboard()->GetMaxLength(), 8);
    EXPECT_EQ(owned->GetKeyboard()->GetCharSet(), nCharSets::NO_BKWD_SLASH);
    // The spy can only be attached now, as the keyboard did not exist before the first
    // SetFormBase. Giving the same form again must leave the count at 0, and Display then takes it
    // to 1.
    QSignalSpy opened(owned->GetKeyboard(), &cKeyboardForm::openRequested);
    owned->SetFormBase(mForm);
    EXPECT_EQ(opened.count(), 0);
    owned->Display();
    EXPECT_EQ(opened.count(), 1);
}

TEST_F(cNamePopupTest, IsCentredOnTheDesignAreaAtEachScale)
{
    const struct
    {
        double mScale;
        // The size stays the same while the area grows: across, (1160 - 1093) / 2 is 33.5, shown
        // as 34, and (1450 - 1093) / 2 is 178.5, shown as 179.
        QRect mRect;
    } cases[] = {{1.0, QRect(34, 37, 1093, 661)}, {1.25, QRect(179, 128, 1093, 661)}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mScale);
        cScreenScaling::SetScalingFactor(c.mScale);
        auto* const popup = new cNamePopup(mForm, false);
        popup->SetFormBase(mForm);
        popup->Display();
        RunEvents();
        EXPECT_EQ(popup->GetPopupRect(), c.mRect);
        EXPECT_TRUE(OnLayer(popup));
        EXPECT_EQ(popup->size(), QSize(1093, 661));
        EXPECT_TRUE(popup->isVisible());
        const QImage shot = popup->grab().toImage();
        // The keyboard and its keys over the dark panel.
        EXPECT_GT(DrawnPixels(shot), 100000);
        popup->Close();
        EXPECT_FALSE(OnLayer(popup));
        delete popup;
    }
}

TEST_F(cNamePopupTest, ApplyLeavesTheLayerBeforeTheNameIsToldUnlessThePopupStaysOpen)
{
    auto* const popup = new cNamePopup(mForm, false);
    popup->SetFormBase(mForm);
    popup->Display();
    // Starts as true so that a signal that never comes fails the check below instead of passing
    // it.
    bool onLayerWhenTold = true;
    QString told;
    QObject::connect(popup, &cNamePopup::NameApplied, [&](QString name) {
        onLayerWhenTold = OnLayer(popup);
        told = name;
    });
    popup->SetText(QStringLiteral("Vox 2"));
    RunEvents();
    ASSERT_TRUE(nKeyboardFormKeys::Click(popup->GetKeyboard(), QStringLiteral("Apply")));
    EXPECT_EQ(told, QStringLiteral("Vox 2"));
    EXPECT_FALSE(onLayerWhenTold);

    auto* const staying = new cStayingNamePopup(mForm);
    staying->SetFormBase(mForm);
    staying->Display();
    QSignalSpy applied(staying, &cNamePopup::NameApplied);
    // Calls the handler directly, without a key click, so only the stay-open choice is exercised.
    staying->ApplyButtonPressed(QStringLiteral("Keys"));
    ASSERT_EQ(applied.count(), 1);
    EXPECT_EQ(applied.at(0).at(0).toString(), QStringLiteral("Keys"));
    EXPECT_TRUE(OnLayer(staying));
}

TEST_F(cNamePopupTest, APressOnTheBorderKeepsItOpenAndOnePixelOutsideClosesIt)
{
    auto* const popup = new cNamePopup(mForm, false);
    popup->SetFormBase(mForm);
    popup->Display();
    // QRect's bottomRight is the last pixel inside: for (34, 37, 1093, 661) it is (1126, 697).
    // Adding one to x alone is therefore enough to be outside.
    const QRect rect = popup->GetPopupRect();
    for (const QPoint border : {rect.topLeft(), rect.bottomRight(), QPoint(rect.left(), rect.center().y())})
    {
        popup->ExternalCloseRequest(border);
        EXPECT_TRUE(OnLayer(popup)) << border.x() << "," << border.y();
    }
    popup->ExternalCloseRequest(rect.bottomRight() + QPoint(1, 0));
    EXPECT_FALSE(OnLayer(popup));
    // The press before has closed the pop-up, so it is opened again to try the top edge, one pixel
    // above the corner.
    popup->Display();
    popup->ExternalCloseRequest(rect.topLeft() - QPoint(0, 1));
    EXPECT_FALSE(OnLayer(popup));
}
} // namespace
