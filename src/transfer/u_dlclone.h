#pragma once
#include <QDialog>

// Replays a clone configuration file to one axis or to all controllers.
class Tf_dlclone : public QDialog {
    Q_OBJECT
public:
    explicit Tf_dlclone(QWidget *parent = nullptr);
};

extern Tf_dlclone *f_dlclone;
