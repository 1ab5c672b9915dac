#pragma once

#include <QtCore/QList>
#include <QtCore/QVariantList>
#include <QtGui/QImage>
#include <QtQml/qqmlregistration.h>

#include "app/style/BoxShadow.h"
#include "app/style/PrefetchingPaintedItem.h"

namespace Quorvex {

// The outer shadows of a rounded card, painted with QPainter so that they
// also show with the software scene graph (no shader effects there). The
// item is larger than the card by `extent` on every side:
//   BoxShadowItem { anchors.fill: card; anchors.margins: -extent; shadows: Theme.CardShadow; radius: 16 }
// As with box shadows elsewhere, nothing is drawn under the card itself, so a
// translucent card does not show its own shadow through.
class BoxShadowItem : public PrefetchingPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // A list of boxShadow values (Theme.CardShadow); inset shadows are ignored.
    Q_PROPERTY(QVariantList shadows READ Shadows WRITE SetShadows NOTIFY ShadowsChanged FINAL)
    // Corner radius of the card.
    Q_PROPERTY(double radius READ Radius WRITE SetRadius NOTIFY RadiusChanged FINAL)
    // How far the item reaches beyond the card on each side.
    Q_PROPERTY(double extent READ Extent WRITE SetExtent NOTIFY ExtentChanged FINAL)

public:
    static constexpr double DefaultExtent = 64.0;

    explicit BoxShadowItem(QQuickItem* parent = nullptr);

    [[nodiscard]] QVariantList Shadows() const { return shadowValues; }
    void SetShadows(const QVariantList& value);
    [[nodiscard]] double Radius() const { return radius; }
    void SetRadius(double value);
    [[nodiscard]] double Extent() const { return extent; }
    void SetExtent(double value);

    // The shadows as C++ values, skipping entries that are not boxShadow values.
    [[nodiscard]] QList<BoxShadow> ShadowList() const { return shadows; }

    // What the item shows; the scene shows the same, through images that all
    // such items share: one per look and card size, or with the software scene
    // graph one per look, stretched along the card's straight sides.
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void ShadowsChanged();
    void RadiusChanged();
    void ExtentChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
    // Starts blurring the image the software scene will show for the current
    // size: the blur then overlaps the rest of the page's creation and layout.
    void PrefetchImage(QQuickWindow& scene) const override;

private:
    QVariantList shadowValues {};
    QList<BoxShadow> shadows {};
    double radius {0.0};
    double extent {DefaultExtent};
    // The image the scene shows now (touched only while the scene graph syncs).
    QImage shownImage {};
};

} // namespace Quorvex
