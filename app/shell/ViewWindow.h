#pragma once

#include <QtQuick/QQuickWindow>

namespace Quorvex {

// A plain window around one view that keeps it filling the window: the host
// of the main view where the client runs as a single view or from a view
// factory, i.e. without its own MainWindow.
class ViewWindow final : public QQuickWindow {
  Q_OBJECT

public:
  // Takes ownership of view.
  explicit ViewWindow(QQuickItem* view);
  ~ViewWindow() override;

  [[nodiscard]] QQuickItem* View() const { return view; }

private:
  void Fit();

  QQuickItem* view{};
};

}  // namespace Quorvex
