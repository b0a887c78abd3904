#pragma once

// One crosspoint of a patch matrix, drawn in the scene graph as one of twelve cell styles: mono
// or stereo (two cells wide), invalid while its socket (or second socket) does not exist, and
// marked while virtual sound check uses it. Its textures are shared per window (cIOCellTextures).
// Made by a matrix's cell pool on the GUI thread, reused rather than deleted; its mode driver is
// the matrix's and outlives it. updatePaintNode runs on the render thread while the GUI thread is
// held, so the state it reads does not move meanwhile.
#include <QPointer>
#include <QQuickItem>
#include <QString>

class cChannel;
class cQtIntegerSwitchDriver;
class cSocket;

class cIOCell : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(cSocket* socket READ socket WRITE setSocket NOTIFY socketChanged)
    Q_PROPERTY(cChannel* channel READ channel WRITE setChannel NOTIFY channelChanged)
    Q_PROPERTY(cSocket* socket2 READ socket2 WRITE setSocket2 NOTIFY socket2Changed)
    Q_PROPERTY(bool invalid READ invalid NOTIFY invalidChanged)
public:
    // The mode driver's values that mark cells.
    static constexpr int kVSRecordMode = 1;
    static constexpr int kVSSoundCheckMode = 2;

    explicit cIOCell(cQtIntegerSwitchDriver* vsModeDriver, QQuickItem* parent = nullptr);
    ~cIOCell() override;

    cSocket* socket() const { return mSocket; }
    cChannel* channel() const;
    cSocket* socket2() const { return mSocket2; }
    bool IsStereo() const { return mStereo; }
    bool invalid() const;
    // The style the cell draws now, and the style of a combination of states.
    QString CurrentStyle() const;
    static QString StyleName(bool stereo, bool invalid, bool vs, bool vsRecord);

    void setColumn(int column);
    void setRow(int row);

public slots:
    void SetStereo(bool stereo);
    void setSocket(cSocket* socket);
    void setChannel(cChannel* channel);
    void setSocket2(cSocket* socket);
    void StateChanged();

signals:
    void socketChanged(cSocket* socket);
    void channelChanged(cChannel* channel);
    void socket2Changed(cSocket* socket);
    void invalidChanged(bool invalid);

protected:
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;

private:
    void SetWatchedSocket(QPointer<cSocket>& slot, cSocket* socket);
    static double CellSize();

    QPointer<cQtIntegerSwitchDriver> mVSModeDriver;
    bool mDirty = true;
    QPointer<cSocket> mSocket;
    QPointer<cChannel> mChannel;
    QPointer<cSocket> mSocket2;
    bool mStereo = false;
    bool mLastInvalid = false;
};
