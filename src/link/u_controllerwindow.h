#pragma once

#include "common/u_formdialog.h"
#include "link/linkoperation.h"

#include <QList>
#include <QPointer>
#include <functional>
#include <optional>

// A window that talks to the controllers. Its long operations (a download, a
// read-out, a parameter read or Set, a diagnostic run) go through runOperation,
// or beginOperation and endOperation when the window's timer drives them: the
// operation holds the link, the window's controls are set for running, and
// they come back only once the operation's loop has really ended, Stop or not.
// A link found gone at the end is reported once, through linkLost; the main
// window connects it to ending the link and saying so.
class TControllerWindow : public TFormDialog {
    Q_OBJECT
public:
    // An operation of this window holds the link.
    bool operationRunning() const { return hold.has_value(); }

signals:
    // An operation ended on a link that can carry no more traffic.
    void linkLost();

protected:
    // A control that starts work or leaves the window: off while an operation
    // runs, then on, or as `enabled` says.
    struct IdleControl {
        QWidget *control;
        std::function<bool()> enabled = {};
    };
    struct RunControls {
        QList<IdleControl> idle = {};
        QList<QWidget *> stops = {}; // on only while the operation runs
        // The keyboard focus goes back where it was before the run.
        bool focusBack = false;
    };

    using TFormDialog::TFormDialog;

    // Runs work holding the link; false, with nothing done, while another
    // operation holds it.
    bool runOperation(const QString &operation, const RunControls &controls,
                      const std::function<void()> &work);
    bool beginOperation(const QString &operation, const RunControls &controls);
    // Gives the link back, sets the controls as idle and reports a lost link;
    // nothing while no operation runs.
    void endOperation();
    // The controls as they are between operations.
    static void showIdle(const RunControls &controls);

private:
    std::optional<OperationHold> hold;
    RunControls running;
    QPointer<QWidget> focused;
};
