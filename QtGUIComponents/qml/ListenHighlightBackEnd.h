#pragma once

// The back end of one listen overlay ("ListenHighlightBackEnd" in "Trelon"
// 1.0): a page binds a channel and a listen point (and, for a dynamics band,
// the unit's number and stereo flag). While the listen switch is on it shows
// where the current user may listen; the point being listened to is
// highlighted, and a touch either asks to listen there or, when highlighted,
// switches listening off. It follows the touch screen's listen manager, which
// it hands itself to at construction.
// GUI thread only: the manager's signals arrive queued when emitted
// elsewhere. QML owns it (no parent); the channel is watched, not owned. No lock.
#include "Common/TouchScreen/UIManagers/ChannelStripKeyMetaType.h"
#include "JVNet/Core/Types.h"
#include "StageBox/Core/MonitorManager.h"

#include <QObject>
#include <QPointer>
#include <QString>

class cChannel;

class cListenHighlightBackEnd : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cChannel* channel READ channel WRITE setChannel NOTIFY channelChanged)
    Q_PROPERTY(int dynamicsUnitNumber READ dynamicsUnitNumber WRITE setDynamicsUnitNumber NOTIFY
                   dynamicsUnitNumberChanged)
    Q_PROPERTY(bool dynamicsUnitStereo READ dynamicsUnitStereo WRITE setDynamicsUnitStereo NOTIFY
                   dynamicsUnitStereoChanged)
    Q_PROPERTY(nMonitor::eSourcePoint sourcePoint READ sourcePoint WRITE setSourcePoint NOTIFY sourcePointChanged)
    Q_PROPERTY(bool visible READ visible NOTIFY visibleChanged)
    Q_PROPERTY(bool highlighted READ highlighted NOTIFY highlightedChanged)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(QString iconStyle READ iconStyle NOTIFY iconStyleChanged)
public:
    explicit cListenHighlightBackEnd(QObject* parent = nullptr);

    cChannel* channel() const { return mChannel; }
    int dynamicsUnitNumber() const { return mDynamicsUnitNumber; }
    bool dynamicsUnitStereo() const { return mDynamicsUnitStereo; }
    nMonitor::eSourcePoint sourcePoint() const { return mSourcePoint; }
    bool visible() const { return mVisible; }
    bool highlighted() const { return mHighlighted; }
    QString text() const { return mText; }
    QString iconStyle() const { return mIconStyle; }

    void setChannel(cChannel* channel);
    void setSourcePoint(nMonitor::eSourcePoint point);
    void SetText(const QString& text);
    void Highlight(bool on);
    bool IsChannelBased() const { return nMonitor::IsChannelPoint(mSourcePoint); }
    bool IsDynamicsBased() const { return nMonitor::IsDynamicsPoint(mSourcePoint); }

    Q_INVOKABLE void connectToUIListenManager();
    Q_INVOKABLE void mousePressed();

    // The current user's right to listen at the point of the channel; also for the QWidget pages.
    static bool UserHasPermissionsForSourcePoint(const cChannel* channel, nMonitor::eSourcePoint point);

public slots:
    void SetVisible(bool Visible);
    void ListenSwitchStatusChanged(bool SwitchStatus);
    void HighlightIfMatchingSourceAndChannel(nMonitor::eSourcePoint SourcePoint, sChannelStripKey Channel,
                                             UBYTE DynamicsUnit);
    void setDynamicsUnitNumber(int DynamicsUnitNumber);
    void setDynamicsUnitStereo(bool DynamicsUnitStereo);

signals:
    void channelChanged();
    void dynamicsUnitNumberChanged(int DynamicsUnitNumber);
    void dynamicsUnitStereoChanged(bool DynamicsUnitStereo);
    void sourcePointChanged();
    void visibleChanged();
    void highlightedChanged();
    void textChanged();
    void iconStyleChanged();
    void ChannelMonitorSourcePressed(nMonitor::eSourcePoint SourcePoint, sChannelStripKey Channel);
    void DynamicsMonitorSourcePressed(nMonitor::eSourcePoint SourcePoint, UBYTE DynamicsUnit, bool Stereo);

private:
    bool Permitted() const { return UserHasPermissionsForSourcePoint(mChannel, mSourcePoint); }
    void Unhighlight();
    void SetVisibleFlag(bool visible);
    void SetHighlightedFlag(bool highlighted);
    void ReplayReportedSource();

    QPointer<cChannel> mChannel;
    UBYTE mDynamicsUnitNumber = 0;
    bool mDynamicsUnitStereo = false;
    bool mVisible = false;
    nMonitor::eSourcePoint mSourcePoint = nMonitor::SOURCE_POINT_NONE;
    QString mText;
    QString mIconStyle = QStringLiteral("LISTEN_INDICATOR_ICON");
    // The source the listen manager reported last.
    sChannelStripKey mReportedKey;
    UBYTE mReportedDynamicsUnit = 255;
    nMonitor::eSourcePoint mReportedPoint = nMonitor::SOURCE_POINT_NONE;
    bool mHighlighted = false;
    bool mListenSwitchStatus = false;
};
