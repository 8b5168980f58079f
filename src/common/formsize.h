#pragma once

#include <QString>

constexpr int DefaultFormWidth = 800;
constexpr int DefaultFormHeight = 640;

struct FormSizeFile {
    int width = DefaultFormWidth;
    int height = DefaultFormHeight;
    // Caption of the "User Size" menu item: "Form_Size.txt: " and the file's first line.
    QString caption;
    // The file exists but could not be read; size and caption are the defaults.
    bool readFailed = false;
};

// Reads the user window size. A missing file, or a part that is not a positive
// integer, gives 800 for the width and 640 for the height.
FormSizeFile ReadFormSize(const QString &path);

// "Form_Size.txt: " followed by the line.
QString FormSizeCaption(const QString &line);

// The one line of the file: width "x" height, e.g. "1024x768".
QString FormSizeLine(int width, int height);

// Replaces the file with the one line; on failure returns false and, when
// errorText is given, says why.
bool WriteFormSize(const QString &path, int width, int height, QString *errorText = nullptr);
