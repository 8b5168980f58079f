#pragma once

#include "params/u_paramdialog.h"

#include <array>

// The ten user variables of one axis.
class Tf_uservar : public TParamDialog {
    Q_OBJECT
public:
    explicit Tf_uservar(QWidget *parent = nullptr);

    static constexpr int Variables = 10;
    // ed_var0 ... ed_var9
    std::array<QLineEdit *, Variables> ed_var;

protected:
    void enableValues(bool available) override;
    void readAll() override;
    void clearForAbsentAxis() override;
    void runSet() override;

private:
    std::vector<EditField> fields() const;
};

extern Tf_uservar *f_uservar;
