// SPDX-License-Identifier: MIT
// The title picture: an evening sky over a meadow where the sample sprites stand, the name in
// large gold letters and the version line under it.
#include "assets_splash.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "files/palette.h"
#include "platform/display.h"

namespace assets {

namespace {

constexpr int width = screenWidth, height = screenHeight;
constexpr int horizon = 146;  // the first row of the meadow

// A colour as the registers take it, each component 0..63.
struct Rgb {
    int red, green, blue;
};

struct GradientStop {
    int row;
    Rgb colour;
};

// The sky from a deep night blue at the top through violet and rose to a warm glow at the horizon.
constexpr GradientStop skyStops[] = {
    {0, {2, 2, 12}}, {50, {10, 6, 26}}, {95, {30, 10, 34}}, {125, {50, 20, 30}}, {horizon - 1, {62, 40, 20}},
};
// The meadow, lit from the sky at its far edge and darker towards the viewer.
constexpr GradientStop meadowStops[] = {
    {horizon, {22, 40, 10}},
    {160, {10, 30, 8}},
    {height - 1, {3, 14, 4}},
};
// The letters of the name, by row of letter pixels: pale gold at the top to deep orange below.
constexpr GradientStop letterStops[] = {{0, {63, 63, 44}}, {4, {63, 50, 10}}, {8, {56, 22, 4}}};

constexpr Rgb letterOutline = {14, 4, 6};
constexpr Rgb letterShadow = {4, 2, 10};
constexpr Rgb versionInk = {60, 58, 63};
constexpr Rgb versionShadow = {8, 4, 16};
constexpr Rgb sunTop = {63, 60, 30}, sunBottom = {63, 30, 24};

constexpr const char* titleText = "VORPEL";
constexpr const char* versionText = "VERSION " VORPEL_VERSION;
constexpr int titleScale = 5;
constexpr int titleTop = 14;
constexpr int versionScale = 2;
constexpr int versionTop = titleTop + 9 * titleScale + 12;

// Where each sample sprite stands in the meadow: its centre column and the row under it, drawn
// at twice its size so the pixels read as pixels. The fish leaps out of the pond.
struct Placement {
    const char* name;
    int centreX;
    int baseY;
    bool onGround;  // casts a shadow on the grass
};
constexpr Placement scene[] = {
    {"hus", 56, 176, true},    {"blomst", 104, 174, true}, {"kat", 216, 180, true},
    {"svamp", 274, 172, true}, {"fisk", 152, 172, false},
};
constexpr int spriteScale = 2;

Rgb mix(Rgb a, Rgb b, float t) {
    auto blend = [t](int x, int y) { return static_cast<int>(std::lrint(static_cast<float>(x) + (y - x) * t)); };
    return {blend(a.red, b.red), blend(a.green, b.green), blend(a.blue, b.blue)};
}

template <std::size_t N>
Rgb gradientAt(const GradientStop (&stops)[N], int row) {
    if (row <= stops[0].row) return stops[0].colour;
    for (std::size_t i = 1; i < N; ++i)
        if (row <= stops[i].row) {
            float t = static_cast<float>(row - stops[i - 1].row) / static_cast<float>(stops[i].row - stops[i - 1].row);
            return mix(stops[i - 1].colour, stops[i].colour, t);
        }
    return stops[N - 1].colour;
}

// The splash being drawn: its pixels and the palette entries handed out so far. Entry 0 stays
// black; a colour asked for twice gets the same entry.
struct Canvas {
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(width * height, 0);
    PaletteTable palette{};
    int entriesUsed = 1;
    bool full = false;

    int entryFor(Rgb c) {
        for (int i = 0; i < entriesUsed; ++i)
            if (palette[3 * i] == c.red && palette[3 * i + 1] == c.green && palette[3 * i + 2] == c.blue) return i;
        if (entriesUsed == 256) {
            full = true;
            return 0;
        }
        palette[3 * entriesUsed] = static_cast<std::uint8_t>(c.red);
        palette[3 * entriesUsed + 1] = static_cast<std::uint8_t>(c.green);
        palette[3 * entriesUsed + 2] = static_cast<std::uint8_t>(c.blue);
        return entriesUsed++;
    }
    void set(int x, int y, Rgb c) {
        if (x >= 0 && x < width && y >= 0 && y < height) pixels[y * width + x] = static_cast<std::uint8_t>(entryFor(c));
    }
};

// A picture of ink for letters: which screen pixels the letters cover.
struct Ink {
    std::vector<bool> covered = std::vector<bool>(width * height, false);

    bool at(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height && covered[y * width + x]; }
    void cover(int x, int y) {
        if (x >= 0 && x < width && y >= 0 && y < height) covered[y * width + x] = true;
    }
};

// The same run of numbers on every build, so the stars and the grass stay where they are.
struct Scatter {
    unsigned seed;

