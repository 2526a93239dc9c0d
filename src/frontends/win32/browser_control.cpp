#include "frontends/win32/browser_control.h"

#include <exdisp.h>
#include <ole2.h>

#include <string>

namespace corvane::win32 {

namespace {

constexpr char kAtlDll[] = "\\atl.dll";
constexpr char kHostClass[] = "AtlAxWin";              // atl.dll's control container window
constexpr char kBrowserProgId[] = "Shell.Explorer.2";  // the system's web-browser control

// The HTML document that the control shows pages in: {25336920-03F9-11CF-8FD0-00AA00686F13}.
constexpr CLSID kHtmlDocument = {
    0x25336920, 0x03F9, 0x11CF, {0x8F, 0xD0, 0x00, 0xAA, 0x00, 0x68, 0x6F, 0x13}};

using AtlAxWinInitFunction = BOOL(WINAPI*)();
using AtlAxGetControlFunction = HRESULT(WINAPI*)(HWND, IUnknown**);

template <typename Function>
Function exported(HMODULE dll, const char* name) {
    // Through the generic function pointer type, which any function pointer converts to.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(dll, name)));
}

struct Atl {
    AtlAxGetControlFunction get_control = nullptr;
    bool ready = false;
};

// atl.dll from the system folder, never from the program's own, loaded once for the life
// of the process together with the OLE set-up that the control needs on this thread.
const Atl& atl() {
    static const Atl loaded = [] {
        Atl atl;
        char folder[MAX_PATH];
        const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
        if (length == 0 || length + sizeof kAtlDll > MAX_PATH) return atl;
        HMODULE dll = LoadLibraryA((std::string(folder, length) + kAtlDll).c_str());
        if (!dll) return atl;
        const auto init = exported<AtlAxWinInitFunction>(dll, "AtlAxWinInit");
        atl.get_control = exported<AtlAxGetControlFunction>(dll, "AtlAxGetControl");
        atl.ready = init && atl.get_control && SUCCEEDED(OleInitialize(nullptr)) && init();
        return atl;
    }();
    return loaded;
}

// Without the system's HTML engine the control still takes a page, then loads nothing, out
// of sight; so the engine is looked up first, which loads no more than the control would.
bool html_engine_present() {
    IClassFactory* factory = nullptr;
    if (FAILED(CoGetClassObject(kHtmlDocument, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                                reinterpret_cast<void**>(&factory))) ||
        !factory)
        return false;
    factory->Release();
    return true;
}

// The path in the system's ANSI code page, as the program keeps it, for the control.
BSTR wide_string(const std::string& text) {
    const int length =
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (length <= 0 && !text.empty()) return nullptr;
    BSTR wide = SysAllocStringLen(nullptr, static_cast<UINT>(length));
    if (wide)
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide, length);
    return wide;
}

}  // namespace

bool BrowserControl::create(HWND parent, const RECT& box) {
    if (host_ && IsWindow(host_)) return true;
    host_ = nullptr;
    if (!atl().ready || !html_engine_present()) return false;
    // Never shown: it only loads pages.
    host_ = CreateWindowExA(0, kHostClass, kBrowserProgId, WS_CHILD | WS_CLIPSIBLINGS, box.left,
                            box.top, box.right - box.left, box.bottom - box.top, parent, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
    return host_ != nullptr;
}

bool BrowserControl::navigate(const std::string& path) {
    if (!host_ || !IsWindow(host_) || !atl().ready) return false;
    IUnknown* control = nullptr;
    if (FAILED(atl().get_control(host_, &control)) || !control) return false;
    IWebBrowser2* browser = nullptr;
    const HRESULT found =
        control->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&browser));
    control->Release();
    if (FAILED(found) || !browser) return false;

    HRESULT result = E_OUTOFMEMORY;
    if (BSTR url = wide_string(path)) {
        // The address alone: no flags, target frame, posted data or headers.
        VARIANT none;
        VariantInit(&none);
        result = browser->Navigate(url, &none, &none, &none, &none);
        SysFreeString(url);
    }
    browser->Release();
    return SUCCEEDED(result);
}

}  // namespace corvane::win32
