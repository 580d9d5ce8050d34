#pragma once

#include "core/accessors.h"
#include "scoped_cell.h"

#include "os/os_services.h"

// The real OS services in the os::io and os::run cells for the life of the scope.
class scoped_os_io {
public:
    scoped_os_io() : _provider(ovra::os_impl::CreateOsServices())
    {
        ovra::core::accessor<ovra::IOsIo>::Fill(_provider->GetIo());
        ovra::core::accessor<ovra::IOsRun>::Fill(_provider->GetRun());
    }
    scoped_os_io(const scoped_os_io&) = delete;
    scoped_os_io& operator=(const scoped_os_io&) = delete;
    ~scoped_os_io()
    {
        ovra::core::accessor<ovra::IOsRun>::Clear();
        ovra::core::accessor<ovra::IOsIo>::Clear();
        _provider->Destroy();
    }

private:
    ovra::core::singleton_ref<ovra::os_impl::IOsServicesProvider> _provider;
};
