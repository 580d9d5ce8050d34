/*
 * Gives each engine interface a named constant, grouped by layer (os, kernel, resources, engine),
 * so callers reach the interface through one qualified name instead of fetching a pointer. The
 * constants are empty objects. Each core::accessor<I> reads interface_cell<I>, a template variable
 * with one instance per interface type, so every accessor of the same type, in any translation
 * unit, sees the same cell. Until a cell is filled, get() returns null and IsValid() reads
 * constant_false.
 */
#pragma once

// The accessors through which all code reaches the engine's public interfaces:
// ovra::os::io->CreateFolder(...), ovra::kernel::log->Info(...), ovra::engine::loop->Run(...).
// Each reads the process-wide cell of its interface; start-up fills the cells, shut-down
// empties them.

#include "core/singleton.h"

namespace ovra {

// Declared only, not defined: an accessor stores and returns a plain I* and never touches members,
// so the name is enough here; code that calls through an accessor must include the interface's own
// header.
class IOsIo;
class IOsRun;
class IOsSys;
class IOsMouse;
class IOsKeyboard;
class IStore;
class ILog;
class IFileSystem;
class IWindow;
class IWindowInternal;
class IGraphics;
class IGraphicsInternal;
class IGraphics3d;
class IAudio;
class IInput;
class IInputInternal;
class IMouse;
class IKeyboard;
class IXmlCache;
class IRenderStateCache;
class ITextureCache;
class ISoundCache;
class IMusicCache;
class ISpriteCache;
class IFontCache;
class ILocaleCache;
class IGuiCache;
class ICursorCache;
class ILocale;
class IText;
class IValues;
class IMedia;
class IMediaInternal;
class IPyro;
class IMagic;
class IParticles;
class IControls;
class IObservers;
class ICursor;
class ICursorInternal;
class ILoop;

namespace os {
// inline constexpr gives one object per name across all translation units, and since accessor has
// no data, copying or passing these constants costs nothing.
inline constexpr core::accessor<IOsIo> io{};
inline constexpr core::accessor<IOsRun> run{};
inline constexpr core::accessor<IOsSys> sys{};
// os::mouse and kernel::mouse share a name but are accessors of different interface types, so they
// read separate cells; the namespace alone decides which one a call reaches.
inline constexpr core::accessor<IOsMouse> mouse{};
inline constexpr core::accessor<IOsKeyboard> keyboard{};
} // namespace os

namespace kernel {
inline constexpr core::accessor<IStore> store{};
inline constexpr core::accessor<ILog> log{};
inline constexpr core::accessor<IFileSystem> file_system{};
inline constexpr core::accessor<IWindow> window{};
// window and window_internal are cells of distinct types; filling one leaves the other empty, so
// each must be filled on its own, and the same holds for every public and internal pair below.
inline constexpr core::accessor<IWindowInternal> window_internal{};
inline constexpr core::accessor<IGraphics> graphics{};
inline constexpr core::accessor<IGraphicsInternal> graphics_internal{};
inline constexpr core::accessor<IGraphics3d> graphics3d{};
inline constexpr core::accessor<IAudio> audio{};
inline constexpr core::accessor<IInput> input{};
inline constexpr core::accessor<IInputInternal> input_internal{};
inline constexpr core::accessor<IMouse> mouse{};
inline constexpr core::accessor<IKeyboard> keyboard{};
} // namespace kernel

namespace resources {
inline constexpr core::accessor<IXmlCache> xml_cache{};
inline constexpr core::accessor<IRenderStateCache> render_state_cache{};
inline constexpr core::accessor<ITextureCache> texture_cache{};
inline constexpr core::accessor<ISoundCache> sound_cache{};
inline constexpr core::accessor<IMusicCache> music_cache{};
inline constexpr core::accessor<ISpriteCache> sprite_cache{};
inline constexpr core::accessor<IFontCache> font_cache{};
inline constexpr core::accessor<ILocaleCache> locale_cache{};
inline constexpr core::accessor<IGuiCache> gui_cache{};
inline constexpr core::accessor<ICursorCache> cursor_cache{};
} // namespace resources

namespace engine {
inline constexpr core::accessor<ILocale> locale{};
inline constexpr core::accessor<IText> text{};
inline constexpr core::accessor<IValues> values{};
inline constexpr core::accessor<IMedia> media{};
inline constexpr core::accessor<IMediaInternal> media_internal{};
inline constexpr core::accessor<IPyro> pyro{};
inline constexpr core::accessor<IMagic> magic{};
inline constexpr core::accessor<IParticles> particles{};
inline constexpr core::accessor<IControls> controls{};
inline constexpr core::accessor<IObservers> observers{};
inline constexpr core::accessor<ICursor> cursor{};
inline constexpr core::accessor<ICursorInternal> cursor_internal{};
inline constexpr core::accessor<ILoop> loop{};
} // namespace engine

} // namespace ovra
