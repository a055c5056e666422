/*
 * Runs argument lists through the command line parser and checks what comes back: either filled-in
 * options or an error text. The tests that expect success assert the options before reading fields
 * through them, with the error text as the failure message. The refusals are tables of argument
 * lists paired with a piece of text the error must contain. Tests that need real paths make them
 * in a temporary folder of their own, so no test depends on another or on the order they run in.
 */
#include "native/command_line.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"
#include "tests/support/whole_file.h"

namespace tarblaze {
namespace {

// Taking a vector lets a test write its arguments as a braced list, without a program name in
// front. The vector holds bare pointers, so a string passed through c_str() must outlive the call.
ParsedCommandLine parse(const std::vector<const char*>& arguments) {
    return parseCommandLine(arguments);
}

TEST(CommandLine, NoArgumentsLeaveEverythingToTheSettings) {
    const ParsedCommandLine parsed = parse({});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_FALSE(parsed.options->showHelp);
    EXPECT_FALSE(parsed.options->showVersion);
    EXPECT_FALSE(parsed.options->scale);
    EXPECT_FALSE(parsed.options->fullscreen);
    EXPECT_FALSE(parsed.options->seed);
    // For the three paths an empty string means not given. It cannot be mistaken for a given
    // value, because the refusal table below has an empty value refused for each of them.
    EXPECT_EQ(parsed.options->dataFolder, "");
    EXPECT_EQ(parsed.options->recordPath, "");
    EXPECT_EQ(parsed.options->playPath, "");
}

TEST(CommandLine, EveryOptionReachesItsField) {
    test::TempFolder folder;
    const std::string art = (folder.path() / "my art").string();
    // The folder has to exist before the parse, since --data is refused for one that does not. The
    // space in its name shows that a value is taken whole.
    std::filesystem::create_directory(art);
    // Mixes both spellings, a value as the next argument and a value after an equals sign.
    // 4294967295 is the largest 32-bit number and still a valid seed; one more is refused further
    // down.
    const ParsedCommandLine parsed =
        parse({"--scale", "3", "--fullscreen", "--data", art.c_str(), "--record=run.tbr", "--seed",
               "4294967295", "--today", "--help", "--version"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    const CommandLine& options = *parsed.options;
    EXPECT_EQ(options.scale, 3);
    EXPECT_EQ(options.fullscreen, true);
    EXPECT_EQ(options.dataFolder, art);
    EXPECT_EQ(options.recordPath, "run.tbr");
    EXPECT_EQ(options.seed, 4294967295u);
    EXPECT_TRUE(options.today);
    EXPECT_TRUE(options.showHelp);
    EXPECT_TRUE(options.showVersion);

    // A second parse is needed because --play is refused beside --record, --seed or --today, and
    // because --windowed sets the same field as --fullscreen. run.tbr need not exist: the parser
    // does not look for the file to play.
    const ParsedCommandLine playing = parse({"--play", "run.tbr", "--windowed"});
    ASSERT_TRUE(playing.options) << playing.error;
    EXPECT_EQ(playing.options->playPath, "run.tbr");
    EXPECT_EQ(playing.options->fullscreen, false);
}

TEST(CommandLine, TheLastOfARepeatedOptionCounts) {
    // The last one counts across spellings, so --scale 4 beats --scale=1, and across opposites, so
    // --fullscreen beats the earlier --windowed. Zero is a valid seed, though not a valid scale.
    const ParsedCommandLine parsed =
        parse({"--scale=1", "--windowed", "--scale", "4", "--fullscreen", "--seed=0"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->scale, 4);
    EXPECT_EQ(parsed.options->fullscreen, true);
    EXPECT_EQ(parsed.options->seed, 0u);
}

// -h, the short form, is --help; as a value it stays a value.
TEST(CommandLine, DashHIsHelp) {
    const ParsedCommandLine parsed = parse({"-h"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_TRUE(parsed.options->showHelp);
    const ParsedCommandLine asValue = parse({"--record", "-h"});
    ASSERT_TRUE(asValue.options) << asValue.error;
    EXPECT_EQ(asValue.options->recordPath, "-h");
    EXPECT_FALSE(asValue.options->showHelp);
}

// A value that starts like an option is still the value the option asked for.
TEST(CommandLine, AValueMayLookLikeAnOption) {
    const ParsedCommandLine parsed = parse({"--record", "--help"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->recordPath, "--help");
    EXPECT_FALSE(parsed.options->showHelp);
}

TEST(CommandLine, RefusesWhatItCannotUseAndSaysWhat) {
    // The numeric rows sit just outside what is accepted: scale 0 and 5 around 1 to 4, and seed
    // 4294967296, which would wrap to 0 if it were cut to 32 bits. A number must be decimal digits
    // from end to end, so a sign, a leading space, a trailing letter or 0x is refused. Refused
    // numbers are expected in quotes, which makes even the empty value of --scale= visible in the
    // error.
    const struct {
        std::vector<const char*> arguments;
        const char* mentions;  // the error names what is wrong
    } cases[] = {
        {{"--frobnicate"}, "--frobnicate"},
        {{"-x"}, "-x"},
        {{"-help"}, "-help"},
        {{"--Scale", "2"}, "--Scale"},
        {{"game.tbr"}, "game.tbr"},
        {{"--scale"}, "--scale"},
        {{"--scale", "0"}, "\"0\""},
        {{"--scale", "5"}, "\"5\""},
        {{"--scale", "2x"}, "\"2x\""},
        {{"--scale", "-1"}, "\"-1\""},
        {{"--scale", "+2"}, "\"+2\""},
        {{"--scale="}, "\"\""},
        {{"--seed", "4294967296"}, "\"4294967296\""},
        {{"--seed", "-1"}, "\"-1\""},
        {{"--seed", " 7"}, "\" 7\""},
        {{"--seed", "0x10"}, "\"0x10\""},
        {{"--seed"}, "--seed"},
        {{"--data"}, "--data"},
        {{"--data="}, "--data"},
        {{"--record", ""}, "--record"},
        {{"--play="}, "--play"},
        {{"--fullscreen=yes"}, "--fullscreen"},
        {{"--help=please"}, "--help"},
        {{"--record", "a.tbr", "--play", "b.tbr"}, "--record and --play"},
        {{"--play", "b.tbr", "--seed", "5"}, "--seed"},
        {{"--play", "b.tbr", "--today"}, "--today"},
        {{"--today=yes"}, "--today"},
    };
    for (const auto& c : cases) {
        const ParsedCommandLine parsed = parse(c.arguments);
        std::string line;
        for (const char* argument : c.arguments) {
            line += std::string(argument) + " ";
        }
        EXPECT_FALSE(parsed.options) << line;
        EXPECT_NE(parsed.error.find(c.mentions), std::string::npos)
            << line << "gave: " << parsed.error;
        // The error must be a single line, whatever was refused.
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << parsed.error;
    }
}

// A mistyped folder is told at the start, before a game is played for nothing.
TEST(CommandLine, FoldersThatDoNotExistAreToldAtOnce) {
    test::TempFolder folder;
    const std::string missing = (folder.path() / "missing").string();
    const std::string file = (folder.path() / "file").string();
    // A regular file in the folder's place shows that it is not enough for the path to exist.
    ASSERT_TRUE(test::writeWholeFile(file, {'x'}));
    const std::string inMissing = missing + "/run.tbr";
    const std::string inFile = file + "/run.tbr";
    const std::string recordInFolder = (folder.path() / "run.tbr").string();
    // The rows keep only pointers, so the paths built above must stay alive until the loop ends. A
    // missing --data folder followed by a good one is accepted: only the value that counts in the
    // end is checked. For --record the folder around the file must exist but the file need not,
    // and a bare name passes.
    const struct {
        std::vector<const char*> arguments;
        const char* mentions;  // nullptr: accepted
    } cases[] = {
        {{"--data", missing.c_str()}, "no folder"},
        {{"--data", file.c_str()}, "no folder"},
        {{"--data", folder.path().c_str()}, nullptr},
        {{"--data", missing.c_str(), "--data", folder.path().c_str()}, nullptr},
        {{"--record", inMissing.c_str()}, "no folder"},
        {{"--record", inFile.c_str()}, "no folder"},
        {{"--record", folder.path().c_str()}, "is a folder"},
        {{"--record", recordInFolder.c_str()}, nullptr},
        {{"--record", "in-the-working-folder.tbr"}, nullptr},
        // Played back files are read, and refused, by the replay reader.
        {{"--play", inMissing.c_str()}, nullptr},
    };
    for (const auto& c : cases) {
        const ParsedCommandLine parsed = parse(c.arguments);
        // Reads two arguments, so each row needs at least an option and its value.
        const std::string line = std::string(c.arguments[0]) + " " + c.arguments[1];
        if (c.mentions == nullptr) {
            EXPECT_TRUE(parsed.options) << line << ": " << parsed.error;
        } else {
            EXPECT_FALSE(parsed.options) << line;
            EXPECT_NE(parsed.error.find(c.mentions), std::string::npos) << parsed.error;
            // The first argument of a refused row is the option at fault, and the error must name
            // it too.
            EXPECT_NE(parsed.error.find(c.arguments[0]), std::string::npos) << parsed.error;
        }
    }
}

// A recording is written over and over while the game runs: a device or a pipe named
// for it would be replaced by a file, so it is refused before the game starts.
TEST(CommandLine, ARecordingIsNeverWrittenOverADeviceOrAPipe) {
    test::TempFolder folder;
    const std::string pipe = (folder.path() / "pipe").string();
    // Nothing holds the other end of this pipe, so a parser that opened it in the ordinary
    // blocking way would hang here.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Parsing writes nothing, so the system's own device may be named here.
    const std::string deviceLink = (folder.path() / "null").string();
    std::filesystem::create_symlink("/dev/null", deviceLink);
    const struct {
        std::string path;
        const char* mentions;
    } cases[] = {
        {pipe, "a pipe, not a regular file"},
        {"/dev/null", "a device, not a regular file"},
        {deviceLink, "a device, not a regular file"},
    };
    for (const auto& c : cases) {
        const ParsedCommandLine parsed = parse({"--record", c.path.c_str()});
        EXPECT_FALSE(parsed.options) << c.path;
        // The path is quoted as it was typed: for the link that is the link's own path, although
        // the kind reported is that of the device behind it.
        EXPECT_NE(parsed.error.find("--record: \"" + c.path + "\""), std::string::npos)
            << parsed.error;
        EXPECT_NE(parsed.error.find(c.mentions), std::string::npos) << parsed.error;
    }
    EXPECT_EQ(std::filesystem::status(pipe).type(), std::filesystem::file_type::fifo);
}

TEST(CommandLine, HelpListsEveryOptionAndVersionNamesTheGame) {
    const std::string help = helpText();
    // The value placeholder is part of the text looked for, so an option listed without its N, DIR
    // or FILE fails.
    for (const char* option : {"--help", "--version", "--scale N", "--fullscreen", "--windowed",
                               "--data DIR", "--record FILE", "--play FILE", "--seed N"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
    EXPECT_TRUE(versionText().starts_with("tarblaze ")) << versionText();
    EXPECT_EQ(versionText().find('\n'), std::string::npos) << versionText();
    // Longer than the bare prefix means that something follows the name.
    EXPECT_GT(versionText().size(), std::string("tarblaze ").size());
}

}  // namespace
}  // namespace tarblaze
