#include "transfer/u_export_cfg.h"

TF_export *F_export = nullptr;

TF_export::TF_export(QWidget *parent) : QDialog(parent) {
    setObjectName("F_export");
    setWindowTitle("Export-Configuration");
}
