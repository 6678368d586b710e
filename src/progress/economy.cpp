#include "progress/economy.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <sstream>

#include "platform/core/log.h"

namespace kes {
namespace {

using Json = nlohmann::json;

// Enough for any sensible price or count, and far from overflowing a saved integer when added.
constexpr int kMost = 1'000'000'000;

// Walks every value of the table with its JSON pointer and range; the reader below is the only
// visitor, so the table's layout is written down once.
struct Fields {
    std::function<void(const std::string& pointer, int& value, int least, int most)> one;
    // A fixed-length array; `rising` asks each element to be above the one before.
    std::function<void(const std::string& pointer, std::span<int> values, int least, int most,
                       bool rising)>
        many;
};

void Upgrade(const Fields& f, const std::string& at, EconomyTable::Upgrade& u,
             std::string_view effect, int effectMost) {
    f.many(at + "/stars/prices", u.stars, 0, kMost, false);
    f.many(at + "/aurus/prices", u.aurus, 0, kMost, false);
    f.many(at + "/antimon/prices", u.antimon, 0, kMost, false);
    f.many(at + "/" + std::string(effect), u.effect, 1, effectMost, false);
}

void PowerUp(const Fields& f, const std::string& at, EconomyTable::PowerUpPrice& p) {
    f.one(at + "/aurus/price", p.aurus, 0, kMost);
    f.one(at + "/antimon/price", p.antimon, 0, kMost);
}

void Visit(const Fields& f, EconomyTable& t) {
    auto& lab = t.laboratory;
    // A star never counts for more than a thousand; the experience multiplier is saved and
    // checked as 1 to 4.
    Upgrade(f, "/laboratory/starBoost", lab.starBoost, "starsPerStar", 1000);
    Upgrade(f, "/laboratory/xpBoost", lab.xpBoost, "xpMultiplier", 4);
    PowerUp(f, "/laboratory/emp", lab.emp);
    PowerUp(f, "/laboratory/warp", lab.warp);
    PowerUp(f, "/laboratory/robot", lab.robot);

    auto& m = t.materializer;
    f.one("/materializer/stars/price", m.price, 0, kMost);
    static constexpr std::array<std::string_view, EconomyTable::Materializer::kOutcomes> kOutcomes =
        {"nothing",    "jackpot", "part3",    "part2", "part1", "antimon", "aurus",
         "smallStars", "stars",   "bigStars", "emp",   "robot", "warp"};
    // Weights stay small enough that their sum times the jackpot's fits an integer.
    for (size_t i = 0; i < kOutcomes.size(); ++i)
        f.one("/materializer/chances/" + std::string(kOutcomes[i]), m.weights[i], 0, 10'000);
    static constexpr std::array<std::string_view, 4> kJackpot = {"stars", "aurus", "antimon",
                                                                 "nothing"};
    for (size_t i = 0; i < kJackpot.size(); ++i)
        f.one("/materializer/jackpotChances/" + std::string(kJackpot[i]), m.jackpotWeights[i], 0,
              10'000);
    f.one("/materializer/rewards/smallStars", m.smallStars, 0, kMost);
    f.one("/materializer/rewards/stars", m.stars, 0, kMost);
    f.one("/materializer/rewards/bigStars", m.bigStars, 0, kMost);
    f.one("/materializer/rewards/jackpotStars", m.jackpotStars, 0, kMost);
    f.one("/materializer/rewards/jackpotAurus", m.jackpotAurus, 0, kMost);
    f.one("/materializer/rewards/jackpotAntimon", m.jackpotAntimon, 0, kMost);

    f.many("/shop/ships/stars/prices", t.shop.prices, 0, kMost, false);
    // A built ship needs at least one part: a ship of none would be built before any draw.
    f.many("/shop/builtShipParts", t.shop.parts, 1, 1'000'000, false);

    auto& p = t.planets;
    f.one("/planets/upgrade/stars/price", p.upgradePrice, 0, 1'000'000);
    f.one("/planets/xpPerHour", p.xpPerHour, 0, 1'000'000);
    f.one("/planets/xpCapPerDay", p.xpCapPerDay, 0, 1'000'000);
    f.one("/planets/firstPlanetOneIn", p.firstOneIn, 2, 1'000'000);
    f.one("/planets/laterPlanetOneIn", p.laterOneIn, 2, 1'000'000);

    f.many("/daily/slotStars", t.daily.slotStars, 0, kMost, false);
    f.one("/daily/lastRewardStars", t.daily.lastRewardStars, 0, kMost);
    f.many("/daily/shipDays", t.daily.shipDays, 1, 15, true);

    // The curve must rise (a flat one would have no highest level) and stay within what the
    // saved thresholds hold.
    auto& e = t.experience;
    f.one("/experience/firstLevel", e.firstLevel, 1, 1'000'000);
    f.one("/experience/perLevel", e.perLevel, 1, 1'000'000);
    f.one("/experience/growth", e.growth, 1, 1'000'000);
    f.one("/experience/levelsPerRank", e.levelsPerRank, 1, 1'000'000);
    f.one("/experience/bonus", e.bonus, 0, 1'000'000);

    f.one("/video/stars", t.videoStars, 0, kMost);
    f.one("/starterPack/stars", t.starterPack.stars, 0, kMost);
    f.one("/starterPack/warps", t.starterPack.warps, 0, kMost);
    f.one("/starterPack/robots", t.starterPack.robots, 0, kMost);
    f.one("/starterPack/emps", t.starterPack.emps, 0, kMost);
    f.one("/continue/robots/price", t.continueRobots, 0, 1'000'000);
    f.one("/continue/morePerContinue", t.continueRobotsMore, 0, 1'000'000);
    // One in N with N of 2 or more: the draw is a value of 0 .. N - 1 being 1.
    f.one("/secondChanceOneIn", t.secondChanceOneIn, 2, 1'000'000);
    f.one("/enemyShip/starDropOneIn", t.enemyStarDropOneIn, 2, 1'000'000);
}

std::string Shown(const Json& v) {
    std::string s = v.dump();
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
}

class Reader {
public:
    Reader(const Json& root, std::vector<std::string>& problems)
        : root_(root), problems_(problems) {}

    void One(const std::string& pointer, int& value, int least, int most) {
        known_.insert(pointer);
        const Json* v = Find(pointer);
        if (!v) return Problem(pointer, "is missing", value);
        if (auto read = Whole(*v, least, most)) {
            value = *read;
            return;
        }
        Problem(pointer, Concat("is ", Shown(*v), ", not a whole number ", least, "..", most),
                value);
    }

    void Many(const std::string& pointer, std::span<int> values, int least, int most, bool rising) {
        known_.insert(pointer);
        const Json* v = Find(pointer);
        if (!v) return Problems(pointer, "is missing", values);
        if (!v->is_array() || v->size() != values.size())
            return Problems(pointer,
                            Concat("is ", Shown(*v), ", not an array of ", values.size(),
                                   " whole numbers ", least, "..", most),
                            values);
        const std::vector<int> defaults(values.begin(), values.end());
        for (size_t i = 0; i < values.size(); ++i) {
            const std::string at = Concat(pointer, "/", i);
            const int floor = rising && i > 0 ? values[i - 1] + 1 : least;
            if (auto read = Whole((*v)[i], floor, most)) {
                values[i] = *read;
                continue;
            }
            // A rising array can keep the default of a bad element only where that still rises;
            // otherwise the whole array is the default.
            if (rising && values[i] < floor) {
                std::copy(defaults.begin(), defaults.end(), values.begin());
                Problems(pointer, Concat("does not rise at ", i), values);
                return;
            }
            Problem(at, Concat("is ", Shown((*v)[i]), ", not a whole number ", floor, "..", most),
                    values[i]);
        }
    }

    // Every value of the text that no field reads.
    void Unknown(const Json& v, const std::string& pointer) {
        if (known_.contains(pointer)) return;
        if (v.is_object() && (!v.empty() || pointer.empty())) {
            for (const auto& item : v.items()) Unknown(item.value(), pointer + "/" + item.key());
            return;
        }
        problems_.push_back(Concat("economy: ", pointer, " is not a value of the table; ignored"));
        LogWarning(problems_.back());
    }

private:
    // The value at a pointer of object keys (the table's pointers index no array), or nullptr.
    const Json* Find(std::string_view pointer) const {
        const Json* at = &root_;
        while (!pointer.empty()) {
            pointer.remove_prefix(1);
            const size_t end = std::min(pointer.find('/'), pointer.size());
            if (!at->is_object()) return nullptr;
            const auto it = at->find(pointer.substr(0, end));
            if (it == at->end()) return nullptr;
            at = &*it;
            pointer.remove_prefix(end);
        }
        return at;
    }

    static std::optional<int> Whole(const Json& v, int least, int most) {
        if (v.is_number_integer()) {
            const auto n = v.get<int64_t>();
            if (n >= least && n <= most) return static_cast<int>(n);
        }
        return std::nullopt;
    }

    void Problem(const std::string& pointer, const std::string& why, int fallback) {
        problems_.push_back(Concat("economy: ", pointer, " ", why, "; using ", fallback));
        LogWarning(problems_.back());
    }

    void Problems(const std::string& pointer, const std::string& why, std::span<const int> kept) {
        std::string list = "[";
        for (size_t i = 0; i < kept.size(); ++i) list += Concat(i ? ", " : "", kept[i]);
        list += "]";
        problems_.push_back(Concat("economy: ", pointer, " ", why, "; using ", list));
        LogWarning(problems_.back());
    }

    const Json& root_;
    std::vector<std::string>& problems_;
    std::set<std::string, std::less<>> known_;
};

EconomyTable Read(std::string_view json, const EconomyTable& defaults,
                  std::vector<std::string>& problems) {
    EconomyTable table = defaults;
    // No exceptions: a text that does not parse reads as discarded.
    const Json root = Json::parse(json.begin(), json.end(), nullptr, false);
    if (!root.is_object()) {
        problems.push_back("economy: the text is not a JSON object; using the default table");
        LogWarning(problems.back());
        return table;
    }
    Reader reader(root, problems);
    Fields fields;
    fields.one = [&reader](const std::string& p, int& v, int least, int most) {
        reader.One(p, v, least, most);
    };
    fields.many = [&reader](const std::string& p, std::span<int> v, int least, int most,
                            bool rising) { reader.Many(p, v, least, most, rising); };
    Visit(fields, table);
    reader.Unknown(root, "");
    return table;
}

// The compiled-in table, read over zeros: the build's own file must have no problem (a test
// holds it to that), so nothing of these zeros survives.
const EconomyTable& Defaults() {
    static const EconomyTable table = [] {
        std::vector<std::string> problems;
        EconomyTable t = Read(DefaultEconomyText(), EconomyTable{}, problems);
        KES_ASSERT(problems.empty(), "config/economy.json as compiled in has problems");
        return t;
    }();
    return table;
}

EconomyTable& Current() {
    static EconomyTable table = Defaults();
    return table;
}

// A thread's own table, when one was set for it.
thread_local const EconomyTable* tOwn = nullptr;

}  // namespace

const EconomyTable& Economy() {
    return tOwn ? *tOwn : Current();
}

void UseEconomyOnThisThread(const EconomyTable* table) {
    tOwn = table;
}

EconomyTable ParseEconomy(std::string_view json, std::vector<std::string>& problems) {
    return Read(json, Defaults(), problems);
}

std::vector<std::string> UseEconomyText(std::string_view json) {
    std::vector<std::string> problems;
    Current() = ParseEconomy(json, problems);
    return problems;
}

std::vector<std::string> UseEconomyFile(const std::filesystem::path& file) {
    std::error_code error;
    std::ifstream in;
    if (std::filesystem::is_regular_file(file, error)) in.open(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in.is_open() || in.bad()) {
        const std::string problem =
            Concat("economy: cannot read \"", file.string(), "\"; using the default table");
        LogWarning(problem);
        UseDefaultEconomy();
        return {problem};
    }
    return UseEconomyText(text.str());
}

void UseDefaultEconomy() {
    Current() = Defaults();
}

}  // namespace kes
