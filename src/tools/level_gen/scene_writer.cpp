#include "tools/level_gen/scene_writer.h"

#include <charconv>
#include <cmath>
#include <numbers>

namespace {

constexpr int kGuns = 18;

// Numbers rounded to millimetres and written in their shortest form, so the output is
// the same on every machine.
std::string Num(double v) {
    v = std::round(v * 1000) / 1000;
    if (v == 0) v = 0;  // no "-0"
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    return std::string(buffer, end);
}

std::string Vec(double x, double y, double z) { return "[" + Num(x) + ", " + Num(y) + ", " + Num(z) + "]"; }

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

std::string Call(const std::string& target, const std::string& call, const std::string& args = "") {
    std::string c = "{\"target\": " + Quote(target) + ", \"call\": " + Quote(call);
    if (!args.empty()) c += ", \"args\": " + args;
    return c + "}";
}

struct Place {
    double x, z;
};

Place SkullPlace(const LevelRow& row, int k) {
    const int n = row.skulls;
    if (row.layout == "row") {
        const double t = n == 1 ? 0.5 : static_cast<double>(k) / (n - 1);
        return {-row.radius + 2 * row.radius * t, 10};
    }
    if (row.layout == "arc") {
        const double a = n == 1 ? 0 : (-60 + 120.0 * k / (n - 1)) * std::numbers::pi / 180;
        return {row.radius * std::sin(a), 4 + row.radius * std::cos(a)};
    }
    const double a = 2 * std::numbers::pi * k / n;
    return {row.radius * std::sin(a), 10 + row.radius * std::cos(a)};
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
         ", \"Tot_Targ\": \"Canvas/Reward_CoinPanel/Tot_Targ\", \"Tot_Coin\": \"Canvas/Reward_CoinPanel/Tot_Coin\""
         ", \"Reward_CoinPanel\": \"Canvas/Reward_CoinPanel\", \"CTFPanel\": \"Canvas/CTFPanel\"},\n";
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
            ", \"components\": [{\"type\": \"Destructable\", \"targetCount\": " + Quote(path) +
            ", \"_skullDestroyed\": " + Quote(path + "/Pedestals/Base" + std::to_string(k + 1)) + "}]}");
    }
    if (row.soldiers > 0) {
        std::string spots;
        for (int k = 0; k < row.soldiers; ++k) {
            const double a = 2 * std::numbers::pi * (k + 0.5) / row.soldiers;
            spots += std::string(k ? ", " : "") + "{\"name\": \"SoldierSpot" + std::to_string(k + 1) +
                     "\", \"position\": " + Vec(12 * std::sin(a), 0, 8 + 12 * std::cos(a)) + "}";
        }
        add("{\"name\": \"Soldiers\", \"children\": [" + spots + "]}");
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

std::string SceneWriter::LevelScene(const LevelTable& table) {
    const int count = static_cast<int>(table.rows.size());
    std::string levels, list;
    for (int i = 0; i < count; ++i) {
        levels += (i ? ",\n" : "") + LevelObject(table.rows[static_cast<std::size_t>(i)], i);
        list += std::string(i ? ", " : "") + Quote("Levels/Level" + std::to_string(i + 1));
    }
    std::string rigs;
    for (int g = 0; g < kGuns; ++g) rigs += std::string(g ? ", " : "") + Quote("StandInRig" + std::to_string(g));

    std::string s;
    s += "{\n";
    s += "  \"_comment\": \"Generated by level_gen from content/levels/levels.txt; edit the table, not this file.\",\n";
    s += "  \"objects\": [\n";
    s += "  {\"name\": \"GameManager\", \"components\": [{\"type\": \"GameManager\"}]},\n";
    s += "  {\"name\": \"GameFlow\", \"components\": [{\"type\": \"Pause\"}, {\"type\": \"SceneScript\"}]},\n";
    s += "  {\"name\": \"Canvas\", \"layer\": \"UI\", \"children\": [\n";
    s += "    {\"name\": \"PopUps\", \"components\": [{\"type\": \"PopUpScript\"}, {\"type\": \"PopupCatalog\",\n";
    s += "      \"names\": [\"Pause\", \"RefillHealth\", \"GetNewGun\", \"Welcome\", \"Tutorial\", \"QuitGame\"],\n";
    s += "      \"popups\": [\"PausePopUp\", \"RefillHealthPopUp\", \"GetNewGunPopUp\", \"WelcomePopUp\", "
         "\"TutorialPopUp\", \"QuitGamePopUp\"]}]},\n";
    s += "    {\"name\": \"CTFPanel\", \"children\": [\n";
    s += "      {\"name\": \"Targets\", \"children\": [{\"name\": \"Label\", \"components\": [{\"type\": \"Text\", "
         "\"text\": \"Targets:0\"}]}]},\n";
    s += "      {\"name\": \"TotalTargets\", \"children\": [{\"name\": \"Label\", \"components\": [{\"type\": "
         "\"Text\"}]}]},\n";
    s += "      {\"name\": \"CoinText\", \"components\": [{\"type\": \"Text\", \"text\": \"0\"}]},\n";
    s += "      {\"name\": \"TimerText\", \"components\": [{\"type\": \"Text\"}]},\n";
    s += "      {\"name\": \"PauseButton\", \"components\": [{\"type\": \"Button\", \"onClick\": [" +
         Call("Canvas/PopUps", "PopUpScript.PauseShowPopup") + "]}]},\n";
    s += "      {\"name\": \"EnergyBar\", \"components\": [{\"type\": \"Image\"}, {\"type\": \"U1\", \"HealthPanel\": "
         "\"Canvas/CTFPanel/EnergyBar\"}]},\n";
    s += "      {\"name\": \"EnergyVideoButton\", \"components\": [{\"type\": \"Button\", \"onClick\": [" +
         Call("Canvas/CTFPanel/EnergyBar", "U1.HealthUpBar") + "]}]},\n";
    s += "      {\"name\": \"AmmoVideoButton\", \"components\": [{\"type\": \"Button\"}]},\n";
    s += "      {\"name\": \"AmmoRewardText\", \"active\": false, \"components\": [{\"type\": \"Text\", \"text\": "
         "\"+50 bullets\"}]}\n";
    s += "    ]},\n";
    s += "    {\"name\": \"Reward_CoinPanel\", \"active\": false, \"children\": [\n";
    s += "      {\"name\": \"Tot_Targ\", \"components\": [{\"type\": \"Text\"}]},\n";
    s += "      {\"name\": \"Tot_Coin\", \"components\": [{\"type\": \"Text\"}]}\n";
    s += "    ]},\n";
    s += "    {\"name\": \"LevelFinish\", \"children\": [\n";
    s += "      {\"name\": \"TimeOut\", \"active\": false},\n";
    s += "      {\"name\": \"OutOfAmmo\", \"active\": false},\n";
    s += "      {\"name\": \"HomeButton\", \"components\": [{\"type\": \"Button\", \"onClick\": [" +
         Call("GameFlow", "Pause.Home_Return") + "]}]},\n";
    s += "      {\"name\": \"GunsButton\", \"components\": [{\"type\": \"Button\", \"onClick\": [" +
         Call("GameFlow", "SceneScript.SceneChange_toGunSelection") + ", " + Call("GameFlow", "Pause.Home_Return") +
         "]}]},\n";
    s += "      {\"name\": \"LevelSelect\", \"template\": \"LevelSelectScreen\"}\n";
    s += "    ]},\n";
    s += "    {\"name\": \"LoadingAds\"},\n";
    s += "    {\"name\": \"RateUsPanel\", \"active\": false, \"children\": [\n";
    s += "      {\"name\": \"RateButton\", \"components\": [{\"type\": \"Button\", \"onClick\": [" +
         Call("RateUs", "RateScript.PressRateBtn") + "]}]}\n";
    s += "    ]}\n";
    s += "  ]},\n";
    s +=
        "  {\"name\": \"RateUs\", \"components\": [{\"type\": \"RateScript\", \"rateusPanel\": \"Canvas/RateUsPanel\", "
        "\"TimeOut\": \"Canvas/LevelFinish/TimeOut\", \"OutOfAmmo\": \"Canvas/LevelFinish/OutOfAmmo\", "
        "\"LoadingAds\": \"Canvas/LoadingAds\"}]},\n";
    s += "  {\"name\": \"LevelLoader\", \"components\": [{\"type\": \"LevelLoader\", \"TutorialPopUpRef\": "
         "\"Canvas/PopUps\",\n    \"Levels\": [" +
         list + "]}]},\n";
    s += "  {\"name\": \"PlayerSpawn\", \"position\": [0, 1.6, 0], \"components\": [{\"type\": \"VehicleLoader\",\n";
    s += "    \"Vehicle\": [" + rigs + "]}]},\n";
    s += "  {\"name\": \"Levels\", \"children\": [\n" + levels + "\n  ]}\n";
    s += "  ]\n}\n";
    return s;
}

std::string SceneWriter::LevelSelectScreen(const LevelTable& table) {
    const int count = static_cast<int>(table.rows.size());
    const std::string root = "LevelSelectScreen";
    std::string locks, numbers, selected, buttons, children;
    for (int i = 0; i < count; ++i) {
        const std::string b = root + "/Level" + std::to_string(i + 1);
        const std::string sep = i ? ", " : "";
        locks += sep + Quote(b + "/Lock");
        numbers += sep + Quote(b + "/Number");
        selected += sep + Quote(b + "/Selected");
        buttons += sep + Quote(b);
        children += std::string(i ? ",\n" : "") + "    {\"name\": \"Level" + std::to_string(i + 1) +
                    "\", \"position\": " + Vec(-400 + 100 * (i % 9), 200 - 100 * (i / 9), 0) +
                    ", \"components\": [{\"type\": \"Button\", \"interactable\": false, \"onClick\": [" +
                    Call(root, "LevelSelect.SelectLevel", "[" + std::to_string(i) + "]") +
                    "]}], \"children\": [\n      {\"name\": \"Lock\"}, {\"name\": \"Number\", \"active\": false, "
                    "\"components\": [{\"type\": \"Text\", \"text\": \"" +
                    std::to_string(i + 1) + "\"}]}, {\"name\": \"Selected\", \"active\": false}]}";
    }
    std::string s;
    s += "{\n";
    s += "  \"_comment\": \"Generated by level_gen from content/levels/levels.txt; edit the table, not this file.\",\n";
    s += "  \"object\": {\"components\": [{\"type\": \"LevelSelect\", \"loading\": \"LevelSelectScreen/Loading\",\n";
    s += "    \"Locks\": [" + locks + "],\n";
    s += "    \"Numbers\": [" + numbers + "],\n";
    s += "    \"Selected\": [" + selected + "],\n";
    s += "    \"levelButton\": [" + buttons + "]}],\n";
    s += "  \"children\": [\n" + children + ",\n";
    s += "    {\"name\": \"PlayButton\", \"components\": [{\"type\": \"Button\", \"onClick\": [" +
         Call(root, "LevelSelect.SelectLevelNow") + "]}]},\n";
    s += "    {\"name\": \"Loading\", \"active\": false}\n";
    s += "  ]}\n}\n";
    return s;
}
