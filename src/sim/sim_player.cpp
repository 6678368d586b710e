/*
 * Plays the game without a display, through its own buttons, for a number of days and logs what
 * happened. Play runs the sessions, and each launches a new scene, collects rewards, visits
 * planets, shops and plays rounds, while the store and the clock carry over from launch to launch.
 * Time passes through Frame, which adds to the play time and moves the clock. Press ends in
 * Observe, which compares the store with the last look to find earned stars, goals and walls.
 * Purchases are confirmed by reading the store again, then noted by Bought.
 */
#include "sim/sim_player.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "planets/sprava_planet.h"
#include "platform/render/draw_registry.h"
#include "platform/scene/entity.h"
#include "platform/ui/input.h"
#include "platform/ui/press_guard.h"
#include "platform/ui/text.h"
#include "progress/economy.h"
#include "progress/saved_keys.h"
#include "progress/score.h"
#include "progress/xp_system.h"
#include "screens/ui.h"
#include "sim/finger.h"
#include "sim/play_bot.h"
#include "workshop/materializator.h"
#include "workshop/shop.h"
#include "workshop/vyzkum.h"

namespace kes::sim {

namespace {

constexpr double kWallSeconds = 2 * 3600.0;
// The first launch's screens and any dialog that covers the menu, in the order a player who
// wants to play clears them.
constexpr const char* kInTheWay[] = {"UI.SouhlasPersonalizace",  "GDPR.Accept",
                                     "UI.TutorialButton",        "UI.StarterPackClose",
                                     "UI.ZavritQuitDialog",      "UI.ChybaDialogOK",
                                     "UI.ZavritBackToMenuDialog"};
constexpr IntKey kPartKeys[] = {keys::stavbaLodiJedna, keys::stavbaLodiDva, keys::stavbaLodiTri};
constexpr int kLevelGoals[] = {5, 10, 20, 50};
constexpr int kLabSteps = EconomyTable::kUpgradeSteps;

// A missing label, or one that is not a number from end to end, gives INT_MAX, so an unreadable
// price counts as out of reach instead of free.
int Number(const Ref<Text>& label) {
    if (!label) return INT_MAX;
    const std::string& s = label->String();
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size() ? v : INT_MAX;
}

bool Shows(const EntityRef& e) {
    return e && e->ActiveInHierarchy();
}

}  // namespace

// A laboratory step's three prices as its labels show them, and whether it is still for sale.
struct LabPrice {
    // A step no longer for sale keeps INT_MAX in all three prices and `open` false.
    bool open = false;
    int stars = INT_MAX, aurus = INT_MAX, antimon = INT_MAX;
};

// One look at the prices together with the balances they are compared with. It goes stale with the
// next purchase, so callers read it again after buying. Ship k stands at index k - 1.
struct SimPlayer::Prices {
    LabPrice coin, xp;
    std::array<int, kShips> ships{};  // INT_MAX once owned
    int stars = 0, aurus = 0, antimon = 0;
    bool Affords(const LabPrice& p) const {
        return p.open && stars >= p.stars && aurus >= p.aurus && antimon >= p.antimon;
    }
};

DateTime SimPlayer::StartTime() {
    // The date is a valid constant, so the result can be read without a check. Session counts its
    // times from this moment, so 8:00 here is also when each day begins.
    return *DateTime::FromCivil(2027, 1, 4, 8, 0, 0);
}

// One seed feeds separate random sources for the game, the player's choices and the bot, so an
// extra choice by the player does not shift the game's own draws.
SimPlayer::SimPlayer(int index, const Profile& profile, uint64_t seed)
    : index_(index),
      profile_(profile),
      decisions_(seed ^ 0x9e3779b97f4a7c15ull),
      gameRandom_(seed),
      botSeed_(seed * 31 + 7),
      clock_(StartTime()) {
    log_.index = index;
    log_.profile = profile;
}

SimPlayer::~SimPlayer() {
    Close();
}

void SimPlayer::Launch() {
    Close();
    scene_ = std::make_unique<Scene>();
    // The services point at members of this object, so it must stay in place while the scene
    // lives. They are set before the game is built into the scene.
    scene_->GetServices() = Services{&gameRandom_, &clock_, &store_, &device_};
    game_ = BuildGameScene(*scene_);
    // Nothing presents a simulated player's frames.
    DrawRegistry::Of(*scene_).CollectEachFrame(false);
    driver_ = std::make_unique<HeadlessDriver>(*scene_);
    Wait(1.5);
    Settle();
}

void SimPlayer::Close() {
    // The driver was built on the scene, so it goes first.
    driver_.reset();
    scene_.reset();
}

void SimPlayer::Frame() {
    driver_->Step(1);
    const double dt = driver_->FrameTime();
    playSeconds_ += dt;
    clockCarry_ += dt;
    // The clock takes whole seconds and the fraction is carried: with steps of 0.4 the third makes
    // 1.2, the clock moves by 1 and 0.2 stays. Without the carry the clock would fall behind the
    // play time.
    if (clockCarry_ >= 1) {
        const auto whole = static_cast<int64_t>(clockCarry_);
        clock_.Advance(whole);
        clockCarry_ -= static_cast<double>(whole);
    }
    if (watcher_) watcher_(store_, pressed_);
}

void SimPlayer::Wait(double seconds) {
    // Rounds to the nearest frame and takes at least one: 0.6 seconds at 0.02 a frame is 30
    // frames.
    const int frames = std::max(1, static_cast<int>(std::lround(seconds / driver_->FrameTime())));
    for (int i = 0; i < frames; ++i) Frame();
}

bool SimPlayer::Press(std::string_view name, double settle) {
    if (!FingerPress(*scene_, name)) return false;
    // Set before the wait so the watcher sees the button's name in every settling frame, and
    // cleared before Observe looks at the outcome.
    pressed_ = name;
    Wait(settle);
    pressed_.clear();
    Observe();
    return true;
}

// Does not call Observe, so what changed here is noticed at the next Press or Settle.
void SimPlayer::Back(double settle) {
    Input::Of(*scene_).PushBack();
    Wait(settle);
}

void SimPlayer::Settle() {
    // Starts again from the first name after each press, because closing one dialog may uncover an
    // earlier one. The limit of 12 ends the loop if a dialog keeps coming back.
    for (int tries = 0; tries < 12; ++tries) {
        bool pressed = false;
        for (const char* name : kInTheWay)
            if (Press(name, 0.6)) {
                pressed = true;
                break;
            }
        if (!pressed) break;
    }
    // Looks even when nothing was pressed, so stars earned in a round are counted as well.
    Observe();
}

int SimPlayer::Stars() const {
    return Get(store_, keys::stars);
}

PlayerLog SimPlayer::Play(int days) {
    // Launch already records goals through Settle, so the day must be set before it.
    day_ = 1;
    Launch();
    for (day_ = 1; day_ <= days; ++day_) {
        Session(day_);
        log_.days.push_back(Row(day_));
    }
    // A wall still open at the end has no purchase to close it, so it is logged here under the
    // same two-hour limit.
    if (wallSince_ >= 0 && playSeconds_ - wallSince_ >= kWallSeconds)
        log_.walls.push_back({wallSince_, playSeconds_, wallDay_, wallAfter_, "end_of_study"});
    Close();
    return log_;
}

void SimPlayer::Session(int day) {
    // Sessions spread over the waking day: the first at 8:00, the others every 14 h / sessions.
    const int sessions = std::max(1, profile_.sessions);
    for (int s = 0; s < sessions; ++s) {
        // With 3 sessions the step is 50400 / 3 = 16800 seconds, so they begin at 8:00, 12:40 and
        // 17:20; each later day adds 86400.
        const DateTime at =
            StartTime().AddSeconds(int64_t{day - 1} * 86400 + int64_t{s} * 14 * 3600 / sessions);
        // Moves the clock forward only. When play has run past the planned time, the next session
        // starts at once.
        if (clock_.Now() < at) clock_.Set(at);
        Launch();
        ClaimDaily();
        if (profile_.videos) WatchVideos();
        VisitPlanets();
        Shop();
        for (int r = 0; r < profile_.rounds; ++r) {
            PlayRound();
            Shop();
        }
        VisitPlanets();
        Shop();
    }
}

void SimPlayer::ClaimDaily() {
    // The menu's button claims a reward that is due, then shows the track.
    if (!Press("UI.DailyReward", 1.2)) return;
    // If the close button cannot be pressed, the back key is used instead. The other screens are
    // left the same way.
    if (!Press("DenniOdmeny.Close", 0.6)) Back(0.6);
    Settle();
}

void SimPlayer::WatchVideos() {
    // A few a session: the button shows again a moment after each video.
    constexpr int kPerSession = 3;
    for (int v = 0; v < kPerSession; ++v) {
        Wait(1.2);  // the next video loads
        // Taken after the wait for loading, so that wait does not count towards the video's
        // seconds.
        const int before = Stars();
        const double from = playSeconds_;
        if (!Press("Reklama.SpustitReklamuBody", 5.3)) break;
        if (!Press("HouseVideoClip.Zavrit", 1.0)) Back(1.0);
        Settle();
        const int gained = Stars() - before;
        // A video that paid nothing is not counted, but its time is still added below.
        if (gained > 0) {
            ++videos_;
            log_.videoStars += gained;
        }
        log_.videoSeconds += playSeconds_ - from;
    }
}

void SimPlayer::VisitPlanets() {
    if (!Press("UI.Planets", 0.8)) return;
    auto& ui = *game_.manager->GetComponent<UI>();
    auto& sprava = *game_.manager->GetComponent<SpravaPlanet>();
    if (!ui.VPlanets()) return;
    const int count = Get(store_, keys::PocetPlanet);
    for (int k = 1; k <= count; ++k) {
        const std::string name = "Planeta.Tlacitko(" + std::to_string(k) + ")";
        if (!ReachablePoint(*scene_, name)) continue;
        // Waits a little longer than the press guard's interval, so the next press comes after it.
        Press(name, PressGuard::kSeconds + 0.1);
        if (!Shows(sprava.dialog)) continue;  // it collected what had accrued
        // The dialog opened: a level is bought with stars to spare beyond the next purchase.
        const std::string planet = sprava.dialog->Name();
        // Kept from before the press: only a higher level afterwards proves that the upgrade was
        // bought.
        const int level = store_.GetInt(keys::PlanetLevel(planet));
        const auto price = static_cast<int>(SpravaPlanet::Cena(level));
        const Prices p = ReadPrices();
        // The cheaper laboratory step still open, or INT_MAX when both are finished.
        const int labStars =
            std::min(p.coin.open ? p.coin.stars : INT_MAX, p.xp.open ? p.xp.stars : INT_MAX);
        const int shipStars = *std::min_element(p.ships.begin(), p.ships.end());
        // The price of what the policy buys next, falling back to the other kind when its own is
        // sold out, and 0 when nothing is left. With a reserve of 300, a planet level for 100
        // needs 400 stars.
        int reserve = profile_.policy == Policy::ShipsFirst
                          ? (shipStars != INT_MAX ? shipStars : labStars)
                          : (labStars != INT_MAX ? labStars : shipStars);
        if (reserve == INT_MAX) reserve = 0;
        // The random policy ignores the reserve and buys about half the time. Its number is drawn
        // only when the price can be paid, so that check must stay first or the later choices
        // change.
        const bool spare = profile_.policy == Policy::Random
                               ? Stars() >= price && decisions_.Range(0.0f, 1.0f) < 0.5f
                               : Stars() - price >= reserve;
        if (spare && Press("SpravaPlanet.Upgrade", 0.4)) {
            if (store_.GetInt(keys::PlanetLevel(planet)) > level) ++planetUpgrades_;
        }
        if (!Press("SpravaPlanet.Close", 0.4)) Back(0.4);
    }
    if (!Press("UI.ClosePlanets", 0.8)) Back(0.8);
    Settle();
}

// Laboratory prices come from the labels on the screen, ship prices from the shop's own function.
// A laboratory step at kLabSteps keeps its closed defaults, and a ship already owned gets INT_MAX.
SimPlayer::Prices SimPlayer::ReadPrices() {
    Prices p;
    p.stars = Stars();
    p.aurus = Get(store_, keys::AurusPocet);
    p.antimon = Get(store_, keys::AntimonPocet);
    const auto& lab = *game_.manager->GetComponent<Vyzkum>();
    if (Get(store_, keys::LevelCoinUpgradu) < kLabSteps)
        p.coin = {true, Number(lab.UpgradeStars), Number(lab.UpgradeAurus),
                  Number(lab.UpgradeAntimon)};
    if (Get(store_, keys::LevelXPUpgradu) < kLabSteps)
        p.xp = {true, Number(lab.UpgradeStarsXP), Number(lab.UpgradeAurusXP),
                Number(lab.UpgradeAntimonXP)};
    // The prices the shop's buttons show.
    for (int k = 1; k <= kShips; ++k)
        p.ships[static_cast<size_t>(k - 1)] =
            store_.GetInt(keys::ShopItem(k)) == 1 ? INT_MAX : kes::Shop::Cena(k);
    return p;
}

// Covers laboratory steps and ships only; planet levels and the materializer do not end a wall.
// Ships cost stars alone.
bool SimPlayer::AnythingAffordable() {
    const Prices p = ReadPrices();
    if (p.Affords(p.coin) || p.Affords(p.xp)) return true;
    for (int s : p.ships)
        if (s != INT_MAX && p.stars >= s) return true;
    return false;
}

void SimPlayer::Shop() {
    // Goals in the order the policy buys them: laboratory steps (the coin upgrade while it is
    // not ahead of the experience one) and ships by price.
    for (int purchases = 0; purchases < 20; ++purchases) {
        const Prices p = ReadPrices();
        struct Goal {
            int ship = 0;  // 1..8; 0 for a laboratory step
            bool coin = false;
            int stars = INT_MAX;
            bool affordable = false;
        };
        std::vector<Goal> lab, ships;
        // A tie goes to the coin upgrade: at levels 2 and 2 coin comes first, then at 3 and 2 it
        // is experience's turn.
        const bool coinFirst =
            Get(store_, keys::LevelCoinUpgradu) <= Get(store_, keys::LevelXPUpgradu);
        for (bool coin : {coinFirst, !coinFirst}) {
            const LabPrice& price = coin ? p.coin : p.xp;
            if (price.open) lab.push_back({0, coin, price.stars, p.Affords(price)});
        }
        std::vector<int> order;
        for (int k = 1; k <= kShips; ++k)
            if (p.ships[static_cast<size_t>(k - 1)] != INT_MAX) order.push_back(k);
        // Cheapest ship first; ships of equal price keep their number order.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return p.ships[static_cast<size_t>(a - 1)] < p.ships[static_cast<size_t>(b - 1)];
        });
        for (int k : order) {
            const int price = p.ships[static_cast<size_t>(k - 1)];
            ships.push_back({k, false, price, p.stars >= price});
        }
        std::vector<Goal> goals;
        if (profile_.policy == Policy::ShipsFirst) {
            goals = ships;
            goals.insert(goals.end(), lab.begin(), lab.end());
        } else {
            goals = lab;
            goals.insert(goals.end(), ships.begin(), ships.end());
        }
        if (goals.empty()) return;
        // Lab and ship buyers look at this one goal only. If it is out of reach they save for it,
        // even when something cheaper further down could be bought.
        Goal next = goals.front();
        if (profile_.policy == Policy::Random) {
            std::vector<Goal> can;
            for (const Goal& g : goals)
                if (g.affordable) can.push_back(g);
            // With nothing affordable, 60 stars or more give a 30 % chance of a visit with both
            // flags false, which uses the materializer without aiming at a step.
            if (can.empty()) {
                // Now and then the spare stars go into the materializer instead.
                if (p.stars >= 60 && decisions_.Range(0.0f, 1.0f) < 0.3f) BuyInLab(false, false);
                return;
            }
            next = can[static_cast<size_t>(decisions_.Range(0, static_cast<int>(can.size()) - 1))];
        }
        bool bought = false;
        if (next.ship > 0) {
            if (!next.affordable) return;  // saving for it
            bought = BuyShip(next.ship);
        } else {
            // A laboratory step: the stars first, then the materializer for aurus and antimon.
            if (p.stars < next.stars) return;
            bought = BuyInLab(next.coin, !next.coin);
        }
        // An attempt that bought nothing ends the visit; the next pass would only try the same
        // goal again.
        if (!bought) return;
    }
}

