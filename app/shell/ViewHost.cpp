/*
 * Swaps the displayed view whenever the content changes. SetContent and componentComplete lead to
 * Rebuild, which puts the old view away, then takes a kept view or has ViewLocator build one, fits
 * it to the host and signals ViewChanged. Views leave the scene through their parent item but keep
 * the host as QObject parent, so those in kept are still deleted with it.
 */
#include "app/shell/ViewHost.h"

#include <exception>
#include <utility>

#include <QtCore/QDebug>
#include <QtQml/QQmlEngine>

#include "app/shell/ViewLocator.h"

namespace Quorvex {

ViewHost::ViewHost(QQuickItem* parent)
    : QQuickItem(parent)
{
}

ViewHost::~ViewHost() = default;

void ViewHost::SetContent(const QVariant& value)
{
    // Objects compare by identity, whatever type the variant carries them as
    // (the same view model may arrive as its own class or as a page base).
    const auto object = [](const QVariant& v) -> QObject* {
        return v.metaType().flags().testFlag(QMetaType::PointerToQObject) ? v.value<QObject*>() : nullptr;
    };
    QObject* const next = object(value);
    QObject* const current = object(content);
    // If either side is an object, the pointers decide, so going from an object to text counts as
    // a change; only two values that are no objects are compared by value.
    const bool same = (next != nullptr || current != nullptr) ? next == current : value == content;
    if (same) {
        return;
    }
    content = value;
    // During QML creation the content is only stored. componentComplete then builds once, when
    // keptViews and the other initial properties are set.
    if (isComponentComplete()) {
        Rebuild();
    }
    Q_EMIT ContentChanged();
}

void ViewHost::componentComplete()
{
    QQuickItem::componentComplete();
    Rebuild();
}

void ViewHost::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    Fit();
}

// Takes effect from the next view built; views already shown or kept are not touched.
void ViewHost::SetKeptViews(const QStringList& value)
{
    if (value == keptViews) {
        return;
    }
    keptViews = value;
    Q_EMIT KeptViewsChanged();
}

void ViewHost::PutAway()
{
    QQuickItem* const old = view.data();
    // Cleared first, so that View no longer returns the old view while it is being taken out.
    view.clear();
    if (old == nullptr) {
        return;
    }
    old->setVisible(false);
    old->setParentItem(nullptr);
    // A view found among the kept ones is only hidden and detached; the rest go on to deleteLater.
    for (const QPointer<QQuickItem>& keptView : std::as_const(kept)) {
        if (keptView == old) {
            return;
        }
    }
    old->deleteLater();
}

QQuickItem* ViewHost::TakeKept(QObject* data)
{
    const auto found = kept.constFind(data);
    // The entry may outlast its view, since the guarded pointer becomes null when the view is
    // deleted; the caller then builds a new one.
    if (found == kept.cend() || found.value().isNull()) {
        return nullptr;
    }
    QQuickItem* const again = found.value().data();
    again->setParentItem(this);
    again->setVisible(true);
    return again;
}

void ViewHost::Keep(QObject* data, QQuickItem* built)
{
    if (data == nullptr || built == nullptr || !keptViews.contains(ViewLocator::ViewNameFor(data))) {
        return;
    }
    kept.insert(data, built);
    // A view must not outlive the view model it shows.
    connect(data, &QObject::destroyed, this, [this, data] {
        // The view model is already being destroyed, so its pointer serves only as a key. The
        // entry must go, because a later object at the same address would otherwise be given this
        // view.
        if (QQuickItem* gone = kept.take(data).data()) {
            if (gone == view.data()) {
                view.clear();
                Q_EMIT ViewChanged();
            }
            gone->setParentItem(nullptr);
            gone->deleteLater();
        }
    });
}

void ViewHost::Rebuild()
{
    PutAway();

    QQmlEngine* const engine = qmlEngine(this);
    // Without valid content no view is made, yet ViewChanged is still sent so that bindings see
    // the null view.
    if (engine != nullptr && content.isValid() && !content.isNull()) {
        QObject* const data =
            content.metaType().flags().testFlag(QMetaType::PointerToQObject) ? content.value<QObject*>() : nullptr;
        try {
            if (data != nullptr) {
                view = TakeKept(data);
                if (view.isNull()) {
                    view = ViewLocator::CreateViewFor(data, *engine, this);
                    Keep(data, view.data());
                }
            } else {
                // Content that is no object is shown as its text.
                view = ViewLocator::CreatePlaceholder(content.toString(), *engine, this);
            }
        } catch (const std::exception& e) {
            qWarning().noquote() << "view for" << ViewLocator::ViewNameFor(data) << "failed:" << e.what();
            // The placeholder can fail to build as well; then the view stays null and only the log
            // tells why.
            try {
                view = ViewLocator::CreatePlaceholder(ViewLocator::ViewNameFor(data) + QStringLiteral(": ") +
                                                          QString::fromStdString(e.what()),
                                                      *engine, this);
            } catch (const std::exception& inner) {
                qWarning().noquote() << inner.what();
            }
        }
    }
    Fit();
    Q_EMIT ViewChanged();
}

void ViewHost::Fit()
{
    // Runs on every resize and after each rebuild, because a kept view may come back with the size
    // the host had earlier.
    if (QQuickItem* shown = view.data()) {
        shown->setPosition({0.0, 0.0});
        shown->setSize(size());
    }
}

} // namespace Quorvex
