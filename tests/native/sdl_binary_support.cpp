// What it implements: tests/native/sdl_binary_support.h with fork and exec.

#include "tests/native/sdl_binary_support.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "tests/support/whole_file.h"

namespace tarblaze::test {

pid_t launch(const std::vector<std::string>& arguments, const std::string& output) {
    const pid_t child = fork();
    if (child == 0) {
        const int file = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(file, 1);
        dup2(file, 2);
        std::vector<char*> argv;
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return child;
}

int waitFor(pid_t child, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(10ms);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string commandOutput(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) {
            out += buffer;
        }
        pclose(pipe);
    }
    while (!out.empty() && out.back() == '\n') {
        out.pop_back();
    }
    return out;
}

Xvfb::Xvfb(const std::filesystem::path& folder, const char* screen) {
    int pipeEnds[2];
    EXPECT_EQ(pipe(pipeEnds), 0);
    server_ = fork();
    if (server_ == 0) {
        close(pipeEnds[0]);
        const std::string fd = std::to_string(pipeEnds[1]);
        const std::string log = (folder / "xvfb.log").string();
        const int file = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(file, 2);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp",
               nullptr);
        _exit(127);
    }
    close(pipeEnds[1]);
    // The server writes its display's number and a line feed once it is ready.
    std::string number;
    char ch = 0;
    while (read(pipeEnds[0], &ch, 1) == 1 && ch != '\n') {
        number += ch;
    }
    close(pipeEnds[0]);
    if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos) {
        display_ = ":" + number;
    }
}

Xvfb::~Xvfb() {
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
}

WindowManager::WindowManager(const std::filesystem::path& folder) {
    const std::string log = (folder / "openbox.log").string();
    manager_ = launch({"openbox"}, log);
    ready_ = eventually([&] {
        // Started again if it ended at once: on a machine busy with other X servers
        // starting and stopping, its first connection was seen refused now and then.
        if (waitpid(manager_, nullptr, WNOHANG) == manager_) {
            manager_ = launch({"openbox"}, log);
        }
        return commandOutput("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") !=
               std::string::npos;
    });
}

WindowManager::~WindowManager() {
    kill(manager_, SIGTERM);
    waitFor(manager_, 10s);
}

std::string gameWindow() {
    // Looked for again and again rather than with --sync: a search that meets a window
    // going away (the last game's frame, say) ends in an X error.
    const auto end = std::chrono::steady_clock::now() + 20s;
    std::string window;
    while (window.empty() && std::chrono::steady_clock::now() < end) {
        window =
            commandOutput("xdotool search --onlyvisible --name '^Tarblaze$' 2>/dev/null | head -1");
        if (window.empty()) {
            std::this_thread::sleep_for(50ms);
        }
    }
    return window;
}

void NativeBinary::SetUp() {
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
        const std::string path = (folder.path() / name).string();
        std::filesystem::create_directories(path);
        setenv(name, path.c_str(), 1);
    }
    // No desktop's sockets either (a Wayland one found by its default name, a sound server).
    const std::filesystem::path runtime = folder.path() / "XDG_RUNTIME_DIR";
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

int NativeBinary::run(const std::vector<std::string>& arguments, std::string& said) {
    std::vector<std::string> line{TARBLAZE_NATIVE_GAME};
    line.insert(line.end(), arguments.begin(), arguments.end());
    const std::string output = (folder.path() / "said.txt").string();
    const int code = waitFor(launch(line, output), 20s);
    const std::vector<uint8_t> bytes = readWholeFile(output);
    said.assign(bytes.begin(), bytes.end());
    return code;
}

}  // namespace tarblaze::test
