/*
 * Decides when a subclass's PrefetchImage runs: on completion, on a size change and on a window
 * change, all through ImageInputsChanged, until the drawn flag is set.
 */
#include "app/style/PrefetchingPaintedItem.h"

#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGRendererInterface>

namespace Quorvex {

PrefetchingPaintedItem::PrefetchingPaintedItem(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
}

QQuickWindow* PrefetchingPaintedItem::SoftwareWindow() const
{
    QQuickWindow* const scene = window();
    // An item outside a window has no renderer to ask, so null is tested first.
    if (scene == nullptr || scene->rendererInterface()->graphicsApi() != QSGRendererInterface::Software) {
        return nullptr;
    }
    return scene;
}

void PrefetchingPaintedItem::ImageInputsChanged()
{
    // Before completion the properties are still arriving one by one; componentComplete() makes
    // the call for the finished set. Relaxed order is enough, as the flag publishes no other data.
    if (!isComponentComplete() || drawn.load(std::memory_order_relaxed)) {
        return;
    }
    if (QQuickWindow* const scene = SoftwareWindow()) {
        PrefetchImage(*scene);
    }
}

void PrefetchingPaintedItem::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    ImageInputsChanged();
}

void PrefetchingPaintedItem::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickPaintedItem::itemChange(change, value);
    if (change == ItemSceneChange) {
        // Not drawn in the new window yet.
        drawn.store(false, std::memory_order_relaxed);
        ImageInputsChanged();
    }
}

void PrefetchingPaintedItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // A pure move keeps the size, so it starts nothing.
    if (newGeometry.size() != oldGeometry.size()) {
        ImageInputsChanged();
    }
}

} // namespace Quorvex