// One flag names the step to buy; both false means materializer only. Tries the step first, then
// the materializer, then the step once more, and tells whether a step was bought.
bool SimPlayer::BuyInLab(bool coin, bool xp) {
    if (!Press("UI.Laboratory", 0.8)) return false;
    auto& ui = *game_.manager->GetComponent<UI>();
    if (!ui.VLab()) return false;
    const char* button = coin ? "Vyzkum.CoinUpgrade" : "Vyzkum.XPUpgrade";
    const IntKey levelKey = coin ? keys::LevelCoinUpgradu : keys::LevelXPUpgradu;
    bool bought = false;
    // The level in the store decides, not the press. Going from level 2 to 3 is logged as
    // "lab_coin_3" or "lab_xp_3".
    const auto tryBuy = [&] {
        const int before = Get(store_, levelKey);
        if (!Press(button, 0.4)) return;
        if (Get(store_, levelKey) > before) {
            bought = true;
            Bought(std::string(coin ? "lab_coin_" : "lab_xp_") + std::to_string(before + 1));
        }
    };
    if (coin || xp) tryBuy();
    if (!bought) {
        // Short of aurus or antimon: the materializer, while the stars beyond the step's last.
        const Prices p = ReadPrices();
        const LabPrice& step = coin ? p.coin : p.xp;
        // The stars the materializer must leave. For a step it is the step's star price; otherwise
        // about 50 may be spent, so 130 stars leave at least 80.
        const int keep = coin || xp ? step.stars : Stars() - 50;
        if (Press("Vyzkum.Materializer", 0.6)) {
            Press("Vyzkum.CloseMaterializerList",
                  0.4);  // its list of outcomes, shown the first time
            for (int n = 0; n < 40; ++n) {
                // Read anew on each turn, because each use changes the balances.
                const Prices now = ReadPrices();
                const LabPrice& s = coin ? now.coin : now.xp;
                // Stops once both materials suffice, so no more stars go than needed.
                if ((coin || xp) && now.aurus >= s.aurus && now.antimon >= s.antimon) break;
                if (now.stars < keep + Materializator::Cena()) break;
                // Waits just past kProdleva before the next press.
                if (!Press("Materializator.Tlacitko", Materializator::kProdleva + 0.1)) break;
                ++materializer_;
            }
            // Back to the laboratory's own view, where the second try needs its button.
            if (!Press("Vyzkum.Lab", 0.5)) Back(0.5);
        }
        if (coin || xp) tryBuy();
    }
    if (!Press("UI.CloseLaboratory", 0.8)) Back(0.8);
    Settle();
    return bought;
}

