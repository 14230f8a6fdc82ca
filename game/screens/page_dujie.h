#pragma once

#include <vector>

#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/tween/sequence.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/ui/ui_base.h"

class ProcedureDujie;

// The screen of the thunder tribulation. Every opening draws the run's
// total damage from the points held (in the band the points reach), sizes
// the cultivation bar and splits the total into ten strikes. The procedure
// calls PlayLeijieText for each strike (the counter zooms in and fades, the
// camera shakes, the damage number flies off) and, 2 s later, UpdateView,
// which lands the strike on the bar and fires FailDujieArgs once the bar
// is empty. The strike animation is one sequence built at creation and
// restarted for every strike, always from the template's values.
//
// The camera that shakes is the main camera of the scenes that last the
// whole run (the first scene, which holds the screens, and the persistent
// one), taken when the page is created and held weakly: a scene's own
// camera would be gone after its scene, and a camera gone mid-shake is
// never touched.
class PageDujie : public UIBase {
public:
    void OnCreate() override;
    void OnOpen() override;
    // The counter of the strike under way, and the strike animation again.
    void PlayLeijieText();
    // Lands the strike under way.
    void UpdateView() override;

    const std::vector<float>& ThunderDamages() const { return m_thunderDamages; }
    engine::Camera* ShakenCamera() const { return m_camera.Get(); }

private:
    ProcedureDujie* procedureDujie() const;
    // The index of the strike under way in m_thunderDamages, or -1 (logged)
    // when no strike is under way.
    int StrikeIndex() const;
    void FindCamera();
    void BuildSequence();

    engine::Text* Tex_RemainThunderNumber = nullptr;
    engine::CanvasGroup* m_counterGroup = nullptr;
    engine::Text* Tex_Damage = nullptr;
    engine::Slider* Sli_Xiuwei = nullptr;
    engine::Sequence sequence;
    std::vector<float> m_thunderDamages;
    engine::ObjectRef<engine::Camera> m_camera;
};
