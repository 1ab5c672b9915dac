/*
 * Hands ownership to QObject: a non-null parent deletes the view model.
 */
#include "app/viewmodels/ViewModelRoot.h"

namespace Quorvex {

ViewModelRoot::ViewModelRoot(QObject* parent)
    : QObject(parent)
{
}

ViewModelRoot::~ViewModelRoot() = default;

} // namespace Quorvex
