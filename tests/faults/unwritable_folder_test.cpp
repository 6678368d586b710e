// The real game started on a saved game in a folder it cannot write: it shows the saved stars and
// the notice that saving is off, not the first launch's privacy dialog, and leaves every file as
// it was. The folder is made read-only with its mode; as root, whom modes do not stop, the game
// runs as the unprivileged user "nobody" instead.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "faults/store_files.h"
#include "support/temp_dir.h"

extern char** environ;

namespace kes {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

struct GameRun {
    int exitCode = -1;
    std::string out, err;
};

// Runs the game headless on the folder with the script, its outputs in scratch; as nobody when
// asked (only root can).
GameRun Play(const fs::path& dataDir, const fs::path& script, const fs::path& scratch,
             bool asNobody) {
    const fs::path out = scratch / "out.txt", err = scratch / "err.txt";
    std::vector<std::string> args = {KESTRILO_EXECUTABLE, "--headless", "--data-dir",
                                     dataDir.string(),    "--script",   script.string(),
                                     "--dump-store"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                    "HOME=" + scratch.string()};
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
        const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (outFd < 0 || errFd < 0) _exit(126);
        dup2(outFd, 1);
        dup2(errFd, 2);
        if (asNobody &&
            (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
            _exit(125);
        }
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    GameRun run;
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
    }
    run.out = test::ReadBytes(out);
    run.err = test::ReadBytes(err);
    return run;
}

TEST(UnwritableFolder, ASavedGameThatCannotBeWrittenIsShownWithTheNoticeNotAsANewInstall) {
    test::TempDir temp;
    const fs::path dataDir = temp.path() / "data";
    fs::create_directories(dataDir);
    const bool root = geteuid() == 0;
    // The game, as nobody, must reach its scripts and outputs.
    fs::permissions(temp.path(), fs::perms::all);
    const fs::path saveScript = temp.path() / "save.txt";
    std::ofstream(saveScript) << "set PersonalizaceDialog int 1\nset tutorialek int 1\n"
                                 "set TutorialRank int 1\nset stars int 120\nwait 0.2\n";
    const GameRun saved = Play(dataDir, saveScript, temp.path(), false);
    ASSERT_EQ(saved.exitCode, 0) << saved.err;

    // Then the folder can no longer be written: the notice is up, and closing it shows the menu,
    // whose buttons answer (the privacy dialog would cover them).
    fs::permissions(dataDir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read |
                                 fs::perms::others_exec);
    const std::string before = test::Contents(dataDir);
    const fs::path playScript = temp.path() / "play.txt";
    std::ofstream(playScript) << "wait 0.5\npress StoreNotice.Ok\nwait 0.2\n"
                                 "press UI.Laboratory\nwait 0.5\n";
    const GameRun played = Play(dataDir, playScript, temp.path(), root);
    if (played.exitCode == 125 || played.exitCode == 127) {
        GTEST_SKIP() << "cannot run the game as an unprivileged user here";
    }
    fs::permissions(dataDir, fs::perms::all);
    ASSERT_EQ(played.exitCode, 0) << played.err;
    EXPECT_NE(played.out.find("\"stars\":120"), std::string::npos) << played.out;
    EXPECT_NE(played.err.find("can be read but not written"), std::string::npos) << played.err;
    EXPECT_TRUE(test::Contents(dataDir) == before);

    // Nothing on disk was lost or overwritten: the next start finds the saved game as it was.
    const fs::path lookScript = temp.path() / "look.txt";
    std::ofstream(lookScript) << "wait 0.2\npress UI.Laboratory\nwait 0.2\n";
    const GameRun after = Play(dataDir, lookScript, temp.path(), false);
    ASSERT_EQ(after.exitCode, 0) << after.err;
    EXPECT_NE(after.out.find("\"stars\":120"), std::string::npos) << after.out;
}

}  // namespace
}  // namespace kes
