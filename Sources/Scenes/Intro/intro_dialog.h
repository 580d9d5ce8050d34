#pragma once

#include "Scenes/Intro/intro_event.h"

#include "core/ref_ptr.h"
#include "gui/widget/gui_dialog_ex.h"
#include "kernel/texture.h"
#include "objects/transform_state.h"

#include <boost/shared_ptr.hpp>

#include <map>
#include <string>

namespace ovra {
class CPicture;
class CSprite;
}

class CIntroTransformEffect;
class CScreenFader;
class CTimeline;

// Plays the intro script: pictures, labels, a fader, music and sounds on the intro's clock.
// Controls are never changed by the script; while a transform drives one it is drawn through
// the graphics transform instead. A click on any control skips to the next skip point: the
// screen is frozen into a picture, the script runs on in steps of 0.1 s within the frame, and
// the frozen picture leaves by the skip point's transformation while the script waits.
// The dialog hides itself when the script is over or Escape is pressed.
class CIntroDialog : public ovra::CGuiDialogEx {
public:
    // The "IntroDialog" element; the dialog starts hidden.
    explicit CIntroDialog(const ovra::CXmlNode& node);
    ~CIntroDialog() override;

    void OnShow() override;
    bool Update(float dt) override;
    void IRenderableRender() override;
    void OnControlClick(ovra::CGuiControl* control) override;

    // Sounds slide to silence and the dialog hides.
    void Finish();
    // One step of the script and the handlers of its started events; false when a skip point
    // stopped the fast-forward of a skip.
    bool Dispatch(float dt, bool fast);

    const CTimeline& GetTimeline() const { return *_timeline; }
    bool IsSnapshotActive() const { return _snapshot_active; }
    const boost::shared_ptr<ovra::CSprite>& GetSnapshot() const { return _snapshot; }
    const std::map<std::string, boost::shared_ptr<CIntroTransformEffect>>&
    GetControlTransforms() const
    {
        return _control_transforms;
    }

protected:
    void RenderContent() override;

private:
    // What the intro's effects step on pictures and controls.
    static constexpr int drawn_changes = ovra::POSITION | ovra::TRANSPARENCY | ovra::SCALE;

    struct SplitIds {
        std::vector<std::string> pictures, controls, faders;
    };

    void ConfigurePicture(const ovra::CXmlNode& node);
    void Skip(float dt);
    void CaptureScreen();
    void RenderChild(ovra::AWidget& child);
    bool Execute(CTimelineEvent& event, float dt, bool fast);

    // The handlers, one per event type.
    void ExecuteShow(const CTimelineEvent& event);
    void ExecuteHide(const CTimelineEvent& event);
    void ExecuteDeferred(const CTimelineEvent& event);
    void ExecuteTypeLabel(const CTimelineEvent& event);
    void ExecutePlayMusic(const CTimelineEvent& event, bool fast);
    void ExecutePlaySound(const CTimelineEvent& event, bool fast);
    bool ExecuteSkipPoint(const CTimelineEvent& event);
    void ExecutePictureTransform(const CTimelineEvent& event, float dt);
    void ExecutePictureChange(const CTimelineEvent& event);
    void ExecuteControlTransform(const CTimelineEvent& event, float dt);
    void ExecuteControlChange(const CTimelineEvent& event);
    void ExecuteFaderFade(const CTimelineEvent& event);
    void WarnIncorrectState() const;

    SplitIds SplitIdsByKind(const CTimelineEvent& event) const;
    // The move, scale or fade of one picture, or of a group of controls, as a transform.
    boost::shared_ptr<CIntroTransformEffect> MakeChangeEffect(const CTimelineEvent& event,
                                                              int change,
                                                              const ovra::CPicture* picture) const;

    boost::shared_ptr<CTimeline> _timeline;
    std::map<std::string, boost::shared_ptr<CIntroTransformEffect>> _control_transforms;
    ovra::core::ref_ptr<ovra::ITarget> _target;
    boost::shared_ptr<ovra::CSprite> _snapshot;
    bool _snapshot_active = false;
    bool _skip_requested = false;
    boost::shared_ptr<CScreenFader> _fader;
};
