#pragma once

#include "common/u_savedialog.h"
#include "common/u_windowondemand.h"
#include "link/u_controllerwindow.h"

#include <QStringList>

class QFileDialog;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

// Every readable value of one axis, listed and saved as text.
class Tf_export : public TControllerWindow {
    Q_OBJECT
public:
    explicit Tf_export(QWidget *parent = nullptr);

    QPlainTextEdit *mm_rslt;
    QLabel *lb_cnt;
    QPushButton *btn_read, *btn_save, *btn_stop, *btn_close;
    QSpinBox *spe_axis;
    FileDialogOnDemand SaveDialog1;

    void FormShow() override;
    void spe_axisChange();
    // Enter with an axis number from 1 to LastAxis selects it; true when the key was used.
    bool spe_axisKeyDown(int key);
    void btn_readClick();
    void btn_stopClick();
    void btn_saveClick();
    void FormClose() override;

    const QStringList &ReadList() const { return readList; }
    QStringList ResultLines() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool FormCloseQuery() override;

private:
    void readOut();

    QStringList readList;
    bool stopRequested = false;
    // Commands of the last reading that got no answer.
    int unanswered = 0;
};

extern WindowOnDemand<Tf_export> f_export;
