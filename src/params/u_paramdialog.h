#pragma once

#include "link/u_controllerwindow.h"
#include "params/paramfields.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

// What every parameter dialog shares: the axis selector with its Enter key, the
// list of the lines a Set sent, Set and Close, the Escape stop, the opening and
// the axis change. A read or a Set holds the link, so none starts inside another
// or inside any other operation (the pauses between exchanges let events
// through). Each dialog adds its fields and says how they are read and set.
// A Set sends only what was read or typed: a field whose read gave no value
// shows why, stays empty and is skipped until the operator types into it.
class TParamDialog : public TControllerWindow {
    Q_OBJECT
public:
    void FormShow() override;
    void spe_axisChange();
    // Enter takes a typed axis number from 1 to LastAxis; true when the key was used.
    bool spe_axisKeyDown(int key);
    // Escape stops every controller; true when the key was used.
    bool FormShortCut(int key);
    void btn_setClick();

    // A read or a Set is running, or the opening read has yet to begin.
    bool busy() const { return operationRunning() || openingPending(); }

    QListWidget *lbx_set = nullptr; // none in a dialog that lists no lines
    // What the controller rejected in the last Set, and why.
    QLabel *lb_status;
    QPushButton *btn_set;
    QPushButton *btn_close;
    QSpinBox *spe_axis;

protected:
    enum class SetList { Shown, None };
    TParamDialog(QWidget *parent, const char *name, const QString &caption,
                 const ParamPacing &dialogPacing, SetList list);

    // The dialog's own controls go above the common ones; the size is fixed to them.
    void addFields(QLayout *fields);
    // Fixes the size anew after the fields were made again (at opening).
    void fitFixedSize();
    int axis() const;
    // The unit name of the selected axis.
    QString unitName() const;

    virtual bool drainsOrvanErrors() const { return false; }
    virtual void prepareOpening() {}
    virtual bool axisAvailable(int axis) const;
    virtual void enableValues(bool available) = 0;
    virtual void showAxisUnits() {}
    virtual void readAll() = 0;
    virtual void clearForAbsentAxis() {}
    virtual void runSet() = 0;

    // The start of every read and Set: the axis's error state, an empty list.
    void beginSequence();
    // Set as the axis allows; applied once a running read or Set is over.
    void enableSet(bool on);

    // An edit bound to one value of the controller.
    struct EditField {
        QLineEdit *edit;
        ParamField param;
    };
    // Empty and white, holding no value until read or typed.
    void clearEdits(const std::vector<EditField> &edits);
    // With enableByReply an edit is enabled exactly when its value is not empty.
    void readEdits(const std::vector<EditField> &edits, bool enableByReply);
    // The value a read gave, or an empty edit that says why there is none.
    void showRead(QLineEdit *edit, const ParamRead &read);
    // The edit was read, or typed into since its read gave no value.
    bool holdsValue(const QLineEdit *edit) const;
    // Sets the edit's value; the read-back shows in it.
    void setEdit(const EditField &field, const QString &value);
    // One field of a Set; painted turn red when the axis reports an error after
    // it, and say the error in their hints and the status line.
    void setStep(const ParamField &field, const QString &value, const QList<QWidget *> &painted,
                 const std::function<void(const ParamRead &)> &show);
    // White with its own hint, or red with the controller's rejection added to it.
    void markField(QWidget *field, const QString &rejection = {});
    // The choice a read gave; without one the list shows none, and why.
    static void showChoice(QComboBox *list, int index, const ParamRead &read);

    const ParamPacing pacing;

    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool FormCloseQuery() override;

private:
    void typedInto();
    void setupSelector();
    void showAxis();
    enum class Sequence { Read, Set };
    void runLocked(Sequence sequence, const std::function<void()> &work);
    // Adds to the status line what the controller rejected.
    void sayRejected(const QString &text);

    QVBoxLayout *body;
    QSet<const QLineEdit *> unread;
    QHash<const QWidget *, QString> hints; // a marked field's own hint
    bool setWanted = false;
    bool selectorWanted = false;
};

// A parameter dialog made of edits only, each bound to one value: reading fills
// them all, Set sends every enabled one in order.
class TEditListDialog : public TParamDialog {
    Q_OBJECT
protected:
    enum class Typed {
        AsIs,   // the text goes as typed (the link turns commas into points)
        Points, // commas become points in the field before it is sent
    };
    enum class Unanswered {
        StaysEnabled,
        Disabled, // and skipped by Set
    };
    TEditListDialog(QWidget *parent, const char *name, const QString &caption,
                    const ParamPacing &dialogPacing, Typed typed, Unanswered unanswered);

    // The edits in read and set order.
    virtual std::vector<EditField> editFields() const = 0;

    void enableValues(bool available) override;
    void readAll() override;
    void clearForAbsentAxis() override;
    void runSet() override;

private:
    const Typed typed;
    const Unanswered unanswered;
};
