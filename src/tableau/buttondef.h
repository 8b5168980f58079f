#pragma once

#include <QString>
#include <array>

// One operator-defined button of the user tableau, its fields in the order of
// the tableau file.
struct ButtonDef {
    QString command; // the line sent as it stands when the button is clicked
    QString caption1;
    QString caption2;
    QString caption3;
    QString iconFile; // relative to BaseDir, or absolute when the picture lies outside it
    QString hint;
    int axis = 0; // the axis the window's selector shows after a click
    bool visible = false;

    bool operator==(const ButtonDef &) const = default;
};

constexpr int TableauButtonCount = 9;
// Buttons are numbered 1 to 9; index 0 is unused so that a number indexes directly.
using TableauButtons = std::array<ButtonDef, TableauButtonCount + 1>;

// The definitions live as long as the program, so a tableau stays defined
// between two openings of its window.
struct TUserTableau {
    TableauButtons Buttons{};
    // Until a tableau file was loaded, the buttons do not follow the motion state.
    bool Loaded = false;
};

extern TUserTableau UserTableau;

// The caption lines joined by line feeds; an empty second or third line is left
// out, an empty first one is not (the caption then begins with a line feed).
QString ButtonCaption(const ButtonDef &button);

// A button without a first caption line is never enabled outside edit mode: it
// may carry a command, but the operator cannot tell what it would send.
inline bool HasFirstCaptionLine(const ButtonDef &button) {
    return !button.caption1.isEmpty();
}

// Enabled state from the motion state, once a tableau was loaded.
inline bool EnabledWhenIdle(const ButtonDef &button, bool allIdle) {
    return allIdle && HasFirstCaptionLine(button);
}
