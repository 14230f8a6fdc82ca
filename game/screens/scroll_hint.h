#pragma once

#include <string>

#include "engine/object.h"
#include "engine/scene_behaviour.h"

namespace engine {
class ScrollList;
}

// A sign that a list goes on below: shown while its sibling scroll list
// can still scroll down, faded out at the end, so a player sees that there
// is more without a row cut through its text.
//
// Fields: "m_listName": the sibling that holds the ScrollList ("List").
class ScrollHint final : public engine::SceneBehaviour {
public:
    void ReadFields(engine::FieldReader& fields) override;
    // Whether the sign shows now.
    bool Showing() const { return m_showing; }

protected:
    void Start() override;
    void Update() override;

private:
    engine::ScrollList* List();

    std::string m_listName = "List";
    engine::ObjectRef<engine::ScrollList> m_list;
    bool m_showing = false;
    // Whether the alphas have been set once; after that only a change sets them.
    bool m_applied = false;
};
