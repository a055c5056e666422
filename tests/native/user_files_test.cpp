#include "native/user_files.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/scoped_variable.h"
#include "tests/support/scratch_device.h"
#include "tests/support/stopped_writer.h"
#include "tests/support/temp_folder.h"
#include "tests/support/whole_file.h"
#include "tests/support/without_superuser.h"

// What was flushed to the disk, as each fsync names its file. A power cut cannot be had
// in a test, so the calls that make the replacement survive one are watched instead.
namespace {
std::vector<std::string> flushedPaths;
}  // namespace

extern "C" int fsync(int fd) {
    char target[4096] = {};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
    flushedPaths.emplace_back(target, length > 0 ? static_cast<size_t>(length) : 0);
    using Fsync = int (*)(int);
    static const auto realFsync = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
    return realFsync(fd);
}

namespace tarblaze {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

void writeText(const fs::path& path, const std::string& text) {
    ASSERT_TRUE(test::writeWholeFile(path, text)) << path;
}

std::string readText(const fs::path& path) {
    const std::vector<uint8_t> bytes = test::readWholeFile(path);
    return {bytes.begin(), bytes.end()};
}

size_t entriesIn(const fs::path& folder) {
    return static_cast<size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(ReadUserFile, ReadsWholeFilesUpToTheBoundAndOnlyTheStartBeyondIt) {
    TempFolder folder;
    const struct {
        size_t fileBytes;
        UserFile::State state;
        size_t bytesRead;
    } cases[] = {
        {0, UserFile::State::whole, 0},
        {99, UserFile::State::whole, 99},
        {100, UserFile::State::whole, 100},
        {101, UserFile::State::tooLarge, 100},
        {1 << 20, UserFile::State::tooLarge, 100},
    };
    for (const auto& c : cases) {
        std::string text(c.fileBytes, 'x');
        for (size_t i = 0; i < text.size(); ++i) {
            text[i] = static_cast<char>('a' + i % 26);
        }
        const fs::path path = folder.path() / ("file" + std::to_string(c.fileBytes));
        writeText(path, text);
        const UserFile file = readUserFile(path.string(), 100);
        EXPECT_EQ(file.state, c.state) << c.fileBytes;
        EXPECT_EQ(file.bytes, text.substr(0, c.bytesRead)) << c.fileBytes;
    }
    // Past the reader's own chunk size, a file at the bound is still whole.
    const std::string large(200000, 'L');
    writeText(folder.path() / "large", large);
    const UserFile file = readUserFile((folder.path() / "large").string(), large.size());
    EXPECT_EQ(file.state, UserFile::State::whole);
    EXPECT_EQ(file.bytes, large);
}

TEST(ReadUserFile, MissingFilesAndThingsThatAreNotFilesAreToldApart) {
    TempFolder folder;
    const fs::path pipe = folder.path() / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    fs::create_directory(folder.path() / "folder");
    fs::create_symlink("/dev/zero", folder.path() / "endless");
    fs::create_symlink(folder.path() / "gone", folder.path() / "dangling");

    EXPECT_EQ(readUserFile((folder.path() / "absent").string(), 100).state,
              UserFile::State::missing);
    EXPECT_EQ(readUserFile((folder.path() / "dangling").string(), 100).state,
              UserFile::State::missing);
    // A pipe with no writer would block an ordinary open for ever.
    for (const char* name : {"pipe", "folder", "endless"}) {
        const UserFile file = readUserFile((folder.path() / name).string(), 100);
        EXPECT_EQ(file.state, UserFile::State::unreadable) << name;
        EXPECT_EQ(file.bytes, "") << name;
    }
}

TEST(MakeFolders, MakesEveryMissingFolderForTheUserAlone) {
    TempFolder folder;
    const fs::path nested = folder.path() / "a" / "b" / "c";
    ASSERT_TRUE(makeFolders(nested.string()));
    EXPECT_TRUE(fs::is_directory(nested));
    for (const fs::path& made : {folder.path() / "a", nested}) {
        EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all) << made;
    }
    EXPECT_TRUE(makeFolders(nested.string())) << "an existing folder";

    writeText(folder.path() / "file", "in the way");
    EXPECT_FALSE(makeFolders((folder.path() / "file").string()));
    EXPECT_FALSE(makeFolders((folder.path() / "file" / "below").string()));
}

TEST(ReplaceFile, LeavesExactlyTheNewBytesAndNoTemporary) {
    TempFolder folder;
    const fs::path path = folder.path() / "table.txt";
    for (const std::string& text :
         {std::string("first"), std::string(10000, 'L'), std::string("short"), std::string()}) {
        ASSERT_TRUE(replaceFile(path.string(), text)) << text.size();
        EXPECT_EQ(readText(path), text);
        EXPECT_EQ(entriesIn(folder.path()), 1u) << "a temporary was left behind";
    }
}

// The new bytes are on the disk before the rename makes them the file (else a power cut
// right after could leave an empty file at the path), and the rename is once it is done.
std::vector<std::string> flushedBeforeTheRename;

TEST(ReplaceFile, FlushesTheNewBytesBeforeTheRenameAndTheFolderAfter) {
    TempFolder folder;
    const fs::path path = folder.path() / "table.txt";
    flushedPaths.clear();
    flushedBeforeTheRename.clear();
    setReplaceStepHook([](ReplaceStep step) {
        if (step == ReplaceStep::renamed) {
            flushedBeforeTheRename = flushedPaths;
        }
    });
    const bool replaced = replaceFile(path.string(), "new bytes");
    setReplaceStepHook(nullptr);
    ASSERT_TRUE(replaced);

    const std::string temporaryStart = (fs::canonical(folder.path()) / ".table.txt.").string();
    EXPECT_TRUE(std::any_of(flushedBeforeTheRename.begin(), flushedBeforeTheRename.end(),
                            [&](const std::string& flushed) {
                                return flushed.starts_with(temporaryStart) &&
                                       flushed.ends_with(".tmp");
                            }))
        << "the temporary was not flushed before its rename";
    const std::vector<std::string> after(flushedPaths.begin() + flushedBeforeTheRename.size(),
                                         flushedPaths.end());
    EXPECT_EQ(after, std::vector<std::string>{fs::canonical(folder.path()).string()});
}

mode_t modeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// A replaced file keeps its mode, whatever it was, also behind a link; a new one is made
// 0666 less the umask.
TEST(ReplaceFile, KeepsTheModeOfTheFileItReplaces) {
    TempFolder folder;
    const test::ScopedVariable home("HOME", folder.path().c_str());
    const fs::path path = folder.path() / "table.txt";
    for (const mode_t mode : {0600, 0640, 0604, 0660}) {
        writeText(path, "old");
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        ASSERT_TRUE(replaceFile(path.string(), "new"));
        EXPECT_EQ(modeOf(path), mode) << std::oct << mode;
        EXPECT_EQ(readText(path), "new");
    }
    const fs::path target = folder.path() / "kept.txt";
    const fs::path link = folder.path() / "link.txt";
    writeText(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    fs::create_symlink(target, link);
    ASSERT_TRUE(replaceFile(link.string(), "new"));
    EXPECT_EQ(modeOf(target), 0600u);

    const mode_t oldMask = ::umask(027);
    const bool made = replaceFile((folder.path() / "new.txt").string(), "new");
    ::umask(oldMask);
    ASSERT_TRUE(made);
    EXPECT_EQ(modeOf(folder.path() / "new.txt"), 0640u);
}

// A file kept elsewhere through a link (the user's dotfiles, say) is replaced where it
// is, and the link stays a link.
TEST(ReplaceFile, ALinkStaysALinkToTheNewBytes) {
    TempFolder folder;
    const test::ScopedVariable home("HOME", folder.path().c_str());
    fs::create_directory(folder.path() / "dotfiles");
    const fs::path target = folder.path() / "dotfiles" / "settings.ini";
    const fs::path link = folder.path() / "settings.ini";
    writeText(target, "old");
    fs::create_symlink(target, link);
    ASSERT_TRUE(replaceFile(link.string(), "new"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readText(target), "new");
    EXPECT_EQ(entriesIn(folder.path() / "dotfiles"), 1u) << "a temporary was left behind";

    // A dangling link is replaced by the file itself.
    fs::remove(target);
    ASSERT_TRUE(replaceFile(link.string(), "again"));
    EXPECT_FALSE(fs::is_symlink(link));
    EXPECT_EQ(readText(link), "again");
}

bool isPipe(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

// Only a regular file of the player's is ever replaced: a link is followed to one in
// the home folder (a dotfiles folder), and a device, a pipe, a folder, another user's
// file or a file outside the home is left as it is, however a link leads there.
TEST(ReplaceFile, ReplacesNothingButARegularFileOfThePlayersOwn) {
    TempFolder folder;
    const fs::path home = folder.path() / "home";
    const fs::path outside = folder.path() / "outside";
    fs::create_directories(home / "dotfiles");
    fs::create_directories(outside);
    const test::ScopedVariable homeVariable("HOME", home.c_str());
    const std::optional<fs::path> device = test::scratchCharacterDevice(home / "device");
    ASSERT_EQ(mkfifo((home / "pipe").c_str(), 0600), 0);
    writeText(outside / "settings.ini", "old");
    writeText(home / "theirs.txt", "old");
    const bool othersFile = ::chown((home / "theirs.txt").c_str(), 65534, 65534) == 0;
    const struct {
        const char* name;
        fs::path leadsTo;  // empty: the thing is itself at name
        bool made;
        const char* why;  // what the refusal says
    } cases[] = {
        {"pipe", {}, true, "is a pipe, not a regular file"},
        {"pipe link", home / "pipe", true, "a pipe, not a regular file"},
        {"device", {}, device.has_value(), "a device, not a regular file"},
        {"device link", home / "device", device.has_value(), "a device, not a regular file"},
        {"folder link", home / "dotfiles", true, "a folder, not a regular file"},
        {"theirs.txt", {}, othersFile, "is another user's file"},
        {"link to theirs", home / "theirs.txt", othersFile, "another user's file"},
        {"link out of the home", outside / "settings.ini", true, "outside the home folder"},
    };
    for (const auto& c : cases) {
        if (!c.made) {
            continue;  // not to be had here; the other rows still run
        }
        SCOPED_TRACE(c.name);
        const fs::path path = home / c.name;
        if (!c.leadsTo.empty()) {
            fs::create_symlink(c.leadsTo, path);
        }
        EXPECT_NE(whyNotReplaced(path.string()).find(c.why), std::string::npos)
            << whyNotReplaced(path.string());
        const size_t entries = entriesIn(home);
        EXPECT_FALSE(replaceFile(path.string(), "new"));
        EXPECT_EQ(entriesIn(home), entries) << "a temporary was left behind";
        EXPECT_EQ(fs::is_symlink(path), !c.leadsTo.empty());
    }
    EXPECT_TRUE(isPipe(home / "pipe"));
    if (device) {
        EXPECT_TRUE(test::isCharacterDevice(*device));
    }
    EXPECT_TRUE(fs::is_directory(home / "dotfiles"));
    EXPECT_EQ(readText(outside / "settings.ini"), "old");
    EXPECT_EQ(readText(home / "theirs.txt"), "old");
    EXPECT_TRUE(test::isCharacterDevice("/dev/null"));
}

TEST(ReplaceFile, FailsWithoutHarmWhereItCannotWrite) {
    TempFolder folder;
    EXPECT_FALSE(replaceFile((folder.path() / "missing" / "table.txt").string(), "new"));
    EXPECT_FALSE(fs::exists(folder.path() / "missing"));

    // A folder standing where the file should be cannot be replaced by a file.
    fs::create_directory(folder.path() / "table.txt");
    EXPECT_FALSE(replaceFile((folder.path() / "table.txt").string(), "new"));
    EXPECT_TRUE(fs::is_directory(folder.path() / "table.txt"));
    EXPECT_EQ(entriesIn(folder.path()), 1u) << "a temporary was left behind";
}

TEST(ReplaceFile, AReadOnlyFolderKeepsItsFile) {
    TempFolder folder;
    const fs::path locked = folder.path() / "locked";
    fs::create_directory(locked);
    writeText(locked / "table.txt", "old");
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    fs::permissions(folder.path(), fs::perms::others_exec | fs::perms::group_exec,
                    fs::perm_options::add);
    const std::optional<bool> replaced = test::runWithoutSuperuser(
        [&] { return replaceFile((locked / "table.txt").string(), "new"); });
    if (!replaced) {
        GTEST_SKIP() << "could not give up the superuser's rights";
    }
    EXPECT_FALSE(*replaced);
    EXPECT_EQ(readText(locked / "table.txt"), "old");
    EXPECT_EQ(entriesIn(locked), 1u);
}

// The rename is the moment the new file takes over: a writer killed before it leaves
// the old bytes, one killed after it the new ones, never a mix or a cut file.
TEST(ReplaceFile, AWriterKilledAtAnyStepLeavesTheOldFileOrTheNew) {
    const std::string oldText(6000, 'o');
    const std::string newText(9000, 'n');  // three parts
    const struct {
        ReplaceStep step;
        int nth;
        bool newTakenOver;
    } cases[] = {
        {ReplaceStep::temporaryCreated, 1, false}, {ReplaceStep::partWritten, 1, false},
        {ReplaceStep::partWritten, 2, false},      {ReplaceStep::partWritten, 3, false},
        {ReplaceStep::flushed, 1, false},          {ReplaceStep::renamed, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << static_cast<int>(c.step) << " #" << c.nth);
        TempFolder folder;
        const std::string path = (folder.path() / "table.txt").string();
        writeText(path, oldText);
        ASSERT_TRUE(test::killWriterAt(c.step, c.nth, [&] { replaceFile(path, newText); }));
        EXPECT_EQ(readText(path), c.newTakenOver ? newText : oldText);

        // Whatever the dead writer left lying about, the next one succeeds and clears it.
        ASSERT_TRUE(replaceFile(path, "after"));
        EXPECT_EQ(readText(path), "after");
        EXPECT_EQ(entriesIn(folder.path()), 1u) << "the dead writer's temporary stayed";
    }
}

// A process that has ended and been reaped: no process has its id for now.
pid_t deadProcess() {
    const pid_t child = fork();
    if (child == 0) {
        _exit(0);
    }
    waitpid(child, nullptr, 0);
    return child;
}

// Only what a writer of that very file left behind when it died goes; a live writer's
// temporary, other files' and anything of another name stay.
TEST(ReplaceFile, RemovesOnlyTheTemporariesOfDeadWritersOfThatFile) {
    TempFolder folder;
    const std::string dead = std::to_string(deadProcess());
    const std::string live = std::to_string(getppid());
    const struct {
        std::string name;
        bool removed;
    } cases[] = {
        {".table.txt." + dead + ".0.tmp", true},
        {".table.txt." + dead + ".4294967295.tmp", true},
        {".table.txt." + live + ".0.tmp", false},
        {".table.txt." + std::to_string(getpid()) + ".7.tmp", false},
        {".other.txt." + dead + ".0.tmp", false},
        {".table.txt." + dead + ".tmp", false},
        {".table.txt." + dead + ".0.tmp.keep", false},
        {".table.txt.-" + dead + ".0.tmp", false},
        {".table.txt." + dead + ".x.tmp", false},
        {".table.txt." + dead + ".0.1.tmp", false},
        {"table.txt." + dead + ".0.tmp", false},
        {".table.txt.." + dead + ".0.tmp", false},
        {"table.txt.bak", false},
    };
    for (const auto& c : cases) {
        writeText(folder.path() / c.name, "left");
    }
    // Named as a dead writer's temporary, but a link, which the game never makes.
    const fs::path link = folder.path() / (".table.txt." + dead + ".1.tmp");
    fs::create_symlink(folder.path() / "table.txt.bak", link);

    ASSERT_TRUE(replaceFile((folder.path() / "table.txt").string(), "new"));
    for (const auto& c : cases) {
        EXPECT_EQ(fs::exists(folder.path() / c.name), !c.removed) << c.name;
    }
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readText(folder.path() / "table.txt"), "new");
}

}  // namespace
}  // namespace tarblaze
