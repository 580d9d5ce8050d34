#pragma once

#include "Scenes/City/construction_parts.h"
#include "Scenes/UserEvents/city_depot.h"

#include "core/singleton.h"
#include "engine/observers.h"

#include <boost/shared_ptr.hpp>

#include <array>
#include <initializer_list>
#include <string>

namespace ovra {
class AScene;
class AWidget;
class CPicture;
} // namespace ovra

class CConstructions;
class CInfoDialog;

// The one city view of the game, which the city, menu and shop scenes attach to themselves in
// turn: a background picture, every construction, a foreground picture and the construction
// info box that shows, while the mouse rests on a building, its page with the ball it brings.
// It applies the player's city to the view and is the city that the shop and the user events
// upgrade. A press on a construction reaches the attached scene as notification 500, which the
// scenes take for a press on themselves.
class CCommonCity : public IConstructionEvent,
                    public ovra::IObserver,
                    public ICityDepot,
                    public ovra::core::ISingleton {
public:
    static constexpr int construction_pressed = 500;

    // Fills the city cell, which the destructor empties.
    CCommonCity();
    ~CCommonCity() override;

    // Builds the view afresh from its files: every construction unbuilt.
    void LoadView();
    // The view with the player's best or current city, built at once without shows.
    void LoadUserCity(bool best);
    // Null detaches the view.
    void SetScene(ovra::AScene* scene);
    // While disabled no hover opens the info box; disabling closes it.
    void SetInfoEnabled(bool enabled);
    void HideInfoNow();
    // The background, the constructions and the foreground at once, without their transitions.
    void ShowThreeWidgets();
    void HideThreeWidgets();

    bool SetConstructionLevel(const std::string& id, int level, bool immediately);
    bool IsConstructionBusy(const std::string& id) const;
    void StopConstructionEffects(const std::string& id);
    // Only a construction not built yet plays its first-build show.
    bool UpgradeConstruction(const std::string& id, int level) override;

    void OnConstructionPress(CConstruction& construction) override;
    void OnConstructionRelease(CConstruction&) override {}
    void OnConstructionHover(CConstruction& construction) override;
    void OnConstructionLeave(CConstruction& construction) override;
    void OnNotify(int, const ovra::core::variant&, const ovra::core::variant&) override {}

    // The application owns the city: Destroy only marks it gone.
    const bool* GetAliveFlag() const override { return &_alive; }
    void Destroy() override { _alive = false; }

    const boost::shared_ptr<CConstructions>& GetConstructions() const { return _constructions; }
    const boost::shared_ptr<CInfoDialog>& GetInfoDialog() const { return _info_dialog; }

private:
    // Swaps a widget of the view, moving the attachment to the scene over to the new one.
    template <class Widget>
    void Replace(boost::shared_ptr<Widget>& slot, const boost::shared_ptr<Widget>& fresh);
    // Background, constructions, foreground and info box, in their order in a scene.
    std::array<boost::shared_ptr<ovra::AWidget>, 4> Widgets() const;
    std::array<boost::shared_ptr<ovra::AWidget>, 3> ThreeWidgets() const;
    void ShowBall(const std::string& construction_id);
    void ForgetCurrentConstruction();

    boost::shared_ptr<ovra::CPicture> _background;
    boost::shared_ptr<CConstructions> _constructions;
    boost::shared_ptr<ovra::CPicture> _foreground;
    boost::shared_ptr<CInfoDialog> _info_dialog;
    float _info_plate_height = 0.0f; // as described, the ball's row included
    bool _info_enabled = false;
    ovra::AScene* _scene = nullptr;
    ovra::IObserver* _scene_observer = nullptr;

    static inline bool _alive = false;
};
