// Asset records are refused at reading when a value is beyond what the game can act on.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/scene_io/asset_database.h"
#include "weapons/ray_bullet.h"
#include "weapons_fixture.h"

namespace weapons_test {
namespace {

// Writes asset records to a JSON file, loads them through the asset database and checks the errors
// that come back. A value out of range must give exactly one error, naming both the field's path
// and what is allowed, while values on the limit must load without any.
class RecordRangeTest : public WeaponsFixture {
protected:
    // Takes one record or several separated by commas. The file is truncated on each call, so no
    // earlier record is read again, and the temporary stream closes at the end of its statement,
    // so the text is on disk before LoadFile opens it.
    std::vector<std::string> LoadAsset(const std::string& asset) {
        const auto file = dataDir() / "assets.json";
        std::ofstream(file, std::ios::trunc) << "{\"assets\": [" << asset << "]}";
        std::vector<std::string> errors;
        engine::AssetDatabase::Of(runtime()).LoadFile(file, errors);
        return errors;
    }
};

TEST_F(RecordRangeTest, ValuesBeyondTheirRangeAreRefusedNamingTheField) {
    struct Case {
        const char* asset;
        const char* where;
        const char* expected;
    };
    // The release of 1e30 fits a float and is refused by the range of seconds, whereas the
    // frequency of 1e308 fits a double but not a float.
    const Case cases[] = {
        {R"({"type": "AudioClip", "name": "Long", "length": 1e9})", "/assets/0/length", "from 0 to 60"},
        {R"({"type": "AudioClip", "name": "Back", "length": -1})", "/assets/0/length", "from 0 to 60"},
        {R"({"type": "AudioClip", "name": "Hum", "length": 1, "release": 1e30})", "/assets/0/release", "from 0 to 60"},
        {R"({"type": "AudioClip", "name": "Hi", "length": 1, "frequency": 1e308})", "/assets/0/frequency",
         "within the range of a float"},
        {R"({"type": "AudioClip", "name": "Etc", "length": 1, "file": "/etc/hostname"})", "/assets/0/file",
         "a path inside the content folder"},
        {R"({"type": "AudioClip", "name": "Up", "length": 1, "file": "../../etc/passwd"})", "/assets/0/file",
         "a path inside the content folder"},
        {R"({"type": "Halberd::RayBullet", "name": "Hail", "numberbullet": 2000000000})", "/assets/0/numberbullet",
         "to 100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asset);
        const std::vector<std::string> errors = LoadAsset(c.asset);
        // Must be an ASSERT, since the lines below index errors[0], which doesn't exist if nothing
        // was refused.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.where), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
    }
    // The limits themselves and what the record's rules give a meaning to still read.
    EXPECT_TRUE(LoadAsset(R"({"type": "AudioClip", "name": "Minute", "length": 60, "file": "sounds/a.wav"},
                             {"type": "Halberd::RayBullet", "name": "None", "numberbullet": -3},
                             {"type": "Halberd::RayBullet", "name": "Most", "numberbullet": 100})")
                    .empty());
}

}  // namespace
}  // namespace weapons_test
