#pragma once

#include <QList>
#include <QString>
#include <optional>

// The power-up value is one byte: bit i belongs to box i.
constexpr int PowerUpBits = 8;

struct PowerUpBox {
    QString caption;
    bool enabled;
};

// The boxes described by a "powerup.txt": the title line is skipped, every further
// non-empty line is the next bit; "nil" in any letter case marks a spare bit shown
// as "-", disabled when written exactly "nil".
QList<PowerUpBox> PowerUpBoxes(const QStringList &lines);
// The same from the file, or nothing when it cannot be read.
std::optional<QList<PowerUpBox>> ReadPowerUpFile(const QString &path);

// The ticks of the eight bits for a "getnpowerup" reply; nothing for a reply
// that is not an integer, which is no value to tick or to write back.
std::optional<QList<bool>> PowerUpTicks(const QString &reply);
// The value of the ticked boxes; boxes beyond the eighth do not count.
int PowerUpValue(const QList<bool> &ticked);
