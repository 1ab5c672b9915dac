#pragma once

#include <QtCore/QVariant>
#include <QtGui/QBrush>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickPaintedItem>

namespace Quorvex {

// A rounded rectangle painted with a theme brush: a solid colour or a
// themeGradient (linear or radial, relative to the item's area), with an
// optional border drawn inside the edge. Qt Quick's own Rectangle only knows
// vertical and horizontal gradients; this one also draws the diagonal and
// radial brushes of the themes, and it works with the software scene graph.
class BrushRectangle : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  // A color or a themeGradient; anything else paints nothing.
  Q_PROPERTY(QVariant fill READ Fill WRITE SetFill NOTIFY FillChanged FINAL)
  Q_PROPERTY(QVariant border READ Border WRITE SetBorder NOTIFY BorderChanged FINAL)
  Q_PROPERTY(double borderWidth READ BorderWidth WRITE SetBorderWidth NOTIFY BorderWidthChanged FINAL)
  Q_PROPERTY(double radius READ Radius WRITE SetRadius NOTIFY RadiusChanged FINAL)

public:
  explicit BrushRectangle(QQuickItem* parent = nullptr);

  [[nodiscard]] QVariant Fill() const { return fill; }
  void SetFill(const QVariant& value);
  [[nodiscard]] QVariant Border() const { return border; }
  void SetBorder(const QVariant& value);
  [[nodiscard]] double BorderWidth() const { return borderWidth; }
  void SetBorderWidth(double value);
  [[nodiscard]] double Radius() const { return radius; }
  void SetRadius(double value);

  // The brush a fill or border value stands for over area; Qt::NoBrush for
  // values that are neither a colour nor a gradient.
  [[nodiscard]] static QBrush BrushFor(const QVariant& value, const QRectF& area);

  void paint(QPainter* painter) override;

Q_SIGNALS:
  void FillChanged();
  void BorderChanged();
  void BorderWidthChanged();
  void RadiusChanged();

private:
  QVariant fill{};
  QVariant border{};
  double borderWidth{0.0};
  double radius{0.0};
};

}  // namespace Quorvex
