#include "x_connection.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <optional>

namespace {

// Xlib takes the cookie file from the environment only; it is set for the connection and put
// back after it.
class scoped_xauthority {
public:
    explicit scoped_xauthority(const std::string& path)
    {
        if (path.empty())
            return;
        if (const char* old = std::getenv("XAUTHORITY"))
            _old = old;
        _set = true;
        setenv("XAUTHORITY", path.c_str(), 1);
    }
    ~scoped_xauthority()
    {
        if (!_set)
            return;
        if (_old)
            setenv("XAUTHORITY", _old->c_str(), 1);
        else
            unsetenv("XAUTHORITY");
    }
    scoped_xauthority(const scoped_xauthority&) = delete;
    scoped_xauthority& operator=(const scoped_xauthority&) = delete;

private:
    std::optional<std::string> _old;
    bool _set = false;
};

} // namespace

x_connection open_x_display(const std::string& display, const std::string& xauthority)
{
    const scoped_xauthority cookie(xauthority);
    return x_connection(XOpenDisplay(display.c_str()), &XCloseDisplay);
}
