#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "sdk/common/call_log.h"
#include "sdk/common/profile.h"
#include "sdk/common/responder.h"
#include "sdk/topon/ad_notice.h"
#include "sdk/topon/ad_presenter.h"

namespace sdk::topon {

using Extras = std::map<std::string, std::string>;

struct ToponConfig {
    std::string appId;
    // Kept for the service only: never in a log line or the call record.
    std::string appKey;
};

// The stand-in of the TopOn SDK's rewarded video: set-up, loads, the ready
// check and shows of one video per placement. A load answers after the
// script's delay with a loaded or a load-failed notification; a show plays
// the script's view and ends as the script says (reward, close, in either
// order, twice, or never closing). Notifications reach the handlers on the
// responder's thread (or the thread that calls RunDue, for tests). Any
// thread; the game calls it from the main thread.
class ToponSdk {
public:
    using Handler = std::function<void(const AdNotice&)>;

    explicit ToponSdk(AdvertScript script, Delivery delivery = Delivery::WorkerThread,
                      std::shared_ptr<SteadyClock> clock = nullptr);
    ~ToponSdk();
    ToponSdk(const ToponSdk&) = delete;
    ToponSdk& operator=(const ToponSdk&) = delete;

    // The process's SDK; made on first use from the active profile, with a
    // worker thread.
    static std::shared_ptr<ToponSdk> Current();
    // Null drops the current one, so the next use makes a new one.
    static void SetCurrent(std::shared_ptr<ToponSdk> sdk);

    void SetLogDebug(bool on);
    void Init(const ToponConfig& config);
    // Returns an id for RemoveHandler.
    int AddHandler(AdEvent event, Handler handler);
    void RemoveHandler(int id);

    void LoadRewardedVideo(const std::string& placementId, const Extras& extras);
    bool HasAdReady(const std::string& placementId);
    // Shows the ready video of the placement; nothing when none is ready.
    void ShowAd(const std::string& placementId, const Extras& extras);
    // The user closes the video of the placement that is on screen, as its
    // close button does: what is left of the script's ending is dropped (a
    // view cut short earns no reward) and the closed notification follows,
    // after the presenter's Dismiss, as an answer with no delay. False when
    // no video of the placement is on screen.
    bool CloseAd(const std::string& placementId);

    void SetPresenter(std::shared_ptr<AdPresenter> presenter);
    // The profile asks the game for the advert settings' free mode.
    bool FreeModeRequested() const { return m_script.freeMode; }

    std::optional<ToponConfig> Config() const;
    std::vector<std::string> Calls() const { return m_calls.Lines(); }
    void ClearCalls() { m_calls.Clear(); }
    const AdvertScript& Script() const { return m_script; }

    // See Responder.
    std::size_t RunDue() { return m_responder->RunDue(); }
    void WaitIdle() { m_responder->WaitIdle(); }
    std::size_t PendingCount() const { return m_responder->PendingCount(); }
    const SteadyClock& Clock() const { return m_responder->Clock(); }

private:
    // One show, from ShowAd until it closes; guarded by m_mutex.
    struct ShowRun {
        bool closedByUser = false;
    };

    struct HandlerEntry {
        int id;
        AdEvent event;
        Handler handler;
    };

    void Notify(AdEvent event, const std::string& placementId, const std::string& code = {},
                const std::string& message = {});
    // Debug lines carry no ids: the game treats them as settings it never logs.
    void Debug(const std::string& line) const;

    const AdvertScript m_script;
    // Made first and stopped first, so that no answer outlives the members it uses.
    std::unique_ptr<Responder> m_responder;
    CallLog m_calls;
    mutable std::mutex m_mutex;
    std::optional<ToponConfig> m_config;
    std::vector<HandlerEntry> m_handlers;
    int m_nextHandlerId = 1;
    std::set<std::string> m_ready;
    // The shows whose video is up, by placement (the latest one of each).
    std::map<std::string, std::shared_ptr<ShowRun>> m_onScreen;
    std::size_t m_loads = 0;
    std::size_t m_shows = 0;
    bool m_debug = false;
    std::shared_ptr<AdPresenter> m_presenter;
};

} // namespace sdk::topon