bool SimPlayer::BuyShip(int item) {
    if (!Press("UI.ShopButton", 0.8)) return false;
    const std::string name = "Shop.Koupit(" + std::to_string(item) + ")";
    bool bought = false;
    // A button out of reach is no error: the shop is closed again and the result stays false.
    if (ReachablePoint(*scene_, name)) {
        Press(name, 0.4);
        if (store_.GetInt(keys::ShopItem(item)) == 1) {
            bought = true;
            Bought("ship_" + std::to_string(item));
        }
    }
    if (!Press("UI.ShopDoMenu", 0.8)) Back(0.8);
    Settle();
    return bought;
}

void SimPlayer::PlayRound() {
    // Each counted round gets its own seed from the round number, so the rounds differ but a
    // repeated run plays them the same way.
    PlayBot bot(botSeed_ + static_cast<uint64_t>(rounds_) * 1000003u, SkillOf(profile_.skill));
    auto& ui = *game_.manager->GetComponent<UI>();
    auto& score = *game_.manager->GetComponent<Score>();
    // The count before the loop; a higher one later shows that the bot has started the round.
    const int plays = bot.Actions().plays;
    const double from = playSeconds_;
    const int starsBefore = Stars();
    // Negative until the round starts, which splits the loop into waiting for PLAY and playing.
    double startedAt = -1;
    int best = 0;
    while (true) {
        bot.Act(*scene_, game_, store_);
        Frame();
        if (startedAt < 0) {
            if (bot.Actions().plays > plays)
                startedAt = playSeconds_;
            else if (playSeconds_ - from > 20) {  // something covers PLAY
                // After 20 seconds without a start, dialogs are cleared on each turn; after 60 the
                // attempt is dropped without being counted or logged as a round.
                Settle();
                if (playSeconds_ - from > 60) return;
            }
            continue;
        }
        // Keeps the highest score seen on the way, so a score reset at the end of the round does
        // not lose it.
        best = std::max(best, score.GetScore());
        // The menu may still show just after PLAY, so it ends the round only once a second has
        // passed.
        if (ui.VMenu() && playSeconds_ - startedAt > 1) break;
        if (playSeconds_ - startedAt > kLongestRound) {
            // Starts the game again to get out of an overlong round, which is still logged. The
            // launch destroys the scene `ui` and `score` belong to, so the loop must be left at
            // once.
            Launch();
            break;
        }
    }
    ++rounds_;
    log_.rounds.push_back({best, playSeconds_ - startedAt});
    log_.roundSeconds += playSeconds_ - startedAt;
    // A round that leaves fewer stars than before counts as 0, not as a loss.
    log_.roundStars += std::max(0, Stars() - starsBefore);
    Settle();
}

