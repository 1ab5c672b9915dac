#pragma once

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

namespace Quorvex {

// A content host: shows the view that ViewLocator builds for its content (a
// view model), filling the host. Each change of content builds a new view;
// the old one is removed at once and deleted later, so a view whose own
// button caused the change is not destroyed while it is still handling it.
// Views named in keptViews are the exception: built once per view model,
// they are taken out of the scene when another content is shown and put
// back when their view model is shown again (until it goes). A view that
// cannot be built shows a text saying why.
//   ViewHost { anchors.fill: parent; content: viewModel.SelectedPage.ViewModel }
class ViewHost : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant content READ Content WRITE SetContent NOTIFY ContentChanged FINAL)
    // The view now shown (null without content).
    Q_PROPERTY(QQuickItem* view READ View NOTIFY ViewChanged FINAL)
    // Full view names (as ViewLocator::ViewNameFor gives them) of the views
    // kept for their view model instead of being built on every showing.
    Q_PROPERTY(QStringList keptViews READ KeptViews WRITE SetKeptViews NOTIFY KeptViewsChanged FINAL)

public:
    explicit ViewHost(QQuickItem* parent = nullptr);
    ~ViewHost() override;

    [[nodiscard]] QVariant Content() const { return content; }
    void SetContent(const QVariant& value);
    [[nodiscard]] QQuickItem* View() const { return view.data(); }
    [[nodiscard]] const QStringList& KeptViews() const { return keptViews; }
    void SetKeptViews(const QStringList& value);

Q_SIGNALS:
    void ContentChanged();
    void ViewChanged();
    void KeptViewsChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void Rebuild();
    void Fit();
    // Takes the shown view out of the scene: kept for later, or deleted.
    void PutAway();
    // A kept view for data, back in the scene; null when there is none.
    [[nodiscard]] QQuickItem* TakeKept(QObject* data);
    void Keep(QObject* data, QQuickItem* built);

    QVariant content {};
    QPointer<QQuickItem> view {};
    QStringList keptViews {};
    // Kept views by their view model; they belong to the host.
    QHash<QObject*, QPointer<QQuickItem>> kept {};
};

} // namespace Quorvex
