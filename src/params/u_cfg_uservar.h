#pragma once

#include "common/u_windowondemand.h"
#include "params/u_paramdialog.h"

#include <array>

// The ten user variables of one axis.
class Tf_uservar : public TEditListDialog {
    Q_OBJECT
public:
    explicit Tf_uservar(QWidget *parent = nullptr);

    static constexpr int Variables = 10;
    // ed_var0 ... ed_var9
    std::array<QLineEdit *, Variables> ed_var;

protected:
    std::vector<EditField> editFields() const override;
};

extern WindowOnDemand<Tf_uservar> f_uservar;
