#include "bot/bot_player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/camera/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/runtime.h"
#include "platform/core/transform.h"
#include "platform/core/user_settings.h"
#include "platform/devices/device_input.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_hit.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_service.h"

namespace {

using engine::KeyCode;
using engine::Vector3;

constexpr KeyCode kKeys[] = {KeyCode::W, KeyCode::A, KeyCode::S, KeyCode::D, KeyCode::Mouse0};
// Degrees the look turns for one unit of the mouse axes, before the player's sensitivity.
constexpr float kDegreesPerUnit = 2;
// The eyes refresh every few frames: a person's view of a scene takes a moment too.
constexpr int kLookEvery = 3;
constexpr int kGlanceEvery = 6;
// Captions of the buttons that close a popup, in the order they are tried.
constexpr const char* kPopupButtons[] = {"OK", "CLOSE", "NO"};
// Spots of the hall a lost player walks to, one after the other, looking around at each.
constexpr Vector3 kExploreSpots[] = {{0, 0, 6}, {-5, 0, 9}, {5, 0, 9}, {0, 0, 12}, {0, 0, 2}};
constexpr float kSkullRadius = 0.45f;
constexpr float kSoldierRadius = 0.3f;
// Nothing to play shows up within this long: the scene is not one the bot can play.
constexpr float kNothingSeconds = 3;
// No level entered or finished for this long in the menu: the bot is stuck there.
constexpr float kStuckSeconds = 60;
constexpr int kMaxLevel = 45;
// The HUD's notice when the gun is empty with no spares: the level is lost, and the way
// out is the pause menu.
constexpr const char* kOutOfAmmoNotice = "Out of ammunition";
// The end screen's headings. A lost level's end screen holds the level grid as well: read
// as the level select, the bot would start the level again without counting the loss.
constexpr const char* kEndHeadings[] = {"LEVEL COMPLETE", "TIME OUT", "YOU DIED", "OUT OF AMMO"};

float Yaw(const Vector3& d) { return engine::Mathf::Atan2(d.x, d.z) * engine::Mathf::Rad2Deg; }
float Pitch(const Vector3& d) {
    const float length = d.magnitude();
    return length > 0 ? engine::Mathf::Asin(engine::Mathf::Clamp(d.y / length, -1.0f, 1.0f)) * engine::Mathf::Rad2Deg
                      : 0;
}

bool ReadLabel(const engine::Ref<engine::Text>& label, int& out) {
    const engine::Text* text = label.get();
    return text && text->gameObject().activeInHierarchy() && BotScreen::ReadNumber(text->text, out);
}

}  // namespace

BotPlayer::BotPlayer(engine::Runtime& runtime, const BotSettings& settings, std::uint64_t seed)
    : runtime_(runtime),
      settings_(settings),
      random_(seed),
      hands_(runtime.devices()),
      eyes_(runtime),
      screen_(runtime) {
    results_.reserve(static_cast<size_t>(std::max(settings_.levels, 1)));
    skulls_.reserve(64);
}

// --- the frame ----------------------------------------------------------------------------

void BotPlayer::BeforeFrame(float dt) {
    clock_ += dt;
    ++frame_;
    if (done_) return;
    if (runtime_.activeSceneIndex() != scene_) {
        scene_ = runtime_.activeSceneIndex();
        eyes_.Forget();
        skulls_.clear();
        bulletsLabel_ = spareLabel_ = healthLabel_ = timerLabel_ = nullptr;
    }
    if (releaseClick_) {
        hands_.KeyUp(KeyCode::Mouse0);
        releaseClick_ = false;
        return;
    }
    // In play the HUD figures are read every frame; the rest of the screen (popups, the
    // end of the level) at a glance every few frames.
    if (inLevel_ && frame_ % kGlanceEvery != 0) {
        Play(dt);
        return;
    }
    screen_.Refresh();
    engine::Vector2 popupButton;
    const Screen screen = ReadScreen(popupButton);
    if (screen != Screen::Unknown) everPlayable_ = true;
    if (!everPlayable_ && clock_ > kNothingSeconds) {
        nothingToPlay_ = done_ = true;
        return;
    }
    if (screen == Screen::InLevel) {
        if (!inLevel_) EnterLevel();
        FindHud();
        Play(dt);
        return;
    }
    // Back on the level grid from a level that never showed how it ended: counted as an
    // end all the same (a time-out, unless the screen names it), never a silent fresh try.
    if (inLevel_ && (screen == Screen::LevelOver || screen == Screen::Popup || screen == Screen::LevelSelect)) {
        if (screen != Screen::Popup)
            LevelOver();
        else
            Menu(screen, popupButton);
        return;
    }
    if (screen == Screen::LevelOver) {
        LevelOver();
        return;
    }
    Menu(screen, popupButton);
    if (clock_ - progressAt_ > kStuckSeconds) {
        ReleaseAll();
        stuck_ = "no level started for a minute in the menu";
        done_ = true;
    }
}

