#pragma once

#include "link/linkstate.h"

#include <QLockFile>
#include <QString>
#include <memory>

// One user per link. The controllers answer whoever asks last, and a TCP
// controller serves one connection at a time, so a second program on the same
// link would take it from the first without either noticing. The window and
// tarvexctl therefore lock the link while it is open: a file per link in the
// user's runtime directory names the program and process that hold it. A lock
// whose process is gone (or whose process id now belongs to another program) is
// taken over.

// Where the user's locks live: $XDG_RUNTIME_DIR; without it (cron, a bare ssh
// session) the session's /run/user/UID, so that both find the same locks; else
// a directory of the user's own in the temporary directory. Empty when none can
// be had; why is then in *why.
QString RuntimeDir(QString *why = nullptr);

// What names a link: the serial device (its real path, so that two names of one
// device are one link) or the TCP host and port. Empty for a serial device that
// does not exist: there is nothing to share, and opening it fails anyway.
QString LinkLockName(const LinkSettings &settings);

// The lock file of a link name in a runtime directory.
QString LinkLockPath(const QString &runtimeDir, const QString &linkName);

class LinkLock {
public:
    explicit LinkLock(const QString &path);
    ~LinkLock(); // gives the link back
    LinkLock(const LinkLock &) = delete;
    LinkLock &operator=(const LinkLock &) = delete;

    enum class Outcome { Taken, Held, Failed };
    Outcome take();
    // After Held: "tarvexctl (pid 1234)"; after Failed: the file and the system's reason.
    const QString &refusal() const { return why; }

private:
    QLockFile file;
    QString why;
};

// The lock of the link the settings name, taken; or why not. Null lock with an
// empty refusal: the link needs none (a serial device that is not there).
struct LinkLockTaking {
    std::unique_ptr<LinkLock> lock;
    bool held = false; // another program has the link
    QString refusal;   // empty when taken or not needed
};
LinkLockTaking TakeLinkLock(const LinkSettings &settings);
