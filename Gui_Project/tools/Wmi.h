// WMI as the system-information window asks it: the local namespace
// "root\cimv2" with impersonation (what the moniker
// "winmgmts:{impersonationLevel=impersonate}" reaches), and the instances of
// a class with their properties as text.
//
// The locator is the system's (CLSID_WbemLocator) unless a test puts a
// stand-in in its place with ScopedWmiLocator.
#pragma once

#include <windows.h>
#include <wbemidl.h>

#include <functional>
#include <string>

#include "foundation/Handles.h"

namespace tools {

// A value as a label or cell shows it: null (and empty) as "", text as it
// is, numbers in decimal, Booleans as "True" or "False"; anything else as
// the system converts it to text (error 13 when it cannot).
std::string VariantText(const VARIANT& value);

// One instance, borrowed for the length of a call of InstancesOf's `each`.
class WmiObject {
public:
    explicit WmiObject(IWbemClassObject& object) : object_(object) {}
    // The property's value as text. A property the provider does not have
    // reads as null, so as "".
    std::string Text(const char* property) const;

private:
    IWbemClassObject& object_;
};

class WmiConnection {
public:
    WmiConnection();
    ~WmiConnection();
    WmiConnection(const WmiConnection&) = delete;
    WmiConnection& operator=(const WmiConnection&) = delete;

    // Runs `each` for every instance of the class, in the order they come.
    // Connects first when not connected (a failed connection is tried
    // again by the next call): error 429 when no locator can be made, the
    // failing call's HRESULT otherwise.
    void InstancesOf(const std::string& className, const std::function<void(const WmiObject&)>& each);

private:
    void Connect();

    foundation::ComScope com_;
    foundation::ComPtr<IWbemServices> services_;
};

// What makes the locator; returns the HRESULT of making it.
using WmiLocatorFactory = HRESULT (*)(IWbemLocator** locator);

// Makes WmiConnection use `factory` while it lives (tests).
class ScopedWmiLocator {
public:
    explicit ScopedWmiLocator(WmiLocatorFactory factory);
    ~ScopedWmiLocator();
    ScopedWmiLocator(const ScopedWmiLocator&) = delete;
    ScopedWmiLocator& operator=(const ScopedWmiLocator&) = delete;

private:
    WmiLocatorFactory previous_;
};

}  // namespace tools
