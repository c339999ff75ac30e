#include "game/scenes/PrizeWheelPanel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/anim/ClipBuilders.h"
#include "engine/core/Math.h"
#include "engine/scene/World.h"
#include "game/rewards/PrizeWheel.h"
#include "game/rewards/SpinWheelController.h"
#include "game/scenes/UiBuilder.h"
#include "game/screens/EscapeEventBack.h"

using engine::Button;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Ref;
using engine::World;

namespace {
constexpr int kSlots = int(SpinWheelController::kResultCoins.size());
constexpr float kSlotWidth = 360.0f / float(kSlots);

// How often each slot comes up, slot 1 first, out of 2000: a third of the spins win, most of them
// the spin's price back; the jackpot comes once in 2000. A spin returns about 90 coins on average,
// so the wheel is a thrill, not a mint.
constexpr std::array<int, kSlots> kWeights{560, 266, 82, 266, 20, 266, 1, 266, 7, 266};

// The slots' colours: each win its own hue (the jackpot gold), the losing slots dark.
constexpr std::array<Color, kSlots> kSlotColors{{{0.22f, 0.55f, 1.0f, 1},
                                                 {0.2f, 0.2f, 0.32f, 1},
                                                 {0.25f, 0.8f, 0.35f, 1},
                                                 {0.2f, 0.2f, 0.32f, 1},
                                                 {0.7f, 0.35f, 0.95f, 1},
                                                 {0.2f, 0.2f, 0.32f, 1},
                                                 {1.0f, 0.72f, 0.1f, 1},
                                                 {0.2f, 0.2f, 0.32f, 1},
                                                 {1.0f, 0.35f, 0.45f, 1},
                                                 {0.2f, 0.2f, 0.32f, 1}}};

// The wheel, in world units from the middle of its box.
constexpr float kWheelBox = 5.3f;
constexpr float kDisc = 4.4f;   // diameter of the slots and the rim
constexpr float kFrame = 5.1f;  // the frame with its bulbs, behind the disc
constexpr float kHub = 0.95f;
constexpr float kPointer = 0.8f;
constexpr float kCentreY = -0.12f;

// A slot's figure runs across the wedge, out towards the rim where the wedge is wider, under the
// light band at the rim.
constexpr float kLabelRadius = kDisc * 0.39f;
constexpr float kLabelSize = 0.3f;
constexpr float kDigitWidth = 0.93f;  // a bold digit's advance, outline included, per unit of cap height
constexpr float kLabelMargin = 0.1f;  // clear of the spokes on both sides

// The largest cap height at which `digits` digits fit across the wedge at the text's lower edge, where
// it is narrowest: digits * kDigitWidth * size <= 2 * (radius - size / 2) * tan(half the slot).
float LabelSize(std::size_t digits) {
    const float t = engine::math::Tan(kSlotWidth / 2 * 3.14159265f / 180.0f);
    const float fit = (2 * kLabelRadius * t - kLabelMargin) / (float(digits) * kDigitWidth + t);
    return std::min(kLabelSize, fit);
}

Image& Sprite(World& world, GameObject& parent, std::string_view name, std::string_view sprite, float size,
              int order, float rotation = 0, engine::Vector3 at = {}) {
    GameObject& o = world.CreateObject(name, &parent);
    o.SetLocalPosition(at);
    o.SetLocalRotation(rotation);
    Image& image = o.AddComponent<Image>(std::string(sprite), engine::Vector2{size, size});
    image.sortingOrder = order;
    return image;
}

// One slot on the disc: its wedge, and its coins or the lose mark along the middle, upright when the
// slot stands under the pointer.
void AddSlot(World& world, GameObject& disc, int i, int order) {
    const float turn = -kSlotWidth * float(i);  // slot i lies i widths clockwise of the top
    Image& wedge = Sprite(world, disc, "Slot" + std::to_string(i + 1), "wheel.slot" + std::to_string(kSlots),
                          kDisc, order, turn);
    wedge.color = kSlotColors[std::size_t(i)];
    const int coins = SpinWheelController::kResultCoins[std::size_t(i)];
    if (coins == 0) {
        Sprite(world, wedge.Object(), "LoseMark", "wheel.lose", 0.62f, order + 1, 0, {0, kDisc * 0.33f, 0});
        return;
    }
    const std::string text = std::to_string(coins);
    GameObject& label = world.CreateObject("Coins", &wedge.Object());
    label.SetLocalPosition({0, kLabelRadius, 0});
    auto& l = label.AddComponent<engine::Label>(text);
    l.fontSize = LabelSize(text.size());
    l.bold = true;
    l.color = ui::palette::Text;
    l.outlineColor = {0.05f, 0.03f, 0.1f, 0.85f};
    l.sortingOrder = order + 1;
    Sprite(world, wedge.Object(), "CoinIcon", "icon.coin", 0.42f, order + 1, 0, {0, kDisc * 0.26f, 0});
}

struct SpinGroup {
    GameObject* group;
    Button* button;
};

// A spin button with an icon at its left and a note under it, in a group that the screen shows or hides.
SpinGroup AddSpinGroup(World& world, GameObject& body, std::string_view group, std::string_view button,
                       std::string_view caption, std::string_view icon, Color face, std::string_view note) {
    engine::VerticalStack& column = ui::AddColumn(world, body, group, 0.08f);
    engine::HorizontalStack& row = ui::AddButtonRow(world, column.Object(), "Row", 0, 0.95f);
    Button& b = ui::AddActionButton(world, row.Object(), button, {3.6f, 0.95f}, caption, icon, face);
    ui::AddLabel(world, column.Object(), "Note", note, 0.2f, ui::palette::Caption);
    return {&column.Object(), &b};
}
}  // namespace

