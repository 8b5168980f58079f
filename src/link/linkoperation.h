#pragma once

#include <QObject>
#include <QString>
#include <optional>

// The link carries one long operation at a time: a command, a command list, a
// clone creation or download, a settings transfer, a read-out, a parameter read
// or Set, an encoder diagnostic, a jog, a scan, a poll's drain. The operation
// holds the link while it talks and while it waits with events let through; every
// other way to start work (a button, a menu entry, a shortcut, a window's opening,
// a poll tick, a wheel step) asks first and stays off or does nothing meanwhile.
// The stop character is no work: every Stop sends it, held or not.
//
// Work that never lets events through between its question and its answer
// cannot be overlapped on the one GUI thread; it only asks that the link is free.

// Whether the main window's status poll goes on beside the operation. A jog
// needs it: its speed flag and its limits come from the poll, and the operator
// watches the position while the axis runs.
enum class StatusPoll { Paused, Beside };

// Holding the link: given back when the object goes. It moves, it never copies.
class OperationHold {
public:
    OperationHold(OperationHold &&other) noexcept;
    OperationHold &operator=(OperationHold &&other) noexcept;
    OperationHold(const OperationHold &) = delete;
    OperationHold &operator=(const OperationHold &) = delete;
    ~OperationHold();

private:
    friend std::optional<OperationHold> TakeLink(const QString &, StatusPoll);
    OperationHold() = default;
    void release();

    bool owner = false;
};

// The hold for the named operation, or nothing while another one holds the link.
[[nodiscard]] std::optional<OperationHold> TakeLink(const QString &operation,
                                                    StatusPoll poll = StatusPoll::Paused);
bool LinkHeld();
// The status poll may tick: the link is free, or its holder lets the poll run.
bool StatusPollMayRun();
// What holds the link, in a few words; empty while it is free.
QString LinkHolder();

// Says when the link is taken and given back, so that windows switch their ways
// to start work off and on again.
class LinkOperations : public QObject {
    Q_OBJECT
public:
    static LinkOperations &notifier();

signals:
    void changed(bool held);
};
