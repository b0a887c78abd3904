#pragma once

// The gain scale beside a row of strips: "+10", "0", "-10" and "-20" placed at the heights of
// those gains on the strips' meters. GUI thread; owned by its page.
#include <QWidget>

#include <array>

class cTextDisplay;

class cStripLayoutRowLabels : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kNumberOfLabels = 4;

    explicit cStripLayoutRowLabels(QWidget* parent);

    void UpdatePositions();
    void SetAlignment(Qt::Alignment alignment);
    cTextDisplay* GetLabel(int index) const { return mLabels[size_t(index)]; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::array<cTextDisplay*, kNumberOfLabels> mLabels{};
};
