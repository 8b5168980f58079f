/*
 * Stands in for message boxes with a recorder, gives each test a temporary working directory with
 * a new main window, and helps drive modal and file dialogs. MessageRecorder installs a sink of
 * two callbacks when made and clears it when it goes. WindowsFixture resets the link and log,
 * moves into the temporary directory and creates Tf_main, then undoes these in reverse order on
 * destruction. installControllerData copies the shipped controller data into that directory
 * through writeFile.
 */
#include "uifixture.h"

#include "common/u_windowondemand.h"
#include "eventsteps.h"
#include "linkfixture.h"
#include "mainwin/u_main.h"
#include "simprocess.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QWidget>

MessageRecorder::MessageRecorder() {
    // The first callback records a plain message with no answers; the second records a question
    // with its buttons and returns answerYes, so a test sets that field before the question is
    // asked.
    SetMessageSink({
        [this](MessageKind kind, const QString &caption, const QString &text) {
            messages << Message{kind, caption, text, std::nullopt};
        },
        [this](MessageKind kind, Answers answers, const QString &caption, const QString &text) {
            messages << Message{kind, caption, text, answers};
            return answerYes;
        },
    });
}

MessageRecorder::~MessageRecorder() {
    SetMessageSink({});
}

WindowsFixture::WindowsFixture() : previousDir(QDir::currentPath()) {
    ResetLinkAndLog();
    // The directory changes before the main window is made, so relative paths used from here on
    // resolve inside the temporary directory.
    QDir::setCurrent(dir.path());
    f_main = new Tf_main;
    SetMainWindowParent(f_main);
}

WindowsFixture::~WindowsFixture() {
    // The windows go before the link is reset and the old directory returns, the reverse of
    // construction.
    delete f_main;
    f_main = nullptr;
    ResetLinkAndLog();
    QDir::setCurrent(previousDir);
}

void WindowsFixture::writeFile(const QString &name, const QByteArray &content) const {
    const QString full = dir.filePath(name);
    // Parent directories are made first, so a name such as "controller/type/file" works; a file
    // that cannot be opened is skipped without a word.
    QDir().mkpath(QFileInfo(full).path());
    QFile file(full);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
}

void WindowsFixture::installControllerData() const {
    const QDir source(SourceDataDir() + "/controller");
    // Only one level of type directories is copied, and only the plain files inside each.
    for (const QString &type : source.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        for (const QString &file : QDir(source.filePath(type)).entryList(QDir::Files)) {
            QFile in(source.filePath(type + '/' + file));
            if (in.open(QIODevice::ReadOnly))
                writeFile("controller/" + type + '/' + file, in.readAll());
        }
    }
    QFile list(source.filePath("controller.txt"));
    if (list.open(QIODevice::ReadOnly))
        writeFile("controller/controller.txt", list.readAll());
}

std::unique_ptr<QObject> WhenModalShows(std::function<void()> step) {
    return WhenTrue([] { return QApplication::activeModalWidget() != nullptr; }, std::move(step));
}

void ChooseFile(QFileDialog *dialog, const QString &path) {
    const QFileInfo file(path);
    dialog->setDirectory(file.absolutePath());
    // selectFile leaves the name field alone while it has the focus, as it does
    // when the dialog is opened a second time.
    if (auto *name = dialog->findChild<QLineEdit *>("fileNameEdit"))
        name->setText(file.fileName());
    else
        dialog->selectFile(file.fileName());
    static_cast<QDialog *>(dialog)->accept(); // QFileDialog's own accept is not public
}
