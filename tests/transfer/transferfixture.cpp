#include "transferfixture.h"

#include "link/exchange.h"
#include "link/linkstate.h"
#include "mainwin/u_main.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

SimWindows::SimWindows(const QStringList &simArguments, int lastController) : sim(simArguments) {
    windows.installControllerData();
    f_main->show();
    connect(lastController);
}

bool SimWindows::connect(int lastController) {
    sim.useTcp();
    Link.LastController = lastController;
    f_main->mi_connectClick();
    return Link.Connected;
}

void SimWindows::installDataFolder(const QString &folder) const {
    const QDir source(SourceDataDir() + '/' + folder);
    for (const QString &type : source.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QDir().mkpath(windows.path(folder + '/' + type));
        for (const QString &file : QDir(source.filePath(type)).entryList(QDir::Files))
            QFile::copy(source.filePath(type + '/' + file),
                        windows.path(folder + '/' + type + '/' + file));
    }
}

QString Ask(const QString &line) {
    QString reply;
    Exchange(line, QString(), 0, reply, 1);
    return reply.trimmed();
}

void Tell(const QString &line) {
    QString reply;
    Exchange(line, QString(), 0, reply, 0);
}

void ChooseFile(QFileDialog *dialog, const QString &name) {
    dialog->findChild<QLineEdit *>("fileNameEdit")->setText(name);
    QMetaObject::invokeMethod(dialog, "done", Q_ARG(int, QDialog::Accepted));
}

bool WaitUntil(const std::function<bool()> &condition, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(10);
    }
    return true;
}
