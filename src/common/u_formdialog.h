#pragma once

#include <QDialog>

class QShowEvent;

// What every dialog of the program does the same way: its opening (FormShow)
// and its closing (FormClose), each in one order.
//
// The opening runs when the program shows the window, never when the window
// system shows it again: a window restored from minimised, or brought back from
// another desktop, is only repainted. Opening anew there would reset or re-read
// the window in the middle of its work. The dialog places itself first (centred
// on its parent at its first show), then opens, so whatever the opening does to
// the window has the last word. An opening that talks to the controllers and
// lets events through waits until the window's own loop is up (OnceShown): a
// close from inside a show would leave a modal loop waiting on a hidden window.
//
// Every way out (Close, the close box, Escape, accept, reject) passes done():
// FormCloseQuery may keep the window open, FormClose runs before it goes.
class TFormDialog : public QDialog {
public:
    enum class Opening { OnShow, OnceShown };

    // The opening waits for the window's loop and has not run yet.
    bool openingPending() const { return pending; }

    void done(int result) override;

protected:
    explicit TFormDialog(QWidget *parent, Qt::WindowFlags flags = {},
                         Opening opening = Opening::OnShow);

    // Reads the controllers or resets the window for this opening.
    virtual void FormShow() {}
    // False keeps the window open (a run that must end first, a question the
    // operator cancelled).
    virtual bool FormCloseQuery() { return true; }
    virtual void FormClose() {}

    void showEvent(QShowEvent *event) override;

private:
    void openOnceShown();

    const Opening opening;
    bool pending = false;
};