BotPlayer::Screen BotPlayer::ReadScreen(engine::Vector2& popupButton) const {
    for (const char* caption : kPopupButtons)
        if (screen_.FindButton(caption, popupButton)) return Screen::Popup;
    if (screen_.Label("Tot_Coin") || screen_.Shows(kOutOfAmmoNotice)) return Screen::LevelOver;
    for (const char* heading : kEndHeadings)
        if (screen_.Shows(heading)) return Screen::LevelOver;
    if (timerLabel_ && timerLabel_->gameObject().activeInHierarchy()) return Screen::InLevel;
    if (screen_.Label("TimerText") && screen_.Label("BulletCount")) return Screen::InLevel;
    if (screen_.Label("NameText") && (screen_.Shows("OWNED") || screen_.Shows("LOCKED"))) return Screen::Armoury;
    if (screen_.Shows("CHOOSE A LEVEL")) return Screen::LevelSelect;
    engine::Vector2 unused;
    if (screen_.FindButton("ARMOURY", unused) && screen_.FindButton("PLAY", unused)) return Screen::MainMenu;
    return Screen::Unknown;
}

// --- hands --------------------------------------------------------------------------------

void BotPlayer::Hold(Key key, bool down) {
    bool& held = held_[static_cast<size_t>(key)];
    if (held == down) return;
    held = down;
    if (down)
        hands_.KeyDown(kKeys[static_cast<size_t>(key)]);
    else
        hands_.KeyUp(kKeys[static_cast<size_t>(key)]);
}

void BotPlayer::ReleaseAll() {
    for (size_t k = 0; k < held_.size(); ++k) Hold(static_cast<Key>(k), false);
    hands_.Axis("mouse_axis_0", 0);
    hands_.Axis("mouse_axis_1", 0);
    firing_ = false;
}

// A press on one frame and the release on the next, the pointer over the button: the
// UI's click, as a mouse makes it. A locked cursor is the aim, not a pointer, so it is
// freed first with Escape, as a player frees the mouse.
void BotPlayer::Click(engine::Vector2 at) {
    if (runtime_.devices().cursorLocked()) {
        if (clock_ >= unlockAt_) {
            hands_.Tap(KeyCode::Escape);
            unlockAt_ = clock_ + settings_.clickPauseSeconds;
        }
        return;
    }
    hands_.Pointer(at);
    hands_.KeyDown(KeyCode::Mouse0);
    releaseClick_ = true;
    nextClickAt_ = clock_ + settings_.clickPauseSeconds * Between(0.8f, 1.5f);
}

bool BotPlayer::ClickButton(const char* caption) {
    engine::Vector2 at;
    if (!screen_.FindButton(caption, at)) return false;
    Click(at);
    return true;
}

float BotPlayer::Gaussian() {
    const float u = std::max(random_.value(), 1e-6f), v = random_.value();
    return std::sqrt(-2 * std::log(u)) * std::cos(2 * engine::Mathf::PI * v);
}

// --- the menu -----------------------------------------------------------------------------

