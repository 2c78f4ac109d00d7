/*
 * Checks how Log escapes and shortens a message before a sink gets it, and how StderrSink folds
 * repeated lines. The first test reads the entries kept by a CaptureSink. The second points
 * descriptor 2 at a temporary file, and ends the sink's scope before restoring it, so that
 * anything written on destruction is captured too.
 */
#include "platform/core/log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/core/capture_sink.h"

namespace engine::test {
namespace {

TEST(LogTest, MessagesAreKeptAsShortPrintableExcerpts) {
    struct Case {
        const char* what;
        std::string message;
        std::string kept;
    };
    // The control-byte case passes its length, 12, because a plain literal would end at the zero
    // byte inside it.
    const Case cases[] = {
        {"plain", "bad value 'x'", "bad value 'x'"},
        {"line breaks and tabs stay", "a\n\tb", "a\n\tb"},
        {"UTF-8 stays", "cr\xc3\xa2ne \xe2\x80\x94 ok", "cr\xc3\xa2ne \xe2\x80\x94 ok"},
        {"control bytes", std::string("got '\x1b[2J\0x'", 12), "got '\\x1b[2J\\x00x'"},
        {"bytes that are not UTF-8", "\xff\xc3(", "\\xff\\xc3("},
        {"a cut sequence at the end", "ab\xe2\x80", "ab\\xe2\\x80"},
    };
    Log log;
    auto capture = std::make_shared<CaptureSink>();
    log.AddSink(capture);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        capture->Clear();
        log.Error(c.message);
        ASSERT_EQ(capture->entries().size(), 1u);
        EXPECT_EQ(capture->entries()[0].message, c.kept);
    }
    // Too long: its head and its tail, which usually says what was wrong.
    std::string message(4000, 'v');
    message += "; expected a number";
    capture->Clear();
    log.Error(message);
    // The message has 4019 bytes. The head of 667 and the tail of 333 (314 plus the 19 of the
    // ending) keep 1000, leaving out 3019.
    std::string kept(667, 'v');
    kept += " ... (3019 bytes left out) ... ";
    kept.append(314, 'v');
    kept += "; expected a number";
    ASSERT_EQ(capture->entries().size(), 1u);
    EXPECT_EQ(capture->entries()[0].message, kept);
}

TEST(LogTest, TheTerminalSeesARepeatedLineOnceWithItsCount) {
    std::FILE* capture = std::tmpfile();
    ASSERT_NE(capture, nullptr);
    std::fflush(stderr);
    const int saved = ::dup(2);
    ::dup2(::fileno(capture), 2);
    {
        StderrSink sink;
        // The two lines alternate, so repeats must be counted per line and not just for
        // neighbours. The first print is no repeat, hence 149 for 150 writes.
        for (int frame = 0; frame < 150; ++frame) {
            sink.Write({LogLevel::Error, "An axis named 'Fire' does not exist", ""});
            sink.Write({LogLevel::Error, "An axis named 'Horizontal' does not exist", ""});
        }
        sink.Write({LogLevel::Warning, "once", ""});
    }
    // Pushes buffered text into the capture file before descriptor 2 goes back to the terminal.
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::rewind(capture);
    std::string text;
    for (int c; (c = std::fgetc(capture)) != EOF;) text += static_cast<char>(c);
    std::fclose(capture);
    auto count = [&](const std::string& part) {
        std::size_t n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    };
    // The newline in the pattern matches the bare line only, as the counted ones go on with a
    // bracket.
    EXPECT_EQ(count("'Fire' does not exist\n"), 1u) << text;
    EXPECT_EQ(count("'Fire' does not exist [repeated 10 times so far]"), 1u) << text;
    EXPECT_EQ(count("'Fire' does not exist [repeated 100 times so far]"), 1u) << text;
    EXPECT_EQ(count("'Fire' does not exist [repeated 149 times in all]"), 1u) << text;
    EXPECT_EQ(count("'Horizontal' does not exist [repeated 149 times in all]"), 1u) << text;
    EXPECT_EQ(count("[warning] once\n"), 1u);
    // Four lines for each error and one for the warning make nine.
    EXPECT_LT(count("\n"), 10u) << "300 errors became a handful of lines";
}

}  // namespace
}  // namespace engine::test
