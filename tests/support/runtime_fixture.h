#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene_behaviour.h"
#include "engine/scene_object.h"

namespace testsupport {

// A fresh engine on a virtual clock for each test, plus a log capture.
class RuntimeTest : public ::testing::Test {
protected:
    RuntimeTest() : runtime(std::make_unique<engine::Runtime>()) {}

    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime->RunFrame();
        }
    }
    // Runs frames until `seconds` of scaled game time have passed.
    void RunSeconds(double seconds) {
        double end = runtime->GetTime().ScaledTime() + seconds;
        while (runtime->GetTime().ScaledTime() + 1e-9 < end) {
            runtime->RunFrame();
        }
    }
    engine::SceneManager& Scenes() { return runtime->GetScenes(); }

    engine::LogCapture log;
    std::unique_ptr<engine::Runtime> runtime;
};

// Records every hook it receives as "name:hook" into a shared journal.
class Probe : public engine::SceneBehaviour {
public:
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }
    std::string label = "probe";

protected:
    void Wake() override { Journal().push_back(label + ":wake"); }
    void Start() override { Journal().push_back(label + ":start"); }
    void Update() override { Journal().push_back(label + ":update"); }
    void OnDestroy() override { Journal().push_back(label + ":destroy"); }
    void OnApplicationQuit() override { Journal().push_back(label + ":quit"); }
};

} // namespace testsupport
