// Builds the settings panel under a main canvas: a card with the music and sounds volume
// sliders and a close button, switched off until the top bar's Settings button opens it.
#pragma once

class SettingsPanel;
class Transform;

class SettingsDialog {
  public:
    static constexpr const char* NAME = "SettingsPanel";

    static SettingsPanel* Build(Transform& mainCanvas);
};
