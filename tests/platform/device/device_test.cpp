/*
 * Exercises the desktop device's rules for opening links and local pages, for judging the network
 * reachable, and for quitting, vibrating and logging, followed by path encoding and the fake
 * device. Pure rules are called directly on tables of input, while stateful behaviour goes through
 * a device built inside the test. The log sink and PATH belong to the whole process, so the tests
 * that replace them keep the old value and put it back. The opener test starts a child process and
 * polls for its outcome.
 */
#include "platform/device/device.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/sdl/desktop_device.h"
#include "support/fake_device.h"
#include "support/temp_dir.h"

namespace kes {
namespace {

TEST(DesktopDevice, OpensOnlyPlainWebUrls) {
    // The upper-case scheme shows that matching it ignores case; the last entry packs in the
    // punctuation that must stay allowed, along with a port.
    const char* accepted[] = {
        "https://example.com",
        "http://example.com/path?q=1&r=two#frag",
        "HTTPS://Example.com/a%20b",
        "https://example.com:8080/~user/(x)*,;=+!@[]",
    };
    for (const char* url : accepted) {
        EXPECT_TRUE(DesktopDevice::IsOpenableUrl(url)) << url;
    }
    // 20 characters of prefix plus 2100 make 2120, so this URL can fail only on its length: every
    // character in it is acceptable.
    const std::string tooLong = "https://example.com/" + std::string(2100, 'a');
    // The explicit length, 20 + NUL + 'x' = 22, is needed because a plain literal would end at the
    // NUL and leave an acceptable URL.
    const std::string withNul("https://example.com/\0x", 22);
    const std::string nonAscii = "https://example.com/\xC3\xA9";
    // Held as std::string rather than const char* so that the embedded NUL reaches the check
    // instead of cutting the text short.
    const std::string rejected[] = {
        "",
        "https://",
        "https:///path",
        "http:/example.com",
        "example.com",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://example.com",
        "-https://example.com",
        " https://example.com",
        "https://example.com/a b",
        "https://example.com/\n",
        "https://example.com/\x7F",
        "https://example.com/\"x\"",
        "https://example.com/'x'",
        "https://example.com/$(id)",
        "https://example.com/`id`",
        "https://example.com/a\\b",
        "https://example.com/<x>",
        withNul,
        nonAscii,
        tooLong,
    };
    for (const std::string& url : rejected) {
        EXPECT_FALSE(DesktopDevice::IsOpenableUrl(url)) << url;
    }
}

// A getifaddrs()-shaped list built by hand, so the rule is tested apart from this machine.
struct FakeInterface {
    unsigned flags;
    const char* address;  // IPv4 or IPv6 text
};

bool Reachable(const std::vector<FakeInterface>& interfaces) {
    // Both vectors get their full size up front: the list stores pointers into them, and growing
    // either one later would leave those pointers dangling.
    std::vector<sockaddr_storage> addresses(interfaces.size());
    std::vector<ifaddrs> list(interfaces.size());
    for (size_t i = 0; i < interfaces.size(); ++i) {
        std::memset(&addresses[i], 0, sizeof addresses[i]);
        auto* ip4 = reinterpret_cast<sockaddr_in*>(&addresses[i]);
        auto* ip6 = reinterpret_cast<sockaddr_in6*>(&addresses[i]);
        // ip4 and ip6 overlay the same zeroed storage. inet_pton returns 1 only on success, so the
        // family is set just for text that parsed; for "not an address" it stays 0, AF_UNSPEC.
        if (inet_pton(AF_INET, interfaces[i].address, &ip4->sin_addr) == 1) {
            ip4->sin_family = AF_INET;
        } else if (inet_pton(AF_INET6, interfaces[i].address, &ip6->sin6_addr) == 1) {
            ip6->sin6_family = AF_INET6;
        }
        list[i] = ifaddrs{};
        list[i].ifa_flags = interfaces[i].flags;
        list[i].ifa_addr = reinterpret_cast<sockaddr*>(&addresses[i]);
        // Each node points at its successor and the last one at null, which ends the walk as in a
        // real getifaddrs() list.
        list[i].ifa_next = i + 1 < list.size() ? &list[i + 1] : nullptr;
    }
    // No interfaces means a null head, since data() of an empty vector need not be null.
    return DesktopDevice::HasRoutableInterface(list.empty() ? nullptr : list.data());
}

TEST(DesktopDevice, ReachableOnlyThroughAnUpRoutableInterface) {
    constexpr unsigned kUp = IFF_UP | IFF_RUNNING;
    EXPECT_FALSE(Reachable({}));
    EXPECT_FALSE(Reachable({{kUp | IFF_LOOPBACK, "127.0.0.1"}, {kUp | IFF_LOOPBACK, "::1"}}));
    EXPECT_FALSE(Reachable({{IFF_UP, "192.168.1.20"}}));  // cable unplugged
    EXPECT_FALSE(Reachable({{0, "192.168.1.20"}}));
    EXPECT_FALSE(Reachable({{kUp, "169.254.3.4"}, {kUp, "fe80::1"}}));  // self-assigned only
    EXPECT_FALSE(Reachable({{kUp, "not an address"}}));
    // One routable interface is enough, even when it comes after others that do not count.
    EXPECT_TRUE(Reachable({{kUp | IFF_LOOPBACK, "127.0.0.1"}, {kUp, "192.168.1.20"}}));
    EXPECT_TRUE(Reachable({{kUp, "fe80::1"}, {kUp, "2001:db8::5"}}));
}

TEST(DesktopDevice, QuitVibrateAndLog) {
    std::vector<std::string> lines;
    // The sink holds a reference to lines, so it must be replaced before lines goes out of scope.
    // Only Info messages are kept; anything logged at another level does not affect the final
    // comparison.
    const LogSink previous = SetLogSink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Info) lines.emplace_back(m);
    });
    DesktopDevice device;
    EXPECT_FALSE(device.QuitRequested());
    device.Quit();
    EXPECT_TRUE(device.QuitRequested());

    int rumbles = 0, shakesAllowed = 0;
    device.SetVibrateHook([&](bool viewMayShake) {
        ++rumbles;
        // The bool adds 0 or 1. The hook runs for both calls below, but only the first allows a
        // shake, hence 2 rumbles and 1 shake.
        shakesAllowed += viewMayShake;
    });
    EXPECT_FALSE(device.PrefersReducedMotion());
    device.Vibrate();
    device.ReduceMotion(true);  // the view keeps still from now on
    device.Vibrate();
    EXPECT_EQ(rumbles, 2);
    EXPECT_EQ(shakesAllowed, 1);
    device.SetVibrateHook(nullptr);
    device.Vibrate();  // back to the default, which must not need a hook
    EXPECT_EQ(rumbles, 2);

    device.DebugLog("level 3 loaded");
    EXPECT_FALSE(device.OpenUrl("file:///etc/passwd"));  // refused before anything starts
    // A local page must be an absolute path to a file: refused before anything starts.
    for (const char* page : {"privacy.html", "/", "/no/such/kestrilo/page.html", ""})
        EXPECT_FALSE(device.OpenLocalPage(page)) << page;
    SetLogSink(previous);
    EXPECT_EQ(lines, (std::vector<std::string>{"level 3 loaded"}));
}

