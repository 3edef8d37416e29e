// One player: a row's data on the setup screen, and on the board the token that shows the
// player's photo on a base in the player's colour, rests on its field and walks the track.
#pragma once

#include "match/MatchContext.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Field;
class Image;
class Overseer;
class Sprite;
class SpriteRenderer;

class Player : public Component {
  public:
    static constexpr const char* PHOTO_CHILD = "Photo";
    static constexpr const char* BASE_CHILD = "Base";
    static constexpr const char* BLANK_SPRITE_NAME = "Blank";
    // On a token: a little canvas with the name's first letter, shown when there is no photo.
    static constexpr const char* INITIAL_CHILD = "Initial";
    static constexpr const char* PHOTO_SPRITE_NAME = "Photo";

    float moveSpeed = 10; // fraction per second of the way closed by walks and layout moves
    std::shared_ptr<Sprite> photo;      // the player's picture; blankPhoto when there is none
    std::shared_ptr<Sprite> blankPhoto; // the picture of a player without a photo
    bool finished = false;              // reached the end (game mode 1): shown from the match
    int turnsToMiss = 0;                // turns the player sits out: shown from the match
    MatchContext context;               // a board token's match; empty on a setup row
    // World scale of a walking token; ten times it (z 1) is a lone resting token's local scale.
    static inline Vector3 scale{3, 3, 1};
    Ref<Field> field; // the field the token stands on; a finished player's own ghost field
    std::string playerName;
    Ref<Image> colorImage; // a setup row's colour image; empty on a board token
    float photoSize = 5;   // local units across which a board token's child "Photo" draws
    // Pixels across a photo is kept at in memory: the most any screen draws it at (the podium's
    // disc, 154 of 1080 canvas units, on a 2160-row screen). The saved photo keeps its own size.
    static constexpr int LARGEST_PHOTO_SIDE = 320;

    Color GetColor();
    void SetColor(const Color& c);

    // Takes the field and its world position and rotation.
    void Spawn(Field& spawnField);
    // The child "Photo" draws photo, fitted into photoSize whatever the picture's size.
    void ShowPhoto();
    // The initial instead of the blank picture, for a token without a photo.
    void ShowInitial();
    // The first letter (code point) of a name, as UTF-8.
    static std::string FirstLetter(const std::string& name);
    // Switches off every sprite drawing on the token and below it.
    void Hide();
    // Glides to a layout place in the parent field's local space.
    FrameTask PositionAndScale(Vector3 position, Vector3 targetScale);
    // Makes this the token's layout place: the glide already under way (or waiting for a walk
    // to end) takes it over, else a new one runs on runner. One glide per token however often
    // its field is laid out.
    void ArrangeTo(Vector3 position, Vector3 targetScale, Component& runner);
    // Walks that many fields along the track, one field at a time.
    FrameTask MoveForward(int fields);
    FrameTask MoveBackward(int fields);
    // Walks forward or back to the field with that number; the match hears of the arrival.
    FrameTask WalkTo(int fieldNR);
    void MoveTo(int fieldNR);
    bool isMoving() const { return beingMoved; }
    // Opens the colour picker for a setup row.
    void PickColor(Overseer* overseer);

    // The photo as PNG bytes, encoded at most once per picture; null when there is no photo.
    const std::vector<uint8_t>* PhotoPng();
    // Remembers bytes that the current photo was decoded from, so saving never encodes again.
    void KeepPhotoPng(std::vector<uint8_t> png);
    // The picture a record keeps as PNG bytes, which the token keeps from then on; the blank
    // picture when there are none or they can't be read (with a warning). The sprite is named
    // as the photo or as the blank one.
    void SetPhotoFromPng(std::optional<std::vector<uint8_t>> png);
    bool hasPhoto() const { return photo && photo != blankPhoto; }
    // The PNG bytes the photo was read from, shared; null without a photo or such bytes.
    std::shared_ptr<const std::vector<uint8_t>> SharedPhotoPng() const
    {
        return hasPhoto() && png && !png->empty() ? png : nullptr;
    }

    // Every new player's colour, on the setup screen's rows and in a match started from the
    // command line, comes from the engine's source of chance; a seeded run repeats its colours.
    // A palette colour none of `taken` has, while one is free (PlayerPalette).
    static Color RandomColor(const std::vector<Color>& taken = {});

  protected:
    void Awake() override;

  private:
    enum class Direction { Forward, Backward };
    FrameTask Walk(int fields, Direction direction);
    SpriteRenderer* Base();

    bool beingMoved = false;
    bool colored = false;                // has taken its first colour
    bool arranging = false;              // a PositionAndScale glide is running or waiting
    Vector3 layoutPosition, layoutScale; // where that glide goes
    Ref<SpriteRenderer> spriteRenderer;  // of the child "Base", found on first use
    Color pendingColor;                  // the colour before "Base" or colorImage exists
    // What PhotoPng encoded (or was handed), and for which picture and version of it.
    // Shared with the photo's texture, which decodes it again when its pixels are wanted after
    // the renderer took its copy: the photo is held once as pixels and once as PNG.
    std::shared_ptr<const std::vector<uint8_t>> png;
    std::weak_ptr<const Sprite> pngSprite;
    uint64_t pngTexture = 0, pngVersion = 0;
};
