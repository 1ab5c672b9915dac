#pragma once

#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

namespace Quorvex {

// A content host: shows the view that ViewLocator builds for its content (a
// view model), filling the host. Each change of content builds a new view;
// the old one is removed at once and deleted later, so a view whose own
// button caused the change is not destroyed while it is still handling it.
// A view that cannot be built shows a text saying why.
//   ViewHost { anchors.fill: parent; content: viewModel.SelectedPage.ViewModel }
class ViewHost : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant content READ Content WRITE SetContent NOTIFY ContentChanged FINAL)
    // The view now shown (null without content).
    Q_PROPERTY(QQuickItem* view READ View NOTIFY ViewChanged FINAL)

public:
    explicit ViewHost(QQuickItem* parent = nullptr);
    ~ViewHost() override;

    [[nodiscard]] QVariant Content() const { return content; }
    void SetContent(const QVariant& value);
    [[nodiscard]] QQuickItem* View() const { return view.data(); }

Q_SIGNALS:
    void ContentChanged();
    void ViewChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void Rebuild();
    void Fit();

    QVariant content {};
    QPointer<QQuickItem> view {};
};

} // namespace Quorvex