void BotPlayer::Menu(Screen screen, engine::Vector2 popupButton) {
    if (screen == Screen::MainMenu && pendingResult_) FinishInMenu();
    if (done_ || clock_ < nextClickAt_) return;
    switch (screen) {
        case Screen::Popup: Click(popupButton); break;
        case Screen::MainMenu:
            if (!armouryVisited_) {
                armouryVisited_ = true;
                armouryBack_ = bought_ = false;
                ClickButton("ARMOURY");
            } else {
                ClickButton("PLAY");
            }
            break;
        case Screen::Armoury: Armoury(); break;
        case Screen::LevelSelect: LevelSelect(); break;
        default: break;
    }
}

// Forward through the guns it owns to the first it does not; buys that one when the
// wallet allows; then back to the best owned gun worth carrying, and plays with it.
void BotPlayer::Armoury() {
    const engine::Text* name = screen_.Label("NameText");
    const bool owned = screen_.Shows("OWNED");
    int wallet = 0, price = 0;
    const engine::Text* walletLabel = screen_.Label("Wallet");
    const engine::Text* priceLabel = screen_.Label("PriceText");
    const bool knowsWallet = walletLabel && BotScreen::ReadNumber(walletLabel->text, wallet);
    const bool knowsPrice = priceLabel && BotScreen::ReadNumber(priceLabel->text, price);
    if (!armouryBack_) {
        if (owned) {
            if (ClickButton(">")) return;
            armouryBack_ = true;
        } else {
            if (!bought_ && knowsWallet && knowsPrice && price <= wallet && ClickButton("BUY")) {
                bought_ = true;
                armouryBack_ = true;
                return;
            }
            armouryBack_ = true;
        }
    }
    bool carry = owned;
    for (std::string_view proof : settings_.skullProofGuns)
        if (name && name->text == proof) carry = false;
    if (carry && ClickButton("SELECT AND PLAY")) return;
    if (ClickButton("<")) return;
    ClickButton("BACK");
    armouryVisited_ = true;
}

void BotPlayer::LevelSelect() {
    if (chosenLevel_ > 0) {
        engine::Vector2 at;
        if (screen_.FindButton("PLAY", at)) Click(at);
        return;
    }
    char caption[12];  // any int
    for (int level = kMaxLevel; level >= 1; --level) {
        std::snprintf(caption, sizeof caption, "%d", level);
        if (ClickButton(caption)) {
            chosenLevel_ = level;
            return;
        }
    }
}

void BotPlayer::FinishInMenu() {
    const engine::Text* wallet = screen_.Label("Wallet");
    int coins = 0;
    if (!wallet || !BotScreen::ReadNumber(wallet->text, coins)) return;  // not drawn yet
    current_.coins = coins;
    results_.push_back(current_);
    pendingResult_ = false;
    progressAt_ = clock_;
    if (static_cast<int>(results_.size()) >= settings_.levels) done_ = true;
}

// --- the level ----------------------------------------------------------------------------

void BotPlayer::EnterLevel() {
    inLevel_ = true;
    levelOver_ = false;
    levelOverSince_ = -1;
    progressAt_ = clock_;
    current_ = {};
    current_.level = chosenLevel_ > 0 ? chosenLevel_ : runtime_.prefs().GetInt("LevelID") + 1;
    chosenLevel_ = 0;
    armouryVisited_ = false;
    bullets_ = spare_ = health_ = -1;
    magazineSeen_ = 0;
    attackedAt_ = soldierSeenAt_ = reloadedAt_ = pathAt_ = -100;
    soldierKnown_ = walking_ = firing_ = false;
    target_ = nullptr;
    scanned_ = 0;
    exploreSpot_ = 0;
    skulls_.clear();
    // The first look at a level takes a moment.
    reactUntil_ = clock_ + settings_.reactionSeconds;
}

// Where the HUD's figures are, found on a fresh look at the screen and then read from
// there every frame.
void BotPlayer::FindHud() {
    if (!bulletsLabel_) bulletsLabel_ = screen_.Label("BulletCount");
    if (!spareLabel_) spareLabel_ = screen_.Label("ClipCount");
    if (!healthLabel_) healthLabel_ = screen_.Label("HealthCount");
    if (!timerLabel_) timerLabel_ = screen_.Label("TimerText");
}

