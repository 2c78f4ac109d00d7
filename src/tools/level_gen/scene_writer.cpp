#include "tools/level_gen/scene_writer.h"

#include <charconv>
#include <cmath>
#include <numbers>

#include "game/gun_catalog.h"

namespace {

// Numbers rounded to millimetres and written in their shortest form, so the output is
// the same on every machine.
std::string Num(double v) {
    // Three decimals apply to anchors as well as metres: 0.03627 is written as 0.036.
    v = std::round(v * 1000) / 1000;
    if (v == 0) v = 0;  // no "-0"
    char buffer[32];
    // to_chars ignores the locale, so the decimal mark is a point everywhere, and it writes no
    // terminator, hence the end pointer. The shortest form of a double fits in 32 characters.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    return std::string(buffer, end);
}

std::string Vec(double x, double y, double z) { return "[" + Num(x) + ", " + Num(y) + ", " + Num(z) + "]"; }

// Adds the quotes and escapes nothing, so the text passed in must hold no quotes, backslashes or
// line breaks. The captions here are literals or numbers, and the words from the table are limited
// by LevelTable::Read.
std::string Quote(const std::string& s) { return "\"" + s + "\""; }

struct V2 {
    double x, y;
};

std::string Pair(V2 v) { return "[" + Num(v.x) + ", " + Num(v.y) + "]"; }

// An element pinned at one anchor point of its parent.
std::string Rt(V2 anchor, V2 position, V2 size, V2 pivot = {0.5, 0.5}) {
    // Both anchors are the same point, so sizeDelta is the whole size of the element. Heights grow
    // upward: with anchor and pivot {0, 1}, the position {24, -24} puts the top left corner 24 to
    // the right of and 24 below the parent's.
    return "{\"type\": \"RectTransform\", \"anchorMin\": " + Pair(anchor) + ", \"anchorMax\": " + Pair(anchor) +
           ", \"pivot\": " + Pair(pivot) + ", \"anchoredPosition\": " + Pair(position) +
           ", \"sizeDelta\": " + Pair(size) + "}";
}
// An element spanning the part of its parent between two anchors.
std::string Span(V2 from, V2 to) {
    // With sizeDelta at zero the element covers exactly the area between its anchors, which are
    // fractions of the parent from 0 to 1.
    return "{\"type\": \"RectTransform\", \"anchorMin\": " + Pair(from) + ", \"anchorMax\": " + Pair(to) +
           ", \"sizeDelta\": [0, 0]}";
}
std::string Stretch() { return Span({0, 0}, {1, 1}); }
// A strip over the full width: Band(0.5, 1) is the upper half of the parent.
std::string Band(double bottom, double top) { return Span({0, bottom}, {1, top}); }

// The colour is a JSON array already in text form and goes in unquoted; text and alignment are
// quoted here.
std::string Label(const std::string& text, int size, const std::string& color, const char* alignment) {
    return "{\"type\": \"Text\", \"text\": " + Quote(text) + ", \"fontSize\": " + std::to_string(size) +
           ", \"color\": " + color + ", \"alignment\": " + Quote(alignment) + "}";
}
// A button's caption, filling the button.
std::string Caption(const std::string& text, int size) {
    return "{\"name\": \"Label\", \"components\": [" + Stretch() + ", " +
           Label(text, size, "[0.95, 0.9, 0.8]", "MiddleCenter") + "]}";
}

// The arguments are raw JSON, for instance "[4]" for a level index. When they are empty the key is
// left out altogether.
std::string Call(const std::string& target, const std::string& call, const std::string& args = "") {
    std::string c = "{\"target\": " + Quote(target) + ", \"call\": " + Quote(call);
    if (!args.empty()) c += ", \"args\": " + args;
    return c + "}";
}

struct Place {
    double x, z;
};

// Gives the floor position of skull k, counted from 0. LevelObject calls it once for the pedestal
// and once for the skull, so it must depend on nothing but its arguments for the two to line up.
Place SkullPlace(const LevelRow& row, int k) {
    const int n = row.skulls;
    if (row.layout == "row") {
        // The skulls spread evenly from -radius to radius at z 10: three skulls with radius 4
        // stand at x -4, 0 and 4. A single skull goes to the middle, which also avoids dividing by
        // n - 1 = 0.
        const double t = n == 1 ? 0.5 : static_cast<double>(k) / (n - 1);
        return {-row.radius + 2 * row.radius * t, 10};
    }
    if (row.layout == "arc") {
        // The arc runs from -60 to 60 degrees around the point x 0, z 4. Three skulls with radius
        // 4 stand at about (-3.464, 6), (0, 8) and (3.464, 6). A single skull takes angle 0,
        // straight ahead, and again avoids the division by zero.
        const double a = n == 1 ? 0 : (-60 + 120.0 * k / (n - 1)) * std::numbers::pi / 180;
        return {row.radius * std::sin(a), 4 + row.radius * std::cos(a)};
    }
    // What is left is the ring, as the table reader admits no fourth layout. It divides by n and
    // not n - 1, because a full turn would put the last skull on the first. Four skulls with
    // radius 4 stand at (0, 14), (4, 10), (0, 6) and (-4, 10).
    const double a = 2 * std::numbers::pi * k / n;
    return {row.radius * std::sin(a), 10 + row.radius * std::cos(a)};
}

// A soldier of the level: a spawner that brings in one Soldier at the spot, facing the
// player's end of the hall, `arrive` seconds after the one before it (the first that long
// after its level is shown). A spawned soldier is a scene root, so
// the player's rays find its health on the root of what they hit, and a hidden level
// never starts its spawner, so its soldiers neither run nor stand in the way. The spots
// stand in a line at the back, beside the witch's lane. Each soldier walks 6 m toward the
// player and back: from the forward point the spawn point is well inside its follow
// range, so a soldier that sees the player comes on (one that sees a target beyond that
// range stands where it is).
std::string SoldierSpot(const std::string& levelPath, int k, float arrive) {
    // Lanes 2 m either side of the middle first, where the witch stands, then 1.5 m
    // further out by pairs.
    const double x = (k % 2 ? -1 : 1) * (2 + 1.5 * (k / 2));
    const std::string name = "SoldierSpot" + std::to_string(k + 1);
    const std::string spot = levelPath + "/Soldiers/" + name;
    return "        {\"name\": " + Quote(name) + ", \"position\": " + Vec(x, 0, 19.5) +
           ", \"components\": [{\"type\": \"Halberd::AI::AISpawnManager\", \"shape\": \"Rectangle\", \"_AI\": "
           "\"Soldier\", \"rotation\": [0, 180, 0], \"lenght\": 0, \"weight\": 0, \"interval\": " +
           Num(arrive * (k + 1)) + ", \"startTime\": 0, \"limit\": 1, \"patrolPoint\": [" + Quote(spot + "/Forward") +
           ", " + Quote(spot + "/Back") +
           "]}], \"children\": [{\"name\": \"Forward\", \"position\": [0, 0, -6]}, {\"name\": \"Back\"}]}";
}

std::string LevelObject(const LevelRow& row, int index) {
    const std::string name = "Level" + std::to_string(index + 1);
    const std::string path = "Levels/" + name;
    std::string o;
    o += "    {\"name\": " + Quote(name) + ", \"active\": false, \"components\": [\n";
    o += "      {\"type\": \"AudioSource\", \"clip\": \"WitchCry\", \"playOnAwake\": false},\n";
    o += "      {\"type\": \"WinLevel\", \"LevelFinish\": \"Canvas/LevelFinish\", \"witchcry\": " + Quote(path) +
         ", \"LoadingAds\": \"Canvas/LoadingAds\"" + (row.witch ? ", \"die\": " + Quote(path + "/Witch") : "") + "},\n";
    o += "      {\"type\": \"TargetCount\", \"totalTargetValue\": " + std::to_string(row.skulls) +
         ", \"tar_Coins\": " + std::to_string(row.coins) + ", \"completedLevel\": " + Quote(path) +
         ", \"Tot_Targ\": \"Canvas/LevelFinish/Reward_CoinPanel/Tot_Targ\", "
         "\"Tot_Coin\": \"Canvas/LevelFinish/Reward_CoinPanel/Tot_Coin\", "
         "\"Reward_CoinPanel\": \"Canvas/LevelFinish/Reward_CoinPanel\", \"CTFPanel\": \"Canvas/CTFPanel\"},\n";
    o += "      {\"type\": \"Timer\", \"timecount\": " + Num(row.time) +
         ", \"timerLabel\": \"Canvas/CTFPanel/TimerText\", \"CTFPanel\": \"Canvas/CTFPanel\", \"lvlFinish\": "
         "\"Canvas/LevelFinish\"}";
    if (!row.shift.empty())
        o += ",\n      {\"type\": \"OnGunShift\", \"Gun1Level\": " + Quote(path + "/Gun1Level") +
             ", \"Gun2Level\": " + Quote(path + "/Gun2Level") + ", \"popRef\": \"Canvas/PopUps\", " + Quote(row.shift) +
             ": true}";
    o += "\n     ], \"children\": [\n";
    std::string children;
    auto add = [&](const std::string& child) {
        if (!children.empty()) children += ",\n";
        children += "      " + child;
    };
    if (row.witch)
        add("{\"name\": \"Witch\", \"template\": \"Witch\", \"position\": [0, 0, 14], \"eulerAngles\": [0, 180, 0]}");
    std::string bases;
    for (int k = 0; k < row.skulls; ++k) {
        const Place p = SkullPlace(row, k);
        bases += std::string(k ? ",\n" : "") + "        {\"name\": \"Base" + std::to_string(k + 1) +
                 "\", \"position\": " + Vec(p.x, 0, p.z) + "}";
    }
    add("{\"name\": \"Pedestals\", \"children\": [\n" + bases + "\n      ]}");
    for (int k = 0; k < row.skulls; ++k) {
        const Place p = SkullPlace(row, k);
        const std::string skull = "Skull" + std::to_string(k + 1);
        add("{\"name\": " + Quote(skull) + ", \"template\": \"Skull\", \"position\": " + Vec(p.x, 1, p.z) +
            ", \"components\": [{\"type\": \"Destructable\", \"Enemyhealth\": " + std::to_string(row.health) +
            ", \"maxHealth\": " + std::to_string(row.health) + ", \"targetCount\": " + Quote(path) +
            ", \"_skullDestroyed\": " + Quote(path + "/Pedestals/Base" + std::to_string(k + 1)) + "}]}");
    }
    if (row.soldiers > 0) {
        std::string spots;
        for (int k = 0; k < row.soldiers; ++k) spots += std::string(k ? ",\n" : "") + SoldierSpot(path, k, row.arrive);
        add("{\"name\": \"Soldiers\", \"children\": [\n" + spots + "\n      ]}");
    }
    if (!row.shift.empty()) {
        add("{\"name\": \"Gun1Level\", \"children\": [{\"name\": \"Cover\", \"position\": [0, 0, 6]}]}");
        add("{\"name\": \"Gun2Level\", \"active\": false, \"children\": [{\"name\": \"Cover\", \"position\": [0, 0, "
            "12]}]}");
    }
    if (!row.newGun.empty())
        add("{\"name\": \"NewGunNotice\", \"components\": [{\"type\": \"popUpLoaders_" + row.newGun +
            "\", \"_popRef\": \"Canvas/PopUps\"}]}");
    add("{\"name\": \"AdControls\", \"template\": \"LevelAdControls\"}");
    o += children + "\n    ]}";
    return o;
}

}  // namespace

