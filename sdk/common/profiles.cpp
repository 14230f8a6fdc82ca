#include "sdk/common/profiles.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/file_text.h"
#include "engine/settings/settings_error.h"
#include "engine/settings/settings_reader.h"

namespace sdk {
namespace {

using engine::SettingsReader;

Profile Named(std::string name) {
    Profile profile;
    profile.name = std::move(name);
    return profile;
}

// Starts from the defaults of the structs, which are the "accept" profile, and changes just what
// the name stands for. Gives nothing for an unknown name, so callers choose between an error and a
// path.
std::optional<Profile> MakeBuiltIn(std::string_view name) {
    Profile profile = Named(std::string(name));
    if (name == "accept") {
        return profile;
    }
    if (name == "stored") {
        profile.account.storedUser = StoredUserOutcome::Present;
        return profile;
    }
    if (name == "refuse") {
        // Replaces the whole list; the delay and trigger left out keep their defaults, 500 ms
        // after start-up.
        profile.account.kit = {KitAnswer{1030, "play is not allowed at this time"}};
        return profile;
    }
    if (name == "cancel") {
        profile.account.login = LoginOutcome::SdkError;
        profile.account.loginCode = 80081;
        profile.account.loginMessage = "login cancelled by the player";
        return profile;
    }
    if (name == "fail") {
        profile.account.login = LoginOutcome::SdkError;
        profile.account.loginCode = 500;
        profile.account.loginMessage = "account server error";
        return profile;
    }
    if (name == "slow") {
        const Duration slow = std::chrono::seconds(3);
        profile.account.delay = slow;
        // Slows the existing entries in place: the kit answer goes from 0.5 s to 3 s and the load
        // from 1 s to 3 s, with their outcomes unchanged.
        for (KitAnswer& answer : profile.account.kit) {
            answer.delay = slow;
        }
        for (LoadAnswer& answer : profile.adverts.loads) {
            answer.delay = slow;
        }
        return profile;
    }
    if (name == "no-ads") {
        // One failing entry is enough, as the last entry answers every later request.
        profile.adverts.loads = {LoadAnswer{LoadOutcome::Failed}};
        return profile;
    }
    if (name == "free") {
        profile.adverts.freeMode = true;
        return profile;
    }
    return std::nullopt;
}

// Maps a member's text to an enum value, or gives the fallback when it is absent. The names are
// gathered during the search, so a miss has the full list: "gone" for storedUser reports absent,
// present, error. Fail has to throw, as no value follows it.
template <class E>
E ReadChoice(const SettingsReader& reader, std::string_view member, E fallback,
             std::initializer_list<std::pair<std::string_view, E>> choices) {
    std::optional<std::string> text = reader.OptionalString(member);
    if (!text) {
        return fallback;
    }
    std::string names;
    for (const auto& [choiceName, value] : choices) {
        if (*text == choiceName) {
            return value;
        }
        names += (names.empty() ? "" : ", ") + std::string(choiceName);
    }
    reader.Fail(member, "must be one of: " + names);
}

Duration ReadDelay(const SettingsReader& reader, std::string_view member, Duration fallback) {
    if (!reader.Has(member)) {
        // The 0 read here is discarded; an absent member means the caller's fallback, not a delay
        // of zero.
        reader.Number(member, 0);
        return fallback;
    }
    const double seconds = reader.Number(member);
    if (seconds < 0 || seconds > 24 * 60 * 60) {
        reader.Fail(member, "must be a number of seconds from 0 to 86400");
    }
    return Seconds(seconds);
}

// Each member falls back to the value already in the script, so the base shows through: over
// "cancel", a file with only loginCode 7 still has an SDK error and the cancel message.
void ReadAccount(const SettingsReader& reader, AccountScript& account) {
    account.delay = ReadDelay(reader, "delay", account.delay);
    account.storedUser = ReadChoice(reader, "storedUser", account.storedUser,
                                    {{"absent", StoredUserOutcome::Absent},
                                     {"present", StoredUserOutcome::Present},
                                     {"error", StoredUserOutcome::Error}});
    account.storedUserError = reader.String("storedUserError", account.storedUserError);
    account.openId = reader.String("openId", account.openId);
    account.login = ReadChoice(reader, "login", account.login,
                               {{"success", LoginOutcome::Success},
                                {"sdk-error", LoginOutcome::SdkError},
                                {"error", LoginOutcome::OtherError}});
    account.loginCode = reader.Int("loginCode", account.loginCode);
    account.loginMessage = reader.String("loginMessage", account.loginMessage);
    account.profile = ReadChoice(
        reader, "profile", account.profile,
        {{"ok", ProfileOutcome::Ok}, {"empty-open-id", ProfileOutcome::EmptyOpenId}, {"error", ProfileOutcome::Error}});
    account.profileError = reader.String("profileError", account.profileError);
    account.startup =
        ReadChoice(reader, "startup", account.startup, {{"ok", StartupOutcome::Ok}, {"error", StartupOutcome::Error}});
    account.startupError = reader.String("startupError", account.startupError);
    if (reader.Has("kit")) {
        // A given list replaces the base's list, and an empty one leaves a kit that sends nothing.
        account.kit.clear();
        for (const SettingsReader& entry : reader.Objects("kit")) {
            // Entries start from the struct's defaults, not from the base: over "slow", an entry
            // without a delay waits 0.5 s, not 3 s.
            KitAnswer answer;
            answer.code = entry.Int("code");
            answer.message = entry.OptionalString("message");
            answer.delay = ReadDelay(entry, "delay", answer.delay);
            answer.after = ReadChoice(entry, "after", answer.after,
                                      {{"startup", KitTrigger::Startup}, {"init", KitTrigger::Init}});
            entry.RejectUnknown();
            account.kit.push_back(std::move(answer));
        }
    }
    reader.RejectUnknown();
}

void ReadAdverts(const SettingsReader& reader, AdvertScript& adverts) {
    adverts.freeMode = reader.Bool("free", adverts.freeMode);
    if (reader.Has("loads")) {
        std::vector<SettingsReader> entries = reader.Objects("loads");
        // Must not be empty, because the last entry answers all requests beyond the list.
        if (entries.empty()) {
            reader.Fail("loads", "must hold at least one entry");
        }
        adverts.loads.clear();
        for (const SettingsReader& entry : entries) {
            // Here too the base does not show through: over "no-ads", an entry without a result
            // counts as loaded.
            LoadAnswer answer;
            answer.outcome = ReadChoice(entry, "result", answer.outcome,
                                        {{"loaded", LoadOutcome::Loaded}, {"failed", LoadOutcome::Failed}});
            answer.delay = ReadDelay(entry, "delay", answer.delay);
            answer.code = entry.String("code", answer.code);
            answer.message = entry.String("message", answer.message);
            entry.RejectUnknown();
            adverts.loads.push_back(std::move(answer));
        }
    }
    if (reader.Has("shows")) {
        std::vector<SettingsReader> entries = reader.Objects("shows");
        if (entries.empty()) {
            reader.Fail("shows", "must hold at least one entry");
        }
        adverts.shows.clear();
        for (const SettingsReader& entry : entries) {
            // An entry that gives only an ending is watched for the default 15 s.
            ShowAnswer answer;
            answer.watch = ReadDelay(entry, "watch", answer.watch);
            answer.ending = ReadChoice(entry, "ending", answer.ending,
                                       {{"reward-then-close", AdEnding::RewardThenClose},
                                        {"close-then-reward", AdEnding::CloseThenReward},
                                        {"close-without-reward", AdEnding::CloseWithoutReward},
                                        {"two-rewards", AdEnding::TwoRewards},
                                        {"no-close", AdEnding::NoClose}});
            entry.RejectUnknown();
            adverts.shows.push_back(std::move(answer));
        }
    }
    reader.RejectUnknown();
}

std::string JoinedNames() {
    std::string names;
    for (const std::string& name : Profiles::BuiltInNames()) {
        names += (names.empty() ? "" : ", ") + name;
    }
    return names;
}

// Guards g_active, which stays empty until SetActive is called.
std::mutex g_activeMutex;
std::optional<Profile> g_active;

} // namespace

// Kept in step with MakeBuiltIn by hand: a name added only there would load but be missing from
// the error messages.
std::vector<std::string> Profiles::BuiltInNames() {
    return {"accept", "stored", "refuse", "cancel", "fail", "slow", "no-ads", "free"};
}

bool Profiles::IsBuiltIn(std::string_view name) {
    return MakeBuiltIn(name).has_value();
}

Profile Profiles::BuiltIn(std::string_view name) {
    std::optional<Profile> profile = MakeBuiltIn(name);
    if (!profile) {
        throw ProfileError("'" + std::string(name) + "' is not a built-in SDK profile (" + JoinedNames() + ")");
    }
    return std::move(*profile);
}

Profile Profiles::Parse(std::string_view jsonText, const std::string& source) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(jsonText);
    } catch (const nlohmann::json::parse_error& e) {
        // This type derives from the one below and must be caught first; it alone carries the byte
        // position.
        throw ProfileError(source + ": not valid JSON (byte " + std::to_string(e.byte) + ")");
    } catch (const nlohmann::json::exception& e) {
        // A number beyond the double range.
        throw ProfileError(source + ": not valid JSON: " + e.what());
    }
    try {
        SettingsReader reader(document, source);
        // Read first, since everything else is laid over the base.
        std::string base = reader.String("base", "accept");
        std::optional<Profile> profile = MakeBuiltIn(base);
        if (!profile) {
            reader.Fail("base", "must name a built-in profile (" + JoinedNames() + ")");
        }
        profile->name = source;
        if (reader.Has("account")) {
            ReadAccount(reader.Object("account"), profile->account);
        }
        if (reader.Has("adverts")) {
            ReadAdverts(reader.Object("adverts"), profile->adverts);
        }
        reader.RejectUnknown();
        return std::move(*profile);
    } catch (const engine::SettingsError& e) {
        // Callers then have one type to catch for bad JSON and bad members alike.
        throw ProfileError(e.what());
    }
}