void SimPlayer::Bought(const std::string& what) {
    // Observe logs a wall as soon as something becomes affordable, with no name for what ended it;
    // the next purchase fills that in.
    for (Wall& w : log_.walls)
        if (w.before.empty()) w.before = what;
    // The press's own look may have started a stretch with nothing affordable: after this.
    if (wallSince_ >= 0) wallAfter_ = what;
    // Press has already run Observe by now, so the earned stars are up to date, and `rounds_`
    // holds the rounds finished before this purchase.
    log_.purchases.push_back({what, rounds_, playSeconds_, day_, starsEarned_});
    lastPurchase_ = what;
}

void SimPlayer::Reach(const std::string& goal, bool reached) {
    // Only the first time counts: a goal already on the list is passed over, so Observe can offer
    // every goal at each look.
    if (!reached || std::find(reached_.begin(), reached_.end(), goal) != reached_.end()) return;
    reached_.push_back(goal);
    log_.goals.push_back({goal, rounds_, playSeconds_, day_, starsEarned_});
}

void SimPlayer::Observe() {
    const int stars = Stars();
    // A rise is earning, a fall is spending: 100, 130, 80, 95 adds 30 + 15 = 45. Gains and costs
    // between two looks cancel out, so looks must come often, as after each press.
    if (stars > lastStars_) starsEarned_ += stars - lastStars_;
    lastStars_ = stars;

    const int coin = Get(store_, keys::LevelCoinUpgradu), xp = Get(store_, keys::LevelXPUpgradu);
    // Offers every step up to the current level, so a level that jumps by two still records both.
    for (int k = 1; k <= kLabSteps; ++k) {
        Reach("lab_coin_" + std::to_string(k), coin >= k);
        Reach("lab_xp_" + std::to_string(k), xp >= k);
    }
    for (int k = 1; k <= kShips; ++k)
        Reach("ship_" + std::to_string(k), store_.GetInt(keys::ShopItem(k)) == 1);
    const int level = Get(store_, keys::lvlXP);
    for (int l : kLevelGoals) Reach("level_" + std::to_string(l), level >= l);
    // Starts at 1, because rank 0 needs no reaching.
    for (int r = 1; r < XPsystem::kRanks; ++r)
        Reach("rank_" + std::to_string(r), XPsystem::Hodnost(level) >= r);
    for (int k = 1; k <= 3; ++k) {
        Reach("daily_ship_" + std::to_string(k), store_.GetInt(keys::DailyShip(k)) == 1);
        Reach("built_ship_" + std::to_string(k),
              Get(store_, kPartKeys[k - 1]) >= Economy().shop.parts[static_cast<size_t>(k - 1)]);
    }

    // Walls: stretches of play with every main purchase out of reach.
    const Prices p = ReadPrices();
    // A player who owns everything has nothing to wait for, so that is no wall.
    const bool allBought =
        !p.coin.open && !p.xp.open &&
        std::all_of(p.ships.begin(), p.ships.end(), [](int s) { return s == INT_MAX; });
    const bool affordable = !allBought && AnythingAffordable();
    if (affordable || allBought) {
        // Only a stretch of 7200 seconds or more is logged; a shorter one is dropped when the
        // marker is cleared below.
        if (wallSince_ >= 0 && playSeconds_ - wallSince_ >= kWallSeconds)
            log_.walls.push_back({wallSince_, playSeconds_, wallDay_, wallAfter_, ""});
        wallSince_ = -1;
    } else if (wallSince_ < 0) {
        // The wall starts at the first look that finds nothing affordable, and later looks leave
        // its start, day and last purchase alone.
        wallSince_ = playSeconds_;
        wallDay_ = day_;
        wallAfter_ = lastPurchase_;
    }
}

