#pragma once

#include "common/u_windowondemand.h"
#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;

// Edits a single line of a clone configuration.
class Tf_editccfg : public QDialog {
    Q_OBJECT
public:
    explicit Tf_editccfg(QWidget *parent = nullptr);

    // The edited line after "&Ok", nothing after "&Cancel".
    std::optional<QString> Edit(const QString &line);

    QLineEdit *ed_line;
    QPushButton *btn_ok, *btn_cancel;
};

extern WindowOnDemand<Tf_editccfg> f_editccfg;
