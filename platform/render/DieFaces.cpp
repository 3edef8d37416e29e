/*
 * Paints the die's faces pixel by pixel and hands them out as shared sprites. Dress asks Face for
 * each side's sprite; Face keeps one per pip count and has Draw make it on first request. Draw
 * only sets up the texture, and Paint fills it later from the spots PipCount lists.
 */
#include "platform/render/DieFaces.h"

#include "platform/core/Mathf.h"
#include "platform/render/CubeRenderer.h"
#include "platform/render/Texture2D.h"

#include <cmath>
#include <string>

namespace {
constexpr Color32 IVORY{250, 246, 234, 255};
constexpr Color32 EDGE{214, 206, 188, 255};
constexpr Color32 PIP{34, 30, 52, 255};
constexpr Color32 ACE{200, 38, 52, 255}; // the single pip is red, as on many dice
constexpr float PIP_RADIUS = 0.095f;     // face fractions
constexpr float LOW = 0.25f, MID = 0.5f, HIGH = 0.75f;

Color32 Mix(Color32 a, Color32 b, float t)
{
    auto ch = [t](uint8_t x, uint8_t y) {
        // The bytes promote to int, so y - x may be negative: 250 toward 214 at t 0.5 gives 232.
        return static_cast<uint8_t>(std::lround(x + (y - x) * Mathf::Clamp01(t)));
    };
    return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a)};
}

void Paint(int pips, Texture2D& into)
{
    const int n = DieFaces::TEXTURE_SIZE;
    into.Resize(n, n);
    Color32* pixels = into.mutablePixels();
    std::array<Vector2, 6> spots;
    int count = DieFaces::PipCount(pips, spots);
    Color32 pipColor = pips == 1 ? ACE : PIP;
    // In pixels: 0.095 * 128 = 12.16, and 18.24 for the larger single pip.
    float radius = (pips == 1 ? 1.5f : 1.0f) * PIP_RADIUS * n;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            Vector2 p{x + 0.5f, y + 0.5f};
            // A soft darker rim suggests the rounded edge of the cube.
            float border = std::min({p.x, p.y, n - p.x, n - p.y}) / (0.08f * n);
            // The rim is 0.08 * 128 = 10.24 pixels wide; further in, border exceeds 1 and Mix
            // clamps it to plain ivory.
            Color32 c = Mix(EDGE, IVORY, border);
            for (int i = 0; i < count; ++i) {
                float d = Vector2::Distance(p, spots[i] * static_cast<float>(n)) - radius;
                // d is the signed distance to the pip's rim: full pip colour up to -0.5, half and
                // half at 0, the face unchanged from 0.5 on.
                if (d < 1) c = Mix(pipColor, c, d + 0.5f); // one pixel of antialiasing
            }
            pixels[y * n + x] = c;
        }
}

// Painted when first drawn or read: a run that draws nothing never paints the faces.
std::shared_ptr<Sprite> Draw(int pips)
{
    const int n = DieFaces::TEXTURE_SIZE;
    // The painter captures pips by value because it runs after this function has returned.
    auto tex = Texture2D::MadeWhenRead(n, n, "Die face " + std::to_string(pips),
                                       [pips](Texture2D& into) { Paint(pips, into); });
    auto sprite = Sprite::Create(tex);
    sprite->SetName(tex->name());
    return sprite;
}
} // namespace

// Fills out from the front and returns how many entries count; the rest stay untouched. A number
// outside 1..6 gives 0.
int DieFaces::PipCount(int pips, std::array<Vector2, 6>& out)
{
    int n = 0;
    auto put = [&](float x, float y) { out[n++] = {x, y}; };
    switch (pips) {
    case 1:
        put(MID, MID);
        break;
    case 2:
        put(LOW, HIGH), put(HIGH, LOW);
        break;
    case 3:
        put(LOW, HIGH), put(MID, MID), put(HIGH, LOW);
        break;
    case 4:
        put(LOW, LOW), put(LOW, HIGH), put(HIGH, LOW), put(HIGH, HIGH);
        break;
    case 5:
        put(LOW, LOW), put(LOW, HIGH), put(MID, MID), put(HIGH, LOW), put(HIGH, HIGH);
        break;
    case 6:
        put(LOW, LOW), put(LOW, MID), put(LOW, HIGH), put(HIGH, LOW), put(HIGH, MID),
            put(HIGH, HIGH);
        break;
    default:
        break;
    }
    return n;
}

void DieFaces::Dress(CubeRenderer& cube)
{
    for (int face = 0; face < 6; ++face)
        cube.faces[face] = Face(PIPS_ON[face]);
}

// Searches PIPS_ON: 3 is found at index 2, the top face. The loop stops at 5, so a number not in
// the table gives the same face as 1.
int DieFaces::FaceShowing(int pips)
{
    int face = 0;
    while (face < 5 && PIPS_ON[face] != pips)
        ++face;
    return face;
}

std::shared_ptr<Sprite> DieFaces::Face(int pips)
{
    // Indexed by pips directly, so slot 0 stays empty; the range check has to come before the
    // lookup.
    static std::array<std::shared_ptr<Sprite>, 7> made;
    if (pips < 1 || pips > 6) return nullptr;
    if (!made[pips]) made[pips] = Draw(pips);
    return made[pips];
}
