#pragma once

#include <atomic>

#include <QtQuick/QQuickPaintedItem>

class QQuickWindow;

namespace Quorvex {

// A painted item whose software-scene image is dear to make (a blurred
// shadow, a radial glow). Until the item is first drawn, every change of its
// size, look or window starts that image in the background, so the first
// frame only picks it up. Once drawn, images are made when a frame needs them:
// a resize passes through many sizes that nobody needs ahead.
class PrefetchingPaintedItem : public QQuickPaintedItem {
    Q_OBJECT

public:
    explicit PrefetchingPaintedItem(QQuickItem* parent = nullptr);

protected:
    // The window when it renders with the software scene graph, else none.
    [[nodiscard]] QQuickWindow* SoftwareWindow() const;
    // To be called when the size or the look changed.
    void ImageInputsChanged();
    // To be called by updatePaintNode once it shows the item.
    void MarkDrawn() { drawn.store(true, std::memory_order_relaxed); }
    // Starts the image the software scene will show now, in the background.
    virtual void PrefetchImage(QQuickWindow& scene) const = 0;

    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    // Set on the thread that renders, read on the item's thread.
    std::atomic<bool> drawn {false};
};

} // namespace Quorvex