void BotPlayer::ReadHud(const engine::Camera& camera) {
    int bullets = bullets_, health = health_;
    ReadLabel(bulletsLabel_, bullets);
    ReadLabel(spareLabel_, spare_);
    ReadLabel(healthLabel_, health);
    if (const engine::Text* timer = timerLabel_.get()) BotScreen::ReadClock(timer->text, timeLeft_);
    if (bullets_ >= 0 && bullets < bullets_) {
        const int fired = bullets_ - bullets;
        current_.shots += fired;
        if (eyes_.CrosshairOnTarget(camera)) current_.hits += fired;
    }
    if (health_ >= 0 && health < health_) attackedAt_ = clock_;
    bullets_ = bullets;
    health_ = health;
    magazineSeen_ = std::max(magazineSeen_, bullets_);
}

void BotPlayer::Remember() {
    for (size_t i = 0; i < skulls_.size();)
        if (!skulls_[i].skull) {
            skulls_[i] = skulls_.back();
            skulls_.pop_back();
        } else {
            ++i;
        }
    for (const SeenThing& thing : eyes_.seen()) {
        if (!thing.object) continue;
        if (thing.soldier) {
            soldierKnown_ = true;
            soldierAt_ = thing.point;
            soldierSeenAt_ = clock_;
            continue;
        }
        bool known = false;
        for (const Remembered& r : skulls_) known = known || r.skull == thing.object;
        if (!known && skulls_.size() < skulls_.capacity()) skulls_.push_back({thing.object.get(), thing.point});
    }
}

const SeenThing* BotPlayer::ChooseTarget(const engine::Camera& camera) const {
    const Vector3 view = camera.transform().forward();
    const SeenThing* soldier = nullptr;
    const SeenThing* skull = nullptr;
    float skullAngle = 1e9f;
    for (const SeenThing& thing : eyes_.seen()) {
        if (!thing.object) continue;
        if (thing.soldier) {
            if (!soldier || thing.distance < soldier->distance) soldier = &thing;
            continue;
        }
        // The skull nearest the crosshair: the least turning.
        const float angle = Vector3::Angle(view, thing.point - camera.transform().position());
        const bool current = target_ == thing.object.get();
        const float weighted = current ? angle * 0.5f : angle;
        if (weighted < skullAngle) {
            skullAngle = weighted;
            skull = &thing;
        }
    }
    const bool attacked = clock_ - attackedAt_ < 4;
    if (soldier && (attacked || soldier->distance < settings_.soldierAlertMetres || !skull)) return soldier;
    return skull;
}

void BotPlayer::Play(float dt) {
    progressAt_ = clock_;
    engine::Camera* camera = engine::Camera::Main(runtime_);
    if (!camera) return;
    // After a popup the view waits for a click to take the mouse back, as a player
    // clicks into the game before aiming; that click does not fire.
    if (runtime_.devices().cursorLockWithheld()) {
        if (clock_ >= nextClickAt_) Click(engine::UiService::Of(runtime_).screenSize() * 0.5f);
        return;
    }
    ReadHud(*camera);
    if (frame_ % kLookEvery == 0) {
        eyes_.Look(*camera);
        Remember();
    }
    const SeenThing* target = ChooseTarget(*camera);
    if (target) {
        if (target_ != target->object.get()) {
            target_ = target->object.get();
            reactUntil_ = std::max(reactUntil_, clock_ + settings_.reactionSeconds * Between(0.8f, 1.3f));
            aimOffset_ = {Gaussian() * settings_.aimErrorDegrees, Gaussian() * settings_.aimErrorDegrees};
            firing_ = false;
        }
        const float error = AimAt(*camera, target->point, dt, true);
        const float radius = target->soldier ? kSoldierRadius : kSkullRadius;
        const float size = engine::Mathf::Atan(radius / std::max(target->distance, 0.1f)) * engine::Mathf::Rad2Deg;
        Fire(clock_ >= reactUntil_, std::max(0.8f, size * 0.8f), error);
        scanned_ = 0;
    } else {
        target_ = nullptr;
        Fire(false, 0, 0);
        const bool attacked = clock_ - attackedAt_ < 4;
        if (attacked && soldierKnown_) {
            AimAt(*camera, soldierAt_, dt, false);
        } else if (!skulls_.empty()) {
            AimAt(*camera, skulls_.front().position, dt, false);
        } else {
            // Look around: a steady turn at eye level.
            const Vector3 view = camera->transform().forward();
            const float yawStep = 110 * dt;
            Turn(yawStep, engine::Mathf::Clamp(-Pitch(view) - 4, -60 * dt, 60 * dt));
            scanned_ += yawStep;
        }
    }
    Reload(target != nullptr);
    Move(*camera, target != nullptr);
}

