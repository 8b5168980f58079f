/*
 * Defines the single status object the poll writes and dialogs read.
 */
#include "poll/mainstatus.h"

TMainStatus MainStatus;
