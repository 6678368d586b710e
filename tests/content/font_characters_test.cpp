// The web build carries its fonts cut down to the characters of scripts/web/font-characters.txt:
// every text the game can show must be made of them, or it would show without its glyphs.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/text_label.h"
#include "platform/ui/text.h"
#include "support/game_fixture.h"

namespace kes {
namespace {

namespace fs = std::filesystem;

const fs::path kRoot = KESTRILO_SOURCE_ROOT;

// The kept code points as ranges, read from the list.
std::vector<std::pair<uint32_t, uint32_t>> KeptRanges() {
    std::ifstream in(kRoot / "scripts/web/font-characters.txt");
    EXPECT_TRUE(in.is_open());
    std::vector<std::pair<uint32_t, uint32_t>> ranges;
    std::string line;
    while (std::getline(in, line)) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string range;
        if (!(words >> range)) continue;
        EXPECT_EQ(range.rfind("U+", 0), 0u) << line;
        const size_t dash = range.find('-');
        const uint32_t first = std::stoul(range.substr(2, dash - 2), nullptr, 16);
        const uint32_t last =
            dash == std::string::npos ? first : std::stoul(range.substr(dash + 1), nullptr, 16);
        ranges.emplace_back(first, last);
    }
    return ranges;
}

// The code points of UTF-8 text that no range keeps (a broken sequence counts as U+FFFD).
std::set<uint32_t> Missing(const std::string& text,
                           const std::vector<std::pair<uint32_t, uint32_t>>& kept) {
    std::set<uint32_t> missing;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0x80    ? 0
                          : lead >= 0xF0 ? 3
                          : lead >= 0xE0 ? 2
                          : lead >= 0xC0 ? 1
                                         : -1;
        uint32_t cp = extra == 0 ? lead : extra < 0 ? 0xFFFD : lead & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += static_cast<size_t>(extra < 0 ? 1 : extra + 1);
        if (cp == '\n' || cp == '\t') continue;
        bool found = false;
        for (const auto& [first, last] : kept) found = found || (cp >= first && cp <= last);
        if (!found) missing.insert(cp);
    }
    return missing;
}

std::string Listed(const std::set<uint32_t>& cps) {
    std::string out;
    for (uint32_t cp : cps) {
        char name[16];
        std::snprintf(name, sizeof name, " U+%04X", static_cast<unsigned>(cp));
        out += name;
    }
    return out;
}

class FontCharactersTest : public test::GameFixture {};

// Every text the built game holds, shown or not: its screens, dialogs and side screens are all
// built with the scene.
TEST_F(FontCharactersTest, EveryTextOfTheGameIsMadeOfTheKeptCharacters) {
    const auto kept = KeptRanges();
    ASSERT_FALSE(kept.empty());
    Build();
    size_t texts = 0;
    for (Entity* entity : scene.AllEntities()) {
        std::string shown;
        if (const Text* text = entity->GetComponent<Text>()) shown = text->String();
        if (const TextLabel* label = entity->GetComponent<TextLabel>()) shown = label->Text();
        if (shown.empty()) continue;
        ++texts;
        EXPECT_EQ(Listed(Missing(shown, kept)), "") << entity->Name() << ": \"" << shown << "\"";
    }
    EXPECT_GT(texts, 0u);
}

// Texts made as the game plays (counts, prices, notices) are written in the sources: no
// character of them, outside comments, may be one the fonts lack.
TEST(FontCharactersSourcesTest, EveryCharacterWrittenInTheSourcesIsKept) {
    const auto kept = KeptRanges();
    for (const char* folder : {"src", "config", "docs/privacy.html"}) {
        const fs::path top = kRoot / folder;
        std::vector<fs::path> files;
        if (fs::is_regular_file(top))
            files.push_back(top);
        else
            for (const auto& entry : fs::recursive_directory_iterator(top))
                if (entry.is_regular_file()) files.push_back(entry.path());
        for (const fs::path& file : files) {
            const std::string ext = file.extension().string();
            if (ext != ".cpp" && ext != ".h" && ext != ".json") continue;
            std::ifstream in(file);
            std::string line;
            int number = 0;
            while (std::getline(in, line)) {
                ++number;
                const size_t comment = line.find("//");
                if (comment != std::string::npos) line.resize(comment);
                EXPECT_EQ(Listed(Missing(line, kept)), "") << file.string() << ":" << number;
            }
        }
    }
}

}  // namespace
}  // namespace kes
