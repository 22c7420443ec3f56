// WMI as the prefix answers it, values as labels show them, and a locator
// that cannot be made.
#include <gtest/gtest.h>

#include <windows.h>
#include <oleauto.h>

#include "foundation/Error.h"
#include "tools/Wmi.h"

using namespace tools;

namespace {

// Answers as COM does for a class that is not registered, and leaves the caller's pointer unset.
HRESULT NoLocator(IWbemLocator**)
{
    return REGDB_E_CLASSNOTREG;
}

TEST(Wmi, ProcessorsAndBoardsWithTheMissingPropertiesEmpty)
{
    WmiConnection wmi;
    // The checks inside the callback run once per instance and would pass unnoticed if there were
    // none, so the instances are counted and the count is checked afterwards.
    int processors = 0;
    wmi.InstancesOf("Win32_Processor", [&](const WmiObject& processor) {
        ++processors;
        EXPECT_FALSE(processor.Text("Name").empty());
        EXPECT_FALSE(processor.Text("DeviceID").empty());
        EXPECT_EQ(processor.Text("AddressWidth"), "64");
        // Wine's provider has none of these.
        for (const char* missing : {"Availability", "L2CacheSize", "L2CacheSpeed", "VoltageCaps", "NoSuchThing"})
            EXPECT_EQ(processor.Text(missing), "") << missing;
    });
    EXPECT_GE(processors, 1);
    int boards = 0;
    wmi.InstancesOf("Win32_BaseBoard", [&](const WmiObject& board) {
        ++boards;
        EXPECT_FALSE(board.Text("Manufacturer").empty());
    });
    EXPECT_EQ(boards, 1);
}

TEST(Wmi, WithoutALocatorEveryQueryFailsUntilOneCanBeMade)
{
    // Made before the locator is replaced and used again after it, so one connection object goes
    // through both failure and success.
    WmiConnection wmi;
    {
        ScopedWmiLocator none(NoLocator);
        // The second pass shows that a failed attempt leaves nothing behind that a later query
        // would take for a connection.
        for (int twice = 0; twice < 2; ++twice) {
            try {
                wmi.InstancesOf("Win32_Processor", [](const WmiObject&) { ADD_FAILURE(); });
                ADD_FAILURE() << "no error";
            } catch (const foundation::Error& e) {
                EXPECT_EQ(e.Number(), 429);
                EXPECT_EQ(e.Description(), "ActiveX component can't create object");
            }
        }
    }
    // With `none` out of scope the same connection works, so the earlier failures were not
    // remembered.
    int processors = 0;
    wmi.InstancesOf("Win32_Processor", [&](const WmiObject&) { ++processors; });
    EXPECT_GE(processors, 1);
}

TEST(Wmi, VariantsAsText)
{
    // Sets the type tag first, then lets `set` fill the matching member. The text is a string of
    // its own, so the variant can be cleared before it is returned; clearing also frees the BSTR
    // that the VT_BSTR case allocates.
    auto text = [](VARTYPE type, auto set) {
        VARIANT v;
        VariantInit(&v);
        v.vt = type;
        set(v);
        std::string shown = VariantText(v);
        VariantClear(&v);
        return shown;
    };
    EXPECT_EQ(text(VT_EMPTY, [](VARIANT&) {}), "");
    EXPECT_EQ(text(VT_NULL, [](VARIANT&) {}), "");
    EXPECT_EQ(text(VT_BSTR, [](VARIANT& v) { v.bstrVal = SysAllocString(L"Intel Corporation"); }), "Intel Corporation");
    EXPECT_EQ(text(VT_I4, [](VARIANT& v) { v.lVal = -2095; }), "-2095");
    // The largest 16-bit value, and the largest 64-bit one below, would both come out as -1 if
    // read as signed.
    EXPECT_EQ(text(VT_UI2, [](VARIANT& v) { v.uiVal = 65535; }), "65535");
    EXPECT_EQ(text(VT_UI8, [](VARIANT& v) { v.ullVal = 18446744073709551615ull; }), "18446744073709551615");
    EXPECT_EQ(text(VT_BOOL, [](VARIANT& v) { v.boolVal = VARIANT_TRUE; }), "True");
    EXPECT_EQ(text(VT_BOOL, [](VARIANT& v) { v.boolVal = VARIANT_FALSE; }), "False");
    // Just the presence of text is checked, so the form of the decimal number is left open.
    EXPECT_FALSE(text(VT_R8, [](VARIANT& v) { v.dblVal = 2.5; }).empty());
}

}  // namespace