std::vector<tools::Generated::File> SceneWriter::LevelContent(const LevelTable& table) {
    return {{"scenes/level.json", LevelScene(table)}, {"templates/LevelSelectScreen.json", LevelSelectScreen(table)}};
}

std::string SceneWriter::LevelScene(const LevelTable& table) {
    const int count = static_cast<int>(table.rows.size());
    std::string levels, list;
    for (int i = 0; i < count; ++i) {
        levels += (i ? ",\n" : "") + LevelObject(table.rows[static_cast<std::size_t>(i)], i);
        list += std::string(i ? ", " : "") + Quote("Levels/Level" + std::to_string(i + 1));
    }
    std::string rigs;
    for (int g = 0; g < GunCatalog::kCount; ++g)
        rigs += std::string(g ? ", " : "") + Quote("GunRig" + std::to_string(g));

    const std::string ivory = "[0.95, 0.9, 0.8]", gold = "[1, 0.8, 0.25]", panel = "[0.07, 0.05, 0.09, 0.97]";
    std::string s;
    s += "{\n";
    s += "  \"_comment\": \"Generated by level_gen from content/levels/levels.txt; edit the table, not this file.\",\n";
    s += "  \"objects\": [\n";
    s += "  {\"name\": \"GameManager\", \"components\": [{\"type\": \"GameManager\"}]},\n";
    s += "  {\"name\": \"GameFlow\", \"components\": [{\"type\": \"Pause\"}, {\"type\": \"SceneScript\"}]},\n";
    // Keys and pads steer the popups and the end screen; with none up there is nothing
    // to select, so the movement keys only move the player.
    s += "  {\"name\": \"EventSystem\", \"components\": [{\"type\": \"StandaloneInputModule\"}]},\n";
    s += "  {\"name\": \"Hall\", \"template\": \"CryptHall\"},\n";
    // The soldiers' walkable floor, baked from the hall alone (floor, walls and pillars,
    // all on Level) before the first frame. The skulls hang at head height in rows and
    // arcs that close the hall from wall to wall in the bigger levels: baked as obstacles
    // they would send a chasing soldier sideways, out of its view of the player, and back
    // to its patrol. The mesh stands one voxel above a flat floor and the soldiers stand
    // on the mesh: 2 cm voxels instead of 10 cm keep their feet on the stone.
    s += "  {\"name\": \"Navigation\", \"components\": [{\"type\": \"NavMeshSettings\", \"layers\": [\"Level\"], "
         "\"agentRadius\": 0.4, \"agentHeight\": 1.8, \"cellHeight\": 0.02}]},\n";
    s += "  {\"name\": \"Canvas\", \"layer\": \"UI\", \"components\": [{\"type\": \"Canvas\", \"clickSound\": "
         "\"UiClick\"}, "
         "{\"type\": \"AudioSource\", \"playOnAwake\": false}], \"children\": [\n";
    // The in-play panel: tally and coins top left, the countdown top centre, pause top right.
    s += "    {\"name\": \"CTFPanel\", \"components\": [" + Stretch() + "], \"children\": [\n";
    // The tally reads as one figure, "Targets:2/10": the count ends where the total begins.
    s += "      {\"name\": \"Targets\", \"components\": [" + Rt({0, 1}, {24, -24}, {150, 48}, {0, 1}) +
         "], \"children\": [{\"name\": \"Label\", \"components\": [" + Stretch() + ", " +
         Label("Targets:0", 26, ivory, "MiddleRight") + "]}]},\n";
    s += "      {\"name\": \"TotalTargets\", \"components\": [" + Rt({0, 1}, {174, -24}, {100, 48}, {0, 1}) +
         "], \"children\": [{\"name\": \"Label\", \"components\": [" + Stretch() + ", " +
         Label("", 26, ivory, "MiddleLeft") + "]}]},\n";
    s += "      {\"name\": \"CoinText\", \"components\": [" + Rt({0, 1}, {24, -72}, {300, 40}, {0, 1}) + ", " +
         Label("0", 24, gold, "MiddleLeft") + "]},\n";
    s += "      {\"name\": \"TimerText\", \"components\": [" + Rt({0.5, 1}, {0, -24}, {200, 56}, {0.5, 1}) + ", " +
         Label("", 40, ivory, "MiddleCenter") + "]},\n";
    s += "      {\"name\": \"PauseButton\", \"components\": [" + Rt({1, 1}, {-24, -24}, {120, 56}, {1, 1}) +
         ", {\"type\": \"Button\", \"onClick\": [" + Call("Canvas/PopUps", "PopUpScript.PauseShowPopup") + ", " +
         Call("Canvas/CTFPanel/AdControls", "Admanager2.Pause_Btn") +
         "]}, {\"type\": \"NextScene\", \"Input\": \"Escape\"}], \"children\": [" + Caption("PAUSE", 24) + "]},\n";
    s += "      {\"name\": \"EnergyBar\", \"components\": [" + Rt({0, 1}, {24, -120}, {240, 20}, {0, 1}) +
         ", {\"type\": \"Image\", \"color\": [0.8, 0.2, 0.2, 0.9]}, {\"type\": \"U1\", \"HealthPanel\": "
         "\"Canvas/CTFPanel/EnergyBar\"}]},\n";
    // The rewarded-video buttons sit under the figures of the top-left corner: the lower
    // left belongs to the on-screen move stick.
    s += "      {\"name\": \"EnergyVideoButton\", \"components\": [" + Rt({0, 1}, {24, -214}, {200, 56}, {0, 1}) +
         ", {\"type\": \"Button\", \"onClick\": [" +
         Call("Canvas/CTFPanel/AdControls", "Admanager2.DispalyingRewardedAd") + ", " +
         Call("Canvas/CTFPanel/EnergyBar", "U1.HealthUpBar") + "]}], \"children\": [" + Caption("+20 ENERGY", 20) +
         "]},\n";
    s += "      {\"name\": \"AmmoVideoButton\", \"components\": [" + Rt({0, 1}, {240, -214}, {200, 56}, {0, 1}) +
         ", {\"type\": \"Button\", \"onClick\": [" +
         Call("Canvas/CTFPanel/AdControls", "Admanager2.DispalyingRewardedAd") + ", " +
         Call("Canvas/CTFPanel/AdControls", "Admanager2.watchvedio") + "]}], \"children\": [" +
         Caption("+50 BULLETS", 20) + "]},\n";
    // The level scene's ad controls (top banner, rewarded video, pause, ammunition reward)
    // and the holder of the ammunition notice; each level brings its interstitial
    // controls (Levels/LevelN/AdControls).
    s += "      {\"name\": \"AdControls\", \"components\": [{\"type\": \"Admanager\", \"ammoRewardText\": "
         "\"Canvas/CTFPanel/AmmoRewardText\"}, {\"type\": \"Admanager2\"}]},\n";
    s += "      {\"name\": \"AmmoRewardText\", \"active\": false, \"components\": [" +
         Rt({0.5, 0.5}, {0, 120}, {400, 60}) + ", " + Label("+50 bullets", 32, gold, "MiddleCenter") + "]},\n";
    s += "      {\"name\": \"Crosshair\", \"components\": [" + Rt({0.5, 0.5}, {0, 0}, {6, 6}) +
         ", {\"type\": \"Image\", \"color\": [1, 1, 1, 0.85], \"raycastTarget\": false}]}\n";
    s += "    ]},\n";
    // The end of a level: what happened, the ways on, and the level grid to pick another.
    // The end of a level, over everything else of it: why it ended, the ways on, the
    // level grid to pick another, and on a win what it paid. It holds the pointer, so
    // nothing fires or turns behind it.
    s += "    {\"name\": \"LevelFinish\", \"active\": false, \"components\": [" + Stretch() +
         ", {\"type\": \"Image\", \"color\": [0.02, 0.01, 0.03, 0.9]}, {\"type\": \"UiLayer\"}], \"children\": [\n";
    s += "      {\"name\": \"TimeOut\", \"active\": false, \"components\": [" + Rt({0.2, 1}, {0, -80}, {420, 60}) +
         ", " + Label("TIME OUT", 40, "[1, 0.4, 0.3]", "MiddleCenter") + "]},\n";
    s += "      {\"name\": \"OutOfAmmo\", \"active\": false, \"components\": [" + Rt({0.2, 1}, {0, -80}, {420, 60}) +
         ", " + Label("OUT OF AMMO", 40, "[1, 0.4, 0.3]", "MiddleCenter") + "]},\n";
    s += "      {\"name\": \"Died\", \"active\": false, \"components\": [" + Rt({0.2, 1}, {0, -80}, {420, 60}) + ", " +
         Label("YOU DIED", 40, "[1, 0.4, 0.3]", "MiddleCenter") + "]},\n";
    s += "      {\"name\": \"HomeButton\", \"components\": [" + Rt({0.2, 0.5}, {0, -20}, {300, 70}) +
         ", {\"type\": \"Button\", \"onClick\": [" + Call("Canvas/CTFPanel/AdControls", "Admanager2.FullADs") + ", " +
         Call("GameFlow", "Pause.Home_Return") + "]}], \"children\": [" + Caption("MENU", 28) + "]},\n";
    s += "      {\"name\": \"GunsButton\", \"components\": [" + Rt({0.2, 0.5}, {0, -110}, {300, 70}) +
         ", {\"type\": \"Button\", \"onClick\": [" + Call("GameFlow", "SceneScript.SceneChange_toGunSelection") + ", " +
         Call("GameFlow", "Pause.Home_Return") + "]}], \"children\": [" + Caption("ARMOURY", 28) + "]},\n";
    // The paced interstitial between levels: its countdown runs while the end shows, and
    // at its end the interstitial loaded on the way in plays (and the next one loads).
    // The countdown is out once its whole seconds are, so 3 s on it is 2 s of end.
    s += "      {\"name\": \"AdBreak\", \"components\": [{\"type\": \"TimeForAds\", \"timecount\": 3, "
         "\"TimerEvent\": [" +
         Call("Canvas/LevelFinish/AdBreak", "ShowInterstitialScript.ShowInterstitialButtonClicked") +
         "]}, {\"type\": \"ShowInterstitialScript\"}]},\n";
    s += "      {\"name\": \"LevelSelect\", \"template\": \"LevelSelectScreen\", \"components\": [{\"type\": "
         "\"RectTransform\", \"anchorMin\": [0.42, 0.08], \"anchorMax\": [0.98, 0.92]}]},\n";
    // A win's reward, shown by the tally: the coins for the skulls, and all that was paid
    // with the level's bonus.
    s += "      {\"name\": \"Reward_CoinPanel\", \"active\": false, \"components\": [" +
         Rt({0.2, 1}, {0, -40}, {440, 250}, {0.5, 1}) + ", {\"type\": \"Image\", \"color\": " + panel +
         "}], \"children\": [\n";
    s += "        {\"name\": \"Title\", \"components\": [" + Band(0.7, 1) + ", " +
         Label("LEVEL COMPLETE", 40, gold, "MiddleCenter") + "]},\n";
    s += "        {\"name\": \"TargetsCaption\", \"components\": [" + Span({0.06, 0.38}, {0.6, 0.66}) + ", " +
         Label("SKULL COINS", 26, ivory, "MiddleLeft") + "]},\n";
    s += "        {\"name\": \"Tot_Targ\", \"components\": [" + Span({0.5, 0.38}, {0.94, 0.66}) + ", " +
         Label("", 30, ivory, "MiddleRight") + "]},\n";
    s += "        {\"name\": \"CoinsCaption\", \"components\": [" + Span({0.06, 0.08}, {0.6, 0.36}) + ", " +
         Label("COINS EARNED", 26, gold, "MiddleLeft") + "]},\n";
    s += "        {\"name\": \"Tot_Coin\", \"components\": [" + Span({0.5, 0.08}, {0.94, 0.36}) + ", " +
         Label("", 34, gold, "MiddleRight") + "]}\n";
    s += "      ]}\n";
    s += "    ]},\n";
    s += "    {\"name\": \"LoadingAds\"},\n";
    s += "    {\"name\": \"RateUsPanel\", \"active\": false, \"components\": [" + Rt({0.5, 0.5}, {0, 0}, {520, 240}) +
         ", {\"type\": \"Image\", \"color\": " + panel + "}], \"children\": [\n";
    s += "      {\"name\": \"Question\", \"components\": [" + Band(0.5, 1) + ", " +
         Label("Enjoying the crypt? Rate us!", 28, ivory, "MiddleCenter") + "]},\n";
    s += "      {\"name\": \"RateButton\", \"components\": [" + Rt({0.5, 0.25}, {0, 0}, {240, 64}) +
         ", {\"type\": \"Button\", \"onClick\": [" + Call("RateUs", "RateScript.PressRateBtn") +
         "]}], \"children\": [" + Caption("RATE", 26) + "]}\n";
    s += "    ]},\n";
    s += "    {\"name\": \"PopUps\", \"components\": [" + Stretch() +
         ", {\"type\": \"PopUpScript\"}, {\"type\": \"PopupCatalog\",\n";
    s += "      \"names\": [\"Pause\", \"RefillHealth\", \"GetNewGun\", \"Welcome\", \"Tutorial\", \"QuitGame\", "
         "\"Settings\"],\n";
    s += "      \"popups\": [\"PausePopUp\", \"RefillHealthPopUp\", \"GetNewGunPopUp\", \"WelcomePopUp\", "
         "\"TutorialPopUp\", \"QuitGamePopUp\", \"SettingsPopUp\"]}]}\n";
    s += "  ]},\n";
    s +=
        "  {\"name\": \"RateUs\", \"components\": [{\"type\": \"RateScript\", \"rateusPanel\": \"Canvas/RateUsPanel\", "
        "\"TimeOut\": \"Canvas/LevelFinish/TimeOut\", \"OutOfAmmo\": \"Canvas/LevelFinish/OutOfAmmo\", "
        "\"LoadingAds\": \"Canvas/LoadingAds\"}]},\n";
    s += "  {\"name\": \"LevelLoader\", \"components\": [{\"type\": \"LevelLoader\", \"TutorialPopUpRef\": "
         "\"Canvas/PopUps\",\n    \"Levels\": [" +
         list + "]}]},\n";
    s += "  {\"name\": \"PlayerSpawn\", \"position\": [0, 1, 0], \"components\": [{\"type\": \"VehicleLoader\",\n";
    s += "    \"Vehicle\": [" + rigs + "]}]},\n";
    s += "  {\"name\": \"Levels\", \"children\": [\n" + levels + "\n  ]}\n";
    s += "  ]\n}\n";
    return s;
}

