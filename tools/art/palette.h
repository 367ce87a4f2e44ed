#pragma once

// The colours of the game's artwork, every one named for what it paints, so that one cartoon
// style keeps one set of paints. Grouped by subject; a fill that runs as a gradient has a pair,
// its top (or light) and bottom (or deep) end. Qt's own white, black and transparent are used
// as they stand.

#include <QColor>
#include <array>

namespace art::palette {

// The same colour with another alpha, for a shade laid over a picture at a given strength.
inline QColor withAlpha(QColor colour, int alpha) {
    colour.setAlpha(alpha);
    return colour;
}

// The ink of every outline, and white.
inline constexpr QColor kInk{30, 22, 38};
inline constexpr QColor kWhite{255, 255, 255};

// Shine and glints: white laid over a fill.
inline constexpr QColor kShine{255, 255, 255, 150};          // along the mower's deck
inline constexpr QColor kGlint{255, 255, 255, 200};          // on sunglasses
inline constexpr QColor kRockShine{255, 255, 255, 120};      // on a rock
inline constexpr QColor kPetalShine{255, 255, 255, 130};     // on a tulip
inline constexpr QColor kRibbonShine{255, 255, 255, 90};     // along the title's ribbon
inline constexpr QColor kLetteringShine{255, 255, 255, 70};  // the top of lettering
inline constexpr QColor kLetteringShadow{0, 0, 0, 150};
inline constexpr QColor kDust{255, 255, 255, 230};  // the logo landing on the fence

// Grass: the ground of a cell, its soft patches (long grass only) and its blades, back to front
// by how often each is picked; the fine stripes the mower's blades leave in cut grass.
inline constexpr QColor kLongGrass{62, 158, 44};
inline constexpr QColor kCutGrass{136, 214, 80};
inline constexpr QColor kGrassPatchDark{20, 90, 20, 55};
inline constexpr QColor kGrassPatchLight{170, 230, 90, 45};
inline constexpr std::array<QColor, 6> kLongBlades{
    {{28, 104, 30}, {40, 128, 34}, {72, 162, 44}, {100, 190, 58}, {148, 220, 78}, {52, 140, 40}}};
inline constexpr std::array<QColor, 6> kCutBlades{{{92, 176, 56},
                                                   {108, 190, 62},
                                                   {146, 216, 86},
                                                   {170, 228, 100},
                                                   {120, 196, 70},
                                                   {84, 164, 52}}};
inline constexpr QColor kMowerStripe{255, 255, 200, 22};
// Light and dark drifts over the lawn, and the shade of long grass over cut grass.
inline constexpr QColor kDriftDark{16, 84, 24, 60};
inline constexpr QColor kDriftLight{180, 236, 100, 46};
inline constexpr QColor kGrassShade{16, 84, 24};
// The dark line where a lawn meets the fence, and the wide stripes of a lawn mowed to perfection.
inline constexpr QColor kLawnEdge{30, 90, 30};
inline constexpr QColor kMowedStripe{40, 120, 30, 50};
// Grass clippings.
inline constexpr QColor kClippingLight{150, 226, 80};
inline constexpr QColor kClippingDark{90, 180, 50};

// The garden: clover, daisies, tufts, tulips and the flower bed.
inline constexpr QColor kCloverTop{110, 206, 120};
inline constexpr QColor kCloverBottom{50, 156, 84};
inline constexpr QColor kDarkCloverTop{60, 170, 110};
inline constexpr QColor kDarkCloverBottom{28, 120, 76};
inline constexpr QColor kCloverMark{200, 240, 170, 170};
inline constexpr QColor kPetalShade{236, 236, 244};  // the daisy's petals, middle to tip
inline constexpr QColor kPetalTip{250, 250, 255};
inline constexpr QColor kDaisyHeartLight{255, 236, 90};
inline constexpr QColor kDaisyHeartDeep{240, 158, 20};
inline constexpr QColor kTuftTop{130, 210, 70};
inline constexpr QColor kTuftBottom{56, 142, 40};
inline constexpr QColor kLightTuftTop{176, 236, 96};
inline constexpr QColor kLightTuftBottom{84, 172, 50};
inline constexpr QColor kStem{60, 160, 50};
inline constexpr QColor kTulipLeaf{70, 170, 56};
inline constexpr std::array<QColor, 5> kTulips{
    {{240, 40, 60}, {255, 200, 30}, {250, 110, 180}, {170, 90, 240}, {255, 130, 40}}};
inline constexpr QColor kSoilTop{110, 70, 40};
inline constexpr QColor kSoilBottom{84, 52, 30};
inline constexpr QColor kCrumbDark{70, 42, 24};
inline constexpr QColor kCrumbLight{140, 96, 58};
inline constexpr QColor kSideBoardTop{196, 134, 70};  // the board along the lawn's right edge
inline constexpr QColor kSideBoardBottom{160, 100, 50};
inline constexpr QColor kBoardTop{206, 144, 78};  // and along its foot
inline constexpr QColor kBoardBottom{150, 94, 46};
inline constexpr QColor kWoodGrain{120, 74, 36, 160};

// The mower: its wheels, grass bag, handle, engine, deck and face, and what it wears.
inline constexpr QColor kRubber{40, 38, 46};  // tyres and the handle's grip
inline constexpr QColor kTread{80, 78, 90};
inline constexpr QColor kHubLight{255, 236, 90};
inline constexpr QColor kHubDeep{230, 160, 20};
inline constexpr QColor kMowerShadow{0, 30, 0, 90};
inline constexpr QColor kMowerSoftShadow{0, 30, 0, 120};  // the play tiles', fading at its rim
inline constexpr QColor kBagTop{255, 214, 70};
inline constexpr QColor kBagBottom{232, 150, 30};
inline constexpr QColor kBagStitch{160, 90, 20};
inline constexpr QColor kMetal{150, 156, 172};  // the handle
inline constexpr QColor kEngineTop{236, 238, 246};
inline constexpr QColor kEngineBottom{150, 156, 176};
inline constexpr QColor kEngineCap{46, 44, 56};
inline constexpr QColor kCherryRed{230, 40, 40};  // the fuel cap, and the apples of the tree
inline constexpr QColor kExhaust{110, 112, 126};
inline constexpr QColor kDeckTop{255, 86, 64};
inline constexpr QColor kDeckBottom{196, 18, 36};
inline constexpr QColor kFlame{255, 214, 50};
inline constexpr QColor kMouth{120, 20, 30};
inline constexpr QColor kTongue{255, 110, 120};
inline constexpr QColor kSunglasses{20, 20, 30};
inline constexpr QColor kSoot{20, 18, 24};
inline constexpr QColor kBandage{255, 226, 190};
// Loose pieces: a bolt's shank and head, a spring.
inline constexpr QColor kSteelDark{170, 176, 190};
inline constexpr QColor kSteelLight{210, 214, 226};
inline constexpr QColor kSilver{200, 206, 220};  // a spring, and the second step of the podium

// Parties: the hat, the horn, streamers and confetti.
inline constexpr QColor kPartyPink{255, 60, 170};
inline constexpr QColor kPartyBlue{60, 200, 255};
inline constexpr QColor kPartyYellow{255, 230, 40};  // the hat's bobble, streamers, dizzy stars
inline constexpr QColor kLemon{255, 240, 80};        // the dots of the hat, a clonk
inline constexpr QColor kHorn{255, 220, 40};
inline constexpr std::array<QColor, 6> kConfetti{{{255, 60, 170},
                                                  {60, 200, 255},
                                                  {255, 230, 40},
                                                  {120, 240, 80},
                                                  {255, 120, 30},
                                                  {180, 100, 255}}};
inline constexpr QColor kTwinkleGold{255, 240, 120};

// The rock, cold and red-hot, and its face.
inline constexpr QColor kRockShadow{0, 30, 0, 80};
inline constexpr QColor kRockTop{190, 186, 196};
inline constexpr QColor kRockBottom{110, 104, 122};
inline constexpr QColor kHotRockTop{255, 214, 90};
inline constexpr QColor kHotRockBottom{230, 60, 30};
inline constexpr QColor kRockCrack{70, 64, 80};
inline constexpr QColor kBlush{255, 140, 150, 110};
inline constexpr QColor kSlyEye{255, 250, 200};
inline constexpr QColor kSweat{150, 220, 255};
inline constexpr QColor kHotGlow{255, 230, 80};

// Explosions: the flash, the bursts, fire, sparks, embers, smoke and the crater.
inline constexpr QColor kFlashCore{255, 255, 220, 255};
inline constexpr QColor kFlashGlow{255, 240, 120, 170};
inline constexpr QColor kFlashEdge{255, 240, 120, 0};
inline constexpr QColor kBurstOrange{255, 150, 20};
inline constexpr QColor kBurstYellow{255, 236, 60};
inline constexpr QColor kBurstWhite{255, 255, 235};
inline constexpr QColor kWindowFlashCore{255, 255, 240, 255};  // the flash over the window
inline constexpr QColor kWindowFlashGlow{255, 250, 180, 220};
inline constexpr QColor kWindowFlashEdge{255, 230, 120, 150};
inline constexpr QColor kBigBurstOrange{255, 140, 20};
inline constexpr QColor kBigBurstYellow{255, 230, 50};
inline constexpr QColor kBigBurstWhite{255, 255, 230};
inline constexpr QColor kScorch{40, 30, 20, 140};
inline constexpr QColor kFireRed{220, 40, 20};
inline constexpr QColor kFireOrange{255, 130, 20};
inline constexpr QColor kFireYellow{255, 230, 70};
inline constexpr QColor kFireballYellow{255, 232, 70};
inline constexpr QColor kSparkOrange{255, 140, 30};
inline constexpr QColor kSparkPale{255, 255, 170};
inline constexpr QColor kSparkAmber{255, 150, 30};
inline constexpr QColor kEmberRed{255, 90, 20};
inline constexpr QColor kEmberYellow{255, 200, 40};
inline constexpr QColor kSmokeDark{96, 92, 104};
inline constexpr QColor kSmokeMid{132, 128, 140};
inline constexpr QColor kSmokeLight{170, 166, 178};
inline constexpr QColor kWisp{150, 146, 158, 220};
inline constexpr QColor kCraterRim{46, 34, 26};
inline constexpr QColor kCraterHole{18, 14, 12};
inline constexpr QColor kBigCraterRim{60, 44, 30};  // the crater of the title
inline constexpr QColor kBigCraterHole{24, 18, 14};

// The summer scenery: sky, sun, hills, fence and the tree.
inline constexpr QColor kSkyTop{70, 160, 255};
inline constexpr QColor kSkyHorizon{190, 232, 255};
inline constexpr QColor kSunRay{255, 200, 40};
inline constexpr QColor kSunTop{255, 250, 140};
inline constexpr QColor kSunBottom{255, 190, 30};
inline constexpr QColor kSunBlush{255, 130, 90, 150};
inline constexpr QColor kHill{80, 180, 70};
inline constexpr QColor kFence{255, 255, 250};
inline constexpr QColor kBarkLight{160, 104, 56};
inline constexpr QColor kBarkDeep{116, 70, 36};
inline constexpr QColor kLeavesTop{120, 206, 80};
inline constexpr QColor kLeavesBottom{44, 140, 48};
inline constexpr QColor kLeafTuft{170, 236, 110, 150};

// Lettering: the logo, the ribbon and subtitle, the sound effects and the endings' words.
inline constexpr QColor kTurfTop{200, 255, 110};
inline constexpr QColor kTurfBottom{40, 170, 40};
inline constexpr QColor kWrathTop{255, 236, 80};
inline constexpr QColor kWrathBottom{240, 60, 20};
inline constexpr QColor kRibbonTop{250, 80, 80};
inline constexpr QColor kRibbonBottom{196, 24, 44};
inline constexpr QColor kRibbonEnd{160, 20, 40};
inline constexpr QColor kRibbonFold{110, 10, 30};
inline constexpr QColor kSubtitleBottom{255, 226, 200};
inline constexpr QColor kSubtitleShadow{90, 0, 20, 160};
inline constexpr QColor kShoutTop{255, 90, 60};  // "KA-BOOM!" and the mower's "!"
inline constexpr QColor kShoutBottom{200, 10, 30};
inline constexpr QColor kBangTop{255, 80, 60};
inline constexpr QColor kClonkTop{255, 250, 140};
inline constexpr QColor kClonkBottom{255, 170, 30};
inline constexpr QColor kGoldLetteringTop{255, 250, 120};  // "LAWN MOWED!", "CHAMPION"
inline constexpr QColor kGoldLetteringBottom{255, 150, 20};
inline constexpr QColor kEndLetteringTop{255, 250, 160};  // "THE END"
inline constexpr QColor kEndLetteringBottom{255, 120, 40};

// The letters of the victory's word, each a candy colour of its own, top and bottom.
struct LetterPaint {
    char letter;
    QColor top;
    QColor bottom;
};
inline constexpr std::array<LetterPaint, 12> kLetterPaints{{
    {'C', {255, 120, 110}, {220, 20, 40}},
    {'o', {255, 190, 90}, {240, 110, 10}},
    {'n', {255, 250, 120}, {240, 190, 10}},
    {'g', {150, 250, 110}, {40, 180, 40}},
    {'r', {140, 240, 255}, {10, 170, 230}},
    {'a', {140, 170, 255}, {40, 80, 240}},
    {'t', {220, 150, 255}, {150, 50, 230}},
    {'u', {255, 160, 220}, {240, 50, 150}},
    {'l', {220, 255, 120}, {130, 210, 20}},
    {'i', {255, 220, 110}, {250, 150, 20}},
    {'s', {130, 255, 220}, {10, 200, 160}},
    {'!', {255, 130, 120}, {230, 30, 50}},
}};

// The endings: the mowed lawn, the night of fireworks and its podium, the sunset.
inline constexpr QColor kBigMowerShadow{0, 40, 0, 80};
inline constexpr QColor kNightTop{20, 16, 60};
inline constexpr QColor kNightBottom{70, 40, 120};
inline constexpr std::array<QColor, 4> kFireworks{
    {{255, 80, 160}, {80, 220, 255}, {255, 230, 60}, {140, 255, 90}}};
inline constexpr QColor kStarlight{255, 255, 220};
inline constexpr QColor kNightShade{10, 10, 60, 90};
inline constexpr QColor kGold{255, 210, 40};
inline constexpr QColor kBronze{220, 140, 70};
inline constexpr QColor kTrophyTop{255, 250, 150};
inline constexpr QColor kTrophyBottom{230, 160, 20};
inline constexpr QColor kDuskTop{90, 40, 130};
inline constexpr QColor kDuskHorizon{255, 150, 70};
inline constexpr QColor kDuskHill{60, 40, 90};
inline constexpr QColor kSunsetGlowTop{255, 120, 60, 130};
inline constexpr QColor kSunsetGlowBottom{80, 20, 80, 110};
inline constexpr QColor kSunsetPath{255, 200, 120, 70};

// The icon, drawn plainer than the pictures so that it reads at 16 pixels.
inline constexpr QColor kIconSkyTop{96, 178, 250};
inline constexpr QColor kIconSkyBottom{178, 226, 255};
inline constexpr QColor kIconLawnLight{116, 200, 64};
inline constexpr QColor kIconLawnDark{62, 150, 40};
inline constexpr QColor kIconBurstInner{255, 238, 90};
inline constexpr QColor kIconBurstOuter{255, 136, 26};
inline constexpr QColor kIconBurstCore{255, 252, 220};
inline constexpr QColor kIconRed{232, 44, 40};
inline constexpr QColor kIconDarkRed{164, 16, 32};
inline constexpr QColor kIconRedLight{255, 120, 100};
inline constexpr QColor kIconYellow{255, 206, 58};
inline constexpr QColor kIconEngine{232, 234, 244};
inline constexpr QColor kIconWheel{46, 44, 56};

}  // namespace art::palette
