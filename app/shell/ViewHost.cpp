#include "app/shell/ViewHost.h"

#include <exception>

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
    const bool same = (next != nullptr || current != nullptr) ? next == current : value == content;
    if (same) {
        return;
    }
    content = value;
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

void ViewHost::Rebuild()
{
    if (QQuickItem* old = view.data()) {
        old->setVisible(false);
        old->setParentItem(nullptr);
        old->deleteLater();
    }
    view.clear();

    QQmlEngine* const engine = qmlEngine(this);
    if (engine != nullptr && content.isValid() && !content.isNull()) {
        QObject* const data =
            content.metaType().flags().testFlag(QMetaType::PointerToQObject) ? content.value<QObject*>() : nullptr;
        try {
            if (data != nullptr) {
                view = ViewLocator::CreateViewFor(data, *engine, this);
            } else {
                // Content that is no object is shown as its text.
                view = ViewLocator::CreatePlaceholder(content.toString(), *engine, this);
            }
        } catch (const std::exception& e) {
            qWarning().noquote() << "view for" << ViewLocator::ViewNameFor(data) << "failed:" << e.what();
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
    if (QQuickItem* shown = view.data()) {
        shown->setPosition({0.0, 0.0});
        shown->setSize(size());
    }
}

} // namespace Quorvex
