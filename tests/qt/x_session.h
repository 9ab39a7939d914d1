// A private X server for the window tests, the program under test, and the X tools that
// drive and read it: xdotool for clicks and keys, xclip for the clipboard, x_tool for the
// screen and for closing windows.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace xs {

using namespace std::chrono_literals;

// Polls until the condition holds; false after the deadline. Deadlines are generous: they
// only stop a test that would otherwise hang.
inline bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds deadline = 15s) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

inline pid_t spawn(const std::vector<std::string>& argv, const std::string& log, int keep_fd = -1) {
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
        }
        for (int fd = 3; fd < 256; ++fd)
            if (fd != keep_fd) close(fd);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    return pid;
}

// Standard output of a shell command, run against our X server.
inline std::string output_of(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[65536];
        std::size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        pclose(p);
    }
    return out;
}

inline int run(const std::string& command) { return std::system(command.c_str()); }

// The X server of one test, on a display number it chooses itself (-displayfd), so that
// tests may run side by side.
class XServer {
public:
    XServer() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-noreset", "-nolisten", "tcp", "-screen", "0",
                      "1280x1024x24"},
                     "/dev/null", fds[1]);
        close(fds[1]);
        std::string number;
        pollfd pfd{fds[0], POLLIN, 0};
        char c;
        while (poll(&pfd, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) return;
        display_ = ":" + number;
        setenv("DISPLAY", display_.c_str(), 1);
    }
    ~XServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool ok() const { return !display_.empty(); }

private:
    pid_t pid_ = -1;
    std::string display_;
};

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
};

// The mapped windows whose title matches, of one process when pid is given. A window is
// found only once it is mapped: a program creates its window some time before it maps it,
// and a key or click sent in between is lost.
inline std::vector<std::string> windows_named(const std::string& regex, pid_t pid = 0) {
    std::vector<std::string> ids;
    const std::string of_pid = pid > 0 ? " --all --pid " + std::to_string(pid) : "";
    const std::string out = output_of("xdotool search --onlyvisible" + of_pid + " --name '" + regex + "' 2>/dev/null");
    std::size_t start = 0;
    while (start < out.size()) {
        const std::size_t end = out.find('\n', start);
        const std::string line = out.substr(start, end - start);
        if (!line.empty()) ids.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return ids;
}

inline Geometry geometry_of(const std::string& window) {
    Geometry g;
    const std::string out = output_of("xdotool getwindowgeometry --shell " + window);
    auto field = [&](const char* name) {
        const std::size_t at = out.find(std::string(name) + "=");
        return at == std::string::npos ? 0 : std::atoi(out.c_str() + at + std::string(name).size() + 1);
    };
    g.x = field("X");
    g.y = field("Y");
    g.width = field("WIDTH");
    g.height = field("HEIGHT");
    return g;
}

// The whole screen, read back from the server.
inline QImage screenshot() {
    const std::string ppm = output_of(std::string(KORA_X_TOOL) + " grab");
    QImage img;
    img.loadFromData(reinterpret_cast<const uchar*>(ppm.data()), int(ppm.size()), "PPM");
    if (img.isNull()) ADD_FAILURE() << "no screenshot";
    return img.convertToFormat(QImage::Format_RGB32);
}

inline QImage clipboard_image() {
    const std::string png = output_of("xclip -selection clipboard -t image/png -o 2>/dev/null");
    QImage img;
    img.loadFromData(reinterpret_cast<const uchar*>(png.data()), int(png.size()), "PNG");
    return img.convertToFormat(QImage::Format_RGB32);
}

// kora-demo on our X server, in a directory of its own.
class Demo {
public:
    explicit Demo(const std::vector<std::string>& args) {
        dir_ = std::filesystem::temp_directory_path() / ("kora-qt-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        std::vector<std::string> argv{KORA_DEMO};
        argv.insert(argv.end(), args.begin(), args.end());
        const std::string cwd = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
        pid_ = spawn(argv, (dir_ / "demo.log").string());
        std::filesystem::current_path(cwd);
    }
    ~Demo() {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    const std::filesystem::path& dir() const { return dir_; }

    // The panel's window id once it is mapped. Only this program's own window counts: the
    // window of a program that ran before on the same server may not be gone yet.
    std::string window() {
        if (window_.empty()) {
            eventually([&] {
                const auto ids = windows_named("^KORA\\+  demo$", pid_);
                if (!ids.empty()) window_ = ids.front();
                return !window_.empty();
            });
        }
        return window_;
    }

    // Height of the menu bar above the 575 x 370 panel.
    int menu_height() { return geometry_of(window()).height - 370; }

    void click_panel(int x, int y) {
        run("xdotool mousemove --window " + window() + " " + std::to_string(x) + " " +
            std::to_string(y + menu_height()) + " click 1");
    }
    // A key window by its table position (every key 36 x 36).
    void click_key(int left, int top) { click_panel(left + 18, top + 18); }

    void keys(const std::string& names) {
        run("xdotool windowfocus --sync " + window() + " >/dev/null 2>&1; xdotool key --delay 80 " + names);
    }

    // Where the panel's client area (below the menu bar) stands on the screen.
    Geometry panel_on_screen() {
        const Geometry g = geometry_of(window());
        return {g.x, g.y + (g.height - 370), 575, 370};
    }

    std::optional<int> exit_status(std::chrono::milliseconds deadline = 15s) {
        int status = 0;
        const bool done = eventually([&] { return waitpid(pid_, &status, WNOHANG) == pid_; }, deadline);
        if (!done) return std::nullopt;
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    std::string log() const { return output_of("cat " + (dir_ / "demo.log").string()); }

private:
    pid_t pid_ = -1;
    bool exited_ = false;
    std::filesystem::path dir_;
    std::string window_;
};

// The part of an image inside a rectangle.
inline QImage cut(const QImage& img, int x, int y, int w, int h) { return img.copy(x, y, w, h); }

inline bool uniform(const QImage& img, QRgb colour) {
    if (img.isNull()) return false;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xffffff) != (colour & 0xffffff)) return false;
    return true;
}

inline bool all_one_colour(const QImage& img) { return !img.isNull() && uniform(img, img.pixel(0, 0)); }

}  // namespace xs
