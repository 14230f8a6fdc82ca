/*
 * Plays back a script of advert answers: requests take their answer from it and hand the outcome
 * to the responder, which delivers it after the scripted delay. A load that succeeds marks its
 * placement ready, a show uses that mark up and puts the placement on screen, and the scripted
 * close or CloseAd takes it off again. Requests and delayed answers share this state under
 * m_mutex, which is released before handlers, the presenter or the debug log are called.
 */
#include "sdk/topon/topon_sdk.h"

#include <algorithm>
#include <utility>

#include "engine/log.h"
#include "sdk/common/profiles.h"

namespace sdk::topon {
namespace {

std::mutex g_currentMutex;
std::shared_ptr<ToponSdk> g_current;

std::string Joined(const Extras& extras) {
    std::string text;
    for (const auto& [key, value] : extras) {
        text += " " + key + "=" + value;
    }
    return text;
}

// Past its end a script repeats its last entry: with two entries, indexes 0, 1, 2, 3 pick entries
// 0, 1, 1, 1. The script must not be empty, since size() - 1 would wrap around; Normalised sees to
// that before m_script is set.
template <class T> const T& Nth(const std::vector<T>& script, std::size_t index) {
    return script[std::min(index, script.size() - 1)];
}

// A script without entries (made in code) answers with the defaults.
AdvertScript Normalised(AdvertScript script) {
    if (script.loads.empty()) {
        script.loads.push_back(LoadAnswer{});
    }
    if (script.shows.empty()) {
        script.shows.push_back(ShowAnswer{});
    }
    return script;
}

} // namespace

ToponSdk::ToponSdk(AdvertScript script, Delivery delivery, std::shared_ptr<SteadyClock> clock)
    : m_script(Normalised(std::move(script))), m_responder(std::make_unique<Responder>(delivery, std::move(clock))) {}

ToponSdk::~ToponSdk() {
    // Scheduled answers hold a bare `this`, and the handlers, m_mutex and the sets are declared
    // after m_responder, so they would be destroyed before it. Stopping here comes ahead of all
    // member destruction.
    m_responder->Stop();
}

std::shared_ptr<ToponSdk> ToponSdk::Current() {
    // Held across the construction too, so two threads asking first get the same instance.
    std::lock_guard lock(g_currentMutex);
    if (!g_current) {
        g_current = std::make_shared<ToponSdk>(Profiles::Active().adverts);
    }
    return g_current;
}

void ToponSdk::SetCurrent(std::shared_ptr<ToponSdk> sdk) {
    std::shared_ptr<ToponSdk> previous;
    {
        std::lock_guard lock(g_currentMutex);
        previous = std::exchange(g_current, std::move(sdk));
    }
    // Destroyed outside the lock: its worker may be finishing an answer.
}

// Takes m_mutex, which is not recursive, so call it only after releasing that lock.
void ToponSdk::Debug(const std::string& line) const {
    bool debug = false;
    {
        std::lock_guard lock(m_mutex);
        debug = m_debug;
    }
    if (debug) {
        engine::EngineLog::Info("TopOn stand-in: " + line);
    }
}

void ToponSdk::SetLogDebug(bool on) {
    m_calls.Add(std::string("SetLogDebug ") + (on ? "on" : "off"));
    std::lock_guard lock(m_mutex);
    m_debug = on;
}

void ToponSdk::Init(const ToponConfig& config) {
    m_calls.Add("Init appId=" + config.appId);
    {
        std::lock_guard lock(m_mutex);
        m_config = config;
    }
    Debug("set up");
}

int ToponSdk::AddHandler(AdEvent event, Handler handler) {
    std::lock_guard lock(m_mutex);
    // Ids count up and are not reused, so removing a stale id leaves later handlers alone.
    const int id = m_nextHandlerId++;
    m_handlers.push_back({id, event, std::move(handler)});
    return id;
}

void ToponSdk::RemoveHandler(int id) {
    std::lock_guard lock(m_mutex);
    m_handlers.erase(
        std::remove_if(m_handlers.begin(), m_handlers.end(), [id](const HandlerEntry& e) { return e.id == id; }),
        m_handlers.end());
}

void ToponSdk::SetPresenter(std::shared_ptr<AdPresenter> presenter) {
    std::lock_guard lock(m_mutex);
    m_presenter = std::move(presenter);
}

std::optional<ToponConfig> ToponSdk::Config() const {
    std::lock_guard lock(m_mutex);
    return m_config;
}

// Calls the handlers registered for the event in the order they were added. They are copied out
// first and run without the lock, so a handler may load, show or add and remove handlers; one
// removed meanwhile can still get this notice.
void ToponSdk::Notify(AdEvent event, const std::string& placementId, const std::string& code,
                      const std::string& message) {
    std::vector<Handler> handlers;
    {
        std::lock_guard lock(m_mutex);
        for (const HandlerEntry& entry : m_handlers) {
            if (entry.event == event && entry.handler) {
                handlers.push_back(entry.handler);
            }
        }
    }
    Debug(AdEventName(event));
    const AdNotice notice{event, placementId, code, message, m_responder->Clock().Now()};
    for (const Handler& handler : handlers) {
        handler(notice);
    }
}

void ToponSdk::LoadRewardedVideo(const std::string& placementId, const Extras& extras) {
    m_calls.Add("Load " + placementId + Joined(extras));
    Debug("load requested");
    LoadAnswer answer;
    bool setUp = false;
    {
        std::lock_guard lock(m_mutex);
        setUp = m_config.has_value();
        // A load refused for want of set-up uses up no entry of the script.
        answer = Nth(m_script.loads, setUp ? m_loads++ : m_loads);
    }
    if (!setUp) {
        // Whether Init has run is decided at the request, so an Init during the delay does not
        // rescue this load. The delay is still that of the entry the next accepted load will use.
        answer = LoadAnswer{LoadOutcome::Failed, answer.delay, "-1", "TopOn SDK is not initialised"};
    }
    m_responder->After(answer.delay, [this, placementId, answer] {
        if (answer.outcome == LoadOutcome::Failed) {
            Notify(AdEvent::LoadFailed, placementId, answer.code, answer.message);
            return;
        }
        {
            std::lock_guard lock(m_mutex);
            // Set before the notification, so a Loaded handler can show the video at once. Being a
            // set, two loads finished before a show still allow just one show.
            m_ready.insert(placementId);
        }
        Notify(AdEvent::Loaded, placementId);
    });
}

bool ToponSdk::HasAdReady(const std::string& placementId) {
    m_calls.Add("IsReady " + placementId);
    std::lock_guard lock(m_mutex);
    return m_ready.count(placementId) > 0;
}

void ToponSdk::ShowAd(const std::string& placementId, const Extras& extras) {
    ShowAnswer answer;
    std::shared_ptr<AdPresenter> presenter;
    auto run = std::make_shared<ShowRun>();
    {
        std::lock_guard lock(m_mutex);
        // Checks and uses up the ready mark in one step, so two calls cannot both show one load. A
        // refused show takes no entry from the script.
        if (m_ready.erase(placementId) == 0) {
            m_calls.Add("Show " + placementId + Joined(extras) + " (nothing ready)");
            return;
        }
        answer = Nth(m_script.shows, m_shows++);
        presenter = m_presenter;
        // Replaces the entry of an earlier show of this placement that is still up.
        m_onScreen[placementId] = run;
    }
    m_calls.Add("Show " + placementId + Joined(extras));
    Debug("showing");
    if (presenter) {
        auto scenario = extras.find("Scenario");
        // Runs before the ending is scheduled, so the scripted Dismiss cannot overtake it.
        presenter->Present({placementId, scenario == extras.end() ? std::string() : scenario->second, answer.watch});
    }

    std::vector<AdEvent> ending;
    switch (answer.ending) {
    case AdEnding::RewardThenClose:
        ending = {AdEvent::Reward, AdEvent::Closed};
        break;
    case AdEnding::CloseThenReward:
        ending = {AdEvent::Closed, AdEvent::Reward};
        break;
    case AdEnding::CloseWithoutReward:
        ending = {AdEvent::Closed};
        break;
    case AdEnding::TwoRewards:
        ending = {AdEvent::Reward, AdEvent::Reward, AdEvent::Closed};
        break;
    case AdEnding::NoClose:
        // With no Closed event the placement stays in m_onScreen until CloseAd or another show of
        // it.
        ending = {AdEvent::Reward};
        break;
    }
    // Scheduled together with one delay, so they arrive in this order.
    for (AdEvent event : ending) {
        m_responder->After(answer.watch, [this, event, placementId, presenter, run] {
            {
                std::lock_guard lock(m_mutex);
                // Checked for each event when it falls due. After a user's close neither Reward
                // nor Closed of this run goes out; the closed notice comes from CloseAd instead.
                if (run->closedByUser) {
                    return;
                }
                auto shown = m_onScreen.find(placementId);
                // Comparing the run keeps an older show's close from erasing the entry of a newer
                // one.
                if (event == AdEvent::Closed && shown != m_onScreen.end() && shown->second == run) {
                    m_onScreen.erase(shown);
                }
            }
            if (event == AdEvent::Closed && presenter) {
                presenter->Dismiss(placementId);
            }
            Notify(event, placementId);
        });
    }
}

bool ToponSdk::CloseAd(const std::string& placementId) {
    std::shared_ptr<AdPresenter> presenter;
    {
        std::lock_guard lock(m_mutex);
        auto shown = m_onScreen.find(placementId);
        if (shown == m_onScreen.end()) {
            m_calls.Add("Close " + placementId + " (nothing showing)");
            return false;
        }
        // Flag and removal happen under the lock that the scripted events also take, so a run is
        // closed by one side only. Once the scripted Closed has erased the entry, this call
        // returns false and a Reward scripted after it still arrives.
        shown->second->closedByUser = true;
        m_onScreen.erase(shown);
        presenter = m_presenter;
    }
    m_calls.Add("Close " + placementId);
    Debug("closed by the user");
    m_responder->After(Duration::zero(), [this, placementId, presenter] {
        if (presenter) {
            presenter->Dismiss(placementId);
        }
        Notify(AdEvent::Closed, placementId);
    });
    return true;
}

} // namespace sdk::topon
