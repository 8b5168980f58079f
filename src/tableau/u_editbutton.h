#pragma once

#include "common/u_formdialog.h"
#include "common/u_savedialog.h"

#include "common/u_windowondemand.h"
#include "tableau/buttondef.h"

class QCheckBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// Defines one button of the user tableau. The tableau fills the fields, shows
// the dialog and reads them back after "&Ok"; the dialog itself adds only the
// choice of a picture and its preview.
class Tf_editbutton : public TFormDialog {
    Q_OBJECT
public:
    explicit Tf_editbutton(QWidget *parent = nullptr);

    void ShowDefinition(const ButtonDef &button);
    ButtonDef Definition() const;

    void FormShow() override;
    void btn_loadiconClick();
    // Enter with an axis number from 1 to LastAxis takes it; true when the key was used.
    bool spe_showaxisKeyDown(int key);

    QLineEdit *ed_cmd, *ed_btnline1, *ed_btnline2, *ed_btnline3, *ed_btnhint;
    QCheckBox *cb_visible;
    QSpinBox *spe_showaxis;
    QLabel *Image1;
    QPushButton *btn_loadicon, *btn_ok, *btn_cancel;
    FileDialogOnDemand OpenDialog1;

    // The picture path as it will be stored: relative to BaseDir inside it.
    QString IconFile;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showPicture();
};

extern WindowOnDemand<Tf_editbutton> f_editbutton;
