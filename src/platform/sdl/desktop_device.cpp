#include "platform/sdl/desktop_device.h"

// The browser has its own device (WebDevice): nothing here is built for it.
#ifndef __EMSCRIPTEN__

#include <chrono>
#include <mutex>

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/core/log.h"

namespace kes {
namespace {

void DefaultVibrate(bool /*viewMayShake*/) {
    LogDebug("vibrate");
}

bool IsRoutable(const sockaddr* address) {
    if (address == nullptr) return false;
    if (address->sa_family == AF_INET) {
        sockaddr_in ip4;
        std::memcpy(&ip4, address, sizeof ip4);
        const in_addr_t ip = ntohl(ip4.sin_addr.s_addr);
        // Loopback and the self-assigned 169.254/16 range mean no router answered.
        return ip != 0 && (ip >> 24) != 127 && (ip >> 16) != 0xA9FE;
    }
    if (address->sa_family == AF_INET6) {
        sockaddr_in6 ip6;
        std::memcpy(&ip6, address, sizeof ip6);
        const in6_addr* ip = &ip6.sin6_addr;
        return !IN6_IS_ADDR_UNSPECIFIED(ip) && !IN6_IS_ADDR_LOOPBACK(ip) &&
               !IN6_IS_ADDR_LINKLOCAL(ip);
    }
    return false;
}

// Reaps without waiting; true once the child is gone (or was never ours to reap).
bool TryReap(pid_t child) {
    int status = 0;
    pid_t result = 0;
    do {
        result = waitpid(child, &status, WNOHANG);
    } while (result < 0 && errno == EINTR);
    return result != 0;
}

}  // namespace

DesktopDevice::DesktopDevice() : vibrate_(DefaultVibrate) {}

void DesktopDevice::SetVibrateHook(VibrateHook hook) {
    vibrate_ = hook ? std::move(hook) : VibrateHook(DefaultVibrate);
}

void DesktopDevice::Vibrate() {
    vibrate_(!motionReduced_);
}

void DesktopDevice::Quit() {
    quit_.store(true);
}

bool DesktopDevice::QuitRequested() const {
    return quit_.load();
}

bool DesktopDevice::OpenUrl(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        LogWarning("refused to open URL \"", url.substr(0, 80), "\"");
        return false;
    }
    return StartOpener(std::string(url), std::string(url));
}

bool DesktopDevice::OpenLocalPage(std::string_view path) {
    const std::filesystem::path file(path);
    std::error_code ec;
    if (!file.is_absolute() || !std::filesystem::is_regular_file(file, ec)) {
        LogWarning("refused to open \"", path.substr(0, 200), "\": not an absolute path to a file");
        return false;
    }
    return StartOpener(FileUrl(path), std::string(path));
}

std::string DesktopDevice::TakeUnopened() {
    std::lock_guard<std::mutex> lock(unopened_->mutex);
    if (unopened_->pages.empty()) return {};
    std::string page = std::move(unopened_->pages.front());
    unopened_->pages.erase(unopened_->pages.begin());
    return page;
}

bool DesktopDevice::StartOpener(std::string target, std::string shown) {
    char program[] = "xdg-open";
    char* argv[] = {program, target.data(), nullptr};

    // The game may block signals on its own threads; the opener should start with a clean mask.
    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0) {
        LogWarning("could not prepare to open URL");
        return false;
    }
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);

    pid_t child = 0;
    const int error = posix_spawnp(&child, program, nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        LogWarning("could not start xdg-open: ", std::strerror(error));
        return false;
    }
    ReapOpeners(child, std::move(shown));
    return true;
}

void DesktopDevice::ReapOpeners(int started, std::string shown) {
    std::erase_if(unreaped_, TryReap);
    // A reaper thread waits on each opener, so it never lingers as a zombie and the frame never
    // waits for it. Ignoring SIGCHLD instead would change waitpid for the whole process. An
    // opener that ends with a failure (xdg-open: no browser, no handler) is reported.
    try {
        std::thread([started, shown = std::move(shown), report = unopened_] {
            int status = 0;
            pid_t result = 0;
            while ((result = waitpid(started, &status, 0)) < 0 && errno == EINTR) {
            }
            if (result == started && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
                std::lock_guard<std::mutex> lock(report->mutex);
                report->pages.push_back(shown);
            }
        }).detach();
    } catch (const std::system_error& error) {
        LogWarning("no thread to reap the URL opener: ", error.what());
        unreaped_.push_back(started);  // retried without waiting on the next open
    }
}

bool DesktopDevice::InternetReachable() const {
    // The game asks every physics step; listing the interfaces is a round of kernel calls, and
    // a hint a second old is as good.
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard<std::mutex> lock(reachMutex_);
    if (reachKnown_ && now - reachCheckedAt_ < kReachabilityMaxAge) return reachable_;
    ifaddrs* interfaces = nullptr;
    bool reachable = false;
    if (getifaddrs(&interfaces) == 0) {
        reachable = HasRoutableInterface(interfaces);
        freeifaddrs(interfaces);
    }
    reachable_ = reachable;
    reachKnown_ = true;
    reachCheckedAt_ = now;
    return reachable;
}

void DesktopDevice::DebugLog(std::string_view message) {
    LogInfo(message);
}

bool DesktopDevice::IsOpenableUrl(std::string_view url) {
    return kes::IsOpenableUrl(url);
}

bool DesktopDevice::HasRoutableInterface(const ifaddrs* interfaces) {
    for (const ifaddrs* i = interfaces; i != nullptr; i = i->ifa_next) {
        const unsigned flags = i->ifa_flags;
        if ((flags & IFF_UP) == 0 || (flags & IFF_RUNNING) == 0 || (flags & IFF_LOOPBACK) != 0) {
            continue;
        }
        if (IsRoutable(i->ifa_addr)) return true;
    }
    return false;
}

}  // namespace kes

#endif  // __EMSCRIPTEN__
