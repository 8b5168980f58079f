#include "app/programoptions.h"
#include "mainwin/settingsfile.h"
