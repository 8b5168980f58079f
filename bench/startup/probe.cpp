// Loaded into a program with LD_PRELOAD: when the program's first window has been
// painted, writes the resident memory to the file named by STARTUP_PROBE_REPORT
// and ends the process at once, so that its exit time is its first-window time.

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

namespace {

QByteArray residentKilobytes() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return "0";
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0);
    }
    return "0";
}

void reportAndExit() {
    QFile report(qEnvironmentVariable("STARTUP_PROBE_REPORT"));
    if (report.open(QIODevice::WriteOnly))
        report.write(residentKilobytes() + '\n');
    report.close();
    std::_Exit(0);
}

class FirstPaint : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Paint && widget && widget->isWindow() && !seen) {
            seen = true;
            // The window's children paint in the same pass; report once it is done.
            QTimer::singleShot(0, reportAndExit);
        }
        return false;
    }

private:
    bool seen = false;
};

void installProbe() {
    qApp->installEventFilter(new FirstPaint);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
