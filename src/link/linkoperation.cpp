#include "link/linkoperation.h"

#include <utility>

namespace {
// What holds the link; empty while it is free.
QString holder;
} // namespace

OperationHold::OperationHold(OperationHold &&other) noexcept
    : owner(std::exchange(other.owner, false)) {}

OperationHold &OperationHold::operator=(OperationHold &&other) noexcept {
    if (this != &other) {
        release();
        owner = std::exchange(other.owner, false);
    }
    return *this;
}

OperationHold::~OperationHold() {
    release();
}

void OperationHold::release() {
    if (!std::exchange(owner, false))
        return;
    holder.clear();
    emit LinkOperations::notifier().changed(false);
}

std::optional<OperationHold> TakeLink(const QString &operation) {
    if (LinkHeld())
        return std::nullopt;
    holder = operation.isEmpty() ? QStringLiteral("operation") : operation;
    OperationHold hold;
    hold.owner = true;
    emit LinkOperations::notifier().changed(true);
    return hold;
}

bool LinkHeld() {
    return !holder.isEmpty();
}

QString LinkHolder() {
    return holder;
}

LinkOperations &LinkOperations::notifier() {
    static LinkOperations instance;
    return instance;
}
