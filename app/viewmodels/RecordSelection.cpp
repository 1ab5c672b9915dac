#include "app/viewmodels/RecordSelection.h"

namespace Quorvex {

RecordSelectionBase::RecordSelectionBase(QObject* parent)
    : QObject(parent)
{
}

RecordSelectionBase::~RecordSelectionBase() = default;

void RecordSelectionBase::PublishIndex(int index)
{
    index_ = index;
    // Raised even for the same row: see IndexChanged.
    Q_EMIT IndexChanged();
}

void RecordSelectionBase::PublishFields(QVariantMap fields)
{
    fields_ = std::move(fields);
    Q_EMIT FieldsChanged();
}

} // namespace Quorvex
