#pragma once

#include "eventsteps.h"
#include "scriptedpeer.h"
#include "simprocess.h"
#include "uifixture.h"

#include <QMap>
#include <QStringList>
#include <memory>

class QFileDialog;
class QWidget;

// A poll interval fast enough for a suite, slow enough for the simulator to
// answer in time.
constexpr int TestPollIntervalMs = 30;

// A started main window in a fresh working directory with the shipped data,
// connected over TCP to a smcsim of its own.
struct SimWindows {
    MessageRecorder said;
    WindowsFixture windows;
    SimProcess sim;

    explicit SimWindows(const QStringList &simArguments = {}, int lastController = 3);
    // Connects (again) to the simulator; true when axes answered.
    bool connect(int lastController = 3);
    // Copies data/<folder> (clonecfg, export) into the working directory.
    void installDataFolder(const QString &folder) const;
};

// A started main window with the shipped data, linked to a scripted controller
// on axis 1 of the given type. The peer answers by the line's last word; a
// word missing from the replies stays unanswered.
struct PeerWindows {
    using Replies = QMap<QByteArray, QByteArray>;
    MessageRecorder said;
    WindowsFixture windows;
    ScriptedPeer peer{ScriptedPeer::Kind::Tcp};

    explicit PeerWindows(Replies replies, const QString &type = "tarvex-nt");
    // The lines received so far, without their terminators.
    QList<QByteArray> received() const;
};

// The replies of an axis without an error that says who it is.
inline const PeerWindows::Replies CleanAxis{{"gne", "0"},
                                            {"ngsp", "0"},
                                            {"gnv", "10.0"},
                                            {"nidentify", "Tarvex2 2.14"},
                                            {"getserialno", "52001"}};
// The reply a peer answering by the line's last word gives: the word's reply,
// or none for a word missing from the replies.
ScriptedPeer::Answer AnswerByLastWord(const PeerWindows::Replies &replies, const QByteArray &line);

// Sends one line, as the command line would, and returns the trimmed reply (empty
// when none came).
QString Ask(const QString &line);
// Sends one line without awaiting a reply.
void Tell(const QString &line);

// Types the file name into the file dialog that is up and confirms it without
// the dialog's overwrite question, for tests that write the same file twice.
void ConfirmFileName(QFileDialog *dialog, const QString &name);
// Runs the step once the given dialog is visible (it may be opened modally from
// inside another modal dialog, which WhenModalShows cannot tell apart).
[[nodiscard]] std::unique_ptr<QObject> WhenShown(QWidget *dialog, std::function<void()> step);
// Waits (bounded) until the condition holds, letting the program run meanwhile.
bool WaitUntil(const std::function<bool()> &condition, int timeoutMs = 60000);

// Clone creation: opens the dialog from the menu, runs the step in it, closes it.
void InCloneDialog(const std::function<void()> &step);
// Starts a creation in the open dialog and waits (bounded) for its end.
bool CreateClone(const QString &comment = {});
void SaveCloneAs(const QString &name);
// Clone download: chooses the file from the menu and runs the step in the
// download dialog, which it closes afterwards.
void InCloneDownload(const QString &name, const std::function<void()> &step);

// Runs the export and saves under the name, or cancels for an empty one.
// Returns the path the save dialog offered.
QString ExportSettings(const QString &name);
void DownloadSettingsFile(const QString &name);
