#pragma once
// Reads Vyr\DInput.data into inputSettings; a missing or outdated file ends the process.
void ReadInputSettingsFile();
