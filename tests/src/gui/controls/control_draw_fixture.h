#pragma once

#include "gui_scene_fixture.h"

#include "core/strings.h"
#include "engine_cells.h"
#include "fake_input.h"
#include "gui/controls/event_receiver.h"
#include "gui/widget/widget.h"
#include "resources/gui_cache.h"
#include "utils/gui_parsers/button_kind_parsers.h"
#include "utils/gui_parsers/control_kind_parsers.h"
#include "xml/xml_file.h"
#include "xml_snippet.h"

#include <boost/shared_ptr.hpp>

#include <functional>
#include <map>
#include <utility>
#include <string>
#include <vector>

namespace controls_test {

using namespace ovra;

inline constexpr uint32_t black = 0x000000u;
inline constexpr uint32_t red = 0xFF0000u;
inline constexpr uint32_t green = 0x00FF00u;
inline constexpr uint32_t blue = 0x0000FFu;
inline constexpr uint32_t white = 0xFFFFFFu;

using ovra::test::element;

// Every event a receiver heard, by name, in order.
struct EventLog : IGuiEventReceiver {
    std::vector<std::string> heard;
    void OnControlEnter(CGuiControl*) override { heard.push_back("enter"); }
    void OnControlLeave(CGuiControl*) override { heard.push_back("leave"); }
    void OnControlPress(CGuiControl*) override { heard.push_back("press"); }
    void OnControlRelease(CGuiControl*) override { heard.push_back("release"); }
    void OnControlClick(CGuiControl*) override { heard.push_back("click"); }
    void OnButtonDown(AGuiBaseButton*) override { heard.push_back("down"); }
    void OnButtonUp(AGuiBaseButton*) override { heard.push_back("up"); }
    void OnEditRejected(CGuiTextEdit*) override { heard.push_back("rejected"); }
    void OnEditChanged(CGuiTextEdit*) override { heard.push_back("changed"); }
    void OnEditFinished(CGuiTextEdit*) override { heard.push_back("finished"); }
    void OnTrackBarChanged(CGuiTrackBar*) override { heard.push_back("track"); }
    void OnCheckBoxChanged(CGuiCheckBox*) override { heard.push_back("check"); }
    // What was heard since the last call.
    std::vector<std::string> Take() { return std::exchange(heard, {}); }
};

// GUI kinds by name, read from XML by the engine's readers; an unknown kind is null.
class KindCache : public IGuiCache {
public:
    // The kind element's "name" is the kind's name.
    void AddProgressBar(const std::string& xml) { Read(xml, _progress_bars, ParseProgressBarDesc); }
    void AddIndicator(const std::string& xml) { Read(xml, _indicators, ParseIndicatorDesc); }
    void AddGlyph(const std::string& xml)
    {
        Read(xml, _glyphs, [](const CXmlNode& node, SGuiGlyphDesc& d) { ParseGlyphDesc(node, d); });
    }
    void AddButton(const std::string& xml)
    {
        Read(xml, _buttons,
             [](const CXmlNode& node, SGuiButtonDesc& d) { ParseButtonDesc(node, d); });
    }
    void AddTrackBar(const std::string& xml)
    {
        Read(xml, _track_bars,
             [](const CXmlNode& node, SGuiTrackBarDesc& d) { ParseTrackBarDesc(node, d); });
    }

