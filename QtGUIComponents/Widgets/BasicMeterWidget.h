#pragma once

// The bar of a meter: a lit pixmap over an unlit one, lit to a level with a
// one-pixel peak line. A new level asks for a repaint of only the band
// between the old and the new position. The level and peak are written from
// the syscall thread and stored as one atomic pair; the band is announced
// (UpdateThisRect) and handed to the thread's repaint batch, which repaints
// every meter moved in one feed cycle in one pass on the GUI thread. Made,
// destroyed, laid out and painted on the GUI thread.
#include <QPixmap>
#include <QWidget>

#include <atomic>
#include <cstdint>

class cMeterRepaintBatch;

class cBasicMeterWidget : public QWidget
{
    Q_OBJECT
public:
    enum eAlignment
    {
        VERTICAL = 0,
        HORIZONTAL = 1,
    };

    explicit cBasicMeterWidget(QWidget* parent);
    ~cBasicMeterWidget() override;

    // The length along the bar: width when horizontal, height when vertical.
    int GetMaxPixels() const;
    void SetLevelInPixels(int level);
    void SetLevelAndPeakInPixels(int level, int peak);
    void CallUpdateRect(QRect rect);
    void MakeOpaque();
    // Takes the size as just set; resize events of a hidden bar come late.
    void NoteSize();
    void IgnoreMeterSuppression(bool) {}

    int GetLevelInPixels() const { return Unpack(mPosition.load()).first; }
    int GetPeakInPixels() const { return Unpack(mPosition.load()).second; }
    void SetRising(bool rising) { mRising = rising; }
    bool IsRising() const { return mRising; }
    void SetAlignment(eAlignment alignment) { mAlignment = alignment; }
    eAlignment GetAlignment() const { return mAlignment; }
    cMeterRepaintBatch* GetRepaintBatch() const { return mRepaintBatch; }
    void SetDisconnected(bool disconnected) { mDisconnected = disconnected; }
    bool IsDisconnected() const { return mDisconnected; }

    QPixmap mInactivePixmap;
    QPixmap mActivePixmap;
    static bool mAllowUpdates;

signals:
    void UpdateThisRect(QRect rect);

public slots:
    void UpdateRect(QRect rect) { update(rect); }
    void MeterSuppression(bool) {}

protected:
    // The bar only copies pixmaps: a painter on it needs none of the widget's pen, brush or font.
    void initPainter(QPainter*) const override {}
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    static std::uint64_t Pack(int level, int peak)
    {
        return (std::uint64_t(std::uint32_t(level)) << 32) | std::uint32_t(peak);
    }
    static std::pair<int, int> Unpack(std::uint64_t position)
    {
        return {int(std::uint32_t(position >> 32)), int(std::uint32_t(position))};
    }
    void StorePosition(int level, int peak, bool withPeak);
    QRect Band(int lo, int hi) const;
    void PaintVertical(QPainter& painter, int level, int peak);
    void PaintHorizontal(QPainter& painter, int level, int peak);

    std::atomic<std::uint64_t> mPosition{0};
    std::atomic<bool> mRising{true};
    std::atomic<eAlignment> mAlignment{VERTICAL};
    std::atomic<bool> mDisconnected{true};
    // The size as last laid out, for band sums off the GUI thread.
    std::atomic<int> mWidth{3};
    std::atomic<int> mHeight{123};
    std::atomic<bool> mVisible{false};
    cMeterRepaintBatch* const mRepaintBatch;
};
