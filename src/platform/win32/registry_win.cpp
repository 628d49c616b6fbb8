#include <windows.h>

#include "platform/win32/platform_win.h"
#include "platform/win32/text_win.h"

namespace dravnik::platform::win32 {

namespace {

HKEY RootKey(RegistryRoot root) { return root == RegistryRoot::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER; }

// Key paths as scripts and settings write them may begin with a backslash
// ("\Software\..."); the registry functions want them without.
std::wstring KeyPath(std::string_view key) {
    while (!key.empty() && key.front() == '\\') key.remove_prefix(1);
    return Widen(key);
}

}  // namespace

std::optional<std::string> Win32Registry::ReadString(RegistryRoot root, std::string_view key, std::string_view value) {
    HKEY k = nullptr;
    if (RegOpenKeyExW(RootKey(root), KeyPath(key).c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return std::nullopt;
    const std::wstring name = Widen(value);
    DWORD type = 0;
    DWORD bytes = 0;
    std::optional<std::string> result;
    if (RegQueryValueExW(k, name.c_str(), nullptr, &type, nullptr, &bytes) == ERROR_SUCCESS &&
        (type == REG_SZ || type == REG_EXPAND_SZ)) {
        std::wstring buffer(bytes / sizeof(wchar_t) + 1, L'\0');
        DWORD size = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
        if (RegQueryValueExW(k, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size) ==
            ERROR_SUCCESS) {
            buffer.resize(size / sizeof(wchar_t));
            while (!buffer.empty() && buffer.back() == L'\0') buffer.pop_back();
            result = Narrow(buffer);
        }
    }
    RegCloseKey(k);
    return result;
}

bool Win32Registry::WriteString(RegistryRoot root, std::string_view key, std::string_view value, std::string_view text) {
    HKEY k = nullptr;
    if (RegCreateKeyExW(RootKey(root), KeyPath(key).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr) !=
        ERROR_SUCCESS)
        return false;
    const std::wstring name = Widen(value);
    const std::wstring data = Widen(text);
    const bool ok = RegSetValueExW(k, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                                   static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
    RegCloseKey(k);
    return ok;
}

}  // namespace dravnik::platform::win32