    int next(int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<unsigned>(range));
    }
};

const PixelMap* findMap(const std::vector<PixelMap>& maps, const std::string& title) {
    for (const PixelMap& map : maps)
        if (map.title == title) return &map;
    return nullptr;
}

// Lays a line of letters of one size ("big" or "small") centred on the screen into the ink;
// letters stand one letter pixel apart and a blank is three letter pixels wide.
std::string layLetters(const std::vector<PixelMap>& letters, const std::string& size, const std::string& text, int top,
                       int scale, Ink& ink) {
    std::vector<const PixelMap*> maps;
    int lineWidth = 0;
    for (char c : text) {
        const PixelMap* map = c == ' ' ? nullptr : findMap(letters, size + " " + c);
        if (c != ' ' && !map) return "splash.txt has no letter \"" + size + " " + c + "\"";
        maps.push_back(map);
        lineWidth += (map ? map->width : 3) + 1;
    }
    int x = (width - (lineWidth - 1) * scale) / 2;
    for (const PixelMap* map : maps) {
        if (!map) {
            x += 4 * scale;
            continue;
        }
        for (int row = 0; row < map->height; ++row)
            for (int column = 0; column < map->width; ++column)
                if (map->at(column, row) != 0)
                    for (int dy = 0; dy < scale; ++dy)
                        for (int dx = 0; dx < scale; ++dx) ink.cover(x + column * scale + dx, top + row * scale + dy);
        x += (map->width + 1) * scale;
    }
    return {};
}

void paintSky(Canvas& canvas) {
    for (int y = 0; y < horizon; ++y)
        for (int x = 0; x < width; ++x) canvas.set(x, y, gradientAt(skyStops, y));
    // Stars, thinning out towards the glow of the horizon.
    Scatter stars{1991};
    for (int i = 0; i < 70; ++i) {
        int x = stars.next(width), y = stars.next(100);
        if (stars.next(100) < y) continue;
        int level = 42 + 10 * stars.next(3);
        canvas.set(x, y, {level, level, 63});
    }
}

// The setting sun, half behind the meadow, in bands of six rows. Below its top, gaps of two rows
// come closer together towards the horizon, as in a heat shimmer.
void paintSun(Canvas& canvas) {
    constexpr int centreX = width / 2, centreY = horizon + 4, radius = 44;
    for (int y = centreY - radius; y < horizon; ++y) {
        int fromTop = y - (centreY - radius);
        int spacing = 14 - fromTop / 6;
        if (fromTop > 18 && (horizon - y) % spacing < 2) continue;
        float t = static_cast<float>(fromTop / 6 * 6) / static_cast<float>(radius);
        for (int x = centreX - radius; x <= centreX + radius; ++x) {
            int dx = x - centreX, dy = y - centreY;
            if (dx * dx + dy * dy <= radius * radius) canvas.set(x, y, mix(sunTop, sunBottom, t));
        }
    }
}

void paintMeadow(Canvas& canvas) {
    for (int y = horizon; y < height; ++y)
        for (int x = 0; x < width; ++x) canvas.set(x, y, gradientAt(meadowStops, y));
    // Tufts of grass, lighter than the meadow and taller near the viewer; one shade for every
    // ten rows keeps the palette small.
    Scatter tufts{7};
    for (int i = 0; i < 160; ++i) {
        int x = tufts.next(width), y = horizon + 2 + tufts.next(height - horizon - 2);
        Rgb base = gradientAt(meadowStops, y / 10 * 10);
        Rgb tuft = {base.red + 6, base.green + 10, base.blue + 2};
        canvas.set(x, y, tuft);
        if (y > 165) canvas.set(x, y - 1, tuft);
        if (y > 180) canvas.set(x + 1, y - 2, tuft);
    }
}

// A pond in the meadow, its water darker towards the far bank, with a few glints.
void paintPond(Canvas& canvas) {
    constexpr int centreX = 152, centreY = 186, radiusX = 42, radiusY = 8;
    constexpr Rgb farWater = {4, 10, 24}, nearWater = {10, 26, 44}, bank = {8, 18, 6}, glint = {40, 52, 63};
    for (int y = centreY - radiusY - 1; y <= centreY + radiusY + 1; ++y)
        for (int x = centreX - radiusX - 2; x <= centreX + radiusX + 2; ++x) {
            float dx = static_cast<float>(x - centreX) / radiusX, dy = static_cast<float>(y - centreY) / radiusY;
            float d = dx * dx + dy * dy;
            float nearness = static_cast<float>((y - centreY + radiusY) / 4 * 4) / (2.0f * radiusY);  // bands of 4
            if (d <= 1.0f)
                canvas.set(x, y, mix(farWater, nearWater, nearness));
            else if (d <= 1.25f)
                canvas.set(x, y, bank);
        }
    constexpr int glints[][3] = {{120, 186, 6}, {176, 185, 8}, {134, 190, 4}, {164, 190, 5}};
    for (const auto& g : glints)
        for (int x = g[0]; x < g[0] + g[2]; ++x) canvas.set(x, g[1], glint);
    // The ring where the fish left the water, and the drops it threw up.
    for (int x = centreX - 16; x <= centreX + 16; ++x) {
        float dx = static_cast<float>(x - centreX) / 16.0f;
        int dy = static_cast<int>(std::lrint(2.5f * std::sqrt(1.0f - dx * dx)));
        canvas.set(x, centreY - 4 - dy, glint);
        canvas.set(x, centreY - 4 + dy, glint);
    }
    constexpr int drops[][2] = {{124, 170}, {118, 175}, {182, 171}, {188, 176}, {130, 164}};
    for (const auto& d : drops)
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx) canvas.set(d[0] + dx, d[1] + dy, glint);
}

