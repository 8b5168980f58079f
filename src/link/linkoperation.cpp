/*
 * Keeps one process-wide holder name and poll flag; TakeLink fills them and returns a move-only
 * hold, and releasing that hold clears both and signals the change. Only a hold that still owns
 * the link releases it, so a moved-from hold does nothing when it goes.
 */
#include "link/linkoperation.h"

#include <utility>

namespace {
// What holds the link; empty while it is free.
QString holder;
// Means something only while holder is not empty; release resets it.
bool pollBeside = false;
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
    // Clearing owner first makes release run at most once, whether from the destructor or a move
    // assignment.
    if (!std::exchange(owner, false))
        return;
    holder.clear();
    pollBeside = false;
    emit LinkOperations::notifier().changed(false);
}

std::optional<OperationHold> TakeLink(const QString &operation, StatusPoll poll) {
    if (LinkHeld())
        return std::nullopt;
    // An empty name becomes "operation" so that the holder is never empty while held, which
    // LinkHeld relies on.
    holder = operation.isEmpty() ? QStringLiteral("operation") : operation;
    pollBeside = poll == StatusPoll::Beside;
    OperationHold hold;
    hold.owner = true;
    emit LinkOperations::notifier().changed(true);
    return hold;
}

bool LinkHeld() {
    return !holder.isEmpty();
}

bool StatusPollMayRun() {
    return !LinkHeld() || pollBeside;
}

QString LinkHolder() {
    return holder;
}

LinkOperations &LinkOperations::notifier() {
    static LinkOperations instance;
    return instance;
}
