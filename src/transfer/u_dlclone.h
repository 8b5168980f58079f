#pragma once

#include "common/u_windowondemand.h"
#include "link/u_controllerwindow.h"

#include <QStringList>

class CloneDownload;
enum class DownloadGoAhead;
class QCheckBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

// Replays a clone configuration file to one axis or to all controllers.
class Tf_dlclone : public TControllerWindow {
    Q_OBJECT
public:
    explicit Tf_dlclone(QWidget *parent = nullptr);
    ~Tf_dlclone() override;

    // The clone file, one item per line, set before the dialog is shown. Axes
    // that may differ are offered no download to all controllers at once.
    void LoadLines(const QStringList &lines, bool axesMayDiffer);
    bool Ticked(int line) const;

    QListWidget *lx_cmds;
    QProgressBar *ProgressBar1;
    QPushButton *btn_down, *btn_stop, *btn_close;
    QLabel *lb_error, *lb_selaxis;
    // What the file was made of and, once asked at Download, what the target is.
    QLabel *lb_identity;
    QCheckBox *cbx_all;

    void FormShow() override;
    void btn_downClick();
    void btn_stopClick();
    void cbx_allClick();
    void FormClose() override;

private:
    RunControls runControls();
    void runDownload();
    void select(int line);
    void tick(int line, bool ticked);
    void showErrors(int errors);
    DownloadGoAhead confirmTarget();
    void askToSave(const CloneDownload &download);

    QStringList lines;
    bool axesMayDiffer = false;
    CloneDownload *running = nullptr;
};

extern WindowOnDemand<Tf_dlclone> f_dlclone;