// An opener that gives up after it started (xdg-open finding no browser) is heard of later, once;
// one that succeeds is not. A stand-in xdg-open on the PATH plays both.
TEST(DesktopDevice, AnOpenerThatGivesUpIsReportedOnce) {
    test::TempDir dir;
    // Copied into a string because setenv may invalidate the pointer getenv returned; an unset
    // PATH gives null, which std::string must not be built from.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "no browser" : "opened");
        const auto opener = dir.path() / "xdg-open";
        // The temporary stream closes at the end of this statement, so the script is complete and
        // no longer open for writing when it is run. The second pass overwrites the first script.
        std::ofstream(opener) << "#!/bin/sh\nexit " << (fails ? 3 : 0) << "\n";
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        // PATH names only the temporary directory while the opener starts, so a real xdg-open
        // cannot be picked up. The script needs no PATH itself: /bin/sh is absolute and exit is
        // built in.
        setenv("PATH", dir.path().c_str(), 1);
        DesktopDevice device;
        EXPECT_TRUE(device.OpenUrl("https://example.org/privacy"));
        setenv("PATH", oldPath.c_str(), 1);
        std::string heard;
        // Waits at most 200 x 10 ms = 2 s. The failing case leaves early once the URL is heard;
        // the successful one uses the whole wait, since silence is what it has to show.
        for (int i = 0; i < 200 && heard.empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            heard = device.TakeUnopened();
        }
        EXPECT_EQ(heard, fails ? "https://example.org/privacy" : "");
        // Taking the report also clears it, so a second call finds nothing.
        EXPECT_EQ(device.TakeUnopened(), "");
    }
}

// A path becomes one plain argument: everything but the path's own plain bytes is encoded.
TEST(FileUrl, EncodesEverythingButThePlainBytesOfAPath) {
    EXPECT_EQ(FileUrl("/home/pilot/.local/share/kestrilo/privacy.html"),
              "file:///home/pilot/.local/share/kestrilo/privacy.html");
    // The two bytes of the UTF-8 letter are encoded one by one, as %C3%BC, while slashes and the
    // dot stay as they are.
    EXPECT_EQ(FileUrl("/tmp/a b/$(x)'\"\xc3\xbc.html"),
              "file:///tmp/a%20b/%24%28x%29%27%22%C3%BC.html");
}

TEST(FakeDevice, RefusesWhatARealDeviceRefuses) {
    FakeDevice device;
    EXPECT_TRUE(device.OpenUrl("https://example.com"));
    EXPECT_FALSE(device.OpenUrl("file:///etc/passwd"));
    device.SetOpenFails(true);
    EXPECT_FALSE(device.OpenUrl("https://example.org"));
    // Neither the refused URL nor the one that failed to open is recorded, so the list holds
    // successful opens only.
    EXPECT_EQ(device.OpenedUrls(), (std::vector<std::string>{"https://example.com"}));
}

}  // namespace
}  // namespace kes
