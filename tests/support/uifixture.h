#pragma once

#include "common/messages.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>

class QFileDialog;

// Records what the program says instead of showing message boxes.
struct MessageRecorder {
    struct Message {
        MessageKind kind;
        QString caption;
        QString text;
        std::optional<Answers> answers; // the buttons of a question
    };
    QList<Message> messages;
    bool answerYes = false;

    MessageRecorder();
    // Nothing may be said to a recorder that is gone.
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;
};

// A fresh working directory and a fresh set of windows for one test; the
// windows are destroyed again when the fixture goes.
class WindowsFixture {
public:
    WindowsFixture();
    ~WindowsFixture();
    WindowsFixture(const WindowsFixture &) = delete;
    WindowsFixture &operator=(const WindowsFixture &) = delete;

    QString path(const QString &name) const { return dir.filePath(name); }
    void writeFile(const QString &name, const QByteArray &content) const;
    // Copies the shipped controller list and type directories into the directory.
    void installControllerData() const;

private:
    QTemporaryDir dir;
    QString previousDir;
};

// Runs a step once the next modal dialog is up (the dialog blocks the caller).
// The step is forgotten when the returned guard goes, so an expected dialog that
// never came cannot act on a later test's dialog.
[[nodiscard]] std::unique_ptr<QObject> WhenModalShows(std::function<void()> step);

// In a file dialog that is up: picks the path and confirms it as the operator
// would, through the dialog's own checks.
void ChooseFile(QFileDialog *dialog, const QString &path);
