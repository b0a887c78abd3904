/*
 * Builds one block of eight channel strips over a background that takes the touches, with a
 * highlight that can be shown between the two. A press on the background comes back through
 * BackgroundPressed as the block's Pressed signal with its index. The strips are made and deleted
 * under the message-poll lock.
 */
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMOverviewWidget.h"

#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Widgets/ColouredWidget.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMChannelOverview.h"

#include <cstdio>

cAMMOverviewWidget::cAMMOverviewWidget(UBYTE index, const cControlData& data, QWidget* parent)
    : cSquishableWidget(parent, false), cControlData(data), mIndex(index)
{
    setStyleSheet(QStringLiteral("background-color: rgba(255,50,0,50)"));
    setFixedSize(120, 144);
    mBackground = new cColouredWidget(this, QColor(0, 0, 0, 0));
    mBackground->setObjectName(QStringLiteral("AMMOvervewWidget%1").arg(int(index)));
    mBackground->SetMouseReportingEnabled(true);
    mBackground->setGeometry(0, 0, width(), height());
    connect(mBackground, &cColouredWidget::Pressed, this, &cAMMOverviewWidget::BackgroundPressed);
    mHighlight = new cColouredWidget(this, QColor(70, 113, 115));
    mHighlight->setGeometry(0, 0, width(), height());
    // The highlight and the strips let presses through, so that they reach the background.
    mHighlight->setAttribute(Qt::WA_TransparentForMouseEvents);
    mHighlight->hide();

    cSyscallMessagesPollLocker pollLock;
    for (int k = 0; k < kChannels; ++k)
    {
        // Block 2 with k = 3 gives channel 19, its strip at x = 2 + 15 * 3 = 47.
        const int channel = kChannels * index + k;
        char name[sScreenObjectName::kCapacity];
        std::snprintf(name, sizeof(name), "AMM Channel Overview Widget %d", channel);
        auto* const overview =
            new cAMMChannelOverview(cControlData::ApplyPrefix(GetPosition(), name).Text(), UBYTE(channel), data, this);
        overview->move(2 + 15 * k, 4);
        overview->setAttribute(Qt::WA_TransparentForMouseEvents);
        mOverviews[size_t(k)] = overview;
    }
}

cAMMOverviewWidget::~cAMMOverviewWidget()
{
    // QObject's destroyed comes after the widget's children are gone: too late for net objects.
    AboutToBeDestroyed();
}

void cAMMOverviewWidget::AboutToBeDestroyed()
{
    cSyscallMessagesPollLocker pollLock;
    for (cAMMChannelOverview*& overview : mOverviews)
    {
        delete overview;
        // Cleared so that a second call, as from the destructor after the slot has run, deletes
        // nothing twice.
        overview = nullptr;
    }
}

void cAMMOverviewWidget::SetAppearsSelected(bool selected)
{
    mHighlight->setVisible(selected);
    if (selected)
    {
        // Under the strips, over the tint.
        mHighlight->lower();
    }
}

bool cAMMOverviewWidget::AppearsSelected() const
{
    // Tells whether the highlight would show if this widget were shown, so the answer holds while
    // the page is hidden.
    return mHighlight->isVisibleTo(const_cast<cAMMOverviewWidget*>(this));
}

void cAMMOverviewWidget::BackgroundPressed()
{
    emit Pressed(mIndex);
}
