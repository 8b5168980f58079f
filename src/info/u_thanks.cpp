#include "info/u_thanks.h"

Tf_thanks *f_thanks = nullptr;

Tf_thanks::Tf_thanks(QWidget *parent) : QDialog(parent) {
    setObjectName("f_thanks");
    setWindowTitle("Many Thanks To...");
}
