// Files named by outside data: only regular files are read, and content stays inside
// its folder.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files/regular_file.h"
#include "platform/scene_io/content_library.h"
#include "platform/scene_io/scenario_runner.h"
#include "platform/scene_io/scene_file.h"
#include "support/runtime_fixture.h"

namespace engine::test {
namespace {

// The helpers put a fixed name into the fixture's data folder, so a second call for the pipe or
// the link in the same folder would fail on the path that is already there.
class OutsideFileTest : public RuntimeFixture {
protected:
    // Nothing ever opens the writing end. A reader that simply opened this path would block and
    // hang the test, so the kind of file has to be known before any blocking open.
    std::filesystem::path Fifo() {
        const auto path = dataDir() / "fifo";
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        return path;
    }
    // /dev/zero has no end, so a read up to the end of the file would never finish. Going through
    // a link checks that the target's kind counts, not the link's own.
    std::filesystem::path LinkToZero() {
        const auto path = dataDir() / "zero";
        std::filesystem::create_symlink("/dev/zero", path);
        return path;
    }
    std::filesystem::path Folder() {
        const auto path = dataDir() / "folder";
        std::filesystem::create_directories(path);
        return path;
    }
};

TEST_F(OutsideFileTest, PipesDevicesFoldersAndHugeFilesAreRefusedWithAReason) {
    struct Case {
        const char* what;
        std::filesystem::path path;
        const char* reason;
    };
    // 2000 bytes serve twice: over the cap of 1000 in the loop, and exactly at the cap of 2000 at
    // the end.
    const auto big = dataDir() / "big";
    std::ofstream(big) << std::string(2000, 'x');
    const Case cases[] = {
        {"a FIFO with no writer", Fifo(), "a pipe or a device"},
        {"/dev/zero", "/dev/zero", "a pipe or a device"},
        {"a link to /dev/zero", LinkToZero(), "a pipe or a device"},
        {"a folder", Folder(), "a folder, not a file"},
        {"over the cap", big, "larger than 1000 bytes"},
        {"missing", dataDir() / "none", "No such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The text starts non-empty so that the check below proves a refused read clears it.
        std::string text = "stale", reason;
        EXPECT_FALSE(ReadRegularFile(c.path, 1000, text, reason));
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        EXPECT_TRUE(text.empty());
        if (c.reason == std::string("larger than 1000 bytes")) continue;  // the readers' cap is far higher
        Json json;
        std::string error;
        EXPECT_FALSE(ReadJsonFile(c.path, json, error));
        EXPECT_NE(error.find(c.path.string()), std::string::npos) << error;
        std::ostringstream out;
        ScenarioRunner runner(runtime(), out);
        EXPECT_EQ(runner.RunFile(c.path), ScenarioRunner::kUnparsable);
        EXPECT_NE(out.str().find("cannot be read"), std::string::npos) << out.str();
    }
    std::string text, reason;
    // The cap is inclusive: a file of exactly 2000 bytes passes a cap of 2000.
    ASSERT_TRUE(ReadRegularFile(big, 2000, text, reason)) << reason;
    EXPECT_EQ(text.size(), 2000u);
}

TEST_F(OutsideFileTest, AScenarioStartingWithAByteOrderMarkIsRead) {
    const auto file = dataDir() / "bom.scenario";
    // The mark is a literal of its own because a hex escape takes as many hex digits as follow it,
    // and the f of "frames" is one.
    std::ofstream(file, std::ios::binary) << "\xEF\xBB\xBF"
                                          << "frames 2\n";
    std::ostringstream out;
    ScenarioRunner runner(runtime(), out);
    EXPECT_EQ(runner.RunFile(file), ScenarioRunner::kPassed) << out.str();
}

TEST_F(OutsideFileTest, TheBuildListNamesOnlyFilesInsideTheContentFolder) {
    const auto content = dataDir() / "content";
    std::filesystem::create_directories(content / "scenes");
    std::ofstream(content / "scenes.json") << R"({"scenes": [{"name": "Abs", "file": "/etc/hostname"},
        {"name": "Up", "file": "../../etc/passwd"}, {"name": "Fine", "file": "scenes/fine.json"}]})";
    std::ofstream(content / "scenes" / "fine.json") << R"({"objects": []})";
    std::vector<std::string> errors;
    // Mount returns false for the two bad entries, yet the third is still registered: one bad path
    // does not cost the others their place.
    EXPECT_FALSE(ContentLibrary::Mount(runtime(), content, errors));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("/scenes/0/file: expected a path inside the content folder"), std::string::npos);
    EXPECT_NE(errors[1].find("/scenes/1/file"), std::string::npos);
    EXPECT_EQ(runtime().SceneIndex("Up"), -1);
    EXPECT_GE(runtime().SceneIndex("Fine"), 0);
}

}  // namespace
}  // namespace engine::test
