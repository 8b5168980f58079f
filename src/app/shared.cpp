/*
 * Holds the base directory and joins file names onto it.
 */
#include "app/shared.h"

QString BaseDir;

QString BasePath(const QString &name) {
    return BaseDir + '/' + name;
}
