// "Join with phones", on the setup screen and in the match menu: opens joining and a panel with
// the QR code of the address, the address as text and how many phones are in. The setup screen's
// rows show the players the phones added; in a match, phones take their players' seats.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <memory>
#include <string>

class GameSettings;
class RawImage;
class Text;
class Texture2D;
class Transform;

class PhonesPanel final : public Component {
  public:
    static constexpr const char* OPEN = "JoinWithPhones";
    static constexpr const char* PANEL = "PhonesPanel";
    static constexpr const char* ADDRESS = "PhonesAddress";
    static constexpr const char* COUNT = "PhonesCount";
    static constexpr const char* QR = "PhonesQr";
    // Pixels of one module of the code's texture, and modules of quiet zone around it.
    static constexpr int MODULE_PIXELS = 8;
    static constexpr int QUIET_MODULES = 4;
    static constexpr float OPEN_WIDTH = 330; // the button's width on the card, canvas units

    Ref<GameObject> panel;
    Ref<RawImage> code;
    Ref<Text> address;
    Ref<Text> count;

    // The button on the players' card and the panel among the dialogs; on a build without
    // phones (a browser) nothing.
    static void Build(Transform& playersCard, Transform& dialogs, GameSettings& settings);
    // The panel alone among the dialogs, switched off, this controller on it (the match menu
    // opens it for a match continued in a new run); null on a build without phones.
    static PhonesPanel* BuildPanel(Transform& dialogs);
    // Starts the server and shows the panel; the panel says so when the port can't be had.
    void OpenJoining();
    // The texture of a QR code of the text, dark modules on white; null when it does not fit.
    static std::shared_ptr<Texture2D> CodeTexture(const std::string& text);

  private:
    void Update() override;
    std::string shownAddress; // the address the code and text show
    bool stale = true;        // show the address afresh
};
