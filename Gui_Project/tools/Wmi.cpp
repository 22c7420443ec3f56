/*
 * Reads WMI instances over COM and hands their properties on as text. InstancesOf connects on
 * first use, then fetches one object at a time and lends it to the callback, whose Text calls run
 * through Get and VariantText. The locator comes from one shared factory pointer, which
 * ScopedWmiLocator swaps and puts back. Failed HRESULTs leave as raised errors through Check,
 * while Connect reports a missing locator as 429.
 */
#include "tools/Wmi.h"

#include <oleauto.h>

#include "foundation/Error.h"

namespace tools {
namespace {

HRESULT SystemLocator(IWbemLocator** locator)
{
    return ::CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER, IID_IWbemLocator,
                              reinterpret_cast<void**>(locator));
}

// Returned by reference so that ScopedWmiLocator can overwrite it. A swap only affects later
// Connect calls, as an existing connection keeps its services pointer.
WmiLocatorFactory& CurrentFactory()
{
    static WmiLocatorFactory factory = SystemLocator;
    return factory;
}

std::string Narrow(const wchar_t* text, int length)
{
    if (length <= 0)
        return "";
    // The call without a buffer only measures. The length is passed explicitly, so no terminating
    // null is counted or written.
    int size = ::WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string narrow(size, '\0');
    ::WideCharToMultiByte(CP_ACP, 0, text, length, narrow.data(), size, nullptr, nullptr);
    return narrow;
}

std::wstring Wide(const std::string& text)
{
    std::wstring wide(text.size(), L'\0');
    int size = ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                                     static_cast<int>(wide.size()));
    // The buffer starts with one wide character for each byte and is cut to what was converted.
    // Empty text converts to 0 characters and stays empty.
    wide.resize(size > 0 ? size : 0);
    return wide;
}

// A COM failure as an error: its HRESULT as the number.
[[noreturn]] void RaiseComError(HRESULT result)
{
    std::string text = foundation::SystemMessage(static_cast<unsigned long>(result));
    foundation::Raise(static_cast<std::int32_t>(result), text.empty() ? "Automation error" : text);
}

// Success codes other than S_OK pass, which InstancesOf needs to recognise the end of the
// enumeration.
void Check(HRESULT result)
{
    if (FAILED(result))
        RaiseComError(result);
}

// A BSTR owned for the length of a call.
class Bstr {
public:
    explicit Bstr(const std::wstring& text) : text_(::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
    ~Bstr() { ::SysFreeString(text_); }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    BSTR get() const { return text_; }

private:
    BSTR text_;
};

// A VARIANT cleared when it goes.
struct Variant {
    VARIANT value;
    // The destructor's VariantClear reads the type, so it must be valid even when the call meant
    // to fill the value fails.
    Variant() { ::VariantInit(&value); }
    ~Variant() { ::VariantClear(&value); }
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
};

}  // namespace

std::string VariantText(const VARIANT& value)
{
    switch (value.vt) {
    case VT_EMPTY:
    case VT_NULL:
        return "";
    case VT_BSTR:
        // SysStringLen gives 0 for a null BSTR, so Narrow returns "" without touching the pointer.
        return Narrow(value.bstrVal, static_cast<int>(::SysStringLen(value.bstrVal)));
    case VT_BOOL:
        return value.boolVal ? "True" : "False";
    case VT_I1: return std::to_string(value.cVal);
    case VT_UI1: return std::to_string(value.bVal);
    case VT_I2: return std::to_string(value.iVal);
    case VT_UI2: return std::to_string(value.uiVal);
    case VT_I4: return std::to_string(value.lVal);
    case VT_UI4: return std::to_string(value.ulVal);
    case VT_INT: return std::to_string(value.intVal);
    case VT_UINT: return std::to_string(value.uintVal);
    case VT_I8: return std::to_string(value.llVal);
    case VT_UI8: return std::to_string(value.ullVal);
    default: {
        Variant text;
        // The conversion goes into a second VARIANT to leave the caller's unchanged. Its result is
        // a VT_BSTR, so the call below recurses only once.
        if (FAILED(::VariantChangeTypeEx(&text.value, const_cast<VARIANT*>(&value), LOCALE_USER_DEFAULT, VARIANT_ALPHABOOL, VT_BSTR)))
            foundation::Raise(13, "Type mismatch");
        return VariantText(text.value);
    }
    }
}

std::string WmiObject::Text(const char* property) const
{
    Variant value;
    HRESULT result = object_.Get(Wide(property).c_str(), 0, &value.value, nullptr, nullptr);
    if (result == static_cast<HRESULT>(WBEM_E_NOT_FOUND))
        return "";
    Check(result);
    return VariantText(value.value);
}

WmiConnection::WmiConnection() = default;
WmiConnection::~WmiConnection() = default;

void WmiConnection::Connect()
{
    foundation::ComPtr<IWbemLocator> locator;
    if (FAILED(CurrentFactory()(locator.put())) || !locator)
        foundation::Raise(429, "ActiveX component can't create object");
    Bstr space(L"root\\cimv2");
    IWbemServices* services = nullptr;
    // The result goes to a local pointer first, so a failed ConnectServer raises before services_
    // is set.
    Check(locator->ConnectServer(space.get(), nullptr, nullptr, nullptr, 0, nullptr, nullptr, &services));
    *services_.put() = services;
    HRESULT blanket = ::CoSetProxyBlanket(services_.get(), RPC_C_AUTHN_WINNT, RPC_C_AUTHZ_NONE, nullptr,
                                          RPC_C_AUTHN_LEVEL_CALL, RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE);
    if (FAILED(blanket)) {
        // InstancesOf takes a filled services_ as connected. Left in place, it would make the next
        // call skip Connect and use a proxy without the impersonation settings.
        services_.reset();
        RaiseComError(blanket);
    }
}

void WmiConnection::InstancesOf(const std::string& className, const std::function<void(const WmiObject&)>& each)
{
    if (!services_)
        Connect();
    foundation::ComPtr<IEnumWbemClassObject> instances;
    Bstr name(Wide(className));
    // With WBEM_FLAG_RETURN_IMMEDIATELY the call does not wait for the instances, so an error may
    // only appear in Next, which is why each result in the loop is checked too.
    Check(services_->CreateInstanceEnum(name.get(), WBEM_FLAG_RETURN_IMMEDIATELY | WBEM_FLAG_FORWARD_ONLY, nullptr,
                                        instances.put()));
    for (;;) {
        foundation::ComPtr<IWbemClassObject> object;
        ULONG returned = 0;
        HRESULT result = instances->Next(WBEM_INFINITE, 1, object.put(), &returned);
        Check(result);
        if (result != WBEM_S_NO_ERROR || returned == 0 || !object)
            return;
        each(WmiObject(*object.get()));
    }
}

// The old factory is saved before the body replaces it, so nested scopes unwind correctly when
// destroyed in reverse order.
ScopedWmiLocator::ScopedWmiLocator(WmiLocatorFactory factory) : previous_(CurrentFactory())
{
    CurrentFactory() = factory;
}

ScopedWmiLocator::~ScopedWmiLocator()
{
    CurrentFactory() = previous_;
}

}  // namespace tools
