// Writes tarvexctl's bash completion, made from its command table, to standard
// output; the build runs it to make the file that is installed.
#include "ctl/ctlcompletion.h"

#include <cstdio>

int main() {
    std::fputs(CtlBashCompletion().toUtf8().constData(), stdout);
    return 0;
}
