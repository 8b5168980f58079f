/*
 * Calls the opening only for shows the program itself caused.
 */
#include "common/u_opening.h"

#include <QShowEvent>

void OpenOnProgramShow(const QShowEvent *event, const std::function<void()> &opening) {
    if (!event->spontaneous())
        opening();
}