std::string placeSprites(Canvas& canvas, const std::vector<SamplePicture>& samples) {
    for (const Placement& place : scene) {
        const SamplePicture* sample = nullptr;
        for (const SamplePicture& s : samples)
            if (s.name == place.name) sample = &s;
        if (!sample) return std::string("the splash needs the sample picture \"") + place.name + "\"";
        const PixelMap& map = sample->map;
        int left = place.centreX - map.width * spriteScale / 2, top = place.baseY - map.height * spriteScale;
        // A soft shadow on the grass under the sprite.
        for (int x = left + 2; place.onGround && x < left + map.width * spriteScale - 2; ++x)
            for (int dy = 0; dy < 3; ++dy) {
                Rgb ground = gradientAt(meadowStops, place.baseY - 1 + dy);
                canvas.set(x, place.baseY - 1 + dy, {ground.red / 2, ground.green / 2, ground.blue / 2});
            }
        for (int y = 0; y < map.height; ++y)
            for (int x = 0; x < map.width; ++x) {
                int c = map.at(x, y);
                if (c == 0) continue;  // the empty colour lets the scene show through
                Rgb colour = {defaultPalette[3 * c], defaultPalette[3 * c + 1], defaultPalette[3 * c + 2]};
                for (int dy = 0; dy < spriteScale; ++dy)
                    for (int dx = 0; dx < spriteScale; ++dx)
                        canvas.set(left + x * spriteScale + dx, top + y * spriteScale + dy, colour);
            }
    }
    return {};
}

// The name: a drop shadow, a dark outline all round, the gold fill and a light upper edge.
void paintTitle(Canvas& canvas, const Ink& ink) {
    constexpr int shadowOffset = 4;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (ink.at(x - shadowOffset, y - shadowOffset)) canvas.set(x, y, letterShadow);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (ink.at(x, y)) {
                // One shade per row of letter pixels, so the letters keep the look of pixel art.
                int letterRow = (y - titleTop) / titleScale;
                Rgb fill = gradientAt(letterStops, letterRow);
                if (!ink.at(x, y - 1)) fill = mix(fill, {63, 63, 63}, 0.6f);
                canvas.set(x, y, fill);
                continue;
            }
            bool edge = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) edge = edge || ink.at(x + dx, y + dy);
            if (edge) canvas.set(x, y, letterOutline);
        }
}

void paintVersion(Canvas& canvas, const Ink& ink) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (ink.at(x, y))
                canvas.set(x, y, versionInk);
            else if (ink.at(x - 1, y - 1) || ink.at(x - 2, y - 2))
                canvas.set(x, y, versionShadow);
}

}  // namespace

Legend letterLegend() {
    Legend legend;
    legend.index['.'] = 0;
    legend.index['X'] = 1;
    return legend;
}

Reading<SplashPicture> composeSplash(const std::vector<PixelMap>& letters, const std::vector<SamplePicture>& samples) {
    Reading<SplashPicture> result;
    Canvas canvas;
    Ink title, version;
    result.error = layLetters(letters, "big", titleText, titleTop, titleScale, title);
    if (result.error.empty())
        result.error = layLetters(letters, "small", versionText, versionTop, versionScale, version);
    if (!result.error.empty()) return result;

    paintSky(canvas);
    paintSun(canvas);
    paintMeadow(canvas);
    paintPond(canvas);
    result.error = placeSprites(canvas, samples);
    if (!result.error.empty()) return result;
    paintTitle(canvas, title);
    paintVersion(canvas, version);
    if (canvas.full) {
        result.error = "the splash needs more than 256 colours";
        return result;
    }
    result.value.pixels = std::move(canvas.pixels);
    result.value.palette = canvas.palette;
    return result;
}

}  // namespace assets