std::string SceneWriter::LevelSelectScreen(const LevelTable& table) {
    const int count = static_cast<int>(table.rows.size());
    const int columns = 9, rows = (count + columns - 1) / columns;
    const std::string root = "LevelSelectScreen";
    std::string locks, numbers, selected, buttons, children;
    for (int i = 0; i < count; ++i) {
        const std::string b = root + "/Level" + std::to_string(i + 1);
        const std::string sep = i ? ", " : "";
        locks += sep + Quote(b + "/Lock");
        numbers += sep + Quote(b + "/Number");
        selected += sep + Quote(b + "/Selected");
        buttons += sep + Quote(b);
        // A grid over the screen between the title and the play button, first row on top.
        const int c = i % columns, r = i / columns;
        const double left = 0.03, right = 0.97, bottom = 0.17, top = 0.86;
        const double w = (right - left) / columns, h = (top - bottom) / rows;
        const V2 from{left + w * c + w * 0.06, top - h * (r + 1) + h * 0.08};
        const V2 to{left + w * (c + 1) - w * 0.06, top - h * r - h * 0.08};
        children += std::string(i ? ",\n" : "") + "    {\"name\": \"Level" + std::to_string(i + 1) +
                    "\", \"components\": [" + Span(from, to) +
                    ", {\"type\": \"Button\", \"interactable\": false, \"onClick\": [" +
                    Call(root, "LevelSelect.SelectLevel", "[" + std::to_string(i) + "]") + "]}], \"children\": [\n" +
                    "      {\"name\": \"Number\", \"active\": false, \"components\": [" + Stretch() + ", " +
                    Label(std::to_string(i + 1), 28, "[0.95, 0.9, 0.8]", "MiddleCenter") + "]},\n" +
                    "      {\"name\": \"Selected\", \"active\": false, \"components\": [" + Band(0, 0.12) +
                    ", {\"type\": \"Image\", \"color\": [1, 0.8, 0.25, 0.9]}]},\n" +
                    "      {\"name\": \"Lock\", \"components\": [" + Stretch() +
                    ", {\"type\": \"Image\", \"color\": [0, 0, 0, 0.5]}, " +
                    Label("LOCKED", 14, "[0.6, 0.55, 0.5]", "MiddleCenter") + "]}]}";
    }
    std::string s;
    s += "{\n";
    s += "  \"_comment\": \"Generated by level_gen from content/levels/levels.txt; edit the table, not this file.\",\n";
    s += "  \"object\": {\"layer\": \"UI\", \"components\": [" + Stretch() +
         ", {\"type\": \"Image\", \"color\": [0.07, 0.05, 0.09, 0.92]},\n";
    s += "   {\"type\": \"LevelSelect\", \"loading\": \"LevelSelectScreen/Loading\", \"chosenMark\": "
         "\"LevelSelectScreen/ChosenMark\",\n";
    s += "    \"Locks\": [" + locks + "],\n";
    s += "    \"Numbers\": [" + numbers + "],\n";
    s += "    \"Selected\": [" + selected + "],\n";
    // Choosing a level loads the interstitial that its end will show.
    s += "    \"levelButton\": [" + buttons + "]}, {\"type\": \"ShowInterstitialScript\"}],\n";
    s += "  \"children\": [\n";
    s += "    {\"name\": \"Title\", \"components\": [" + Band(0.88, 1) + ", " +
         Label("CHOOSE A LEVEL", 34, "[0.95, 0.9, 0.8]", "MiddleCenter") + "]},\n";
    s += children + ",\n";
    // A bright frame the screen moves onto the tile of the level the play control starts.
    const std::string frame = "[0.55, 0.9, 1, 1]";
    s += "    {\"name\": \"ChosenMark\", \"active\": false, \"components\": [" + Stretch() + "], \"children\": [\n";
    s += "      {\"name\": \"Top\", \"components\": [" + Band(0.93, 1) + ", {\"type\": \"Image\", \"color\": " + frame +
         ", \"raycastTarget\": false}]},\n";
    s += "      {\"name\": \"Bottom\", \"components\": [" + Band(0, 0.07) +
         ", {\"type\": \"Image\", \"color\": " + frame + ", \"raycastTarget\": false}]},\n";
    s += "      {\"name\": \"Left\", \"components\": [" + Span({0, 0}, {0.05, 1}) +
         ", {\"type\": \"Image\", \"color\": " + frame + ", \"raycastTarget\": false}]},\n";
    s += "      {\"name\": \"Right\", \"components\": [" + Span({0.95, 0}, {1, 1}) +
         ", {\"type\": \"Image\", \"color\": " + frame + ", \"raycastTarget\": false}]}]},\n";
    s += "    {\"name\": \"PlayButton\", \"components\": [" + Rt({0.5, 0}, {0, 16}, {280, 64}, {0.5, 0}) +
         ", {\"type\": \"Button\", \"onClick\": [" +
         Call(root, "ShowInterstitialScript.LoadInterstitialButtonClicked") + ", " +
         Call(root, "LevelSelect.SelectLevelNow") + "]}], \"children\": [" + Caption("PLAY", 30) + "]},\n";
    s += "    {\"name\": \"Loading\", \"active\": false, \"components\": [" + Stretch() +
         ", {\"type\": \"Image\", \"color\": [0, 0, 0, 0.85]}, " +
         Label("LOADING...", 36, "[0.95, 0.9, 0.8]", "MiddleCenter") + "]}\n";
    s += "  ]}\n}\n";
    return s;
}
