#pragma once

// Creates the program's windows once, main window first; they live for the run.
void CreateAllWindows();

// Routes the logic's messages and questions to modal message boxes.
void InstallMessageBoxes();
