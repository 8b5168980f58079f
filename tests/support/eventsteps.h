#pragma once

#include <QObject>
#include <functional>
#include <memory>

// Runs a step once the condition holds. The condition is looked at every few
// milliseconds from whatever event loop runs, the program's nested waits
// included, so a test can act in the middle of a blocking call. The step is
// forgotten when the returned guard goes.
[[nodiscard]] std::unique_ptr<QObject> WhenTrue(std::function<bool()> condition,
                                                std::function<void()> step);