PrizeWheelPanel BuildPrizeWheelPanel(World& world, GameObject& canvas, GameObject& view, int order) {
    PrizeWheelPanel out;
    ui::Popup popup = ui::AddPopup(world, canvas, "SpinWheelObj", "PRIZE WHEEL", {6.4f, ui::kFitContent},
                                   ui::palette::Gold, order);
    // The popup's title size leaves no room for the close button beside two words.
    popup.title->fontSize = 0.44f;
    GameObject& root = *popup.root;
    out.panel = &root;
    auto& wheel = root.AddComponent<PrizeWheel>();
    auto& screen = root.AddComponent<SpinWheelController>();
    out.wheel = &wheel;
    out.screen = &screen;
    screen.wheel = Ref<PrizeWheel>(&wheel);

    ui::Figure balance = ui::AddFigure(world, *popup.body, "WheelGoldText", "YOUR COINS", "0", 0.36f);
    screen.GoldText = Ref<engine::Label>(balance.value);

    // The wheel: the frame, the turning disc with its slots and rim, the hub and the pointer.
    GameObject& box = ui::AddBox(world, *popup.body, "Wheel", {0, kWheelBox});
    GameObject& stage = world.CreateObject("Stage", &box);
    stage.SetLocalPosition({0, kCentreY, 0});
    Sprite(world, stage, "Frame", "wheel.frame", kFrame, order + 1);
    GameObject& disc = world.CreateObject("WheelDisc", &stage);
    for (int i = 0; i < kSlots; ++i) AddSlot(world, disc, i, order + 2);
    // Over the slots, under their coins: the winner lights up and stays readable.
    Image& glow = Sprite(world, disc, "WinGlow", "wheel.glow" + std::to_string(kSlots), kDisc, order + 2);
    glow.Object().SetActive(false);
    Sprite(world, disc, "Rim", "wheel.rim" + std::to_string(kSlots), kDisc, order + 5);
    Sprite(world, stage, "Hub", "wheel.hub", kHub, order + 6);
    GameObject& pin = world.CreateObject("Selector", &stage);
    pin.SetLocalPosition({0, kDisc / 2 + 0.14f, 0});
    Sprite(world, pin, "Pointer", "wheel.pointer", kPointer, order + 7);
    wheel.disc = &disc;
    wheel.selector = &pin;
    screen.WinGlow = &glow.Object();

    engine::Label& result =
        ui::AddLabel(world, *popup.body, "ResultText", "SPIN TO WIN!", 0.4f, ui::palette::Gold);
    result.bold = true;
    result.outlineColor = {0.2f, 0.05f, 0.0f, 0.9f};
    screen.ResultText = Ref<engine::Label>(&result);
    // The result pops out and settles as it is shown.
    auto& pop = result.Object().AddComponent<engine::Animator>();
    pop.defaultState = pop.AddState("Idle", nullptr);
    pop.AddState("Pop",
                 engine::clips::MakeClip("Pop", 0.35f, false, {engine::clips::Grow(1.45f, 1.0f, 0.35f)}));
    screen.ResultPop = Ref<engine::Animator>(&pop);

    const SpinGroup paid = AddSpinGroup(world, *popup.body, "SpinNormal", "SpinNormalBtn", "SPIN  100",
                                        "icon.coin", ui::palette::Go, "100 COINS A SPIN");
    const SpinGroup free =
        AddSpinGroup(world, *popup.body, "SpinAfterWatchAds", "SpinAfterWatchAds1", "FREE SPIN", "icon.play",
                     ui::palette::Reward, "WATCH A VIDEO TO SPIN FOR FREE");
    Button& spin = *paid.button;
    Button& video = *free.button;
    screen.SpinNormal = paid.group;
    screen.SpinAfterWatchAds = free.group;
    wheel.SpinNormalBtn = Ref<Button>(&spin);
    screen.SpinAfterWatchAds1 = Ref<Button>(&video);
    spin.AddListener(wheel, &PrizeWheel::StartSpinning);
    video.AddListener(wheel, &PrizeWheel::StartSpinningFreeAds);
    video.AddListener(screen, &SpinWheelController::WatchVideoForSpin);

    for (int i = 0; i < kSlots; ++i) {
        engine::WheelSlot slot;
        slot.weight = kWeights[std::size_t(i)];
        slot.onReward.push_back(engine::Handler::To(screen, SpinWheelController::Result(i + 1)));
        slot.onReward.push_back(engine::Handler::To(screen, &SpinWheelController::PlayResultSound));
        wheel.slots.push_back(std::move(slot));
    }
    wheel.onSpinStart.push_back(engine::Handler::To(screen, &SpinWheelController::OnSpinStarted));
    wheel.onSlotPass.push_back(engine::Handler::To(screen, &SpinWheelController::OnSlotPassed));
    wheel.onSpinEnd.push_back(engine::Handler::To(screen, &SpinWheelController::OnSpinStopped));

    ui::AddBox(world, *popup.body, "Space", {0, 0.36f});  // room under the spin buttons

    Button& close = ui::AddIconButton(world, popup.panel->Object(), "btn_CloseWheel", "icon.close", 0.62f);
    ui::Layout(close.Object()).Dock({1, 1}, {-0.18f, -0.18f}).SetIgnoreLayout(true);
    out.close = &close;

    auto& back = root.AddComponent<EscapeEventBack>();
    back.Map_GameObject = &view;
    back.Panel = &root;
    back.backButton = Ref<Button>(&close);
    back.order = order;
    return out;
}
