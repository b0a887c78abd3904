/*
 * Makes the grid for one Bank page and replaces it or shuts it down on request. The constructor
 * and Setup build it through the same helper, so a replacement gets the same range and control
 * data.
 */
#include "TouchScreen/Forms/Processing/Overview/MainMultiChannelForm.h"

#include "TouchScreen/Forms/Processing/MultiChannelWidget.h"

namespace
{
constexpr int kFirstStrip = 0;
// One past the last strip: 0 and 8 give strips 0 to 7.
constexpr int kEndStrip = 8;
} // namespace

cMainMultiChannelForm::cMainMultiChannelForm(const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData)
{
    // Registers the compiled-in resources explicitly, which is needed when they are linked in from
    // a static library.
    Q_INIT_RESOURCE(overview);
    setObjectName(QStringLiteral("MainMultiChannelForm"));
    mMultiChannelWidget = MakeWidget();
}

cMultiChannelWidget* cMainMultiChannelForm::MakeWidget()
{
    return new cMultiChannelWidget(kFirstStrip, kEndStrip, "Main", false, *this, this);
}

void cMainMultiChannelForm::Setup()
{
    if (mMultiChannelWidget != nullptr)
    {
        mMultiChannelWidget->DestroyDrivers();
        delete mMultiChannelWidget;
        mMultiChannelWidget = nullptr;
    }
    mMultiChannelWidget = MakeWidget();
    mDriversDestroyed = false;
}

void cMainMultiChannelForm::DestroyDrivers()
{
    mDriversDestroyed = true;
    if (mMultiChannelWidget != nullptr)
    {
        // Only the drivers go; the widget stays, and its pointer remains valid for QML.
        mMultiChannelWidget->DestroyDrivers();
    }
}
