#pragma once

// Routes the logic's messages and questions to modal message boxes.
void InstallMessageBoxes();