Profile Profiles::Load(std::string_view nameOrPath) {
    // A built-in name wins over a file of that name; such a file needs a path like ./slow.
    if (std::optional<Profile> profile = MakeBuiltIn(nameOrPath)) {
        return std::move(*profile);
    }
    const std::filesystem::path file{std::string(nameOrPath)};
    std::error_code error;
    // With the error code these calls do not throw on a file system error; a path that cannot be
    // examined counts as missing.
    if (!std::filesystem::exists(file, error) || std::filesystem::is_directory(file, error)) {
        throw ProfileError("SDK profile '" + std::string(nameOrPath) + "' is neither a built-in profile (" +
                           JoinedNames() + ") nor a readable file");
    }
    std::string problem;
    std::optional<std::string> text = engine::ReadFileText(file, MaxFileBytes, problem);
    if (!text) {
        throw ProfileError("SDK profile '" + file.string() + "' " + problem);
    }
    return Parse(*text, file.string());
}

void Profiles::SetActive(Profile profile) {
    std::lock_guard lock(g_activeMutex);
    g_active = std::move(profile);
}

Profile Profiles::Active() {
    std::lock_guard lock(g_activeMutex);
    // The copy is made under the lock, so a later SetActive cannot change what a caller holds.
    return g_active ? *g_active : Profile{};
}

} // namespace sdk
