#include "mainwin/u_main.h"

#include "tableau/u_usrbtn.h"

void Tf_main::mi_usrtableauClick() {
    ExecControllerDialog(f_usrbtn, PollingAfter::WhenAxisPresent);
}
