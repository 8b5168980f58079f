/*
 * Builds the windows and links used by the transfer tests and gives them short steps for driving
 * dialogs. SimWindows connects the main window to a simulator over TCP. PeerWindows instead
 * connects it to a scripted peer that answers each line by its last word, and fills in the link
 * state a scan would leave. The free functions send or ask single lines, wait on conditions, and
 * open the clone and settings dialogs with a callback armed first. That way each dialog is
 * answered while the menu call that opened it is still waiting on it.
 */
#include "transferfixture.h"

#include "link/commandtable.h"
#include "link/exchange.h"
#include "link/linkstate.h"
#include "linkfixture.h"
#include "mainwin/u_main.h"
#include "transfer/u_createclone.h"
#include "transfer/u_dlclone.h"
#include "units/unitstate.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

SimWindows::SimWindows(const QStringList &simArguments, int lastController) : sim(simArguments) {
    ResetUnits();
    windows.installControllerData();
    f_main->show();
    connect(lastController);
}

// Returns whether the link reports a connection, so callers can check the result of a reconnect.
bool SimWindows::connect(int lastController) {
    sim.useTcp();
    TestLink().LastController = lastController;
    f_main->mi_connectClick();
    return Link.Connected;
}

void SimWindows::installDataFolder(const QString &folder) const {
    // Copies one level of subfolders, one per type. QFile::copy refuses an existing target, so
    // files already present are kept, and folders nested deeper are not copied.
    const QDir source(SourceDataDir() + '/' + folder);
    for (const QString &type : source.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QDir().mkpath(windows.path(folder + '/' + type));
        for (const QString &file : QDir(source.filePath(type)).entryList(QDir::Files))
            QFile::copy(source.filePath(type + '/' + file),
                        windows.path(folder + '/' + type + '/' + file));
    }
}

PeerWindows::PeerWindows(Replies replies, const QString &type) {
    ResetUnits();
    windows.installControllerData();
    f_main->show();
    // The script looks up each line's reply by its last word, through AnswerByLastWord.
    peer.setScript([replies](const QByteArray &line) { return AnswerByLastWord(replies, line); });
    ConnectTo(peer);
    SetShippedControllerType(type);
    TestLink().ControllerDir = type;
    LoadCommandTable(SourceDataDir(), type);
    TestLink().AxisPresent[1] = true;
    // As the scan leaves it: the link proves where late replies stand by it.
    TestLink().IdentifyReply[1] = QString::fromLatin1(replies.value("nidentify"));
    TestLink().AxisCount = 1;
    TestLink().CurrentAxis = 1;
    f_main->RefreshControls();
    // Only what the test does goes on the wire.
    f_main->Timer1->stop();
}

QList<QByteArray> PeerWindows::received() const {
    // The last part of the split is the text after the final newline, empty when the log ends in
    // one, so it is dropped, and trimmed then removes the CR. For "1 np\r\n1 nst\r\n" the result
    // is "1 np" and "1 nst"; an empty log gives an empty list.
    QList<QByteArray> lines = peer.received().split('\n');
    lines.removeLast();
    for (QByteArray &line : lines)
        line = line.trimmed();
    return lines;
}

ScriptedPeer::Answer AnswerByLastWord(const PeerWindows::Replies &replies, const QByteArray &line) {
    // For "1 nidentify" the word is nidentify, and a line with no space is its own word. A word
    // missing from replies gets an empty answer.
    const QByteArray word = line.split(' ').last();
    if (!replies.contains(word))
        return ScriptedPeer::Answer{};
    return ScriptedPeer::Answer{replies[word] + "\r\n"};
}

QString Ask(const QString &line) {
    // The reply is trimmed, so its line ending and surrounding blanks are removed.
    return Query(line, QString(), 0).text().trimmed();
}

void Tell(const QString &line) {
    Send(line, QString(), 0);
}

void ConfirmFileName(QFileDialog *dialog, const QString &name) {
    // fileNameEdit is the object name of the file name field inside Qt's own file dialog; the
    // dialog is then finished with Accepted.
    dialog->findChild<QLineEdit *>("fileNameEdit")->setText(name);
    QMetaObject::invokeMethod(dialog, "done", Q_ARG(int, QDialog::Accepted));
}

bool WaitUntil(const std::function<bool()> &condition, int timeoutMs) {
    // The condition is tested before the deadline, so a condition that is already true returns
    // true even with a zero timeout; between tests, qWait lets events and timers run for 10 ms.
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(10);
    }
    return true;
}

std::unique_ptr<QObject> WhenShown(QWidget *dialog, std::function<void()> step) {
    // Fires once the widget is visible, modal or not; callers keep the returned object while the
    // widget opens.
    return WhenTrue([dialog] { return dialog->isVisible(); }, std::move(step));
}

void InCloneDialog(const std::function<void()> &step) {
    // The callback is armed before the menu click, and the click returns only after the callback
    // has closed the clone dialog.
    const auto run = WhenModalShows([step] {
        step();
        f_mkclone->btn_close->click();
    });
    f_main->mi_crcloneClick();
}

bool CreateClone(const QString &comment) {
    f_mkclone->ed_comment->setText(comment);
    f_mkclone->btn_crt->click();
    // Creation counts as finished when the stop button is disabled again.
    return WaitUntil([] { return !f_mkclone->btn_stop->isEnabled(); });
}

void SaveCloneAs(const QString &name) {
    const auto choose = WhenShown(f_mkclone->SaveDialog1,
                                  [name] { ConfirmFileName(f_mkclone->SaveDialog1, name); });
    f_mkclone->btn_saveClick();
}

void InCloneDownload(const QString &name, const std::function<void()> &step) {
    // The file dialog is answered first, through the main window's OpenDialog1, and the download
    // window's step runs once that window shows. Both watchers are held until mi_dlcloneClick
    // returns.
    const auto run = WhenShown(f_dlclone, [step] {
        step();
        f_dlclone->btn_close->click();
    });
    const auto choose = WhenModalShows([name] { ConfirmFileName(f_main->OpenDialog1, name); });
    f_main->mi_dlcloneClick();
}

QString ExportSettings(const QString &name) {
    QString offered;
    const auto save = WhenModalShows([&] {
        QFileDialog *dialog = f_main->SaveDialog1;
        // The offered path is the dialog's directory plus the last part of its first selected
        // file, which is the name the program proposes. An empty name rejects the dialog, so only
        // the offer is tested.
        offered = dialog->directory().filePath(dialog->selectedFiles().value(0).section('/', -1));
        if (name.isEmpty())
            dialog->reject();
        else
            ConfirmFileName(dialog, name);
    });
    f_main->mi_exportClick();
    return offered;
}

void DownloadSettingsFile(const QString &name) {
    const auto open = WhenModalShows([name] { ConfirmFileName(f_main->OpenDialog1, name); });
    f_main->mi_downloadClick();
}
