#include "link/controllerlist.h"

#include "app/textfile.h"
#include "link/linkstate.h"

bool LoadControllerList(const QString &baseDir) {
    Link.LastAxis = 16;
    Link.ControllerList.clear();
    const auto lines = ReadTextLines(baseDir + "/controller/controller.txt");
    if (!lines)
        return false;
    Link.ControllerList = lines->mid(1);
    return true;
}
