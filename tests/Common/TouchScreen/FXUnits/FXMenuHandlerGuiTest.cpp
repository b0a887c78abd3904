// The FX rack page's menu handler beside the in-process engine's FX rack: one holder, named and of
// the page's size at any scale, registered for its screen under FXForm and unregistered before it
// and the form are deleted.
#include "Common/TouchScreen/FXUnits/FXMenuHandler.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "TouchScreen/Core/LegacyWidgetManager.h"
#include "TouchScreen/Forms/FX/FXForm.h"
#include "tests/QtGUIComponents/HolderEngineBeside.h"
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include <QPointer>

#include <memory>

namespace
{
// Keeps the state shared by the whole process from leaking between tests: the handler under test
// reads a global scaling factor and registers itself in a singleton widget manager.
class cFXMenuHandlerTest : public cWidgetTest
{
protected:
    void TearDown() override
    {
        // The test's last pass leaves the factor at 1.5, which later tests would otherwise
        // inherit.
        cScreenScaling::SetScalingFactor(1.0);
        cWidgetTest::TearDown();
        nHolderEngineBeside::Settle();
    }
    static QWidget* Registered(nTouchScreen::ePosition position)
    {
        return cLegacyWidgetManager::Instance()->GetWidget(position, cLegacyWidgetManager::FXForm);
    }

    // The handler's control data is built from this member's address, so it has to outlive the
    // handler, which is local to the test body.
    cControlData::cControlDataInternal mRight{nullptr, {}, nTouchScreen::Right, nullptr, nullptr};
};

TEST_F(cFXMenuHandlerTest, OneHolderOfThePagesSizeAtEveryScaleIsRegisteredForItsScreen)
{
    for (const double scale : {1.0, 1.5})
    {
        SCOPED_TRACE(scale);
        // Set before the handler is made, so construction itself runs under the scale.
        cScreenScaling::SetScalingFactor(scale);
        auto handler = std::make_unique<cFXMenuHandler>(cControlData(&mRight), nullptr);
        cFormHolder* const holder = handler->GetCurrentForm();
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(handler->GetCurrentForm(), holder);
        EXPECT_EQ(handler->GetCurrentForm(), holder);
        EXPECT_EQ(holder->objectName(), QStringLiteral("FXFormHolder"));
        EXPECT_EQ(holder->size(), QSize(1160, 892));
        EXPECT_EQ(holder->minimumSize(), QSize(1160, 892));
        EXPECT_EQ(holder->maximumSize(), QSize(1160, 892));
        ASSERT_NE(handler->GetFXForm(), nullptr);
        EXPECT_EQ(holder->GetForm(), handler->GetFXForm());
        EXPECT_EQ(handler->GetCurrentFormBase(), handler->GetFXForm());
        EXPECT_EQ(Registered(nTouchScreen::Right), holder);
        // The control data names the right screen alone, so the left slot has to stay empty.
        EXPECT_EQ(Registered(nTouchScreen::Left), nullptr);
        // At 1.5 a scaled page would be 1740 by 1338; the size has to stay unscaled.
        handler->Resize();
        EXPECT_EQ(holder->size(), QSize(1160, 892));
        EXPECT_EQ(cFXMenuHandler::CalculateFormSize(), QSize(1160, 892));
        handler->ResetStateToDefault();
        EXPECT_EQ(handler->GetCurrentForm(), holder);

        // Deleting it: the registration goes before the holder and the form do.
        QPointer<cFormHolder> watched(holder);
        QPointer<cFXForm> form(handler->GetFXForm());
        // Starts non-null, so the check below passes only if the destroyed signal ran and found
        // the slot already empty.
        QWidget* registeredAtDeletion = holder;
        // QObject emits destroyed from its own destructor, when the holder's derived parts are
        // gone, so the lambda asks the manager and leaves the holder alone.
        QObject::connect(holder, &QObject::destroyed,
                         [&registeredAtDeletion] { registeredAtDeletion = Registered(nTouchScreen::Right); });
        handler.reset();
        EXPECT_TRUE(watched.isNull());
        EXPECT_TRUE(form.isNull());
        EXPECT_EQ(registeredAtDeletion, nullptr);
        EXPECT_EQ(Registered(nTouchScreen::Right), nullptr);
        nHolderEngineBeside::Settle();
    }
    TakeErrors();
}
} // namespace
