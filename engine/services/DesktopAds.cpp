/*
 * Simulates an advert service: random draws against a fill rate decide whether an advert is
 * loaded, and a presenter puts it on screen. Initialize must finish before anything is shown; it
 * runs the optional consent step, and the step, its dialog or a timeout ends start-up through
 * State::Finish. IsReady loads an advert, Show uses it up and reports the close. Everything
 * mutable sits in a shared State that callbacks hold weakly, so one arriving after the service is
 * gone finds nothing to change. Completions are posted to the main thread and do not run inside
 * the call.
 */
#include "engine/services/DesktopAds.h"

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "engine/store/Store.h"

namespace engine {

struct DesktopAds::State {
  Options options;
  std::shared_ptr<AdPresenter> presenter;
  std::mt19937_64 rng;
  std::array<bool, 4> loaded{};
  ConsentStep consentStep;
  std::vector<std::function<void()>> waiters;
  bool initializing = false;
  bool initialized = false;
  bool dialogOpen = false;
  bool showing = false;
  bool banner = false;

  AdPresenter& Presenter() { return presenter ? *presenter : Services::AdPresenter(); }

  // The consent step, the dialog and the timeout can each get here; the first one wins and later
  // calls do nothing, so each waiter is posted once.
  void Finish() {
    if (initialized) return;
    initialized = true;
    initializing = false;
    Log::Info("Ads: started (desktop house adverts)");
    auto done = std::move(waiters);
    waiters.clear();
    for (auto& w : done) MainThread::Post(std::move(w));
  }
};

namespace {

std::string Seconds(double s) {
  std::string t = std::to_string(s);
  // to_string writes six decimals: 0.5 gives 0.500000 and is cut to 0.5, while 10 gives 10.000000,
  // then 10. and finally 10.
  t.erase(t.find_last_not_of('0') + 1);
  if (t.back() == '.') t.pop_back();
  return t;
}

}  // namespace

DesktopAds::Options DesktopAds::Options::FromConfig(const AppConfig& config) {
  Options o;
  o.readiness = config.adReadiness;
  o.seconds = config.houseAdSeconds;
  o.startupTimeoutSeconds = config.adsStartupTimeoutSeconds;
  return o;
}

void DesktopAds::Options::ApplyCommandLine(int argc, const char* const* argv) {
  // Stops one short of the end because each option needs a value after it; a trailing --ads is
  // passed over.
  for (int i = 1; i + 1 < argc; ++i) {
    std::string_view a = argv[i];
    if (a == "--ads") {
      std::string_view v = argv[++i];
      if (auto r = AdReadiness::Parse(v)) readiness.fill(*r);
      else Log::Warning("--ads " + std::string(v) + ": expected always, never or a fill rate from 0 to 1; ignored");
    } else if (a == "--seed") {
      std::string v = argv[++i];
      try {
        size_t used = 0;
        seed = std::stoull(v, &used);
        // stoull stops at the first non-digit: 12x yields 12 with used at 2 of 3 characters, so
        // the length check rejects it.
        if (used != v.size()) throw std::invalid_argument(v);
        seeded = true;
      } catch (const std::exception&) {
        Log::Warning("--seed " + v + ": expected a whole number; ignored");
      }
    }
  }
}

DesktopAds::DesktopAds(Options options, std::shared_ptr<AdPresenter> presenter)
    : state_(std::make_shared<State>()) {
  state_->options = options;
  state_->presenter = std::move(presenter);
  state_->rng.seed(options.seeded ? options.seed : std::random_device{}());
}

DesktopAds::~DesktopAds() = default;

// Takes effect only before Initialize, which reads the step once.
void DesktopAds::SetConsentStep(ConsentStep step) { state_->consentStep = std::move(step); }

void DesktopAds::Initialize(std::function<void()> onComplete) {
  auto& s = *state_;
  if (s.initialized) {
    if (onComplete) MainThread::Post(std::move(onComplete));
    return;
  }
  // Calls made while start-up is under way only join the waiters; the consent step runs once.
  if (onComplete) s.waiters.push_back(std::move(onComplete));
  if (s.initializing) return;
  s.initializing = true;

  if (!s.consentStep) return s.Finish();

  std::weak_ptr<State> weak = state_;
  ConsentPrompt prompt;
  prompt.needsDecision = !Store::Get().Has(kConsentKey);
  prompt.proceed = [weak] {
    if (auto st = weak.lock()) st->Finish();
  };
  prompt.showDialog = [weak] {
    auto st = weak.lock();
    if (!st || st->initialized || st->dialogOpen) return;
    st->dialogOpen = true;
    st->Presenter().PresentConsent([weak](bool granted) {
      // The answer is stored before the state is looked up, so it is kept even if the service has
      // been destroyed meanwhile. Either answer finishes start-up.
      Store::Get().WriteInt(kConsentKey, granted ? 1 : 0);
      Log::Info(granted ? "Ads: consent granted" : "Ads: consent refused");
      if (auto st2 = weak.lock()) {
        st2->dialogOpen = false;
        st2->Finish();
      }
    });
  };
  // A consent step that never answers (no network for the region check) must not keep the
  // adverts off for the whole session.
  double timeout = s.options.startupTimeoutSeconds;
  MainThread::PostAfter(
      std::chrono::duration_cast<MainThread::Clock::duration>(std::chrono::duration<double>(timeout)),
      [weak, timeout] {
        auto st = weak.lock();
        // An open dialog outlasts the timeout: the player is still deciding, and the answer will
        // finish start-up.
        if (!st || st->initialized || st->dialogOpen) return;
        Log::Info("Ads: the consent step gave no answer within " + Seconds(timeout) +
                  " s; starting without it");
        st->Finish();
      });
  s.consentStep(prompt);
}

bool DesktopAds::IsInitialized() const { return state_->initialized; }

void DesktopAds::ShowBanner(BannerPosition) {
  auto& s = *state_;
  if (!s.initialized) {
    Log::Warning("Ads: banner asked for before start-up finished; not shown");
    return;
  }
  if (s.banner) return;
  s.banner = true;
  s.Presenter().SetBannerVisible(true);
}

void DesktopAds::HideBanner() {
  auto& s = *state_;
  if (!s.banner) return;
  s.banner = false;
  s.Presenter().SetBannerVisible(false);
}

bool DesktopAds::IsBannerVisible() const { return state_->banner; }

bool DesktopAds::CanShowAds() const { return state_->initialized; }

bool DesktopAds::IsReady(AdKind kind) {
  auto& s = *state_;
  if (!s.initialized) return false;
  bool& loaded = s.loaded[Index(kind)];
  // Each call draws again until one succeeds, so polling raises the chance of a fill: at a rate of
  // 0.25, two calls succeed with 1 - 0.75 * 0.75 = 0.4375. A loaded advert then stays ready until
  // it is shown or its rate drops to 0.
  if (!loaded) {
    std::uniform_real_distribution<double> draw(0.0, 1.0);
    loaded = s.options.readiness[Index(kind)].Loads(draw(s.rng));
  }
  return loaded;
}

void DesktopAds::Show(AdKind kind, Completion onClosed) {
  auto& s = *state_;
  auto refuse = [&](const std::string& why) {
    Log::Warning("Ads: " + std::string(AdKindName(kind)) + " advert not shown: " + why);
    if (onClosed) MainThread::Post([cb = std::move(onClosed)] { cb(false); });
  };
  if (!s.initialized) return refuse("start-up has not finished");
  if (s.showing) return refuse("another advert is on screen");
  // This may itself load the advert, so Show works without an earlier IsReady.
  if (!IsReady(kind)) return refuse("none is ready");

  s.loaded[Index(kind)] = false;
  // Set before presenting, so a presenter that closes at once still leaves the flag cleared.
  s.showing = true;
  double seconds = s.options.seconds[Index(kind)];
  Log::Info("Ads: showing a house " + std::string(AdKindName(kind)) + " advert (" + Seconds(seconds) + " s)");
  std::weak_ptr<State> weak = state_;
  // The presenter is the UI's; a second close from it must not report twice.
  auto closed = std::make_shared<bool>(false);
  s.Presenter().PresentAdvert(kind, seconds, [weak, kind, closed, cb = std::move(onClosed)](bool watched) mutable {
    if (*closed) return;
    *closed = true;
    if (auto st = weak.lock()) st->showing = false;
    // Only rewarded kinds report whether the advert was watched; the others report true even when
    // closed early.
    bool result = IsRewarded(kind) ? watched : true;
    if (IsRewarded(kind))
      Log::Info(std::string("Ads: ") + std::string(AdKindName(kind)) +
                (watched ? " advert watched to the end" : " advert closed early"));
    if (cb) MainThread::Post([cb = std::move(cb), result] { cb(result); });
  });
}

void DesktopAds::SetReadiness(AdKind kind, AdReadiness readiness) {
  state_->options.readiness[Index(kind)] = readiness;
  // A rate of 0 also discards an advert already loaded; any other rate leaves it ready and affects
  // only later draws.
  if (readiness.Rate() <= 0.0) state_->loaded[Index(kind)] = false;
}

void DesktopAds::Seed(std::uint64_t seed) { state_->rng.seed(seed); }

}  // namespace engine
