#include "app/shell/ViewWindow.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtQuick/QQuickItem>

namespace Quorvex {

ViewWindow::ViewWindow(QQuickItem* hosted)
    : view(hosted)
{
    if (view != nullptr) {
        view->setParent(this);
        view->setParentItem(contentItem());
        if (view->implicitWidth() > 0 && view->implicitHeight() > 0) {
            resize(static_cast<int>(view->implicitWidth()), static_cast<int>(view->implicitHeight()));
        }
    }
    connect(this, &QWindow::widthChanged, this, &ViewWindow::Fit);
    connect(this, &QWindow::heightChanged, this, &ViewWindow::Fit);
    Fit();
}

ViewWindow::~ViewWindow()
{
    // The view's items must go before the window's scene graph does.
    delete view;
}

void ViewWindow::ShowFillingScreen()
{
    QScreen* const target = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    if (target != nullptr) {
        setGeometry(target->geometry());
    }
    showFullScreen();
}

void ViewWindow::Fit()
{
    if (view != nullptr) {
        view->setPosition({0.0, 0.0});
        view->setSize(QSizeF(width(), height()));
    }
}

} // namespace Quorvex
