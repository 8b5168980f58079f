#pragma once

#include <QString>

// The command language a type speaks. The orvan dialect saves and resets the
// whole device ("save", "reset"), switches an axis on with "init", asks and
// clears its error state at the device ("ge", "gsp", "clear"), names its errors
// itself ("merrordecode"), keeps its stop deceleration under "gsd"/"ssd" and
// jogs by moving towards a travel limit ("pm"), stopped by the stop character.
enum class CommandDialect { Standard, Orvan };

// What the program knows of a controller type beyond its command table: one
// record per type, read from "traits.txt" in the type's folder. Default values
// are the unknown traits, those of a type no data describes.
struct ControllerTraits {
    // Types of one family share a bus and keep their clone templates per axis
    // type, found through each axis's identify reply; empty: no family.
    QString family;
    CommandDialect dialect = CommandDialect::Standard;
    bool speedBit = true;               // status word bit 4 shows the speed mode
    bool serialNumberAtConnect = false; // read once with "getserialno"; names saved files
    bool closedLoopQuery = false;       // the option is asked of each axis; closed-loop menus
    int stageDecimals = 6;              // pitch and initial limits as the stage dialog writes them
    bool userVariables = false;
    bool optionsMenus = false; // "Show-Options" and the firmware-update note
    bool powerUp = true;
    bool readOut = true;
    bool scaleFactors = true;        // the calculator and the scale-factor dialog
    bool multiAxisCalculator = true; // offered once more than one axis answers
    // Every axis reports the closed-loop window and is switched on again after an
    // error, not only the axes with the closed-loop option.
    bool windowOnEveryAxis = false;
    bool cloneCreation = true; // without it the window only shows the template
    bool cloneDownload = true;
    bool cloneDefaults = false;    // a clone download first sends safe velocities
    bool cloneVersionLine = false; // clone files tell the creating version and scale factor
    // The settings download still takes long and is being tried out: the window
    // asks first, tarvexctl wants --force.
    bool settingsDownloadOnTrial = false;
    int axesPerDevice = 1;  // axis numbers one device answers to
    int scanStopsAfter = 0; // the scan asks no further once the first axis answered; 0: on
    bool differingAnswersMixed = true; // differing identify replies mean a mixed bus

    bool speaksOrvan() const { return dialect == CommandDialect::Orvan; }
    bool clonesPerAxisType() const { return !family.isEmpty(); }
    // The controllers behind the axis numbers that answered.
    int devicesOf(int axisCount) const;
    // A serial number read once at connect, or one device's for several axis
    // numbers, names a file together with the axis.
    bool serialNeedsAxis() const { return serialNumberAtConnect || axesPerDevice > 1; }

    bool operator==(const ControllerTraits &) const = default;
};

// A type the controller list names but no usable traits file describes: the
// unknown traits, except for the one rule kept from before there were traits
// files, decided here and nowhere else: any type word containing "tarvex" is
// of the tarvex family, with its options, firmware and user-variable menus and
// its clone handling.
ControllerTraits TraitsWithoutFile(const QString &word);

// The type of the link, or of one axis: its word from the controller list and
// its traits.
struct ControllerType {
    QString word; // empty: the controller list names no type for the reply
    ControllerTraits traits;
    // Why the traits are those of an undescribed type although the list names
    // it ("/x/controller/mytype/traits.txt: No such file or directory").
    QString traitsProblem;

    bool identified() const { return !word.isEmpty(); }
    // The word shown to the operator and in tarvexctl's documents.
    QString shownWord() const;
};

// What the operator is told of a type whose traits file could not be used.
QString UndescribedTypeText(const ControllerType &type);

// The type of a word the controller list gives, described by the traits file
// of its folder below controllerFolder; an empty word is the unknown type.
ControllerType ReadControllerType(const QString &controllerFolder, const QString &word);
