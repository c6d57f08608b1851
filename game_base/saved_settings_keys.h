#pragma once
// Every saved setting of the game that the command line may write, with its type, range and
// the default a missing key stands for: the new-game settings, the options, the graphics
// preset values and the saved progress.
namespace eng {
class SettingsSchema;
}

void DeclareGameSettings(eng::SettingsSchema& schema);
