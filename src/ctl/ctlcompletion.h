#pragma once

#include <QString>

// The bash completion of tarvexctl, made from its command table: the command
// words, each command's options beside the options of every command, the words
// an option allows for that command, and files, directories or serial devices
// where an argument names one. Installed as
// share/bash-completion/completions/tarvexctl.
QString CtlBashCompletion();
