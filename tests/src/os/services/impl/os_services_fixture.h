/*
 * Base fixture for tests that go through the ovra::os cells. SetUp makes the services and fills
 * the io, run, sys, mouse and keyboard cells. TearDown destroys the provider and then empties
 * every cell, so each test starts from nothing.
 */
#pragma once

#include "core/accessors.h"
#include "os/os_services.h"

#include <gtest/gtest.h>

// Makes the OS services and fills their cells for one test; takes them down afterwards.
class OsServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        _provider = ovra::os_impl::CreateOsServices();
        ASSERT_TRUE(_provider.IsValid());
        ovra::os::io.Fill(_provider->GetIo());
        ovra::os::run.Fill(_provider->GetRun());
        ovra::os::sys.Fill(_provider->GetSys());
        ovra::os::mouse.Fill(_provider->GetMouse());
        ovra::os::keyboard.Fill(_provider->GetKeyboard());
    }
    void TearDown() override
    {
        _provider->Destroy();
        ovra::os::io.Clear();
        ovra::os::run.Clear();
        ovra::os::sys.Clear();
        ovra::os::mouse.Clear();
        ovra::os::keyboard.Clear();
    }

    // Tests that remake the services call Destroy on this and then SetUp, which stores the new
    // provider here.
    ovra::core::singleton_ref<ovra::os_impl::IOsServicesProvider> _provider;
};
