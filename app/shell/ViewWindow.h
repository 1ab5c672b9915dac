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

    // Shows the window over the whole of its screen. The geometry is set
    // first, so the view fills the screen also where no window manager acts
    // on the full-screen request.
    void ShowFillingScreen();

private:
    void Fit();

    QQuickItem* view {};
};

} // namespace Quorvex