    int LoadScript(const char*) override { return 0; }
    bool UnloadScript(int) override { return false; }
    bool UnloadScript(const char*) override { return false; }
    void Clear() override {}
    bool LoadResources(const char*) override { return true; }
    bool FreeResources(const char*) override { return true; }
    SGuiPanelDesc* GetPanel(const char*) override { return nullptr; }
    SGuiGlyphDesc* GetGlyph(const char* kind) override { return Find(_glyphs, kind); }
    SGuiButtonDesc* GetButton(const char* kind) override { return Find(_buttons, kind); }
    SGuiTrackBarDesc* GetTrackBar(const char* kind) override { return Find(_track_bars, kind); }
    SGuiProgressBarDesc* GetProgressBar(const char* kind) override
    {
        return Find(_progress_bars, kind);
    }
    SGuiCheckBoxDesc* GetCheckBox(const char*) override { return nullptr; }
    SGuiIndicatorDesc* GetIndicator(const char* kind) override { return Find(_indicators, kind); }

private:
    template <class Record, class Reader>
    static void Read(const std::string& xml, std::map<std::string, Record>& kinds, Reader read)
    {
        const CXmlNode node = element(xml);
        read(node, kinds[node.GetString("name")]);
    }
    template <class Record>
    static Record* Find(std::map<std::string, Record>& kinds, const char* kind)
    {
        const auto found = kind ? kinds.find(kind) : kinds.end();
        return found == kinds.end() ? nullptr : &found->second;
    }

    std::map<std::string, SGuiGlyphDesc> _glyphs;
    std::map<std::string, SGuiButtonDesc> _buttons;
    std::map<std::string, SGuiProgressBarDesc> _progress_bars;
    std::map<std::string, SGuiIndicatorDesc> _indicators;
    std::map<std::string, SGuiTrackBarDesc> _track_bars;
};

// Controls drawn by the real device over the GUI scene's caches, fed by the scripted mouse, with
// kinds read from XML and a receiver that logs what it heard.
class ControlDrawTest : public test::GuiSceneTest {
protected:
    // A texture whose texel (x, y) has the colour paint(x, y) (RGB, opaque), kept by the texture
    // cache under the name.
    core::ref_ptr<ITexture> AddTexture(const std::string& name, int width, int height,
                                       const std::function<uint32_t(int, int)>& paint)
    {
        return sprites->AddTexture(name, width, height,
                                   [&paint](int x, int y) { return 0xFF000000u | paint(x, y); });
    }
    // Such a texture under the alias and a sprite of the whole of it.
    void AddSprite(const std::string& alias, int width, int height,
                   const std::function<uint32_t(int, int)>& paint)
    {
        AddTexture(alias, width, height, paint);
        sprites->LoadScript(alias + ".xml",
                            core::format(R"(<Sprite alias="%s" texture="%s" rect="0, 0, %d, %d"/>)",
                                         alias.c_str(), alias.c_str(), width, height));
    }
    // A sprite of one colour under the alias.
    void AddSolidSprite(const std::string& alias, int width, int height, uint32_t rgb)
    {
        AddSprite(alias, width, height, [rgb](int, int) { return rgb; });
    }

    // Draws the widget over black, then reads pixels with read(), inside the frame.
    void Draw(AWidget& widget, const std::function<void()>& read)
    {
        BeginBlackScene();
        widget.IRenderableRender();
        read();
        graphics->EndScene();
    }
    // The colours of a row of pixels from x to x_end (excluded).
    std::vector<uint32_t> Row(int y, int x, int x_end) const
    {
        std::vector<uint32_t> row;
        for (; x < x_end; ++x)
            row.push_back(RgbAt(x, y));
        return row;
    }
    // How many pixels of a row from x to x_end (excluded) have the colour.
    int CountInRow(int y, int x, int x_end, uint32_t rgb) const
    {
        int count = 0;
        for (uint32_t pixel : Row(y, x, x_end))
            count += pixel == rgb;
        return count;
    }

    // One frame of input for the widget: the pointer at (x, y), the left button as given;
    // then this frame's state becomes the previous one.
    void Mouse(AWidget& widget, int x, int y, bool left_down)
    {
        input.MoveTo(x, y);
        input.SetButton(MOUSE_LEFT, left_down);
        widget.ProcessInput(0);
        input.NextFrame();
    }
    // A press and a release at (x, y) in two frames.
    void Click(AWidget& widget, int x, int y)
    {
        Mouse(widget, x, y, true);
        Mouse(widget, x, y, false);
    }

    test::FakeInput input;
    KindCache kinds;
    scoped_cell<IGuiCache> kinds_cell{&kinds};
    EventLog events;
};

} // namespace controls_test