// Turns toward `point` (with the aim error when reacting to a target), and returns how
// far, in degrees, the view is from where it aims before this turn.
float BotPlayer::AimAt(const engine::Camera& camera, const Vector3& point, float dt, bool react) {
    const Vector3 view = camera.transform().forward();
    const Vector3 toward = point - camera.transform().position();
    const float yawError = engine::Mathf::DeltaAngle(Yaw(view), Yaw(toward) + (react ? aimOffset_.x : 0));
    const float pitchError = Pitch(toward) + (react ? aimOffset_.y : 0) - Pitch(view);
    const float error = engine::Mathf::Sqrt(yawError * yawError + pitchError * pitchError);
    if (react && clock_ < reactUntil_) {
        Turn(0, 0);
        return error;
    }
    const float share = 1 - engine::Mathf::Exp(-settings_.turnRate * dt);
    const float most = settings_.turnSpeedDegrees * dt;
    Turn(engine::Mathf::Clamp(yawError * share, -most, most), engine::Mathf::Clamp(pitchError * share, -most, most));
    return error;
}

void BotPlayer::Turn(float yawDegrees, float pitchDegrees) {
    const engine::UserSettings& settings = engine::UserSettings::Of(runtime_);
    const float perUnit = kDegreesPerUnit * std::max(settings.lookSensitivity(), 0.01f);
    const float invert = settings.invertLook() ? -1.0f : 1.0f;
    hands_.Axis("mouse_axis_0", yawDegrees / perUnit);
    hands_.Axis("mouse_axis_1", invert * pitchDegrees / perUnit);
}

// Bursts: fire is held while the aim is on the target, for a burst's length, then let
// go for a breath; each burst settles on a fresh aim error.
void BotPlayer::Fire(bool want, float toleranceDegrees, float errorDegrees) {
    const bool loaded = bullets_ != 0;
    if (!want || !loaded) {
        Hold(Key::Fire, false);
        firing_ = false;
        return;
    }
    if (firing_) {
        if (clock_ >= fireUntil_) {
            Hold(Key::Fire, false);
            firing_ = false;
            pauseUntil_ = clock_ + Between(settings_.pauseMinSeconds, settings_.pauseMaxSeconds);
            aimOffset_ = {Gaussian() * settings_.aimErrorDegrees, Gaussian() * settings_.aimErrorDegrees};
        }
        return;
    }
    if (clock_ >= pauseUntil_ && errorDegrees <= toleranceDegrees) {
        firing_ = true;
        fireUntil_ = clock_ + Between(settings_.burstMinSeconds, settings_.burstMaxSeconds);
        Hold(Key::Fire, true);
    }
}

// Empty with spares: reload at once. Low with nothing in view and nobody shooting:
// reload while it is safe.
void BotPlayer::Reload(bool hasTarget) {
    if (spare_ <= 0 || clock_ - reloadedAt_ < 2.5f) return;
    const bool empty = bullets_ == 0;
    const bool safe = !hasTarget && clock_ - attackedAt_ > 3 && bullets_ >= 0 && bullets_ * 5 < magazineSeen_ * 2;
    if (!empty && !safe) return;
    Hold(Key::Fire, false);
    firing_ = false;
    hands_.Tap(KeyCode::R);
    reloadedAt_ = clock_;
}

