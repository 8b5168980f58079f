#pragma once

#include "common/u_savedialog.h"
#include "common/u_windowondemand.h"
#include "link/u_controllerwindow.h"

#include <QStringList>
#include <memory>

class CloneCreation;
class QFileDialog;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;

// Reads an axis's configuration and saves it as a clone file. The creation runs
// on the dialog's timer, one template line per tick, so STOP and the window stay
// usable between lines.
class Tf_mkclone : public TControllerWindow {
    Q_OBJECT
public:
    explicit Tf_mkclone(QWidget *parent = nullptr);
    ~Tf_mkclone() override;

    // The axis the clone is read from, and its type and serial once read.
    QLabel *lb_source;
    QListWidget *lbx_clone;
    QProgressBar *ProgressBar1;
    QLineEdit *ed_comment;
    QPushButton *btn_crt, *btn_stop, *btn_save, *btn_close;
    FileDialogOnDemand SaveDialog1;
    QTimer *Timer1;

    void FormShow() override;
    void btn_crtClick();
    void Timer1Timer();
    void btn_stopClick();
    void btn_saveClick();
    void lbx_cloneDblClick();
    void FormClose() override;

    // The lines of the clone being built, header included.
    const QStringList &CloneLines() const { return clone; }

private:
    RunControls runControls();
    void readTemplate();
    void finishCreation();
    void endOnLostLink();
    bool editable(int line) const;
    // The list shows the clone; these keep the two in step.
    void appendLines(const QStringList &lines);
    void clearLines();

    void showSource(const QString &read = {});

    QStringList body;
    QStringList clone;
    // What the save dialog proposes: the name tarvexctl's backup gives the file.
    QString proposedName;
    QString templateVersion;
    // The header's queries that got no answer in the last creation.
    QStringList headerUnanswered;
    std::unique_ptr<CloneCreation> creation;
    bool commentLine = false;
    // Lines before the body; nothing is editable before a creation.
    int headerSize = 0;
    // A header query or a template line is under way.
    bool busy = false;
};

extern WindowOnDemand<Tf_mkclone> f_mkclone;
