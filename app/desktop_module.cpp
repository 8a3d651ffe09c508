// Loading the desktop backends' module.
#include "app/desktop_module.h"

#include <dlfcn.h>

#include <filesystem>

namespace app {

// Finds the running program's real path through /proc/self/exe, opens the module lying beside it,
// and calls the one function looked up there to make the backends. Each failed step fills error
// and returns null; on success the handle is not closed, because the returned object's code lives
// in the module.
std::unique_ptr<engine::platform::IDesktopBackends> LoadDesktopBackends(std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec) {
        error = "cannot find the program's own folder to load " + std::string(kDesktopModuleName) + ": " +
                ec.message();
        return nullptr;
    }
    // An absolute path: dlopen then searches nowhere else.
    const std::string file = (exe.parent_path() / kDesktopModuleName).string();
    // RTLD_NOW resolves the module's symbols here, so an unresolved one fails at this call, with a
    // reason, and not in mid-game.
    void* module = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        std::string why = ::dlerror();
        // The loader's reason begins with the file's name, already said.
        if (why.starts_with(file + ": ")) why.erase(0, file.size() + 2);
        error = "cannot load the window module " + file + ": " + why;
        return nullptr;
    }
    auto entry = reinterpret_cast<engine::platform::DesktopBackendsEntry>(
        ::dlsym(module, engine::platform::kDesktopBackendsEntry));
    if (!entry) {
        error = "the window module " + file + " has no " + engine::platform::kDesktopBackendsEntry;
        ::dlclose(module);
        return nullptr;
    }
    return std::unique_ptr<engine::platform::IDesktopBackends>(entry());
}

}  // namespace app
