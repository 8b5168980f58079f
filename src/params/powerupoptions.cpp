#include "params/powerupoptions.h"

#include "common/textfile.h"
#include "common/texttrim.h"

QList<PowerUpBox> PowerUpBoxes(const QStringList &lines) {
    QList<PowerUpBox> boxes;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString line = TrimControl(lines[i]);
        if (line.isEmpty())
            continue;
        if (line.toLower() == "nil")
            boxes << PowerUpBox{"-", line != "nil"};
        else
            boxes << PowerUpBox{line, true};
    }
    return boxes;
}

std::optional<QList<PowerUpBox>> ReadPowerUpFile(const QString &path) {
    const auto lines = ReadTextLines(path);
    if (!lines)
        return std::nullopt;
    return PowerUpBoxes(*lines);
}

std::optional<QList<bool>> PowerUpTicks(const QString &reply) {
    bool ok = false;
    const int value = reply.toInt(&ok);
    if (!ok)
        return std::nullopt;
    QList<bool> ticks;
    for (int bit = 0; bit < PowerUpBits; ++bit)
        ticks << ((value >> bit & 1) != 0);
    return ticks;
}

int PowerUpValue(const QList<bool> &ticked) {
    int value = 0;
    for (int bit = 0; bit < PowerUpBits && bit < ticked.size(); ++bit) {
        if (ticked[bit])
            value |= 1 << bit;
    }
    return value;
}