void BotPlayer::Move(const engine::Camera& camera, bool hasTarget) {
    const Vector3 me = camera.transform().position();
    const bool soldierNear = soldierKnown_ && clock_ - soldierSeenAt_ < 6;
    if (health_ >= 0 && health_ < settings_.lowHealthPercent && soldierNear) {
        Walk(camera, me - soldierAt_);  // back away, still facing it
        return;
    }
    if (hasTarget) {
        Walk(camera, {});
        walking_ = false;
        return;
    }
    // Nothing in view: toward a skull it saw, else round the hall once it has looked around.
    Vector3 goal;
    if (!skulls_.empty()) {
        goal = skulls_.front().position;
    } else if (scanned_ >= 360) {
        goal = kExploreSpots[exploreSpot_];
        if (Vector3::Distance({me.x, 0, me.z}, goal) < 1.0f) {
            exploreSpot_ = (exploreSpot_ + 1) % static_cast<int>(std::size(kExploreSpots));
            scanned_ = 0;
        }
    } else {
        Walk(camera, {});
        return;
    }
    if (!walking_ || clock_ - pathAt_ > 1 || Vector3::Distance(goal, goal_) > 0.5f) {
        goal_ = goal;
        pathAt_ = clock_;
        walking_ = true;
        engine::NavMesh& mesh = engine::NavMesh::Of(runtime_);
        engine::NavMeshHit from, to;
        const bool onMesh = mesh.SamplePosition(me, from, 3) && mesh.SamplePosition({goal.x, 0, goal.z}, to, 6);
        if (!onMesh || !mesh.CalculatePath(from.position, to.position, engine::NavMesh::AllAreas, path_))
            path_.ClearCorners();
    }
    Vector3 next = goal;
    for (const Vector3& corner : path_.corners())
        if (Vector3::Distance({corner.x, 0, corner.z}, {me.x, 0, me.z}) > 0.7f) {
            next = corner;
            break;
        }
    Walk(camera, next - me);
}

// Keys for a walk toward a direction in the world, whichever way the bot looks.
void BotPlayer::Walk(const engine::Camera& camera, Vector3 direction) {
    direction.y = 0;
    if (direction.sqrMagnitude() < 0.01f) {
        Hold(Key::W, false);
        Hold(Key::S, false);
        Hold(Key::A, false);
        Hold(Key::D, false);
        return;
    }
    direction = direction.normalized();
    Vector3 forward = camera.transform().forward();
    forward.y = 0;
    forward = forward.normalized();
    const Vector3 right{forward.z, 0, -forward.x};
    const float ahead = Vector3::Dot(direction, forward), side = Vector3::Dot(direction, right);
    Hold(Key::W, ahead > 0.38f);
    Hold(Key::S, ahead < -0.38f);
    Hold(Key::D, side > 0.38f);
    Hold(Key::A, side < -0.38f);
}

// The end of a level: what the screen says happened, then back to the menu.
void BotPlayer::LevelOver() {
    if (inLevel_) {
        if (levelOverSince_ < 0) {
            levelOverSince_ = clock_;
            ReleaseAll();
        }
        bool known = true;
        if (screen_.Label("Tot_Coin"))
            current_.outcome = LevelOutcome::Complete;
        else if (screen_.Shows("YOU DIED"))
            current_.outcome = LevelOutcome::Died;
        else if (screen_.Shows("OUT OF AMMO") || screen_.Shows(kOutOfAmmoNotice))
            current_.outcome = LevelOutcome::OutOfAmmo;
        else if (screen_.Shows("TIME OUT"))
            current_.outcome = LevelOutcome::Timeout;
        else
            known = false;
        // A failure names itself half a second after the end screen shows.
        if (!known && clock_ - levelOverSince_ < 2) return;
        current_.timeLeft = timeLeft_;
        current_.health = current_.outcome == LevelOutcome::Died ? 0 : std::max(health_, 0);
        inLevel_ = false;
        pendingResult_ = true;
        nextClickAt_ = clock_ + settings_.clickPauseSeconds * 2;
    }
    if (clock_ < nextClickAt_) return;
    if (!ClickButton("MENU")) ClickButton("PAUSE");
}
