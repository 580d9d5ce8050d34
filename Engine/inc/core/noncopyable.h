#pragma once

namespace ovra::core {

// Base of classes that must never be copied: engine parts, singleton holders, devices.
class noncopyable {
protected:
    noncopyable() = default;
    ~noncopyable() = default;

public:
    noncopyable(const noncopyable&) = delete;
    noncopyable& operator=(const noncopyable&) = delete;
};

} // namespace ovra::core
