/*
 * Holds the base directory and the hints switch. It also installs one application-wide event
 * filter that swallows tooltip events while hints are off.
 */
#include "common/shared.h"

#include <QCoreApplication>
#include <QEvent>

QString BaseDir;

QString BasePath(const QString &name) {
    return BaseDir + '/' + name;
}

bool ShowHintsOn = true;

namespace {
class HintGate : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::ToolTip && !ShowHintsOn)
            return true;
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

void InstallHintGate() {
    static HintGate *gate = nullptr;
    // Nothing is installed before the application object exists; a later call installs the filter
    // then.
    if (!gate && QCoreApplication::instance()) {
        gate = new HintGate(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(gate);
    }
}