// A snapshot at the end of the day. The counters are totals since the start of the study, not the
// day's own share, so one day's figures are the difference between two rows.
DayRow SimPlayer::Row(int day) const {
    DayRow d;
    d.day = day;
    d.level = Get(store_, keys::lvlXP);
    d.rank = XPsystem::Hodnost(d.level);
    d.xp = Get(store_, keys::XPcka);
    d.stars = Get(store_, keys::stars);
    d.aurus = Get(store_, keys::AurusPocet);
    d.antimon = Get(store_, keys::AntimonPocet);
    d.labCoin = Get(store_, keys::LevelCoinUpgradu);
    d.labXp = Get(store_, keys::LevelXPUpgradu);
    for (int k = 1; k <= kShips; ++k)
        d.ships[static_cast<size_t>(k - 1)] = store_.GetInt(keys::ShopItem(k)) == 1 ? 1 : 0;
    d.planetUpgrades = planetUpgrades_;
    d.materializer = materializer_;
    d.videos = videos_;
    d.dailyShips = Get(store_, keys::PocetDailyLodi);
    // A built ship counts once its parts reach the number the economy table asks for, the same
    // test Observe uses for the goal.
    for (int k = 0; k < 3; ++k)
        d.builtShips +=
            Get(store_, kPartKeys[k]) >= Economy().shop.parts[static_cast<size_t>(k)] ? 1 : 0;
    d.rounds = rounds_;
    d.playSeconds = playSeconds_;
    d.starsEarned = starsEarned_;
    return d;
}

}  // namespace kes::sim
