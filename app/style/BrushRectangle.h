#pragma once

#include <variant>

#include <QtCore/QVariant>
#include <QtGui/QBrush>
#include <QtGui/QColor>
#include <QtQml/qqmlregistration.h>

#include "app/style/PrefetchingPaintedItem.h"
#include "app/style/ThemeGradient.h"

namespace Quorvex {

// A rounded rectangle painted with a theme brush: a solid colour or a
// themeGradient (linear or radial, relative to the item's area), with an
// optional border drawn inside the edge. Qt Quick's own Rectangle only knows
// vertical and horizontal gradients; this one also draws the diagonal and
// radial brushes of the themes, and it works with the software scene graph.
class BrushRectangle : public PrefetchingPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // A color or a themeGradient; anything else paints nothing.
    Q_PROPERTY(QVariant fill READ Fill WRITE SetFill NOTIFY FillChanged FINAL)
    Q_PROPERTY(QVariant border READ Border WRITE SetBorder NOTIFY BorderChanged FINAL)
    Q_PROPERTY(double borderWidth READ BorderWidth WRITE SetBorderWidth NOTIFY BorderWidthChanged FINAL)
    Q_PROPERTY(double radius READ Radius WRITE SetRadius NOTIFY RadiusChanged FINAL)

public:
    // A fill or border value as the painting reads it: nothing, a colour or a gradient.
    using Brush = std::variant<std::monostate, QColor, ThemeGradient>;

    // Everything the painting is made from besides the area.
    struct Look final {
        Brush Fill {};
        Brush Border {};
        double BorderWidth {};
        double Radius {};
        friend bool operator==(const Look&, const Look&) = default;
    };

    explicit BrushRectangle(QQuickItem* parent = nullptr);

    [[nodiscard]] QVariant Fill() const { return fill; }
    void SetFill(const QVariant& value);
    [[nodiscard]] QVariant Border() const { return border; }
    void SetBorder(const QVariant& value);
    [[nodiscard]] double BorderWidth() const { return look.BorderWidth; }
    void SetBorderWidth(double value);
    [[nodiscard]] double Radius() const { return look.Radius; }
    void SetRadius(double value);

    // The brush a fill or border value stands for over area; Qt::NoBrush for
    // values that are neither a colour nor a gradient.
    [[nodiscard]] static QBrush BrushFor(const QVariant& value, const QRectF& area);

    // Draws a look over area: what the item paints, and what the scene shows.
    static void Draw(QPainter& painter, const QRectF& area, const Look& look);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void FillChanged();
    void BorderChanged();
    void BorderWidthChanged();
    void RadiusChanged();

protected:
    // The software scene graph draws the look straight into the window, in
    // the window's own painter: no texture of the item's size is allocated,
    // filled, painted and copied. Other scene graphs show the painted texture.
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
    // A look that is dear to paint (a radial glow) is shown from an image:
    // this starts rendering it in the background.
    void PrefetchImage(QQuickWindow& scene) const override;

private:
    QVariant fill {};
    QVariant border {};
    Look look {};
};

} // namespace Quorvex
