/*
 * Defines the single shared status the poll writes and dialogs read.
 */
#include "mainwin/mainstatus.h"

TMainStatus MainStatus;
