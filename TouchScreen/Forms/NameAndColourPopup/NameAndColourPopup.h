#pragma once

// The back end of a screen's name-and-colour pop-up, as far as the pages use
// it yet: the channel the pop-up shows, which a page sets before showing it,
// and whether the pop-up may step to the previous and next channel. The
// naming, colours, stepping and libraries come with the pop-up's own form.
// GUI thread; the channel is not owned.
#include "QtGUIComponents/ControlData.h"

#include <QObject>
#include <QPointer>

class cChannel;

class cNameAndColourPopup : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cChannel* channel READ GetChannel WRITE ChangeChannel NOTIFY channelChanged)
    Q_PROPERTY(bool enablePrevNext READ IsPrevNextEnabled CONSTANT)
public:
    cNameAndColourPopup(const cControlData& controlData, QObject* parent, bool enablePrevNext);
    ~cNameAndColourPopup() override;

    cChannel* GetChannel() const;
    bool IsPrevNextEnabled() const { return mEnablePrevNext; }

public slots:
    // A null channel keeps the one shown.
    void ChangeChannel(cChannel* Channel);

signals:
    void channelChanged(cChannel* Channel);

private:
    const bool mEnablePrevNext;
    QPointer<cChannel> mChannel;
};
